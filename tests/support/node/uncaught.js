'use strict';

const assert = require('node:assert/strict');

const { Host } = require('./host');

/** Runs `thrower` with the host's tools, in the host or in a worker, and says what an uncaught exception does. */
function throwingHost(tools, { thrower, inWorker, handled }) {
  function run(tools, { thrower, handled }) {
    if (handled)
      process.on('uncaughtException', (error) => {
        tools.say(error.message);
        process.exit();
      });
    (0, eval)(`(${thrower})`)(tools);
  }
  if (!inWorker) return run(tools, { thrower, handled });
  const worker = tools.startWorker(run, { thrower, handled });
  worker.on('error', (error) => tools.say(['error', error.message]));
  worker.on('exit', (code) => tools.say(['exit', code]));
}

/**
 * Checks that an error thrown by one of our callbacks reaches the host as from a timer: its handler for
 * uncaught exceptions gets it, and without one the process, or the worker, ends as Node ends it.
 * `thrower` has the callback throw an Error of `message`; if it says "ready", `trigger` then makes it run.
 */
async function assertThrownAsUncaught(t, { thrower, message, env, trigger }) {
  for (const inWorker of [false, true])
    for (const handled of [true, false]) {
      const host = new Host(t, throwingHost, { env, argument: { thrower: `${thrower}`, inWorker, handled } });
      if (trigger) {
        assert.equal(await host.next(), 'ready');
        await trigger();
      }
      const where = `${inWorker ? 'worker' : 'main thread'}, ${handled ? 'handled' : 'unhandled'}`;
      if (!inWorker) {
        assert.deepEqual(await host.finished(handled ? 0 : 1), handled ? [message] : [], where);
        if (!handled) assert.match(host.errorOutput, new RegExp(`Error: ${message}\n    at `), where);
      } else {
        const ending = handled ? [message, ['exit', 0]] : [['error', message], ['exit', 1]];
        assert.deepEqual(await host.finished(), ending, where);
      }
      assert.doesNotMatch(host.errorOutput, /DEP0168/, where);
    }
}

module.exports = { assertThrownAsUncaught };
