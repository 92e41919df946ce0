'use strict';

// The AI rows, for any program whose measurements are those of AIMeasurements.h.

const path = require('node:path');

const { LocalService } = require('../../tests/support/service/local-service');
const { command, native } = require('../harness');

const megabyte = 1e6;
const eventCount = 1e6;
const downloadSize = 200 * megabyte;
const uploadSize = 25 * megabyte;

const delta = {
  type: 'response.output_text.delta',
  sequence_number: 412,
  item_id: 'msg_68af4030592c81938ec0a5fbab4a3e9f',
  output_index: 0,
  content_index: 0,
  delta: ' photos',
  logprobs: [],
};

const content = [{ type: 'output_text', text: 'Holiday photos, summer 2024', annotations: [] }];
const response = {
  id: 'resp_1',
  model: 'small',
  status: 'completed',
  created_at: 1_800_000_000,
  parallel_tool_calls: true,
  output: [{ type: 'message', id: delta.item_id, role: 'assistant', status: 'completed', content }],
  usage: { input_tokens: 8, output_tokens: 4, total_tokens: 12 },
};

/** Starts the service with the answers that the measurements expect, and points the environment at it. */
async function startService({ folder, after }) {
  const service = await LocalService.start({ record: false, folder });
  after(() => service.close());
  Object.assign(process.env, service.environment, { NODE_EXTRA_CA_CERTS: service.rootFile });

  const always = (prefix, answer) => service.script(prefix, { ...answer, times: Infinity });
  always('/ai/v1/responses/deltas', {
    headers: { 'Content-Type': 'text/event-stream' },
    body: `event: ${delta.type}\ndata: ${JSON.stringify(delta)}\n\n`,
    repeat: eventCount,
  });
  always('/ai/v1/responses', { body: JSON.stringify(response) });
  always('/ai/v1/videos', { body: Buffer.alloc(1000, 'v'), repeat: downloadSize / 1000 });
  always('/ai/v1/audio', { body: 'Silence.' });
}

/**
 * @param {string} program
 * @param {string} entryPoint What the program measures through, as the table names it.
 * @returns {import('../harness').Row[]}
 */
function rowsThrough(program, entryPoint) {
  const row = (figure, unit, ...measurement) => ({
    figure: `${figure}, through ${entryPoint}`,
    unit,
    ours: native(program, ...measurement),
    runs: 5,
  });
  const nodePeer = (client, peer, measurement) => ({
    peer,
    theirs: command(process.execPath, path.join(__dirname, 'node-peers.js'), client, ...measurement),
  });
  const againstNode = (figure, unit, ...measurement) => ({
    ...row(figure, unit, ...measurement),
    peers: [
      nodePeer('fetch', '`fetch` and `JSON.parse`', measurement),
      nodePeer('https', '`node:https` with a keep-alive agent, and `JSON.parse`', measurement),
    ],
  });
  const events = ['Typed streamed events', '/s', 'events', eventCount];

  return [
    { ...againstNode(...events), atLeast: 2.5 },
    {
      ...row(...events),
      peer: 'Bare libcurl and simdjson',
      theirs: native('bare_stream_bench', 'events', eventCount),
      atLeast: 0.6,
    },
    { ...againstNode('One call on a warm connection', 's', 'call', 2000), atMost: 0.6 },
    { ...againstNode('Calls, 64 at once', '/s', 'calls', 64, 100), atLeast: 2.5 },
    { ...row('Growth over a million streamed events', 'B', 'stream-growth', eventCount), atMost: 32 * megabyte },
    { ...row('Peak of a 200 MB download, by its size', '', 'download', downloadSize), atMost: 1.3 },
    { ...row('Peak of a 25 MB upload, by its size', '', 'upload', uploadSize), atMost: 2.2 },
  ];
}

module.exports = { rowsThrough, startService };
