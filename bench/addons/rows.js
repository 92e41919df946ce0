'use strict';

const { execFile } = require('node:child_process');
const path = require('node:path');
const { promisify } = require('node:util');

const { command, native } = require('../harness');
const { startAgent } = require('./agent');

const host = ['--expose-gc', path.join(__dirname, 'host.js')];
const inHost = (...measurement) => command(process.execPath, ...host, ...measurement);
const calls = 3000;

/** The host's growth over a flood of usage events. Throws unless they all arrive, in order. */
async function growthOverEvents(agent, count) {
  const before = agent.count('reportUsageEvent');
  const run = promisify(execFile)(process.execPath, [...host, 'usageEvents', count], { timeout: 300_000 });
  const arrived = await Promise.race([agent.waitFor('reportUsageEvent', before + count), run]);
  run.child.stdin.end();
  const { stdout } = await run;
  const names = ['sign-in', 'sign-out', 'user-interaction'];
  if (arrived.slice(before).some(({ event }, index) => event !== names[index % 3]))
    throw new Error('Usage events arrived out of order.');
  return Number.parseFloat(stdout);
}

module.exports = async (context) => {
  const agent = await startAgent(context);
  const load = inHost('load', 'node_quorvo_binding');
  await load();

  return [
    {
      figure: '`require()` of the platform add-on, after the first launch',
      unit: 's',
      ours: load,
      peer: 'an empty add-on with the same libraries',
      theirs: inHost('load', 'empty_addon'),
      atMost: 1.5,
      runs: 31,
    },
    {
      figure: '`requestAuthorizationCode`, call to callback',
      unit: 's',
      ours: inHost('authorization', calls),
      peer: 'bare sd-bus call to the same agent',
      theirs: native('bare_bus', 'authorize', calls),
      atMost: 2,
    },
    {
      figure: 'Service request, from its sending to the callback',
      unit: 's',
      ours: inHost('service', calls),
      peer: 'bare sd-bus, from the sending to its handler',
      theirs: native('bare_bus', 'toHandler', calls),
      atMost: 2,
    },
    {
      figure: 'Memory kept after 100,000 usage events have arrived in order',
      unit: 'B',
      ours: () => growthOverEvents(agent, 100_000),
      atMost: 5e6,
      runs: 3,
    },
  ];
};
