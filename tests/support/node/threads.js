'use strict';

// Runs processes whose threads the system counts apart from everyone else's, so that a test can take them
// away for real. The threads of root are never counted, so root runs them as a user that no other process
// has, who keeps root's right to read and search every folder where root has it, so that a checkout that only
// root may enter serves as well; anyone else runs them in a user namespace of its own.

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const { randomInt } = require('node:crypto');
const fs = require('node:fs');

/** What the soft limit may be raised to, which a process apart inherits. */
const hardLimit = () => fs.readFileSync('/proc/self/limits', 'utf8').match(/^Max processes +\S+ +(\S+)/m)[1];

/** Whether root's processes may have the right to read and search every folder, as a container's may not. */
function mayReadEverything() {
  const bounding = fs.readFileSync('/proc/self/status', 'utf8').match(/^CapBnd:\s+([0-9a-f]+)/m)[1];
  return ((BigInt(`0x${bounding}`) >> 2n) & 1n) === 1n;
}

/** The `status` of each process that runs, by field. */
function statuses() {
  const found = [];
  for (const entry of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const text = fs.readFileSync(`/proc/${entry}/status`, 'utf8');
      found.push((field) => Number(text.match(new RegExp(`^${field}:\\s+(\\d+)`, 'm'))[1]));
    } catch {
      // It has ended.
    }
  }
  return found;
}

/** The system's users that run nothing, for a program that looks its user up, as a bus daemon does. */
function idleListedUsers() {
  const busy = new Set(statuses().map((field) => field('Uid')));
  return fs
    .readFileSync('/etc/passwd', 'utf8')
    .split('\n')
    .map((line) => Number(line.split(':')[2]))
    .filter((user) => user > 0 && !busy.has(user));
}

class Apart {
  /** `listed` takes a user of the system's list, not one of no name. */
  constructor({ listed = false } = {}) {
    if (process.getuid() !== 0) return;
    const idle = listed ? idleListedUsers() : [randomInt(200_000, 2 ** 30)];
    assert.ok(idle.length > 0, 'every user of the system runs a process');
    this.user = idle[randomInt(idle.length)];
  }

  /** Lets the processes that run apart have `folder` for their own. */
  own(folder) {
    if (this.user !== undefined) fs.chownSync(folder, this.user, this.user);
    return this;
  }

  /** The command and arguments that run `file` apart. */
  command(file, args) {
    if (this.user === undefined) return ['unshare', ['--user', '--map-current-user', '--', file, ...args]];
    const user = [`--reuid=${this.user}`, `--regid=${this.user}`, '--clear-groups'];
    const rights = mayReadEverything() ? ['--inh-caps=+dac_read_search', '--ambient-caps=+dac_read_search'] : [];
    return ['setpriv', [...user, ...rights, '--', file, ...args]];
  }

  /** The threads that count with those of the process `pid`: all of the user's, or the namespace's. */
  threadsWith(pid) {
    const counted = statuses().filter((field) =>
      this.user === undefined ? field('Pid') === pid : field('Uid') === this.user,
    );
    return counted.reduce((sum, field) => sum + field('Threads'), 0);
  }

  /**
   * Has the process `pid` start no thread once the user has `count`, or start any number again. Only the user
   * itself may change the limit, since a container's root may lack the right to.
   */
  limitThreads(pid, count = hardLimit()) {
    const args = ['--pid', String(pid), `--nproc=${count}:`];
    execFileSync(...(this.user === undefined ? ['prlimit', args] : this.command('prlimit', args)));
  }
}

/**
 * Why the system offers no way to run processes apart, for a test to skip with; nothing where it offers one.
 * `listed` as for `Apart`.
 */
function whyNotApart({ listed = false } = {}) {
  if (process.getuid() === 0 && listed && idleListedUsers().length === 0) {
    return 'Every user of the system runs a process, and the threads of root are never refused.';
  }
  const [file, args] = new Apart({ listed }).command('true', []);
  const { error, status, stderr } = spawnSync(file, args, { encoding: 'utf8' });
  if (error?.code === 'ENOENT') throw new Error(`Cannot run ${file}, which scripts/setup test installs`);
  if (error || status !== 0) return `No process can run apart: ${(error?.message ?? stderr).trim()}`;
  return undefined;
}

module.exports = { Apart, whyNotApart };
