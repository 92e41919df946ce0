'use strict';

// Runs processes whose threads the system counts apart from everyone else's, so that a test can take them
// away for real. The threads of root are never counted, so root runs them as a user that no other process
// has; anyone else, in a user namespace of its own.

const { execFileSync } = require('node:child_process');
const { randomInt } = require('node:crypto');
const fs = require('node:fs');

/** What the soft limit may be raised to, which a process apart inherits. */
const hardLimit = () => fs.readFileSync('/proc/self/limits', 'utf8').match(/^Max processes +\S+ +(\S+)/m)[1];

class Apart {
  /** The processes get to own `folder`. */
  constructor(folder) {
    if (process.getuid() !== 0) return;
    this.user = randomInt(200_000, 2 ** 30);
    fs.chownSync(folder, this.user, this.user);
  }

  /** The command and arguments that run `file` apart. */
  command(file, args) {
    if (this.user === undefined) return ['unshare', ['--user', '--map-current-user', '--', file, ...args]];
    return ['setpriv', [`--reuid=${this.user}`, `--regid=${this.user}`, '--clear-groups', '--', file, ...args]];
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
