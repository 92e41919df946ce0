'use strict';

// The tools of a function that runs in a test's host, or in one of its workers.

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { Worker, parentPort } = require('node:worker_threads');

/** Loads an add-on of the build under test. */
const load = (name) => require(path.join(process.env.QUORVO_BUILD_DIR, `${name}.node`));

/** The platform add-on's class. */
const loadManager = () => load('node_quorvo_binding').QuorvoManager;

/** Resolves with the arguments of the callback that `start` is given. A second call of it fails the host. */
function answerOf(start) {
  let calls = 0;
  return new Promise((resolve) =>
    start((...answer) => {
      if (++calls > 1) process.abort();
      resolve(answer);
    }),
  );
}

const authorize = (clientID = 'client') =>
  answerOf((callback) => loadManager().shared.requestAuthorizationCode(clientID, callback));

/** Gives a function that has native code make the AI call it names, and resolves with that call's text. */
function loadAI({ autoPresent }) {
  // The programs that the library starts are not built for a sanitizer's runtime.
  delete process.env.LD_PRELOAD;
  loadManager();
  const probe = load('ai_probe');
  probe.configure(process.env.QUORVO_CLIENT_ID, process.env.QUORVO_CLIENT_SECRET, autoPresent);
  return async (name) => (await answerOf(probe[name]))[0];
}

const statusOf = (name) => Number(fs.readFileSync('/proc/self/status', 'utf8').split(`${name}:`)[1].match(/\d+/));

/** What the process holds. Its memory is the resident part that no file backs. */
const resources = () => ({
  threads: statusOf('Threads'),
  descriptors: fs.readdirSync('/proc/self/fd').length,
  kilobytes: statusOf('RssAnon'),
});

/** Hands a value to the test, at once and from any thread. */
function say(value) {
  let rest = Buffer.from(`${JSON.stringify(value)}\n`);
  while (rest.length > 0) rest = rest.subarray(fs.writeSync(1, rest));
}

/** Keeps the host alive until the test resumes it, which gives true, or waits for its end. */
const resumed = () => new Promise((resolve) => fs.read(0, Buffer.alloc(1), (_, size) => resolve(size > 0)));

/** Runs a function in a worker, with these tools and then `argument`. */
function startWorker(body, argument) {
  const script = `(${body})(require(${JSON.stringify(__filename)}), ${JSON.stringify(argument)})`;
  return new Worker(script, { eval: true });
}

module.exports = {
  assert,
  authorize,
  load,
  loadAI,
  loadManager,
  once,
  parentPort,
  resources,
  resumed,
  say,
  startWorker,
};
