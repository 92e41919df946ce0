'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Host } = require('../support/node/host');
const { whyNotApart } = require('../support/node/threads');

const refused = (thread) => `Cannot start the thread ${thread}: Resource temporarily unavailable`;
const skip = whyNotApart();
const noAgent = /current version is 2\.0\.0\. Upgrade Quorvo to version 2\.9\.8$/;

/**
 * Runs `body` in a host apart, which has Node's own threads and may start `spare` more. The limit holds from
 * before the add-on is loaded until `body` awaits `allowThreads()`.
 */
function hostWithSpareThreads(t, spare, body) {
  const script = `async (tools) => {
    // Node's own threads are all there once it has read.
    await tools.resumed();
    tools.say('ready');
    await tools.resumed();
    await (${body})({ ...tools, allowThreads: () => (tools.say('allow'), tools.resumed()) });
  }`;
  const host = new Host(t, script, { apart: true });
  const started = (async () => {
    host.resume();
    await host.next();
    host.limitThreads(spare);
    host.resume();
  })();
  return { host, started };
}

/** Raises the limit each time the host asks, and gives what else it said. */
async function saidBy({ host, started }) {
  await started;
  const said = [];
  for (let value = await host.next(); value !== 'end'; value = await host.next()) {
    if (value !== 'allow') said.push(value);
    else host.limitThreads(), host.resume();
  }
  return said.concat(await host.finished());
}

test('a call ends with the thread that the system refused, and a later one tries again', { skip }, async (t) => {
  const [first, second, [code, errorText]] = await saidBy(
    hostWithSpareThreads(t, 0, async ({ allowThreads, authorize, say }) => {
      say(await authorize());
      say(await authorize());
      await allowThreads();
      say(await authorize());
      say('end');
    }),
  );
  const refusal = [null, `An unknown error happened. ${refused('quorvo-worker')}`];
  assert.deepEqual([first, second], [refusal, refusal]);
  assert.equal(code, null);
  assert.match(errorText, noAgent);
});

test('each thread that the system refuses is logged once, whatever calls meet its refusal', { skip }, async (t) => {
  const [lines] = await saidBy(
    hostWithSpareThreads(t, 1, async ({ allowThreads, authorize, loadManager, say }) => {
      const lines = [];
      const manager = loadManager();
      manager.logLevel = 0;
      manager.setLogHandle((line) => lines.push(line));
      for (let event = 0; event < 3; event++) manager.shared.reportUsageEvent(event);
      manager.shared.showReleaseNotesWindow();
      await allowThreads();
      await authorize();
      // The logger keeps the order of its lines, and the refusals came before the authorization's failure.
      while (!lines.some((line) => line.includes('current version is 2.0.0'))) await new Promise(setImmediate);
      say(lines);
      say('end');
      process.exit();
    }),
  );
  // The pool may also have been refused a second worker, which it does without.
  const told = lines
    .filter((line) => line.includes('Cannot start the thread'))
    .map((line) => line.split('] ').pop());
  assert.deepEqual(told, [...new Set(told)]);
  assert.ok(told.includes(`> ${refused('quorvo-timer')}`), told.join('\n'));
});
