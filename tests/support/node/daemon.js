'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

/**
 * Resolves once the program has ended with why it did: that it is not installed, the last line that it wrote to
 * a piped standard error, or its status.
 */
function whyEnded(child) {
  let errors = '';
  child.stderr?.setEncoding('utf8').on('data', (text) => (errors = (errors + text).slice(-4096)));
  return new Promise((resolve) => {
    child.once('error', ({ code, message }) =>
      resolve(code === 'ENOENT' ? 'it is not installed; run scripts/setup test' : message),
    );
    child.once('close', (status, signal) =>
      resolve(errors.trim().split('\n').pop() || `it ended with ${signal ?? `status ${status}`}`),
    );
  });
}

/**
 * A program with a temporary folder, which a test may kill, freeze and start again. A subclass starts it in its
 * `restart()`. It does not keep this process alive, and ends with it at the latest.
 */
class Daemon {
  #child = null;
  #exited = null;
  #cleanUp = () => {
    this.#child?.kill('SIGKILL');
    fs.rmSync(this.folder, { recursive: true, force: true });
  };

  constructor(name) {
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), `quorvo-${name}-`));
    process.once('exit', this.#cleanUp);
  }

  /**
   * Replaces the running program. `ready(child, ended)` resolves when the new one serves, or rejects once `ended`
   * resolves with why it ended.
   */
  async launch(program, args, options, ready) {
    await this.kill();
    const child = spawn(program, args, options);
    this.#child = child;
    this.#exited = new Promise((resolve) => child.once('exit', resolve).once('error', resolve));
    await ready(child, whyEnded(child));
    child.stderr?.unref();
    child.unref();
  }

  async kill() {
    this.#child?.ref();
    this.#child?.kill('SIGKILL');
    await this.#exited;
  }

  /** A frozen daemon keeps its connections and answers nothing. */
  freeze() {
    this.#child.kill('SIGSTOP');
  }

  thaw() {
    this.#child.kill('SIGCONT');
  }

  /** Ends the program and removes its folder. */
  async stop() {
    await this.kill();
    process.off('exit', this.#cleanUp);
    this.#cleanUp();
  }
}

module.exports = { Daemon };
