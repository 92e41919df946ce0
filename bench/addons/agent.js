'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { DevelopmentAgent } = require('../../tests/support/agent/development-agent');
const { PrivateBus } = require('../../tests/support/bus/private-bus');

/** Points the environment at a bus with the agent, and at an application bundle, which log files need. */
async function startAgent({ folder, after }) {
  const bus = await PrivateBus.start();
  after(() => bus.stop());
  const agent = await DevelopmentAgent.start(bus.address);
  after(() => agent.stop());
  const info = { CFBundleIdentifier: 'com.tarvenix.bench' };
  fs.writeFileSync(path.join(folder, 'Info.json'), JSON.stringify(info));
  Object.assign(process.env, bus.env, { QUORVO_APP_BUNDLE: folder });
  return agent;
}

module.exports = { startAgent };
