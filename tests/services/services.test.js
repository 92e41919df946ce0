'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');

const { startBus } = require('../support/node/desktop');
const { Host, inspector, root } = require('../support/node/host');
const { callProvider, requestService } = require('../support/node/services-client');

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
    registerProvider((command, [file]) => {
      say(file);
      throw file === '/1' ? new Error('thrown') : null;
    });
    refusesOtherArguments();
    say(registerProvider(() => say('second callback')) && isRegistered());
    await resumed();
  });
  for (const file of ['/1', '/2', '/3']) {
    await requestService(bus, 'extract', { names: [file] });
    assert.equal(await host.next(), file);
  }
  assert.deepEqual(await host.finished(), []);
});

test('without a bus, or with a frozen one, registering throws and can be tried again', async (t) => {
  const bus = await startBus(t);
  await bus.kill();
  const host = new Host(t, async ({ assert, load, resumed, say }) => {
    const { registerProvider, isRegistered } = load('tarvenix_macos_services');
    for (let attempt = 0; attempt < 2; attempt++) {
      assert.throws(() => registerProvider(() => say('failed callback')), /services provider: .*bus/i);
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
});

test('a worker registers while the main thread is blocked; requests after its end are dropped', async (t) => {
  const bus = await startBus(t);
  const host = await startProvider(t, bus, async ({ load, resumed, say, startWorker }) => {
    const worker = startWorker(({ load, parentPort, say }) => {
      say(load('tarvenix_macos_services').registerProvider((command) => say(command)));
      parentPort.on('message', () => {});
    });
    require('node:fs').readSync(0, Buffer.alloc(1));
    await worker.terminate();
    const { registerProvider, isRegistered } = load('tarvenix_macos_services');
    say([isRegistered(), registerProvider(() => say('second callback'))]);
    await resumed();
  });
  await requestService(bus, 'compress', { names: ['/a'] });
  assert.equal(await host.next(), 'compress');
  host.resume();
  assert.deepEqual(await host.next(), [true, true]);
  await requestService(bus, 'extract', { names: ['/a'] });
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
