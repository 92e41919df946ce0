'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { startDesktop } = require('../support/node/desktop');
const { Host, inspector, runHost } = require('../support/node/host');
const { requestService } = require('../support/node/services-client');

const eventsOf = async (agent, count) =>
  (await agent.waitFor('reportUsageEvent', count)).map(({ event }) => event);

test('the class has one instance, fixed properties, and no other way to be constructed', async (t) => {
  await runHost(t, ({ assert, load, loadManager }) => {
    const QuorvoManager = loadManager();
    assert.ok(QuorvoManager.shared instanceof QuorvoManager);
    assert.equal(QuorvoManager.shared, QuorvoManager.shared);
    assert.deepEqual([Object.keys(QuorvoManager), Object.keys(QuorvoManager.prototype)], [[], []]);
    assert.equal(Reflect.set(QuorvoManager, 'setLogHandle', null), false);
    assert.equal(Reflect.deleteProperty(QuorvoManager, 'shared'), false);

    for (const given of [[], [{}], [QuorvoManager.shared], [load('native_probe').foreignExternal]]) {
      assert.throws(() => new QuorvoManager(...given), /Invalid argument/);
      assert.throws(() => QuorvoManager(...given), TypeError);
    }
    for (const receiver of [undefined, {}, QuorvoManager.prototype])
      assert.throws(() => QuorvoManager.shared.reportUsageEvent.call(receiver, 0), TypeError);
  });
});

test('numbers are converted as JavaScript does, and a failed conversion throws', async (t) => {
  const { agent, env } = await startDesktop(t);
  await runHost(t, ({ assert, loadManager }) => {
    const QuorvoManager = loadManager();
    const { shared } = QuorvoManager;
    assert.equal(QuorvoManager.logLevel, 2);
    for (const [given, level] of [[1.7, 1], [9, 9], ['-3', -3], [Infinity, 0], [1e300, 2 ** 63], [4, 4]]) {
      QuorvoManager.logLevel = given;
      assert.equal(QuorvoManager.logLevel, level);
    }
    const hostile = new Proxy({}, { has: () => true, get: assert.fail });
    for (const given of [Symbol(), 1n, Object.create(null), { valueOf() { throw hostile; } }]) {
      for (const use of [() => (QuorvoManager.logLevel = given), () => shared.reportUsageEvent(given)]) {
        try {
          use();
        } catch {
          continue;
        }
        assert.fail('nothing was thrown');
      }
    }
    assert.equal(QuorvoManager.logLevel, 4);

    assert.equal(shared.reportUsageEvent(), undefined);
    for (const given of ['text', NaN, 3, -1, 2 ** 32, 2.9, '1']) shared.reportUsageEvent(given);
  }, { env });
  const events = await eventsOf(agent, 5);
  assert.deepEqual(events, ['sign-in', 'sign-in', 'sign-in', 'user-interaction', 'sign-out']);
});

test('an authorization right after loading gets its code, for the identifier as a string', async (t) => {
  const { agent, env } = await startDesktop(t, {
    xpcAPIVersionWithCallback: { hold: true },
    provideAuthCodeWithClientID: { reply: ({ clientID }) => ({ code: `for ${clientID}` }) },
  });
  const host = new Host(t, ({ assert, loadManager, say }) => {
    const { shared } = loadManager();
    for (const given of [[], ['client'], ['client', 42], [Symbol(), say]])
      assert.throws(() => shared.requestAuthorizationCode(...given));
    for (const clientID of ['é', undefined, null, 'cut\0here', '\ud800'])
      shared.requestAuthorizationCode(clientID, (...answer) => say(answer));
    say('requested');
  }, { env });
  assert.equal(await host.next(), 'requested');
  await agent.waitFor('xpcAPIVersionWithCallback');
  agent.release();

  const asked = ['é', 'undefined', 'null', 'cut', '\ufffd'];
  assert.deepEqual(await host.finished(), asked.map((clientID) => [`for ${clientID}`, null]));
  assert.equal(agent.count('provideAuthCodeWithClientID'), 5);
});

test("a refusal's text tells the whole chain of errors", async (t) => {
  const underlying = { domain: 'server', code: 2, description: 'Expired.', recoverySuggestion: 'Renew.' };
  const error = { domain: 'agent', code: 1, description: 'No code.', failureReason: 'Away.', underlying };
  const { env } = await startDesktop(t, { provideAuthCodeWithClientID: { reply: { error } } });
  assert.deepEqual(await runHost(t, ({ authorize, say }) => authorize().then(say), { env }), [
    [null, 'XPC service returned an error. No code. Away. Expired. Renew.'],
  ]);
});

test('release notes are shown if due, and asked for again when the application becomes active', async (t) => {
  const show = 'showReleaseNotesForAppWithCallback';
  const { agent, env } = await startDesktop(t, { [show]: { hold: true } });
  const host = new Host(t, async ({ loadManager, resumed }) => {
    const { shared } = loadManager();
    shared.showReleaseNotesWindowIfNeeded();
    await resumed();
    process.emit('quorvo:did-become-active');
    await resumed();
    shared.showReleaseNotesWindow();
    await resumed();
  }, { env });
  for (const count of [1, 2, 3]) {
    await agent.waitFor(show, count);
    host.resume();
  }
  await host.finished();
  assert.equal(agent.count('shouldShowReleaseNotesForAppWithCallback'), 1);
});

test('neither a code nor an unmasked address reaches a log', async (t) => {
  const { env, logs } = await startDesktop(t);
  const said = await runHost(t, async ({ authorize, loadManager, say }) => {
    const QuorvoManager = loadManager();
    QuorvoManager.logLevel = 0;
    QuorvoManager.setLogHandle((line) => {
      say(line);
      if (line.includes('Fetched email sharing response')) process.exit();
    });
    await authorize();
    QuorvoManager.shared.askUserToShareEmail();
  }, { env });
  for (const text of [said.join('\n'), logs()]) {
    assert.ok(text.includes('[c***r@q***e] Is permited'), text);
    assert.doesNotMatch(text, /development-code|customer@/);
  }
});

test('a log handle that is replaced while lines flow hands over without losing one', async (t) => {
  await runHost(t, ({ load, loadManager }) => {
    const total = 2000;
    const seen = new Set();
    const replaceHandle = () =>
      loadManager().setLogHandle((line, level) => {
        const index = /line (\d+)/.exec(line)?.[1];
        if (index === undefined) return;
        if (seen.has(index) || level !== 3) process.abort();
        if (seen.add(index).size === total) process.exit();
        if (index % 100 === 99) load('native_probe').logLines(100, Number(index) + 1);
        if (index % 10 === 0) replaceHandle();
      });
    replaceHandle();
    load('native_probe').logLines(100, 0);
  });
});

test('a log handle outlives its predecessor and its own throwing; a failed one leaves none', async (t) => {
  const said = await runHost(t, async ({ assert, load, loadManager, say }) => {
    const QuorvoManager = loadManager();
    process.on('uncaughtException', (error) => say(error.message));
    QuorvoManager.setLogHandle((line) => line.includes('line ') && say('predecessor'));
    QuorvoManager.setLogHandle((line) => {
      if (line.includes('line 0')) throw new Error('thrown');
      if (!line.includes('line 1')) return;
      say('successor');
      assert.throws(() => QuorvoManager.setLogHandle(42));
      load('native_probe').logLines(2, 0);
    });
    // The predecessor's finaliser runs within these turns of the event loop.
    for (let turn = 0; turn < 5; turn++) await new Promise(setImmediate);
    load('native_probe').logLines(2, 0);
  });
  assert.deepEqual(said, ['thrown', 'successor']);
});

test('native code that links against the add-on shares its manager', async (t) => {
  const { agent, env } = await startDesktop(t);
  const said = await runHost(t, ({ load, loadManager, say }) => {
    const QuorvoManager = loadManager();
    load('native_probe').useOlderInterface();
    say([QuorvoManager.logLevel, load('native_probe').marker]);
  }, { env });
  assert.deepEqual(said, [[0, '__qcv__5.3.6']]);
  assert.deepEqual(await eventsOf(agent, 1), ['sign-out']);
});

test('the add-on exports its entry points and the native interface, and binds to its own symbols', () => {
  const inspect = inspector('node_quorvo_binding');
  const symbols = inspect('nm', '--dynamic', '--defined-only', '--just-symbols').split('\n');
  assert.deepEqual(symbols.filter((symbol) => !/^_Z(T[ISTV]|T[hv][n\d_]+)?N[KRO]*6quorvo/.test(symbol)), [
    '__QCV',
    'napi_register_module_v1',
    'node_api_module_get_api_version_v1',
  ]);
  for (const name of ['QVOUserLoginDateProvider', 'QVOLibraryInfo', 'QCShowReleaseNotesWindow'])
    assert.ok(symbols.some((symbol) => symbol.includes(name)), name);
  assert.doesNotMatch(inspect('nm', '--dynamic', '--undefined-only'), /quorvo/);
  assert.match(inspect('readelf', '--dynamic'), /SYMBOLIC/);
});

test('the two add-ons work side by side', async (t) => {
  const { agent, bus, env } = await startDesktop(t);
  const host = new Host(t, async ({ authorize, resumed, say }) => {
    const { QuorvoManager } = require('quorvo');
    say(require('quorvo/services').registerProvider(async (command, [file]) => {
      QuorvoManager.shared.reportUsageEvent(2);
      say([command, await authorize(file)]);
    }));
    await resumed();
  }, { env });
  await host.next();
  await requestService(bus, 'extract', { names: ['/a'] });
  assert.deepEqual(await host.next(), ['extract', ['development-code', null]]);
  assert.deepEqual(await eventsOf(agent, 1), ['user-interaction']);
  await host.finished();
});
