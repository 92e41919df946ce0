'use strict';

// Add-ons keep state for the life of a process, so each test runs its own host: a function that is sent,
// as text, to a new `node`. Under a sanitizer build, that process has the sanitizer's runtime preloaded.

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');

const { Apart } = require('./threads');

const root = path.resolve(__dirname, '../../..');
const buildFolder = path.resolve(process.env.QUORVO_BUILD_DIR ?? path.join(root, 'build/Release'));

/** A new folder that goes with the test. */
function temporaryFolder(t) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvo-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true, maxRetries: 5 }));
  return folder;
}

/** Settings that lead to no bus and to no web service. */
const deadEnds = (folder) => ({
  DBUS_SESSION_BUS_ADDRESS: `unix:path=${folder}/no-bus`,
  QUORVO_AI_URL: 'https://127.0.0.1:1',
  QUORVO_AUTH_URL: 'https://127.0.0.1:1/auth',
  QUORVO_STATISTICS_URL: 'https://127.0.0.1:1',
});

/** An environment that reaches none of the developer's own files, bus, display or network. */
function isolatedEnvironment(home) {
  const runtime = process.env.QUORVO_SANITIZER_RUNTIME;
  return {
    PATH: process.env.PATH,
    HOME: home,
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_RUNTIME_DIR: home,
    ...deadEnds(home),
    QUORVO_BUILD_DIR: buildFolder,
    ...(runtime && {
      LD_PRELOAD: runtime,
      // Node would take the fault for itself, and end without a report.
      ASAN_OPTIONS: 'handle_segv=2',
      LSAN_OPTIONS: `suppressions=${__dirname}/leaks.supp:print_suppressions=0`,
      TSAN_OPTIONS: `suppressions=${__dirname}/races.supp:atexit_sleep_ms=0`,
    }),
  };
}

/** A running host. Its function is called with the tools of `inside-host.js` and then `argument`. */
class Host {
  #child;
  #lines;
  #closed;
  errorOutput = '';

  /**
   * `apart`, true or an `Apart` of `threads.js` that other processes share, runs it so that `limitThreads` can
   * take its threads away.
   */
  constructor(t, body, { argument, env, apart = false } = {}) {
    const script = `(${body})(require('./tests/support/node/inside-host'), ${JSON.stringify(argument)})`;
    this.home = temporaryFolder(t);
    this.apart = apart && (apart === true ? new Apart() : apart).own(this.home);
    const command = [process.execPath, ['-e', script]];
    this.#child = spawn(...(apart ? this.apart.command(...command) : command), {
      cwd: root,
      env: { ...isolatedEnvironment(this.home), ...env },
    });
    this.#closed = once(this.#child, 'close');
    this.#lines = readline.createInterface(this.#child.stdout)[Symbol.asyncIterator]();
    this.#child.stderr.on('data', (text) => (this.errorOutput += text));
    this.#child.stdin.on('error', () => {});
    t.after(() => this.#child.kill('SIGKILL'));
  }

  /**
   * Lets a host apart start `spare` threads more than it and those apart with it have, or any number. With none
   * to spare it may start none, however many threads others of its user have at the moment.
   */
  limitThreads(spare) {
    const pid = this.#child.pid;
    const count = spare === undefined || spare === 0 ? spare : this.apart.threadsWith(pid) + spare;
    this.apart.limitThreads(pid, count);
  }

  /** The next value that the host `say`s. */
  async next() {
    const { value, done } = await this.#lines.next();
    if (done) assert.fail(`the host ended with ${await this.#closed}\n${this.errorOutput}`);
    return JSON.parse(value);
  }

  /** Ends the host's wait in `resumed`. */
  resume() {
    this.#child.stdin.write('\n');
  }

  /** Waits for the host to exit by itself with `status`, and gives what it said that was not yet read. */
  async finished(status = 0) {
    this.#child.stdin.end();
    const said = [];
    for await (const line of this.#lines) said.push(JSON.parse(line));
    assert.deepEqual(await this.#closed, [status, null], this.errorOutput);
    return said;
  }
}

/** Runs a host to its end, and gives all it said. */
const runHost = (t, body, options) => new Host(t, body, options).finished();

/** Gives a function that runs a tool, such as `nm`, on an add-on of the build and gives its output. */
function inspector(name) {
  const file = path.join(buildFolder, `${name}.node`);
  return (tool, ...options) =>
    execFileSync(tool, [...options, file], { maxBuffer: 2 ** 28 }).toString().trim();
}

module.exports = { Host, buildFolder, deadEnds, inspector, isolatedEnvironment, root, runHost, temporaryFolder };
