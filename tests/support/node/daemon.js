'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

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

  /** Replaces the running program. `ready(child, exited)` resolves when the new one serves, or rejects. */
  async launch(program, args, options, ready) {
    await this.kill();
    const child = spawn(program, args, options);
    this.#child = child;
    this.#exited = new Promise((resolve) => child.once('exit', resolve).once('error', resolve));
    await ready(child, this.#exited);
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
