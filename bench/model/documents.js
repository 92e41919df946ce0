'use strict';

// What the service sends and is sent, as plain objects.

const { randomBytes } = require('node:crypto');

const times = (count, make) => Array.from({ length: count }, (_, index) => make(index));
const id = (prefix) => `${prefix}_${randomBytes(24).toString('hex')}`;
const prose = (sentences) =>
  times(sentences, (index) => `Folder ${index} of the archive holds "holiday" photos and a few notes.`).join('\n');

const answer = (sentences) => ({
  type: 'message',
  id: id('msg'),
  role: 'assistant',
  status: 'completed',
  content: [
    {
      type: 'output_text',
      text: prose(sentences),
      annotations: [
        { type: 'url_citation', start_index: 0, end_index: 9, title: 'Notes', url: 'https://a.example/notes' },
      ],
    },
  ],
});

const call = (index) => ({
  type: 'function_call',
  id: id('fc'),
  call_id: id('call'),
  name: 'list_folder',
  arguments: JSON.stringify({ path: `/photos/${index}`, depth: 2 }),
  status: 'completed',
});

const reasoning = () => ({ type: 'reasoning', id: id('rs'), summary: [{ type: 'summary_text', text: prose(2) }] });

const question = () => ({ type: 'message', role: 'user', content: [{ type: 'input_text', text: prose(2) }] });

const callResult = () => ({ type: 'function_call_output', call_id: id('call'), output: prose(1) });

const tools = times(4, (index) => ({
  type: 'function',
  name: `tool_${index}`,
  description: prose(1),
  strict: true,
  parameters: {
    type: 'object',
    properties: { path: { type: 'string' }, depth: { type: 'integer' } },
    required: ['path', 'depth'],
    additionalProperties: false,
  },
}));

exports.image = { created: 1700000000, data: [{ b64_json: randomBytes(2_250_000).toString('base64') }] };

exports.response = {
  id: id('resp'),
  object: 'response',
  created_at: 1700000000,
  status: 'completed',
  error: null,
  model: 'small',
  output: times(44, (index) => [reasoning(), call(index), answer(5)]).flat(),
  parallel_tool_calls: true,
  temperature: 1,
  text: { format: { type: 'text' } },
  tool_choice: 'auto',
  tools,
  usage: {
    input_tokens: 900,
    input_tokens_details: { cached_tokens: 0 },
    output_tokens: 9000,
    output_tokens_details: { reasoning_tokens: 800 },
    total_tokens: 9900,
  },
  metadata: {},
};

exports.event = {
  type: 'response.output_text.delta',
  sequence_number: 42,
  item_id: id('msg'),
  output_index: 0,
  content_index: 0,
  delta: ' archive',
  logprobs: [],
};

exports.request = {
  model: 'small',
  input: times(50, (index) => [question(), call(index), callResult(), answer(3)]).flat(),
  tools,
};
