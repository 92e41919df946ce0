'use strict';

// Measures the rows of the topics named on the command line, and prints them as one table.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { deadEnds } = require('../../tests/support/node/host');
const { median } = require('./index');
const { heading, judge } = require('./table');

/** An environment in which nothing reaches the developer's own files, bus, display or network. */
function isolate(environment, folder) {
  const isolated = Object.fromEntries(
    Object.entries(environment).filter(([name]) => !/^(WAYLAND_)?DISPLAY$|^QUORVO_|_proxy$/i.test(name)),
  );
  for (const name of ['XDG_DATA_HOME', 'XDG_CONFIG_HOME', 'XDG_RUNTIME_DIR']) {
    isolated[name] = path.join(folder, name);
    fs.mkdirSync(isolated[name], { mode: 0o700 });
  }
  return { ...isolated, ...deadEnds(folder) };
}

/** Changes `process.env` in place, so that add-ons see it too. */
function setEnvironment(environment) {
  for (const name of Object.keys(process.env)) delete process.env[name];
  Object.assign(process.env, environment);
}

/** The median of each side. The sides take turns, so that a change in the machine's load hits both. */
async function measure({ figure, ours, theirs, peers = [{ theirs }], runs = 7 }) {
  const sides = [ours, ...peers.map((peer) => peer.theirs)].filter(Boolean).map((take) => ({ take, samples: [] }));
  for (let run = 0; run < runs; run++) {
    for (const { take, samples } of run % 2 ? sides.toReversed() : sides) {
      globalThis.gc?.();
      const sample = await take();
      if (!Number.isFinite(sample)) throw new Error(`"${figure}" gave ${sample} for a figure.`);
      samples.push(sample);
    }
  }
  return sides.map(({ samples }) => median(samples));
}

async function runTopic(topic) {
  const environment = { ...process.env };
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvo-bench-'));
  const cleanUps = [];
  try {
    setEnvironment(isolate(environment, folder));
    const rows = await require(`../${topic}/rows`)({ folder, after: (cleanUp) => cleanUps.unshift(cleanUp) });
    for (const row of rows) {
      const { met, text } = judge(row, ...(await measure(row)));
      console.log(text);
      if (!met) process.exitCode = 1;
    }
  } finally {
    for (const cleanUp of cleanUps) await cleanUp();
    setEnvironment(environment);
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  console.log(heading);
  for (const topic of process.argv.slice(2)) {
    await runTopic(topic).catch((error) => {
      console.error(`The topic "${topic}" failed:`, error);
      process.exitCode = 1;
    });
  }
}

main();
