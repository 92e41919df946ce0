'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

/**
 * A bus daemon of one's own: `const bus = await PrivateBus.start()`. Give `bus.env` to whatever should use
 * it as its session bus. It does not keep this process alive, and ends with it at the latest.
 */
class PrivateBus {
  #folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvo-bus-'));
  #daemon = null;
  #exited = null;
  #cleanUp = () => {
    this.#daemon?.kill('SIGKILL');
    fs.rmSync(this.#folder, { recursive: true, force: true });
  };

  address = `unix:path=${path.join(this.#folder, 'bus')}`;
  env = { DBUS_SESSION_BUS_ADDRESS: this.address };

  static async start() {
    const bus = new PrivateBus();
    process.once('exit', bus.#cleanUp);
    await bus.restart();
    return bus;
  }

  /** Resolves when a new daemon listens at the same address. */
  async restart() {
    await this.kill();
    const options = [`--config-file=${path.join(__dirname, 'session.conf')}`, `--address=${this.address}`];
    const daemon = spawn('dbus-daemon', ['--nofork', '--print-address', ...options], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    this.#daemon = daemon;
    this.#exited = new Promise((resolve) => daemon.once('exit', resolve).once('error', resolve));
    await new Promise((resolve, reject) => {
      daemon.stdout.once('data', resolve);
      this.#exited.then(() => reject(new Error('dbus-daemon did not start; run scripts/setup')));
    });
    daemon.stdout.unref();
    daemon.unref();
  }

  async kill() {
    this.#daemon?.ref();
    this.#daemon?.kill('SIGKILL');
    await this.#exited;
  }

  /** A frozen bus accepts connections and answers nothing. */
  freeze() {
    this.#daemon.kill('SIGSTOP');
  }

  thaw() {
    this.#daemon.kill('SIGCONT');
  }

  /** Ends the daemon and removes its folder. */
  async stop() {
    await this.kill();
    process.off('exit', this.#cleanUp);
    this.#cleanUp();
  }
}

module.exports = { PrivateBus };
