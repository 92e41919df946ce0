'use strict';

// The measurements of AIMeasurements.cpp, with Node's own HTTP clients and JSON.parse.
// Usage: node node-peers.js fetch|https <measurement> [argument...]

const assert = require('node:assert');
const https = require('node:https');

const { secondsOf } = require('../harness');

const responses = `${process.env.QUORVO_AI_URL}/ai/v1/responses`;
const headers = { 'Authorization': 'Bearer access-1', 'Content-Type': 'application/json' };

/** The text of the answer to a request, and the chunks of a streamed one as text. */
const clients = {
  fetch: {
    text: async (url, method, body) => (await fetch(url, { method, headers, body })).text(),
    async *stream(url) {
      const decoder = new TextDecoder();
      for await (const chunk of (await fetch(url, { headers })).body) yield decoder.decode(chunk, { stream: true });
    },
  },
  https: {
    agent: new https.Agent({ keepAlive: true }),
    answer(url, method, body) {
      const sized = body === undefined ? headers : { ...headers, 'Content-Length': Buffer.byteLength(body) };
      return new Promise((resolve, reject) => {
        https.request(url, { method, headers: sized, agent: this.agent }, resolve).on('error', reject).end(body);
      });
    },
    async text(url, method, body) {
      let text = '';
      for await (const chunk of (await this.answer(url, method, body)).setEncoding('utf8')) text += chunk;
      return text;
    },
    async *stream(url) {
      yield* (await this.answer(url, 'GET')).setEncoding('utf8');
    },
  },
};

const client = clients[process.argv[2]];

async function call(times) {
  for (let done = 0; done < times; done++) {
    const body = JSON.stringify({ model: 'small', input: 'Name this archive.', background: false, stream: false });
    assert(JSON.parse(await client.text(responses, 'POST', body)).id);
  }
}

async function readDeltas(expected) {
  let unfinished = '';
  for await (const text of client.stream(`${responses}/deltas?stream=true`)) {
    const lines = (unfinished + text).split('\n');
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
  clients.https.agent.destroy();
}

main(process.argv.slice(3));
