'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const net = require('node:net');
const { test } = require('node:test');

const { sendRequests, startPeers } = require('./peers');
const { Random } = require('./random');
const { cleanEnd, run } = require('./run');

const statuses = { natural: 0, exit: 7, error: 1, terminate: 0 };
const lanes = 3;
/** In milliseconds: the library's grace, and what Node may take to leave after it on a busy machine. */
const [grace, leaving] = [1000, 500];

/** A host's life. It says when its exit began, on the clock that all processes share. */
async function live({ loadManager, once, say, startWorker }, plan) {
  const { setTimeout: sleep } = require('node:timers/promises');
  // A worker has only a copy of the environment, and the library's programs inherit the real one.
  delete process.env.LD_PRELOAD;
  const beginExit = () => say(Number(process.hrtime.bigint() / 1_000_000n));
  process.on('exit', beginExit);

  async function work({ parentPort }, { seed, autoPresent, awaitsStream }) {
    const { Traffic } = require('./tests/abuse/traffic');
    if (!awaitsStream) parentPort?.postMessage('loading');
    const traffic = new Traffic({ seed, autoPresent });
    traffic.start(4);
    if (!awaitsStream) traffic.callAI('listen');
    else while ((await traffic.callAI('listen')) !== 'begun');
    parentPort?.postMessage('working');
    return traffic;
  }

  if (plan.place === 'worker beside main') loadManager();
  const worker = plan.place === 'main' ? null : startWorker(work, plan);
  const traffic = await (worker ? once(worker, 'message') : work({}, plan));
  await sleep(plan.delay);

  if (plan.ending === 'natural') return traffic.stop();
  beginExit();
  if (plan.ending === 'terminate') return worker.terminate();
  if (plan.ending === 'exit') process.exit(7);
  throw new Error('The end.');
}

function planLife(random, number) {
  const ending = Object.keys(statuses)[number % 4];
  const inWorker = ending === 'terminate' || (ending !== 'natural' && random.oneIn(3));
  return {
    ending,
    place: inWorker ? random.pick(['worker alone', 'worker beside main']) : 'main',
    // The others end during the launch: its first connections, its token exchange and its identity check.
    awaitsStream: !random.oneIn(3),
    delay: random.below(random.pick([5, 40, 150])),
    autoPresent: random.oneIn(2),
    newCustomer: random.oneIn(4),
    metricsStall: random.oneIn(20),
    seed: random.seed(),
  };
}

/** The origin of a server that accepts connections and says nothing. */
async function startMuteServer(t) {
  const server = net.createServer((socket) => socket.on('error', () => {}).resume());
  await once(server.listen(0, '127.0.0.1'), 'listening');
  t.after(() => server.close());
  return `https://127.0.0.1:${server.address().port}`;
}

/** Gives the milliseconds that the life's exit took. */
async function runLife(peers, plan, muteOrigin) {
  const identity = { public_id: 'public', cid: String(plan.seed) };
  if (plan.newCustomer) peers.agent.script('fetchCustomerIdentityWithCallback', { reply: { identity } });
  const host = peers.startHost(live, plan, plan.metricsStall && { QUORVO_STATISTICS_URL: muteOrigin });
  const [began] = await cleanEnd(host, statuses[plan.ending]);
  const took = Number(process.hrtime.bigint() / 1_000_000n) - began;
  if (plan.ending === 'error') assert.match(host.errorOutput, /Error: The end\./);
  if (run.isFull && !run.isSanitized) assert.ok(took <= grace + leaving, `the exit took ${took} ms`);
  return took;
}

function spread(times) {
  const sorted = times.toSorted((a, b) => a - b);
  const at = (share) => sorted[Math.floor(share * (sorted.length - 1))];
  return `${sorted.length} exits, median ${at(0.5)} ms, 99% within ${at(0.99)} ms, longest ${at(1)} ms`;
}

test(`${run.lives} hosts end at random moments (seed ${run.seed})`, async (t) => {
  const random = new Random(run.seed);
  const plans = Array.from({ length: run.lives }, (_, number) => planLife(random, number));
  const muteOrigin = await startMuteServer(t);
  const times = {};
  const failures = [];

  // Only one host on a bus gets the service requests, so each lane has its own peers.
  async function runLane(seed) {
    const peers = await startPeers(t, new Random(seed));
    const stopRequests = sendRequests(t, peers);
    for (let plan; failures.length < 5 && (plan = plans.shift()); ) {
      await runLife(peers, plan, muteOrigin).then(
        (took) => (times[plan.metricsStall ? 'with stalled metrics' : plan.ending] ??= []).push(took),
        (error) => failures.push(`${JSON.stringify(plan)}\n${error.message}\n${error.actual ?? ''}`),
      );
    }
    t.diagnostic(`${await stopRequests()} service requests, ${peers.agent.count('reportUsageEvent')} usage events`);
  }
  await Promise.all(Array.from({ length: lanes }, () => runLane(random.seed())));

  for (const [kind, list] of Object.entries(times)) t.diagnostic(`${kind}: ${spread(list)}`);
  assert.ok(failures.length === 0, failures.join('\n\n'));
});
