'use strict';

// What a topic's rows.js builds on. That module exports a function, which may be asynchronous, from a
// Context to a list of Rows.

/**
 * @typedef {object} Context
 * @property {string} folder Empty and temporary. The XDG folders lie in it.
 * @property {(cleanUp: () => unknown) => void} after Runs `cleanUp` when the rows are done, last one first.
 *   What the topic changed in `process.env` is undone too.
 *
 * @typedef {() => number | Promise<number>} Side Takes one sample.
 *
 * @typedef {object} Row
 * @property {string} figure What is measured.
 * @property {'s' | 'B' | '/s' | ''} unit Seconds, bytes, a rate or a plain number.
 * @property {Side} ours
 * @property {string} [peer] The name of what `theirs` measures.
 * @property {Side} [theirs]
 * @property {{peer: string, theirs: Side}[]} [peers] In place of `peer` and `theirs`: several peers, all measured
 *   in the same turns. The row is judged against the one that makes its bar the hardest to meet.
 * @property {number} [atMost] The bar: for ours divided by theirs or, without a peer, for ours itself.
 * @property {number} [atLeast] The same, where more is better.
 * @property {number} [runs] Samples of each side; seven by default.
 */

const { execFile } = require('node:child_process');
const path = require('node:path');
const { promisify } = require('node:util');

const buildFolder = path.join(__dirname, '../../build/Release');

/** The side that runs a command and takes the number on its last line of output. */
function command(file, ...args) {
  return async () => {
    const { stdout } = await promisify(execFile)(file, args.map(String), { timeout: 300_000 });
    return Number.parseFloat(stdout.trimEnd().split('\n').at(-1));
  };
}

/** The side that takes a named measurement of a C++ benchmark program, in a new process each time. */
function native(program, measurement, ...args) {
  return command(path.join(buildFolder, 'bench', program), measurement, ...args);
}

const median = (samples) => samples.toSorted((a, b) => a - b)[samples.length >> 1];

async function secondsOf(body) {
  const start = performance.now();
  await body();
  return (performance.now() - start) / 1000;
}

/**
 * The mean time of a call, over the first batch that lasts a tenth of a second. Smaller ones warm up.
 * A promise that `body` returns is awaited.
 */
async function secondsPerCall(body) {
  for (let calls = 1; ; calls *= 2) {
    const seconds = await secondsOf(async () => {
      for (let call = 0; call < calls; call++) {
        const result = body();
        if (result instanceof Promise) await result;
      }
    });
    if (seconds >= 0.1) return seconds / calls;
  }
}

module.exports = { buildFolder, command, median, native, secondsOf, secondsPerCall };
