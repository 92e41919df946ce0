'use strict';

const { spawnSync } = require('node:child_process');
const { setTimeout: sleep } = require('node:timers/promises');

const { Daemon } = require('../node/daemon');

const secretService = ['org.freedesktop.secrets', '/org/freedesktop/secrets', 'org.freedesktop.Secret.Service'];
const loginCollection = '/org/freedesktop/secrets/collection/login';

/**
 * A real, unlocked keyring as the Secret Service of a private bus: `await Keyring.start(bus)`.
 * It keeps its items in its `folder`.
 */
class Keyring extends Daemon {
  #env = { PATH: process.env.PATH, HOME: this.folder, XDG_DATA_HOME: this.folder, XDG_RUNTIME_DIR: this.folder };

  static async start(bus) {
    const keyring = new Keyring('keyring');
    Object.assign(keyring.#env, bus.env);
    await keyring.restart();
    return keyring;
  }

  /** Resolves when a new daemon answers, unlocked and with the items of the last. */
  restart() {
    const args = ['--foreground', '--unlock', '--components=secrets'];
    const options = { env: this.#env, stdio: ['pipe', 'ignore', 'pipe'] };
    return this.launch('gnome-keyring-daemon', args, options, async (child, ended) => {
      child.stdin.on('error', () => {}).end('pw');
      while (!this.#callService('ReadAlias', 's', 'default')?.includes(loginCollection)) {
        const why = await Promise.race([sleep(10, null), ended]);
        if (why !== null) throw new Error(`gnome-keyring-daemon did not start: ${why}`);
      }
    });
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
