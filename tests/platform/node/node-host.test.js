'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { runHost } = require('../../support/node/host');

test('the application launches at load, becomes active on request and terminates at exit', async (t) => {
  const said = await runHost(t, ({ load, say }) => {
    load('host_probe');
    say('loaded');
    process.emit('quorvo:did-become-active');
  });
  assert.deepEqual(said, ['willFinishLaunching', 'loaded', 'didBecomeActive', 'willTerminate']);
});

test("the process terminates the application, and a worker's end does not", async (t) => {
  const said = await runHost(t, async ({ once, say, startWorker }) => {
    await once(startWorker(({ load }) => load('host_probe')), 'exit');
    say('worker ended');
    process.exit();
  });
  assert.deepEqual(said, ['willFinishLaunching', 'worker ended', 'willTerminate']);
});

test('the exit waits for a hold, even one taken by a later exit listener, but not for ever', async (t) => {
  const host = ({ load }, seconds) => {
    const probe = load('host_probe');
    process.on('exit', () => probe.holdExit(seconds));
    process.exit();
  };
  assert.equal((await runHost(t, host, { argument: 0.02 })).at(-1), 'held');
  assert.equal((await runHost(t, host, { argument: 3600 })).at(-1), 'willTerminate');
});

test('the oldest environment is the main thread, and the next takes over', async (t) => {
  await runHost(t, async ({ assert, load, once, startWorker }) => {
    const worker = startWorker(({ load, parentPort }) => {
      load('host_probe').viaMainQueue((ranHere) => parentPort.postMessage(ranHere));
      parentPort.on('message', () => {});
    });
    assert.deepEqual(await once(worker, 'message'), [1]);
    const { viaMainQueue } = load('host_probe');
    assert.equal(await new Promise(viaMainQueue), 0);
    await worker.terminate();
    assert.equal(await new Promise(viaMainQueue), 1);
  });
});

test('a callback outlives its environment and the process while calls flow', async (t) => {
  await runHost(t, async ({ load, once, startWorker }) => {
    for (let round = 0; round < 10; round++) {
      const worker = startWorker(({ load, parentPort }) => {
        load('host_probe').flood(() => parentPort.postMessage(0));
      });
      await once(worker, 'message');
      await worker.terminate();
    }
    load('host_probe').flood(() => process.exit());
  });
});
