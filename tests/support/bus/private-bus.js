'use strict';

const path = require('node:path');

const { Daemon } = require('../node/daemon');

/**
 * A bus daemon of one's own: `const bus = await PrivateBus.start()`. Give `bus.env` to whatever should use
 * it as its session bus.
 */
class PrivateBus extends Daemon {
  address = `unix:path=${path.join(this.folder, 'bus')}`;
  env = { DBUS_SESSION_BUS_ADDRESS: this.address };

  static async start() {
    const bus = new PrivateBus('bus');
    await bus.restart();
    return bus;
  }

  /** Resolves when a new daemon listens at the same address. */
  restart() {
    const config = path.join(__dirname, 'session.conf');
    const args = ['--nofork', '--print-address', `--config-file=${config}`, `--address=${this.address}`];
    return this.launch('dbus-daemon', args, { stdio: ['ignore', 'pipe', 'ignore'] }, async (child, exited) => {
      await new Promise((resolve, reject) => {
        child.stdout.once('data', resolve);
        exited.then(() => reject(new Error('dbus-daemon did not start; run scripts/setup test')));
      });
      child.stdout.unref();
    });
  }
}

module.exports = { PrivateBus };
