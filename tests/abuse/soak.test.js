'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');

const { sendRequests, startPeers } = require('./peers');
const { Random } = require('./random');
const { cleanEnd, run, unlessHung } = require('./run');

/** How far the median of a run's last quarter may lie above that of its second. */
const allowedGrowth = { threads: 2, descriptors: 4, kilobytes: 4096 };

/** The host: it works until the test waits for its end, and then says how that went. */
async function soak({ assert, resources, resumed, say }, seed) {
  const { Traffic } = require('./tests/abuse/traffic');
  require('node:v8').setFlagsFromString('--expose-gc');
  const gc = require('node:vm').runInNewContext('gc');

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
    samples.push(resources());
  }, 1000);
  await resumed();
  clearInterval(sampler);
  await traffic.stop();

  for (const [name, call] of Object.entries(traffic.calls)) assert.ok(await call(), `${name} has not recovered`);
  const { outcomes, logLines, usageEvents } = traffic;
  say({ outcomes, logLines, usageEvents, requests, misplacedRequests, samples });
}

/** Kills a peer and restarts it, at least once and until `end` or the test's failure. Gives how often. */
async function harass(kill, restart, random, { end, signal }) {
  const longestLife = Math.min(8000, run.seconds * 300);
  let kills = 0;
  do {
    await sleep(random.below(longestLife), null, { signal });
    await kill();
    await sleep(random.below(longestLife / 8), null, { signal });
    await restart();
    kills++;
  } while (Date.now() < end);
  return kills;
}

/** The median of each quarter. */
function quarters(values) {
  return [0, 1, 2, 3].map((quarter) => {
    const part = values.slice((quarter * values.length) / 4, ((quarter + 1) * values.length) / 4);
    return part.sort((a, b) => a - b)[Math.floor(part.length / 2)];
  });
}

test(`a host works for ${run.seconds} s while its peers are killed and restarted (seed ${run.seed})`, async (t) => {
  const random = new Random(run.seed);
  const peers = await startPeers(t, new Random(random.seed()));
  const { agent, keyring, service } = peers;
  const host = peers.startHost(soak, random.seed());
  await unlessHung(host.next(), host);
  const stopRequests = sendRequests(t, peers);

  const span = { end: Date.now() + run.seconds * 1000, signal: t.signal };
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

  const grown = Object.entries(allowedGrowth).filter(([name, allowed]) => {
    const medians = quarters(report.samples.map((sample) => sample[name]));
    t.diagnostic(`${name}, by quarter: ${medians.join(', ')}`);
    // A sanitizer holds on to what is freed, and finds the leaks itself.
    return medians[3] - medians[1] > allowed && !(name === 'kilobytes' && run.isSanitized);
  });
  assert.deepEqual(grown, []);
});
