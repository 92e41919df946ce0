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

  /** A bus of processes that run `apart`, as `threads.js` says, if it is given. */
  static async start(apart) {
    const bus = new PrivateBus('bus');
    bus.apart = apart?.own(bus.folder);
    await bus.restart();
    return bus;
  }

  /** Resolves when a new daemon listens at the same address. */
  restart() {
    const config = path.join(__dirname, 'session.conf');
    const args = ['--nofork', '--print-address', `--config-file=${config}`, `--address=${this.address}`];
    const command = this.apart ? this.apart.command('dbus-daemon', args) : ['dbus-daemon', args];
    return this.launch(...command, { stdio: ['ignore', 'pipe', 'pipe'] }, async (child, ended) => {
      await new Promise((resolve, reject) => {
        child.stdout.once('data', resolve);
        ended.then((why) => reject(new Error(`dbus-daemon did not start: ${why}`)));
      });
      child.stdout.unref();
    });
  }
}

module.exports = { PrivateBus };
