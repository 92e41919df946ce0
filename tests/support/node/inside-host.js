'use strict';

// The tools of a function that runs in a test's host, or in one of its workers.

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { Worker, parentPort } = require('node:worker_threads');

/** Loads an add-on of the build under test. */
const load = (name) => require(path.join(process.env.QUORVO_BUILD_DIR, `${name}.node`));

/** Hands a value to the test, at once and from any thread. */
function say(value) {
  let rest = Buffer.from(`${JSON.stringify(value)}\n`);
  while (rest.length > 0) rest = rest.subarray(fs.writeSync(1, rest));
}

/** Keeps the host alive until the test resumes it, or waits for its end. */
const resumed = () => new Promise((resolve) => fs.read(0, Buffer.alloc(1), resolve));

/** Runs a function in a worker, with these tools and then `argument`. */
function startWorker(body, argument) {
  const script = `(${body})(require(${JSON.stringify(__filename)}), ${JSON.stringify(argument)})`;
  return new Worker(script, { eval: true });
}

module.exports = { assert, load, once, parentPort, resumed, say, startWorker };
