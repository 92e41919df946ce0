'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { Keyring } = require('../support/keyring/keyring');
const { startDesktop } = require('../support/node/desktop');
const { Host, runHost } = require('../support/node/host');
const { assertThrownAsUncaught } = require('../support/node/uncaught');

const provide = 'provideAuthCodeWithClientID';
const granted = ['development-code', null];

/** Says the answer to one request each time it is resumed. */
async function authorizesOnRequest({ authorize, loadManager, resumed, say }) {
  loadManager();
  while (await resumed()) say(await authorize());
}

function nextAnswer(host) {
  host.resume();
  return host.next();
}

async function assertFails(answer, pattern) {
  const [code, errorText] = await answer;
  assert.equal(code, null);
  assert.match(errorText, pattern);
}

test('without a bus or an agent every call returns, and an authorization fails once', async (t) => {
  const { agent, env } = await startDesktop(t);
  await agent.stop();
  for (const options of [{}, { env }]) {
    const [answer] = await runHost(t, async ({ authorize, loadManager, say }) => {
      const { shared } = loadManager();
      shared.reportUsageEvent(0);
      shared.showReleaseNotesWindowIfNeeded();
      shared.showReleaseNotesWindow();
      shared.askUserToShareEmail();
      say(await authorize());
    }, options);
    await assertFails(answer, /current version is 2\.0\.0\. Upgrade Quorvo to version 2\.9\.8$/);
  }
});

test('a call fails when the agent or the bus goes under it, and the next one finds them again', async (t) => {
  const { agent, bus, env } = await startDesktop(t);
  const host = new Host(t, authorizesOnRequest, { env });
  const restartBus = async () => {
    await bus.restart();
    await agent.stop();
  };
  for (const end of [() => agent.stop(), restartBus]) {
    agent.script(provide, { hold: true });
    const arrived = agent.waitFor(provide, agent.count(provide) + 1);
    const answer = nextAnswer(host);
    await arrived;
    await end();
    await assertFails(answer, /^Remote object proxy error\./);
    await assertFails(nextAnswer(host), /^Remote object proxy error\./);

    agent.script(provide, {});
    await agent.restart();
    assert.deepEqual(await nextAnswer(host), granted);
  }
  assert.deepEqual(await host.finished(), []);
  assert.equal(agent.count('xpcAPIVersionWithCallback'), 1);
});

test('a reply of the wrong shape fails its own call and no other', async (t) => {
  const { agent, env } = await startDesktop(t);
  const host = new Host(t, authorizesOnRequest, { env });
  for (const [behaviour, pattern] of [
    [{ signature: 's', body: ['code'] }, /^Remote object proxy error\./],
    [{ reply: { code: 42 } }, /^Remote object proxy error\./],
    [{ reply: { error: 'text' } }, /^Remote object proxy error\./],
    [{ busError: 'org.example.Refused' }, /^Remote object proxy error\./],
    [{ reply: {} }, /^An unknown error happened\.$/],
  ]) {
    agent.script(provide, behaviour);
    await assertFails(nextAnswer(host), pattern);
  }
  agent.script(provide, {});
  assert.deepEqual(await nextAnswer(host), granted);
  await host.finished();
});

test('an agent error of any length is logged cut short, to the log files and to the log handle', async (t) => {
  const { agent, env, logFolder, logs } = await startDesktop(t);
  // Three descriptions of 30 MB, then enough of 100 KB that the cut lines fill more than one log file.
  const errors = 36;
  let answered = 0;
  const description = () => 'é'.repeat(answered++ < 3 ? 15 * 2 ** 20 : 50_000);
  agent.script(provide, { reply: () => ({ error: { domain: 'Agent', code: 7, description: description() } }) });
  const [handed] = await runHost(t, async ({ authorize, loadManager, say }, count) => {
    const lines = [];
    loadManager().setLogHandle((line) => line.includes('Domain=Agent') && lines.push(line));
    for (let made = 0; made < count; made++) await authorize();
    say(lines);
    process.exit();
  }, { env, argument: errors });

  // A message is cut to 64 KiB; the date and the level or the category come before it.
  const longestLine = 2 ** 16 + 100;
  const stored = logs().split('\n').filter((line) => line.includes('Domain=Agent'));
  for (const lines of [handed, stored]) {
    assert.equal(lines.length, errors);
    for (const line of lines) {
      assert.ok(Buffer.byteLength(line) <= longestLine, Buffer.byteLength(line));
      assert.ok(line.endsWith('é… (cut)'), line.slice(-20));
    }
  }
  const files = fs.readdirSync(logFolder);
  assert.ok(files.length > 1, files);
  for (const name of files) assert.ok(fs.statSync(path.join(logFolder, name)).size <= 2 ** 21 + longestLine, name);
});

test('an identifier that the bus cannot carry, or a throwing callback, harms no later call', async (t) => {
  const { env } = await startDesktop(t);
  const said = await runHost(t, async ({ authorize, loadManager, say }) => {
    process.on('uncaughtException', (error) => say(error.message));
    await authorize('\uffff');
    loadManager().shared.requestAuthorizationCode('client', () => {
      authorize().then(say);
      throw new Error('thrown');
    });
  }, { env });
  assert.deepEqual(said, ['thrown', granted]);
});

test('a locked, frozen or missing keyring holds nothing up, and a restarted one is used again', async (t) => {
  const { bus, env } = await startDesktop(t);
  const keyring = await Keyring.start(bus);
  t.after(() => keyring.stop());
  // Each host is a first launch, which removes the item of earlier versions.
  const legacyItem = ['quorvo-auth', 'vendor_access_token'];
  keyring.store(...legacyItem, 'token');

  for (const change of ['lock', 'freeze', 'kill', 'restart']) {
    await keyring[change]();
    if (change === 'restart') assert.equal(keyring.lookup(...legacyItem), 'token');
    const said = await runHost(t, ({ authorize, say }) => authorize().then(say), { env });
    assert.deepEqual(said, [granted], change);
  }
  assert.equal(keyring.lookup(...legacyItem), null);
});

test('an error thrown by the authorization callback or the log handle reaches the host uncaught', async (t) => {
  await assertThrownAsUncaught(t, {
    thrower: ({ loadManager }) =>
      loadManager().shared.requestAuthorizationCode('client', () => {
        throw new Error('thrown by the authorization callback');
      }),
    message: 'thrown by the authorization callback',
  });
  await assertThrownAsUncaught(t, {
    thrower: ({ load, loadManager }) => {
      loadManager().setLogHandle((line) => {
        if (line.includes('line 0')) throw new Error('thrown by the log handle');
      });
      load('native_probe').logLines(1, 0);
    },
    message: 'thrown by the log handle',
  });
});
