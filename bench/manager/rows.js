'use strict';

const path = require('node:path');

const { LocalService } = require('../../tests/support/service/local-service');
const { startAgent } = require('../addons/agent');
const { rowsThrough, startService } = require('../ai/service');
const { buildFolder, command } = require('../harness');

const program = 'manager_bench';

/** Counted by a service of its own, since the one that is timed keeps no record. */
async function requestsForCachedBalances(folder, count) {
  const service = await LocalService.start({ folder });
  try {
    const settings = Object.entries(service.environment).map((setting) => setting.join('='));
    await command('env', ...settings, path.join(buildFolder, 'bench', program), 'balances', 1 + count)();
    return (await service.requestsTo('/entitlement')).length - 1;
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
