'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { runAsk } = require('../../support/node/ask');
const { buildFolder, isolatedEnvironment, temporaryFolder } = require('../../support/node/host');
const { Apart, whyNotApart } = require('../../support/node/threads');
const { until } = require('../../support/node/waiting');
const { answerText, refusal, startWorld } = require('../world');

const answered = { status: 0, output: `${answerText}\n`, errors: '' };
const credentials = btoa('tarvenix:development-secret');
const outOfCredits = 'com.dunmir.quorvo.ai.error 2: You are out of AI credits.\n';

const event = (members) => `data: ${JSON.stringify({ sequence_number: 0, ...members })}\n\n`;
const delta = (text) => event({ type: 'response.output_text.delta', item_id: 'message', delta: text });
const bearers = async (service) => (await service.requestsTo('/ai')).map((got) => got.headers.authorization);

/** Runs the library until its start has checked the customer, which a call does not wait for. */
async function launchAs(world, cid) {
  const identity = { public_id: 'public', cid };
  world.agent.script('fetchCustomerIdentityWithCallback', { reply: { identity } });
  const host = world.startHost(({ loadManager, resumed }) => loadManager() && resumed());
  await until(() => world.storedIdentity()?.cid === cid);
  await host.finished();
}

test("the agent's code buys a token, which the keyring keeps until the customer changes", async (t) => {
  const world = await startWorld(t, { withKeyring: true });
  await launchAs(world, 'first');
  assert.deepEqual(await world.ask(), answered);
  assert.deepEqual(await world.ask(), answered);

  const [exchange, ...more] = await world.service.requestsTo('/auth/v1/token');
  assert.deepEqual(more, []);
  assert.equal(JSON.parse(exchange.body).code, 'development-code');
  assert.equal(exchange.headers.authorization, `Basic ${credentials}`);
  assert.equal(world.storedToken().accessToken, 'access-1');

  await launchAs(world, 'second');
  assert.equal(world.storedToken(), null);
  assert.deepEqual(await world.ask(), answered);
  assert.deepEqual(await bearers(world.service), ['Bearer access-1', 'Bearer access-1', 'Bearer access-2']);

  await world.agent.stop();
  assert.deepEqual(await world.ask(), answered, 'a stored token needs no agent');
});

test("a first launch waits for its identity check before it looks for a token", async (t) => {
  const world = await startWorld(t, { withKeyring: true });
  world.agent.script('fetchCustomerIdentityWithCallback', { hold: true });
  const result = world.ask();
  await world.agent.waitFor('fetchCustomerIdentityWithCallback');
  assert.equal(world.agent.count('provideAuthCodeWithClientID'), 0);
  world.agent.release();
  assert.deepEqual(await result, answered);
  assert.equal((await world.service.requestsTo('/auth')).length, 1);
  assert.equal(world.storedToken().accessToken, 'access-1');
});

test('without a keyring, or with a locked one, each process gets a token of its own', async (t) => {
  const world = await startWorld(t, { withKeyring: true });
  world.keyring.lock();
  assert.deepEqual(await world.ask(), answered);
  await world.keyring.kill();
  assert.deepEqual(await world.ask(), answered);
  assert.equal(new Set(await bearers(world.service)).size, 2);
});

test('text is printed as it comes, and a failure in mid-stream is an error', async (t) => {
  const world = await startWorld(t);
  const response = { id: 'id', model: 'small', status: 'failed', created_at: 1, parallel_tool_calls: true };
  const failed = (error) => event({ type: 'response.failed', response: { ...response, error } });
  const errorEvent = event({ type: 'error', code: '7', message: 'Too hot.', param: '' });
  const rows = [
    [errorEvent, 'end', /^WebServiceError 3: .*Too hot\./],
    [failed({ code: '8', message: 'Too cold.' }), 'end', /^\S+\.SSE\.error 8: Too cold\./],
    [failed(null), 'end', /^\S+\.SSE\.error -1: /],
    ['data: {\n\n', 'end', /^NSCocoaErrorDomain \d+: ./],
    [': nothing\n', 'truncate', /^NSURLErrorDomain -\d+: ./],
  ];
  for (const [last, ending, expected] of rows) {
    world.service.script('/ai', { chunks: [delta('So far'), last], hold: 'chunks', ending });
    world.service.release();
    const { status, output, errors } = await world.ask({}, { onOutput: () => world.service.release() });
    assert.deepEqual([status, output], [1, 'So far'], errors);
    assert.match(errors, expected);
  }
});

test('a refusal is shown, leads to its recovery page, is reported, and reaches the caller', async (t) => {
  const world = await startWorld(t);
  const alerts = world.scriptProgram('zenity', 'echo "$@" >>$RECORD; echo View Account');
  const pages = world.scriptProgram('xdg-open', 'echo "$@" >>$RECORD');
  world.service.script('/ai', refusal(402));

  assert.deepEqual(await world.ask(), { status: 1, output: '', errors: outOfCredits });
  assert.match(alerts(), /You are out of AI credits\.\n\n.* keep using AI in Tarvenix\./);
  assert.equal(await until(pages), 'https://quorvo.example/account\n');
  const [metric] = await world.metrics(1);
  assert.deepEqual([metric.eventType, metric.errorCode], ['quorvoAIError', '2']);
  assert.match(world.logs(), /\[METRIC\] .*quorvoAIError/);
});

test("no program that ask starts gets the client's secret, and each gets the rest", async (t) => {
  const world = await startWorld(t);
  // The browser's opener is detached: its record is whole once it ends with the marker.
  const recordEnvironment = '{ env; echo end; } >>$RECORD';
  const alert = world.scriptProgram('zenity', `${recordEnvironment}; echo View Account`);
  const browser = world.scriptProgram('xdg-open', recordEnvironment);
  world.service.script('/ai', refusal(402));

  assert.equal((await world.ask({ DISPLAY: ':7' })).status, 1);
  for (const environment of [alert(), await until(() => browser().endsWith('end\n') && browser())]) {
    assert.doesNotMatch(environment, /QUORVO_CLIENT_SECRET|development-secret/);
    for (const kept of ['DISPLAY=:7', `HOME=${world.home}`, 'QUORVO_CLIENT_ID=tarvenix'])
      assert.ok(environment.split('\n').includes(kept), kept);
  }
});

test('without a display or without zenity, the alert goes to standard error', async (t) => {
  const world = await startWorld(t);
  for (const changes of [{}, { PATH: world.home }]) {
    world.service.script('/ai', refusal(402));
    const { status, errors } = await world.ask(changes);
    assert.equal(status, 1);
    assert.match(errors, /keep using AI in Tarvenix\./);
    assert.ok(errors.endsWith(outOfCredits), errors);
  }
});

test('without its resource bundle, an error has keys for texts', async (t) => {
  const world = await startWorld(t);
  const program = path.join(temporaryFolder(t), 'ask');
  fs.copyFileSync(path.join(buildFolder, 'ask'), program);
  world.service.script('/ai', refusal(429));
  const { errors } = await world.ask({ PATH: world.home }, { program });
  assert.match(errors, /ai\.error 1: quorvo_ai_error_rate_limit_description\n$/);
});

test('without an agent or a bus there is no token, and that is reported but not shown', async (t) => {
  const world = await startWorld(t);
  for (const remove of [() => world.agent.stop(), () => world.bus.kill()]) {
    await remove();
    const { status, errors } = await world.ask();
    assert.equal(status, 1);
    assert.match(errors, /^VendorTokenError 0: .+\n$/);
  }
  await world.metrics(2);
  assert.equal(world.service.requests.length, 2);
});

test("a setting that is no HTTPS URL is logged, and fails that service's requests alone", async (t) => {
  const world = await startWorld(t);
  const plain = world.service.origin.replace('https', 'http');
  for (const [name, value, status] of [
    ['QUORVO_AUTH_URL', '', 1],
    ['QUORVO_AI_URL', plain, 1],
    ['QUORVO_STATISTICS_URL', 'no address', 0],
  ]) {
    assert.deepEqual(await world.service.requestsTo('/ai'), []);
    assert.equal((await world.ask({ [name]: value })).status, status, name);
    assert.match(world.logs(), new RegExp(`${name} is not an HTTPS URL`));
  }
});

test('no code, token or secret is left in a file, a metric or an error', async (t) => {
  const world = await startWorld(t, { withKeyring: true });
  await launchAs(world, 'customer');
  const echo = { error: 'invalid_grant', error_description: 'development-code is spent' };
  world.service.script('/auth', { status: 400, body: JSON.stringify(echo) });
  world.service.script('/ai', { ...refusal(401), times: 2 });
  const runs = [];
  for (let count = 0; count < 3; count++) runs.push(await world.ask({ PATH: world.home }));
  assert.deepEqual(runs.map(({ status }) => status), [1, 1, 0]);
  assert.equal(world.storedToken().refreshToken, 'refresh-2');

  const files = [world.home, world.keyring.folder]
    .flatMap((folder) => fs.readdirSync(folder, { recursive: true }).map((name) => path.join(folder, name)))
    .filter((file) => fs.statSync(file).isFile())
    .map((file) => fs.readFileSync(file, 'latin1'));
  const traces = JSON.stringify([runs, await world.metrics(2), files]);
  assert.match(traces, /Refresh succeeded/);
  assert.doesNotMatch(traces, /development-(code|secret)|(access|refresh)-\d/);
  assert.ok(!traces.includes(credentials));
});

test('ask ends with the cause when the system gives it no thread', { skip: whyNotApart() }, async (t) => {
  const home = temporaryFolder(t);
  const ask = [path.join(buildFolder, 'ask'), 'small', 'Hi.'];
  const [program, args] = new Apart().own(home).command('prlimit', ['--nproc=1', '--', ...ask]);
  // The leak check at the exit of a sanitizer's build needs a thread of its own.
  const env = { ...isolatedEnvironment(home), ASAN_OPTIONS: 'detect_leaks=0' };
  assert.deepEqual(await runAsk(args, env, { program }), {
    status: 1,
    output: '',
    errors: 'NSPOSIXErrorDomain 11: Cannot start the thread quorvo-worker: Resource temporarily unavailable\n',
  });
});
