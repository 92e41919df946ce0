'use strict';

// The measurements of AIMeasurements.cpp, with Node's fetch and JSON.parse.
// Usage: node fetch-peer.js <measurement> [argument...]

const assert = require('node:assert');

const { secondsOf } = require('../harness');

const responses = `${process.env.QUORVO_AI_URL}/ai/v1/responses`;
const headers = { 'Authorization': 'Bearer access-1', 'Content-Type': 'application/json' };

async function call(times) {
  for (let done = 0; done < times; done++) {
    const body = JSON.stringify({ model: 'small', input: 'Name this archive.', background: false, stream: false });
    const answer = await fetch(responses, { method: 'POST', headers, body });
    assert(JSON.parse(await answer.text()).id);
  }
}

async function readDeltas(expected) {
  const answer = await fetch(`${responses}/deltas?stream=true`, { headers });
  const decoder = new TextDecoder();
  let unfinished = '';
  for await (const chunk of answer.body) {
    const lines = (unfinished + decoder.decode(chunk, { stream: true })).split('\n');
    unfinished = lines.pop();
    for (const line of lines)
      if (line.startsWith('data: ') && JSON.parse(line.slice(6)).type === 'response.output_text.delta') expected--;
  }
  assert.equal(expected, 0);
}

async function callsPerSecond(callers, times) {
  const round = () => Promise.all(Array.from({ length: callers }, () => call(times)));
  await round();
  return (callers * times) / (await secondsOf(round));
}

const measurements = {
  events: async (count) => count / (await secondsOf(() => readDeltas(count))),
  call: async (times) => 1 / (await callsPerSecond(1, times)),
  calls: callsPerSecond,
};

async function main([name, ...args]) {
  await call(1);
  console.log(String(await measurements[name](...args.map(Number))));
}

main(process.argv.slice(2));
