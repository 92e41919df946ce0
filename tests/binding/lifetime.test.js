'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { bundleIdentifier, startDesktop } = require('../support/node/desktop');
const { Host, runHost, temporaryFolder } = require('../support/node/host');

test('a script that only loads the add-on exits by itself, also under a frozen bus', async (t) => {
  const { bus, env, logs } = await startDesktop(t);
  bus.freeze();
  await runHost(t, ({ loadManager }) => loadManager(), { env });
  assert.match(logs(), /Framework version: 5\.3\.6/);
  await runHost(t, ({ loadManager }) => loadManager().shared.reportUsageEvent(0), { env });
});

test('defaults that are an endless device or a pipe neither hang nor swell the load, and are set aside', async (t) => {
  const { env } = await startDesktop(t);
  const config = temporaryFolder(t);
  const defaults = (domain) => path.join(config, 'quorvo', `${domain}.json`);
  fs.mkdirSync(path.join(config, 'quorvo'));
  fs.symlinkSync('/dev/zero', defaults('com.quorvo.defaults'));
  execFileSync('mkfifo', [defaults(bundleIdentifier)]);

  const [kilobytes] = await runHost(t, ({ loadManager, resources, say }) => {
    loadManager();
    say(resources().kilobytes);
  }, { env: { ...env, XDG_CONFIG_HOME: config } });
  assert.ok(kilobytes < 1_000_000, kilobytes);
  assert.ok(fs.lstatSync(`${defaults('com.quorvo.defaults')}.unreadable`).isSymbolicLink());
  assert.equal(JSON.parse(fs.readFileSync(defaults('com.quorvo.defaults'))).QVO_is_first_launch, false);
});

test('a usage event arrives however the process ends', async (t) => {
  const { agent, env } = await startDesktop(t, { xpcAPIVersionWithCallback: { hold: true } });
  const endings = [
    [0, ({ loadManager }) => loadManager().shared.reportUsageEvent(1)],
    [7, ({ loadManager }) => process.exit(loadManager().shared.reportUsageEvent(1) ?? 7)],
    [1, ({ assert, loadManager }) => assert.fail(loadManager().shared.reportUsageEvent(1))],
    [0, ({ loadManager }) => {
      const { shared } = loadManager();
      process.on('exit', () => shared.reportUsageEvent(1));
    }],
    [7, ({ loadManager }) => {
      const { shared } = loadManager();
      process.on('exit', () => shared.reportUsageEvent(1)).exit(7);
    }],
    [0, ({ startWorker }) => startWorker(({ loadManager }) => loadManager().shared.reportUsageEvent(1))],
  ];
  for (const [index, [status, body]] of endings.entries()) {
    await new Host(t, body, { env }).finished(status);
    assert.equal((await agent.waitFor('reportUsageEvent', index + 1))[index].event, 'sign-out');
  }
});

test("a worker has a class and a log handle of its own, and leaves the main thread's alone", async (t) => {
  const { env } = await startDesktop(t);
  const said = await runHost(t, async ({ authorize, load, loadManager, once, say, startWorker }) => {
    const QuorvoManager = loadManager();
    const { shared } = QuorvoManager;
    QuorvoManager.setLogHandle(async (line) => {
      if (!line.includes('line 1')) return;
      say([QuorvoManager.shared === shared, await authorize()]);
      process.exit();
    });
    const worker = startWorker(async ({ authorize, load, loadManager, parentPort }) => {
      const answer = await authorize();
      loadManager().setLogHandle((line) => line.includes('line 0') && parentPort.postMessage(answer));
      load('native_probe').logLines(1, 0);
    });
    say(await once(worker, 'message'));
    await worker.terminate();
    load('native_probe').logLines(1, 1);
  }, { env });
  const granted = ['development-code', null];
  assert.deepEqual(said, [[granted], [true, granted]]);
});

test('workers are terminated, and the process exits, at any moment', async (t) => {
  const { env } = await startDesktop(t);
  const host = async ({ authorize, once, startWorker }, { seed, mainLoads }) => {
    if (mainLoads) await authorize();
    const startBusyWorker = async () => {
      const worker = startWorker(({ load, loadManager, parentPort }) => {
        parentPort.postMessage('loading');
        const QuorvoManager = loadManager();
        const { shared } = QuorvoManager;
        load('tarvenix_macos_services').registerProvider(() => {});
        (function churn() {
          QuorvoManager.setLogHandle(() => {});
          QuorvoManager.logLevel = { valueOf: () => 0 };
          shared.reportUsageEvent(2);
          shared.askUserToShareEmail();
          shared.requestAuthorizationCode('client', churn);
          try {
            new QuorvoManager(shared);
          } catch {}
        })();
      });
      await once(worker, 'message');
      await new Promise((resolve) => setTimeout(resolve, (seed = (seed * 7 + 3) % 23)));
      return worker;
    };
    for (let round = 0; round < 3; round++)
      await Promise.all([0, 1].map(async () => (await startBusyWorker()).terminate()));
    await startBusyWorker();
    process.exit();
  };
  for (let seed = 0; seed < 6; seed++)
    await runHost(t, host, { env, argument: { seed, mainLoads: seed % 2 } });
});
