'use strict';

// Native code in the JavaScript host, on the add-on's one manager.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { until } = require('../../support/node/waiting');
const { answerText, refusal, startWorld } = require('../world');

test('native code calls the AI service, and JavaScript hears its log lines', async (t) => {
  const world = await startWorld(t);
  const host = world.startHost(async ({ loadAI, loadManager, say }) => {
    const QuorvoManager = loadManager();
    QuorvoManager.logLevel = 0;
    // The connector logs under the AI category, with no subcategory of its own.
    const line = '[Quorvo.AI] > [VendorTokenProvider] Full authorization succeeded';
    const heard = new Promise((resolve) => QuorvoManager.setLogHandle((got) => got.includes(line) && resolve()));
    const call = loadAI({ autoPresent: false });
    for (const name of ['answer', 'stream']) say(await call(name));
    await heard;
    process.exit();
  });
  assert.deepEqual(await host.finished(), [answerText, answerText]);
  assert.equal(world.agent.count('xpcAPIVersionWithCallback'), 1);
});

test("why the token service's certificate is refused is named in the log, and no request reaches the token service", async (t) => {
  const cases = [
    { certificate: 'expired', cause: 'has expired' },
    { certificate: 'selfSigned', host: 'localhost', cause: 'is for another host' },
  ];
  for (const { certificate, host, cause } of cases) {
    const world = await startWorld(t, { certificate });
    const origin = host ? world.service.origin.replace('127.0.0.1', host) : world.service.origin;
    const ask = async ({ loadAI, say }) => say(await loadAI({ autoPresent: false })('answer'));
    const asker = world.startHost(ask, undefined, { QUORVO_AUTH_URL: `${origin}/auth` });
    assert.deepEqual(await asker.finished(), ['VendorTokenError']);
    const logged = `\\[VendorTokenProvider\\] Token exchange failed: The server’s certificate ${cause}\\.`;
    assert.match(world.logs(), new RegExp(logged));
    assert.deepEqual(world.service.requests.filter((request) => request.path.startsWith('/auth')), []);
  }
});

test('balances are cached until a call finds the credits exhausted', async (t) => {
  const world = await startWorld(t);
  world.service.script('/ai', refusal(402));
  const host = world.startHost(async ({ loadAI, say }) => {
    const call = loadAI({ autoPresent: false });
    for (const name of ['credits', 'credits', 'stream', 'credits']) say(await call(name));
  });
  assert.deepEqual(await host.finished(), ['87.5', '87.5', 'AI error: You are out of AI credits.', '87.5']);
  assert.equal((await world.service.requestsTo('/entitlement')).length, 2);
  assert.equal(host.errorOutput, '');
});

test('fifty calls that fail at once show one alert, and JavaScript runs on while it is open', async (t) => {
  const world = await startWorld(t);
  const closed = path.join(world.home, 'closed');
  const stayOpen = `while [ -e $RECORD ] && [ ! -e ${closed} ]; do sleep 0.05; done`;
  const alerts = world.scriptProgram('zenity', `echo shown >>$RECORD; ${stayOpen}`);
  world.service.script('/ai', { ...refusal(429), times: 50 });
  const host = world.startHost(({ loadAI, say }) => {
    const call = loadAI({ autoPresent: true });
    for (let count = 0; count < 50; count++) call('stream').then(say);
  });

  const error = 'AI error: That was a lot of AI requests in a short time.';
  for (let count = 0; count < 49; count++) assert.equal(await host.next(), error);
  await until(alerts);
  fs.writeFileSync(closed, '');
  assert.deepEqual(await host.finished(), [error]);
  assert.equal(alerts(), 'shown\n');
});

test('the last metrics go out when only a worker has loaded the add-on', async (t) => {
  const world = await startWorld(t);
  world.service.script('/ai', refusal(402));
  const host = world.startHost(({ startWorker }) =>
    startWorker(({ loadAI }) => loadAI({ autoPresent: false })('stream')),
  );
  await host.finished();
  await until(() => world.service.requests.some(({ path }) => path.startsWith('/v2/inserts')));
});

const skip = 'QUORVO_SANITIZER_RUNTIME' in process.env && 'a sanitizer has an allocator of its own';
test('the memory of a flood of calls goes back to the system', { skip }, async (t) => {
  const world = await startWorld(t);
  const host = world.startHost(async ({ loadAI, resources }) => {
    const call = loadAI({ autoPresent: false });
    await call('answer');
    const before = resources().kilobytes;
    await Promise.all(Array.from({ length: 2000 }, () => call('answer')));
    await require('./tests/support/node/waiting').until(() => resources().kilobytes - before < 40_000);
  });
  await host.finished();
});
