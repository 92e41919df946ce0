'use strict';

const { spawn } = require('node:child_process');
const { once } = require('node:events');
const path = require('node:path');
const readline = require('node:readline');

const { LocalService } = require('../../tests/support/service/local-service');
const { startAgent } = require('../addons/agent');
const { rowsThrough, startService } = require('../ai/service');
const { buildFolder } = require('../harness');

const program = 'manager_bench';

/**
 * The requests that reached the service while the program read its cached balances, each of them. The program
 * marks the start and the end of those reads on its output, and waits at each mark until the record is taken.
 * A service of its own counts them, since the one that is timed keeps no record.
 */
async function requestsForCachedBalances(folder, count) {
  const service = await LocalService.start({ folder });
  try {
    const child = spawn(path.join(buildFolder, 'bench', program), ['balances', count], {
      env: { ...process.env, ...service.environment },
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const closed = once(child, 'close');
    let start;
    let during;
    for await (const line of readline.createInterface({ input: child.stdout })) {
      if (line === 'reading') start = service.requests.length;
      else if (line === 'read') during = service.requests.slice(start);
      else continue;
      child.stdin.write('\n');
    }
    const [code] = await closed;
    if (!during) throw new Error('The balances program ended before its reads did.');
    if (code !== 0) throw new Error(`The balances program ended with ${code}.`);
    return during.length;
  } finally {
    await service.close();
  }
}

module.exports = async (context) => {
  await startService(context);
  await startAgent(context);
  return [
    ...rowsThrough(program, '`QVOManager` with its log files'),
    {
      figure: 'Requests for 10,000 cached balances',
      unit: '',
      ours: () => requestsForCachedBalances(context.folder, 10_000),
      atMost: 0,
      runs: 1,
    },
  ];
};
