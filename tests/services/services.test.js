'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');

const { PrivateBus } = require('../support/bus/private-bus');
const { startBus } = require('../support/node/desktop');
const { Host, inspector, root, runHost } = require('../support/node/host');
const { callProvider, connectClient, requestService } = require('../support/node/services-client');
const { Apart, whyNotApart } = require('../support/node/threads');
const { assertThrownAsUncaught } = require('../support/node/uncaught');

async function saysRequests({ load, resumed, say }) {
  say(load('tarvenix_macos_services').registerProvider((...request) => say(request)));
  await resumed();
}

/** A host that has said `true`, as it does when it has registered. */
async function startProvider(t, bus, body = saysRequests) {
  const host = new Host(t, body, { env: bus.env });
  assert.equal(await host.next(), true);
  return host;
}

const busy = 'com.tarvenix.Services.Error.Busy';
/** For a test that waits for a warning, which would otherwise never end if none came. */
const untilWarned = { timeout: 120_000 };
const lostBus = {
  warning:
    'The connection to the session bus is lost: file requests are no longer received until registerProvider is ' +
    'called again, which connects anew.',
  isRegistered: false,
};

/**
 * Registers at each resume and says the outcome, once the threads and descriptors are those it had at the first.
 * Its callback holds the thread while the host's file `held` is there. Once a request no longer counts as waiting,
 * it is said, with the length of a long path in its place.
 */
async function registersAtEachResume({ load, resources, resumed, say }) {
  const fs = require('node:fs');
  const { until } = require('./tests/support/node/waiting');
  const { registerProvider, isRegistered } = load('tarvenix_macos_services');
  const held = `${process.env.HOME}/held`;
  const pause = new Int32Array(new SharedArrayBuffer(4));
  const callback = (command, paths) => {
    if (paths[0] === '/held') for (say('holding'); fs.existsSync(held); ) Atomics.wait(pause, 0, 0, 10);
    setImmediate(say, [command, paths.map((file) => (file.length > 100 ? file.length : file))]);
  };
  process.on('warning', ({ message }) => say({ warning: message, isRegistered: isRegistered() }));
  const counts = () => {
    const { threads, descriptors } = resources();
    return `${threads} threads, ${descriptors} descriptors`;
  };
  let first;
  while (await resumed()) {
    first ??= counts();
    await until(() => counts() === first);
    try {
      say(registerProvider(callback));
    } catch (error) {
      say(error.message);
    }
  }
}

/** While the callback holds a request, those behind it wait as long as they weigh at most 32 MiB together. */
async function assertBacklogBehindHeld(t, host, bus) {
  const { send } = connectClient(t, bus);
  const long = (mebibytes) => `/${'x'.repeat(mebibytes * 2 ** 20)}`;
  const held = path.join(host.home, 'held');
  fs.writeFileSync(held, '');
  await send('extract', ['/held']);
  assert.equal(await host.next(), 'holding');
  // The path of a file URL weighs what it holds, as a name does.
  await send('extract', [], { urls: [pathToFileURL(long(20)).href] });
  await send('extract', [long(10)]);
  await assert.rejects(send('extract', [long(3)]), { type: busy });
  await send('extract', ['/after']);
  fs.rmSync(held);

  const said = await Promise.all(Array.from({ length: 5 }, () => host.next()));
  const lengths = [['/held'], [long(20).length], [long(10).length], ['/after']];
  assert.deepEqual(said.filter((value) => !value.warning), lengths.map((paths) => ['extract', paths]));
  const behind = 'The services callback is behind: file requests are refused until it has caught up.';
  assert.deepEqual(said.find((value) => value.warning), { warning: behind, isRegistered: true });
}

test('each of the six messages passes its own command', async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus);
  for (const command of ['compress', 'compressTo', 'extract', 'extractTo', 'extractHere', 'convert']) {
    await requestService(bus, command, { names: ['/a'] });
    assert.deepEqual(await host.next(), [command, ['/a']]);
  }
  assert.deepEqual(await host.finished(), []);
});

test('paths arrive byte for byte and in order, from the file URLs or else from the names', async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus);
  const odd = ['/a b', '/a,b', `/"a'`, '/a\nb', '/100%', '/%41', '/a#b?c', '/é', '/e\u0301', '/📦', '/a b'];
  const many = Array.from({ length: 10_000 }, (_, index) => `/files/${index}`);
  const urlsOf = (paths) => paths.map((file) => pathToFileURL(file).href);

  for (const [pasteboard, paths] of [
    [{ names: odd }, odd],
    [{ urls: urlsOf(odd) }, odd],
    [{ urls: urlsOf(many) }, many],
    [{ urls: ['FILE://localhost/a', 'file:/b', 'file:///not escaped é'] }, ['/a', '/b', '/not escaped é']],
    [{ urls: ['https://example.org/%00', '', '/a', 'file:///b'], names: ['/c'] }, ['/b']],
    [{ urls: ['https://example.org/a', 'file://'], names: ['', '/c'] }, ['/c']],
  ]) {
    await requestService(bus, 'convert', { urls: ['https://example.org/no-paths'], names: [''] });
    await requestService(bus, 'extract', pasteboard);
    assert.deepEqual(await host.next(), ['extract', paths]);
  }
  assert.deepEqual(await host.finished(), []);
});

test('a request that would name another path, or has another signature, is refused whole', async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus);
  for (const url of ['file:///a%00b', 'file:///%FF', 'file:///%C0%AF', 'file://far/a', 'file://a b/c']) {
    const request = requestService(bus, 'extract', { urls: ['file:///fine', url], names: ['/fine'] });
    await assert.rejects(request, /names no local UTF-8 path/, url);
  }
  await assert.rejects(callProvider(bus, 'extractWithTarvenix', 'asas', '0', '1', '/a'), /asass/);
  await assert.rejects(callProvider(bus, 'extractWithTarvenix'), /asass/);

  await requestService(bus, 'extract', { names: ['/next'] });
  assert.deepEqual(await host.next(), ['extract', ['/next']]);
  assert.deepEqual(await host.finished(), []);
});

test('the first callback stays, and its throwing loses no later request', async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus, async ({ assert, load, resumed, say }) => {
    const { registerProvider, isRegistered } = load('tarvenix_macos_services');
    const refusesOtherArguments = () => {
      for (const given of [[], ['text'], [{}]])
        assert.throws(() => registerProvider(...given), new TypeError('Expected callback function'));
    };
    refusesOtherArguments();
    assert.equal(isRegistered(), false);
    process.on('uncaughtException', (error) => say(error.message));
    registerProvider((command, [file]) => {
      say(file);
      if (file === '/1') throw new Error('thrown');
    });
    refusesOtherArguments();
    say(registerProvider(() => say('second callback')) && isRegistered());
    await resumed();
  });
  for (const file of ['/1', '/2', '/3']) {
    await requestService(bus, 'extract', { names: [file] });
    assert.equal(await host.next(), file);
    if (file === '/1') assert.equal(await host.next(), 'thrown');
  }
  assert.deepEqual(await host.finished(), []);
});

test('an error thrown by the callback reaches the host uncaught', async (t) => {
  const bus = await startBus(t);
  await assertThrownAsUncaught(t, {
    thrower: ({ load, say }) => {
      load('tarvenix_macos_services').registerProvider(() => {
        throw new Error('thrown by the services callback');
      });
      setInterval(() => {}, 2 ** 30);
      say('ready');
    },
    message: 'thrown by the services callback',
    env: bus.env,
    trigger: () => requestService(bus, 'convert', { names: ['/a'] }),
  });
});

test('without a bus, or with a frozen one, registering throws, names a remedy, and can be tried again', async (t) => {
  const bus = await startBus(t);
  await bus.kill();
  const host = new Host(t, async ({ assert, load, resumed, say }) => {
    const { registerProvider, isRegistered } = load('tarvenix_macos_services');
    const remedy = 'Start the application in a desktop session, or under dbus-run-session\\.';
    const causes = [
      `Cannot connect to the session bus: .+\\. ${remedy}`,
      '.+ did not answer on the session bus in time\\.',
    ];
    for (const cause of causes) {
      const failure = new RegExp(`^Error: Cannot install the services provider: ${cause}$`);
      assert.throws(() => registerProvider(() => say('failed callback')), failure);
      say(isRegistered());
      await resumed();
    }
    say(registerProvider((command) => say(command)));
    await resumed();
  }, { env: bus.env });

  assert.equal(await host.next(), false);
  await bus.restart();
  bus.freeze();
  host.resume();
  assert.equal(await host.next(), false);
  await bus.restart();
  host.resume();
  assert.equal(await host.next(), true);
  await requestService(bus, 'convert', { names: ['/a'] });
  assert.equal(await host.next(), 'convert');

  await bus.kill();
  assert.deepEqual(await host.finished(), []);

  const outsideSession = { DBUS_SESSION_BUS_ADDRESS: undefined, XDG_RUNTIME_DIR: undefined };
  const [failure] = await runHost(t, ({ load, say }) => {
    try {
      load('tarvenix_macos_services').registerProvider(() => {});
    } catch (error) {
      say(error.message);
    }
  }, { env: outsideSession });
  const noMedium = 'Cannot install the services provider: Cannot connect to the session bus: No medium found.';
  assert.equal(failure, `${noMedium} Start the application in a desktop session, or under dbus-run-session.`);
});

test('when the bus goes, the provider warns once and is no longer registered, and registering connects anew', untilWarned, async (t) => {
  const bus = await startBus(t);
  const host = new Host(t, registersAtEachResume, { env: bus.env });
  const noBus = /^Cannot install the services provider: Cannot connect to the session bus: .+\. Start the application/;
  // Each resume waits until what the last connection held is given back.
  for (let round = 0; round < 3; round++) {
    host.resume();
    assert.equal(await host.next(), true);
    await requestService(bus, 'compress', { names: [`/${round}`] });
    assert.deepEqual(await host.next(), ['compress', [`/${round}`]]);
    await bus.kill();
    assert.deepEqual(await host.next(), lostBus);
    host.resume();
    assert.match(await host.next(), noBus);
    await bus.restart();
  }
  host.resume();
  assert.equal(await host.next(), true);
  await assertBacklogBehindHeld(t, host, bus);
  assert.deepEqual(await host.finished(), []);
});

test('a provider ends with the worker that registered it, and the next registration takes the requests, on any bus', untilWarned, async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus, async ({ load, resumed, say, startWorker }) => {
    const worker = startWorker(({ load, parentPort, say }) => {
      const register = () => say(load('tarvenix_macos_services').registerProvider((command) => say(command)));
      process.on('warning', ({ message }) => say(message));
      parentPort.on('message', register);
      register();
    });
    require('node:fs').readSync(0, Buffer.alloc(1));
    worker.postMessage('register again');
    require('node:fs').readSync(0, Buffer.alloc(1));
    await worker.terminate();
    const { registerProvider, isRegistered } = load('tarvenix_macos_services');
    say(isRegistered());
    await resumed();
    say(registerProvider((command) => say(['main thread', command])) && isRegistered());
    await resumed();
  });
  await requestService(bus, 'compress', { names: ['/a'] });
  assert.equal(await host.next(), 'compress');
  // The worker is told, and its next registration serves the next bus.
  await bus.kill();
  assert.equal(await host.next(), lostBus.warning);
  await bus.restart();
  host.resume();
  assert.equal(await host.next(), true);
  await requestService(bus, 'compress', { names: ['/a'] });
  assert.equal(await host.next(), 'compress');

  host.resume();
  assert.equal(await host.next(), false);
  const refusal = { stderr: /^Call failed: The application has no handler for requests at the moment\.$/m };
  await assert.rejects(requestService(bus, 'extract', { names: ['/a'] }), refusal);

  host.resume();
  assert.equal(await host.next(), true);
  await requestService(bus, 'extract', { names: ['/a'] });
  assert.deepEqual(await host.next(), ['main thread', 'extract']);
  assert.deepEqual(await host.finished(), []);
});

test('a flood of large requests against a busy callback holds the host within its bound', async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus, async ({ load, resumed, say }) => {
    const fs = require('node:fs');
    const kilobytes = (field) =>
      Number(fs.readFileSync('/proc/self/status', 'utf8').split(`${field}:`)[1].match(/\d+/));
    let handled = 0;
    say(load('tarvenix_macos_services').registerProvider((command, [first]) => {
      if (first === '/last') return say({ growth: kilobytes('VmHWM') - before });
      // It works for 100 ms, and so makes garbage while it holds what it was given.
      for (const end = Date.now() + 100; Date.now() < end; );
      say(++handled);
    }));
    // From here on the peak is measured afresh.
    fs.writeFileSync('/proc/self/clear_refs', '5');
    const before = kilobytes('VmRSS');
    await resumed();
  });
  const { send } = connectClient(t, bus);
  const megabyte = Array.from({ length: 100 }, (_, index) => `/${index}`.padEnd(10 * 1024, 'x'));
  const replies = await Promise.allSettled(Array.from({ length: 400 }, () => send('compress', megabyte)));
  const refusals = replies.filter(({ status }) => status === 'rejected').map(({ reason }) => reason.type);
  const accepted = replies.length - refusals.length;
  assert.ok(accepted > 0 && refusals.length > 0, `${accepted} accepted`);
  assert.deepEqual(new Set(refusals), new Set([busy]));

  for (let handled = 0; handled < accepted; ) handled = await host.next();
  await send('compress', ['/last']);
  const { growth } = await host.next();
  if (!process.env.QUORVO_SANITIZER_RUNTIME) assert.ok(growth <= 128 * 1024, `${growth} kB`);
  assert.deepEqual(await host.finished(), []);
});

test('a request that finds none waiting is taken whatever its size', async (t) => {
  const bus = await startBus(t);
  const host = new Host(t, registersAtEachResume, { env: bus.env });
  host.resume();
  assert.equal(await host.next(), true);
  const file = `/${'a'.repeat(60 * 2 ** 20)}`;
  await connectClient(t, bus).send('extract', [], { urls: [pathToFileURL(file).href] });
  assert.deepEqual(await host.next(), ['extract', [file.length]]);
  await assertBacklogBehindHeld(t, host, bus);
  assert.deepEqual(await host.finished(), []);
});

test('past the bound a request is refused as busy or dropped, with one warning, and room is used again', async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus, ({ load, resumed, say }) => {
    process.on('warning', ({ message }) => say(['warning', message]));
    // Until the first request, no read of the input may be pending: it would take the byte meant for it.
    const waitingForFirst = setInterval(() => {}, 2 ** 30);
    say(load('tarvenix_macos_services').registerProvider((command, [file]) => {
      if (file === '/first') {
        // It holds the thread until the test resumes it, so that the others wait.
        require('node:fs').readSync(0, Buffer.alloc(1));
        clearInterval(waitingForFirst);
        resumed();
      } else if (!/^\/\d+$/.test(file) || file === '/1022') say(file);
    }));
  });
  const { send } = connectClient(t, bus);
  await send('extract', ['/first']);
  const sent = Array.from({ length: 1100 }, (_, index) => send('extract', [`/${index}`]));
  const replies = await Promise.allSettled(sent);
  const refused = replies.flatMap(({ status, reason }, index) => (status === 'fulfilled' ? [] : [[index, reason.type]]));
  // The first request counts until its callback has returned.
  assert.deepEqual(refused, Array.from({ length: 1100 - 1023 }, (_, index) => [1023 + index, busy]));
  for (let index = 0; index < 5; index++) send('extract', [`/dropped ${index}`], { noReply: true });
  await assert.rejects(send('extract', ['/refused']), { type: busy });

  host.resume();
  const warning = 'The services callback is behind: file requests are refused until it has caught up.';
  const said = [await host.next(), await host.next()];
  assert.deepEqual(said.sort(), [['warning', warning], '/1022'].sort());
  await send('extract', ['/last']);
  assert.equal(await host.next(), '/last');
  assert.deepEqual(await host.finished(), []);
});

test('a second instance takes over when the first has left', async (t) => {
  const bus = await startBus(t);
  const first = await startProvider(t, bus);
  const second = await startProvider(t, bus);
  await requestService(bus, 'compress', { names: ['/1'] });
  assert.deepEqual(await first.next(), ['compress', ['/1']]);
  await first.finished();
  await requestService(bus, 'compress', { names: ['/2'] });
  assert.deepEqual(await second.next(), ['compress', ['/2']]);
  await second.finished();
});

test("the file manager's action sends its selection as absolute paths", async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus);
  execFileSync(path.join(root, 'examples/file-manager/tarvenix-request'), ['extractHere', '-a b', '/c\nd'], {
    cwd: '/usr',
    env: { PATH: process.env.PATH, ...bus.env },
  });
  assert.deepEqual(await host.next(), ['extractHere', ['/usr/-a b', '/c\nd']]);
  await host.finished();
});

test('the add-on exports only its entry points and links no HTTP code', () => {
  const inspect = inspector('tarvenix_macos_services');
  assert.deepEqual(inspect('nm', '--dynamic', '--defined-only', '--just-symbols').split('\n'), [
    'napi_register_module_v1',
    'node_api_module_get_api_version_v1',
  ]);
  assert.doesNotMatch(inspect('readelf', '--dynamic'), /curl|ssl|crypto|quorvo/);
});

// The bus daemon looks its user up.
const skip = whyNotApart({ listed: true });
test('a registration without a thread for its bus fails with the cause, and a later one registers', { skip }, async (t) => {
  const apart = new Apart({ listed: true });
  const bus = await PrivateBus.start(apart);
  t.after(() => bus.stop());
  const host = new Host(
    t,
    async ({ load, resumed, say }) => {
      const { registerProvider } = load('tarvenix_macos_services');
      // Node's own threads are all there once it has read.
      await resumed();
      say('ready');
      while (await resumed()) {
        try {
          say(registerProvider(() => {}));
        } catch (error) {
          say(error.message);
        }
      }
    },
    { env: bus.env, apart },
  );
  host.resume();
  await host.next();
  host.limitThreads(0);
  host.resume();
  const refusal = 'Cannot start a thread for the session bus. Resource temporarily unavailable.';
  assert.equal(await host.next(), `Cannot install the services provider: ${refusal}`);
  host.limitThreads();
  host.resume();
  assert.equal(await host.next(), true);
  await host.finished();
});
