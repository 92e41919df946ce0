'use strict';

const assert = require('node:assert/strict');
const { setTimeout: sleep } = require('node:timers/promises');

/** Polls for a change that no event tells of, and gives the first result that counts as true. */
async function until(look) {
  for (const deadline = Date.now() + 60_000; Date.now() < deadline; await sleep(20)) {
    const result = look();
    if (result) return result;
  }
  assert.fail(`never true: ${look}`);
}

module.exports = { until };
