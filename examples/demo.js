'use strict';

// What scripts/demo shows: both examples, on a private bus with the development agent and the local service.

const assert = require('node:assert/strict');
const { execFile, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { inspect, promisify } = require('node:util');

const { DevelopmentAgent } = require('../tests/support/agent/development-agent');
const { PrivateBus } = require('../tests/support/bus/private-bus');
const { runAsk } = require('../tests/support/node/ask');
const { isolatedEnvironment } = require('../tests/support/node/host');
const { LocalService } = require('../tests/support/service/local-service');

const heading = (text) => console.log(`\n${text}`);
const label = (source) => `  ${source.padEnd(9)}`;
const show = (source, text) => console.log(label(source) + text);
const brief = (value) => inspect(value, { breakLength: Infinity, depth: 0 });

async function showHost(agent, bus, env) {
  const replies = new Map();
  agent.on('reply', ({ method, reply }) => replies.set(method, reply));
  const host = spawn(process.execPath, ['host.js'], { cwd: __dirname, env, stdio: ['ignore', 'pipe', 'inherit'] });
  process.once('exit', () => host.kill());
  const ended = once(host, 'close');
  const lines = readline.createInterface(host.stdout)[Symbol.asyncIterator]();
  const nextLine = async () => (await lines.next()).value ?? assert.fail('The host ended early.');

  heading('1. JavaScript calls the desktop agent (examples/host.js)');
  const authorization = await nextLine();
  await agent.waitFor('reportUsageEvent');
  await agent.waitFor('fetchCustomerIdentityWithCallback');
  await agent.waitFor('showReleaseNotesForAppWithCallback');
  await agent.waitFor('showEmailSharingRequestForAppWithCallback');
  for (const [method, args] of new Map(agent.calls.map((call) => [call.method, call.args]))) {
    const sent = Object.values(args).map(brief).join(', ');
    show('agent', `${method}(${sent})${replies.has(method) ? ` -> ${brief(replies.get(method))}` : ''}`);
  }
  show('host', authorization);

  heading('2. A file manager sends a request (examples/file-manager)');
  const request = ['compress', '/photos/beach.jpg', '/photos/café au lait.jpg'];
  show('desktop', `tarvenix-request ${request.map(brief).join(' ')}`);
  await promisify(execFile)(path.join(__dirname, 'file-manager/tarvenix-request'), request, {
    env: { PATH: env.PATH, ...bus.env },
  });
  show('host', await nextLine());
  assert.deepEqual(await ended, [0, null]);
}

async function showAnswer(service, env) {
  heading("3. A native program streams an AI answer (ask small 'Name this archive.')");
  process.stdout.write(label('ask'));
  const { status, errors } = await runAsk(['small', 'Name this archive.'], env, {
    onOutput: (text) => process.stdout.write(text),
  });
  assert.equal(status, 0, errors);
  const requests = service.requests.map((request) => `${request.method} ${request.path}`);
  show('service', `got ${requests.join(', then ')}`);
}

async function showError(service, env) {
  heading('4. The same, when the service answers 402: an alert, an error and a metric');
  service.script('/ai', { status: 402, body: JSON.stringify({ error: { message: 'No credits left.' } }) });
  const { status, errors } = await runAsk(['small', 'Name this archive.'], env);
  assert.equal(status, 1, errors);

  // Without a display, the alert's text goes to standard error too.
  const lines = errors.split('\n').filter(Boolean);
  for (const line of lines.slice(0, -1)) show('alert', line);
  show('ask', lines.at(-1));
  const [metric] = await service.requestsTo('/v2/inserts', 1);
  const { eventType, errorCode } = JSON.parse(JSON.parse(metric.body).attributes);
  show('service', `got POST ${metric.path} ${brief({ eventType, errorCode })}`);
}

async function main() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvo-demo-'));
  process.once('exit', () => fs.rmSync(home, { recursive: true, force: true, maxRetries: 5 }));
  for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => process.exit(1));
  const application = { CFBundleIdentifier: 'com.tarvenix.demo', CFBundleName: 'Tarvenix' };
  fs.writeFileSync(path.join(home, 'Info.json'), JSON.stringify(application));

  const bus = await PrivateBus.start();
  const agent = await DevelopmentAgent.start(bus.address);
  const service = await LocalService.start({ folder: home });
  const env = { ...isolatedEnvironment(home), ...bus.env, ...service.environment, QUORVO_APP_BUNDLE: home };

  await showHost(agent, bus, env);
  await showAnswer(service, env);
  await showError(service, env);

  await Promise.all([service.close(), agent.stop()]);
  await bus.stop();
}

main();
