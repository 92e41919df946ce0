'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');

const { sendRequests, startPeers } = require('./peers');
const { Random } = require('./random');
const { cleanEnd, run, unlessHung } = require('./run');

/**
 * How far a median late in a run may lie above one early in it. Memory is what the host's code holds: its
 * resident memory also counts what the allocator keeps after a flush's burst, which differs from run to run.
 */
const allowedGrowth = { threads: 2, descriptors: 4, heldKilobytes: 4096 };
/**
 * In milliseconds. The host buffers its health metrics and hands them on every 300 s from its start, and once
 * more at its exit, each in a request of its own; so its memory rises and falls with them. It is sampled in a
 * window that opens a moment after a flush's last request, and a flush is over once that window has passed
 * without another: a later request begins the next.
 */
const flushes = { interval: 300_000, settle: 2000, window: 15_000 };
const quiet = flushes.settle + flushes.window;

const now = () => Number(process.hrtime.bigint() / 1_000_000n);

/** The host: it works until the test waits for its end, and then says how that went. */
async function soak({ assert, load, resources, resumed, say }, seed) {
  const { Traffic } = require('./tests/abuse/traffic');
  const v8 = require('node:v8');
  v8.setFlagsFromString('--expose-gc');
  const gc = require('node:vm').runInNewContext('gc');
  // What native code and JavaScript hold, without what their allocators keep free for later.
  const heldKilobytes = () =>
    Math.round((load('ai_probe').heldBytes() + v8.getHeapStatistics().used_heap_size) / 1024);

  let requests = 0;
  let misplacedRequests = 0;
  const onRequest = (command, [file]) => (misplacedRequests += file !== `/${requests++}`);
  const traffic = new Traffic({ seed, autoPresent: true, onRequest });
  // The agent's version is asked only once, so the agent must live until it has answered.
  while (!(await traffic.calls.authorize()));
  traffic.start(8);
  say('working');

  const samples = [];
  const sampler = setInterval(() => {
    gc();
    // On the clock that all processes share.
    samples.push({ at: Number(process.hrtime.bigint() / 1_000_000n), ...resources(), heldKilobytes: heldKilobytes() });
  }, 1000);
  await resumed();
  clearInterval(sampler);
  await traffic.stop();

  for (const [name, call] of Object.entries(traffic.calls)) assert.ok(await call(), `${name} has not recovered`);
  const { outcomes, logLines, usageEvents } = traffic;
  say({ outcomes, logLines, usageEvents, requests, misplacedRequests, samples });
}

/** Kills a peer and restarts it, at least once and until `over()` or the test's failure. Gives how often. */
async function harass(kill, restart, random, { over, signal }) {
  const longestLife = Math.min(8000, run.seconds * 300);
  let kills = 0;
  do {
    await sleep(random.below(longestLife), null, { signal });
    await kill();
    await sleep(random.below(longestLife / 8), null, { signal });
    await restart();
    kills++;
  } while (!over());
  return kills;
}

/** Each flush of the health metrics that the service has seen: when its requests came, and how many. */
function watchFlushes(service) {
  const seen = [];
  service.on('request', ({ path }) => {
    if (!path.startsWith('/v2/inserts')) return;
    const at = now();
    const flush = seen.at(-1);
    if (flush && at - flush.last <= quiet) {
      flush.last = at;
      flush.requests++;
    } else seen.push({ first: at, last: at, requests: 1 });
  });
  return {
    seen,
    ended: () => seen.filter(({ last }) => now() - last > quiet).length,
  };
}

const median = (values) => values.toSorted((a, b) => a - b)[Math.floor(values.length / 2)];

/** The median of each quarter. */
const quarters = (values) =>
  [0, 1, 2, 3].map((quarter) =>
    median(values.slice((quarter * values.length) / 4, ((quarter + 1) * values.length) / 4)),
  );

test(`a host works for ${run.seconds} s while its peers are killed and restarted (seed ${run.seed})`, async (t) => {
  // A sanitizer holds on to what is freed, and finds the leaks itself.
  const judgesMemory = run.isFull && !run.isSanitized;
  assert.ok(!judgesMemory || run.seconds * 1000 >= 2 * flushes.interval, 'memory is judged after two flushes');
  const random = new Random(run.seed);
  const peers = await startPeers(t, new Random(random.seed()));
  const { agent, keyring, service } = peers;
  const metrics = watchFlushes(service);
  // The engine's young generation grows with a burst of calls, such as a flush, by up to 32 MB and does not
  // shrink again. Held at its least, it leaves the memory to what the host holds.
  const host = peers.startHost(soak, random.seed(), { NODE_OPTIONS: '--max-semi-space-size=1' });
  await unlessHung(host.next(), host);
  const stopRequests = sendRequests(t, peers);

  // The run goes on until the aftermath of the last flush that falls in it, which may come a little late.
  const [begun, dueFlushes] = [now(), Math.floor((run.seconds * 1000) / flushes.interval)];
  const over = () =>
    now() - begun > run.seconds * 1000 && (metrics.ended() >= dueFlushes || now() - begun > (run.seconds + 120) * 1000);
  const span = { over, signal: t.signal };
  const kills = await Promise.all([
    harass(() => agent.stop(), () => agent.restart(), new Random(random.seed()), span),
    harass(() => keyring.kill(), () => keyring.restart(), new Random(random.seed()), span),
    harass(() => service.kill(), () => service.restart(), new Random(random.seed()), span),
  ]);
  peers.behave();
  const accepted = await unlessHung(stopRequests(), host);
  const [report] = await cleanEnd(host);
  assert.ok(report, 'a call was dropped without an answer');

  t.diagnostic(`kills of the agent, the keyring and the service: ${kills.join(', ')}`);
  for (const [name, { succeeded, failed }] of Object.entries(report.outcomes))
    t.diagnostic(`${name}: ${succeeded} succeeded, ${failed} failed`);
  t.diagnostic(`${agent.count('reportUsageEvent')} of ${report.usageEvents} usage events found an agent`);
  t.diagnostic(`${report.requests} service requests, ${report.logLines} log lines`);
  assert.deepEqual([report.requests, report.misplacedRequests], [accepted, 0]);
  assert.ok(agent.count('reportUsageEvent') <= report.usageEvents);
  if (!run.isFull) return;

  const { samples } = report;
  const series = (name, part) => part.map((sample) => sample[name]);
  const afterFlushes = (name) =>
    metrics.seen.flatMap(({ first, last, requests }) => {
      const opens = last + flushes.settle;
      const window = series(name, samples.filter(({ at }) => at > opens && at <= opens + flushes.window));
      const [from, to] = [first, last].map((at) => ((at - begun) / 1000).toFixed(1));
      t.diagnostic(`${requests} health metrics from ${from} s to ${to} s, then ${name} ${window.join(', ')}`);
      // Only a window that the samples cover to its end counts.
      return opens + flushes.window <= samples.at(-1).at ? [median(window)] : [];
    });
  const byQuarter = (name) => quarters(series(name, samples));
  const medians = {
    threads: byQuarter('threads'),
    descriptors: byQuarter('descriptors'),
    heldKilobytes: afterFlushes('heldKilobytes'),
  };
  t.diagnostic(`threads, by quarter: ${medians.threads.join(', ')}`);
  t.diagnostic(`descriptors, by quarter: ${medians.descriptors.join(', ')}`);
  t.diagnostic(`held kilobytes, after each flush: ${medians.heldKilobytes.join(', ')}`);
  t.diagnostic(`resident kilobytes, after each flush: ${afterFlushes('kilobytes').join(', ')}`);

  if (!judgesMemory) delete medians.heldKilobytes;
  else assert.ok(medians.heldKilobytes.length >= 2, 'the host has not flushed its health metrics twice');
  // Quarters leave out the launch; flushes, the memory that the buffered metrics hold between them.
  const compared = { threads: [1, 3], descriptors: [1, 3], heldKilobytes: [0, -1] };
  const grown = Object.entries(medians).filter(([name, values]) => {
    const [early, late] = compared[name].map((index) => values.at(index));
    return late - early > allowedGrowth[name];
  });
  assert.deepEqual(grown, []);
});
