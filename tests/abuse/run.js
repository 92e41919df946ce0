'use strict';

// The size of a run, and what every host in it must do. `scripts/abuse` gives the sizes. Without them a run is
// brief, and judges neither time nor memory.

const assert = require('node:assert/strict');

const { ABUSE_LIVES, ABUSE_SECONDS, ABUSE_SEED, QUORVO_SANITIZER_RUNTIME } = process.env;

const run = {
  lives: Number(ABUSE_LIVES ?? 8),
  seconds: Number(ABUSE_SECONDS ?? 3),
  seed: Number(ABUSE_SEED ?? 1),
  isFull: ABUSE_SEED !== undefined,
  isSanitized: QUORVO_SANITIZER_RUNTIME !== undefined,
};

/** Gives the outcome of a wait for a host, unless it takes so long that the host must hang. */
async function unlessHung(wait, host) {
  let timer;
  const hung = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`the host hangs\n${host.errorOutput.slice(-5000)}`)), 120_000);
  });
  return Promise.race([wait, hung]).finally(() => clearTimeout(timer));
}

/** Waits for a host to exit with `status` and without a complaint, and gives what it said. */
async function cleanEnd(host, status = 0) {
  const said = await unlessHung(host.finished(status), host);
  assert.doesNotMatch(host.errorOutput, /Sanitizer|runtime error|a work item failed/, host.errorOutput);
  return said;
}

module.exports = { cleanEnd, run, unlessHung };
