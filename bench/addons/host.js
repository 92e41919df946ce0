'use strict';

// Takes one sample inside a new process: `node --expose-gc host.js <measurement> [argument]`.

const fs = require('node:fs');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');

const { buildFolder, median, native } = require('../harness');

const secondsSince = (start) => Number(process.hrtime.bigint() - start) / 1e9;

const authorize = (manager) =>
  new Promise((resolve, reject) =>
    manager.requestAuthorizationCode('bench', (code, text) => (code ? resolve() : reject(new Error(text)))),
  );

const measurements = {
  load(name) {
    const start = process.hrtime.bigint();
    require(path.join(buildFolder, `${name}.node`));
    return secondsSince(start);
  },

  async authorization(count) {
    const { shared } = require('quorvo').QuorvoManager;
    const samples = [];
    while (samples.length < count) {
      const start = process.hrtime.bigint();
      await authorize(shared);
      samples.push(secondsSince(start));
    }
    return median(samples);
  },

  async service(count) {
    const samples = [];
    require('quorvo/services').registerProvider((_, [sent]) => samples.push(secondsSince(BigInt(sent))));
    await native('bare_bus', 'requestServices', count)();
    return median(samples);
  },

  /** Reports the three events in turn, and gives the process's growth in bytes when its input ends. */
  async usageEvents(count) {
    const { shared } = require('quorvo').QuorvoManager;
    const resident = async () => {
      await authorize(shared);
      gc();
      await sleep(1000);
      // Pages of the program itself, such as those of the JavaScript compiler, are no memory that is kept.
      return /RssAnon:\s*(\d+)/.exec(fs.readFileSync('/proc/self/status', 'utf8'))[1] * 1024;
    };
    const before = await resident();
    for (let index = 0; index < count; index++) shared.reportUsageEvent(index % 3);
    await new Promise((resolve) => process.stdin.once('end', resolve).resume());
    return (await resident()) - before;
  },
};

Promise.resolve(measurements[process.argv[2]](process.argv[3])).then(console.log);
