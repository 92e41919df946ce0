'use strict';

const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');

const secretService = ['org.freedesktop.secrets', '/org/freedesktop/secrets', 'org.freedesktop.Secret.Service'];
const loginCollection = '/org/freedesktop/secrets/collection/login';

/**
 * A real, unlocked keyring as the Secret Service of a private bus: `await Keyring.start(bus)`.
 * It does not keep this process alive, and ends with it at the latest.
 */
class Keyring {
  #home = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvo-keyring-'));
  #env = { PATH: process.env.PATH, HOME: this.#home, XDG_DATA_HOME: this.#home, XDG_RUNTIME_DIR: this.#home };
  #daemon = null;
  #exited = null;
  #cleanUp = () => {
    this.#daemon?.kill('SIGKILL');
    fs.rmSync(this.#home, { recursive: true, force: true });
  };

  static async start(bus) {
    const keyring = new Keyring();
    Object.assign(keyring.#env, bus.env);
    process.once('exit', keyring.#cleanUp);
    await keyring.restart();
    return keyring;
  }

  /** Where it keeps its items. */
  get folder() {
    return this.#home;
  }

  /** Resolves when a new daemon answers, unlocked and with the items of the last. */
  async restart() {
    await this.kill();
    const daemon = spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
      env: this.#env,
      stdio: ['pipe', 'ignore', 'ignore'],
    });
    this.#daemon = daemon;
    this.#exited = new Promise((resolve) => daemon.once('exit', resolve).once('error', resolve));
    daemon.stdin.on('error', () => {}).end('pw');
    while (!this.#callService('ReadAlias', 's', 'default')?.includes(loginCollection)) {
      if (await Promise.race([sleep(10, false), this.#exited.then(() => true)])) {
        throw new Error('gnome-keyring-daemon did not start; run scripts/setup test');
      }
    }
    daemon.unref();
  }

  async kill() {
    this.#daemon?.ref();
    this.#daemon?.kill('SIGKILL');
    await this.#exited;
  }

  freeze() {
    this.#daemon.kill('SIGSTOP');
  }

  thaw() {
    this.#daemon.kill('SIGCONT');
  }

  /** Having no prompter, a locked keyring dismisses its prompt at once. */
  lock() {
    if (this.#callService('Lock', 'ao', '1', loginCollection) === null) throw new Error('The keyring did not lock');
  }

  /** An item's secret as `secret-tool` reads it, or null. */
  lookup(service, account) {
    return this.#run('secret-tool', ['lookup', 'service', service, 'account', account]);
  }

  store(service, account, secret) {
    const args = ['store', '--label=Test', 'service', service, 'account', account];
    if (this.#run('secret-tool', args, secret) === null) throw new Error('secret-tool stored nothing');
  }

  /** Ends the daemon and removes its items. */
  async stop() {
    await this.kill();
    process.off('exit', this.#cleanUp);
    this.#cleanUp();
  }

  #run(program, args, input) {
    const { error, status, stdout } = spawnSync(program, args, { env: this.#env, input, encoding: 'utf8' });
    if (error) throw error;
    return status === 0 ? stdout : null;
  }

  #callService(...args) {
    return this.#run('busctl', ['--user', 'call', ...secretService, ...args]);
  }
}

module.exports = { Keyring };
