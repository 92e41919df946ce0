'use strict';

// Runs processes whose threads the system counts apart from everyone else's, so that a test can take them
// away for real. The threads of root are never counted, so root runs them as a user that no other process
// has; anyone else, in a user namespace of its own.

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { randomInt } = require('node:crypto');
const fs = require('node:fs');

/** What the soft limit may be raised to, which a process apart inherits. */
const hardLimit = () => fs.readFileSync('/proc/self/limits', 'utf8').match(/^Max processes +\S+ +(\S+)/m)[1];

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

/** One of the system's users that runs nothing, for a program that looks its user up, as a bus daemon does. */
function idleListedUser() {
  const busy = new Set(statuses().map((field) => field('Uid')));
  const idle = fs
    .readFileSync('/etc/passwd', 'utf8')
    .split('\n')
    .map((line) => Number(line.split(':')[2]))
    .filter((user) => user > 0 && !busy.has(user));
  assert.ok(idle.length > 0, 'every user of the system runs a process');
  return idle[randomInt(idle.length)];
}

class Apart {
  /** `listed` takes a user of the system's list, not one of no name. */
  constructor({ listed = false } = {}) {
    if (process.getuid() === 0) this.user = listed ? idleListedUser() : randomInt(200_000, 2 ** 30);
  }

  /** Lets the processes that run apart have `folder` for their own. */
  own(folder) {
    if (this.user !== undefined) fs.chownSync(folder, this.user, this.user);
    return this;
  }

  /** The command and arguments that run `file` apart. */
  command(file, args) {
    if (this.user === undefined) return ['unshare', ['--user', '--map-current-user', '--', file, ...args]];
    return ['setpriv', [`--reuid=${this.user}`, `--regid=${this.user}`, '--clear-groups', '--', file, ...args]];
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

module.exports = { Apart };
