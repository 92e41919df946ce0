'use strict';

// A stream without length or chunks ends with its connection, and only TLS's close_notify vouches that it ends
// there: a bare close, which anyone on the path can send, is a lost connection.

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { answerText, startWorld } = require('../world');

const event = (members) => `data: ${JSON.stringify({ sequence_number: 0, ...members })}\n\n`;
const delta = (text) =>
  event({ type: 'response.output_text.delta', item_id: 'm', output_index: 0, content_index: 0, delta: text });

/** Ends in the middle of its second event. */
const endingWithTheConnection = (ending) => ({
  raw: `HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n${delta(answerText)}data: {"type":"respo`,
  ending,
});

test('ask fails an answer that is cut below TLS, and takes one that ends in order', async (t) => {
  const world = await startWorld(t);
  world.service.script('/ai/v1/responses', endingWithTheConnection('cut'));
  const cut = await world.ask();
  assert.equal(cut.status, 1);
  assert.equal(cut.output, answerText);
  assert.equal(cut.errors, 'NSURLErrorDomain -1005: The connection to the server was lost.\n');

  world.service.script('/ai/v1/responses', endingWithTheConnection('end'));
  assert.deepEqual(await world.ask(), { status: 0, output: `${answerText}\n`, errors: '' });
});

test('inside Node, whose OpenSSL libcurl then runs on, a cut answer fails as well', async (t) => {
  const world = await startWorld(t);
  for (const ending of ['cut', 'end']) world.service.script('/ai/v1/responses', endingWithTheConnection(ending));
  const host = world.startHost(async ({ loadAI, say }) => {
    const call = loadAI({ autoPresent: false });
    for (let count = 0; count < 2; count++) say(await call('stream'));
  });
  const [cut, whole] = await host.finished();
  assert.equal(cut, 'NSURLErrorDomain');
  assert.equal(whole, answerText);
});
