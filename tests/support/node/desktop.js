'use strict';

// The desktop and the web services around a test's host. Each piece goes with the test.

const fs = require('node:fs');
const path = require('node:path');

const { DevelopmentAgent } = require('../agent/development-agent');
const { PrivateBus } = require('../bus/private-bus');
const { LocalService } = require('../service/local-service');
const { temporaryFolder } = require('./host');

const bundleIdentifier = 'com.tarvenix.app';

async function startBus(t) {
  const bus = await PrivateBus.start();
  t.after(() => bus.stop());
  return bus;
}

/** `certificate` names the kind that the service shows, as `makeCertificate` makes them. */
async function startService(t, { certificate } = {}) {
  const service = await LocalService.start({ certificate });
  t.after(() => service.close());
  return service;
}

/**
 * A bus, an agent and an application bundle. Give `env` to the host; its log files are in `logFolder`, and
 * `logs()` reads them.
 */
async function startDesktop(t, behaviours) {
  const bus = await startBus(t);
  const agent = await DevelopmentAgent.start(bus.address, behaviours);
  t.after(() => agent.stop());

  const folder = temporaryFolder(t);
  const info = { CFBundleIdentifier: bundleIdentifier, CFBundleName: 'Tarvenix' };
  fs.writeFileSync(path.join(folder, 'Info.json'), JSON.stringify(info));
  const logFolder = path.join(folder, 'quorvo/Logs', bundleIdentifier);
  return {
    bus,
    agent,
    env: { ...bus.env, QUORVO_APP_BUNDLE: folder, XDG_DATA_HOME: folder },
    logFolder,
    logs: () =>
      fs.readdirSync(logFolder).map((name) => fs.readFileSync(path.join(logFolder, name), 'utf8')).join(''),
  };
}

module.exports = { bundleIdentifier, startBus, startDesktop, startService };
