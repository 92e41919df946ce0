'use strict';

// What the service answers when nothing is scripted: enough for a whole conversation with the AI client.

const reply = 'Holiday photos, summer 2024';
const json = (value, status = 200) => ({ status, body: JSON.stringify(value) });

function parsed(body) {
  try {
    return JSON.parse(body) ?? {};
  } catch {
    return {};
  }
}

function token(request, serial) {
  if (!request.headers.authorization?.startsWith('Basic ')) return json({ error: 'invalid_client' }, 401);
  return json({
    access_token: `access-${serial}`,
    refresh_token: `refresh-${serial}`,
    token_type: 'Bearer',
    expires_in: 3600,
    refresh_token_expires_in: 30 * 24 * 3600,
  });
}

function modelResponse(request, serial) {
  const { model = 'small', stream } = parsed(request.body);
  const words = reply.split(/(?= )/);
  const started = {
    id: `resp_${serial}`,
    model,
    status: 'in_progress',
    created_at: Math.floor(Date.now() / 1000),
    parallel_tool_calls: true,
  };
  const content = [{ type: 'output_text', text: reply, annotations: [] }];
  const message = { type: 'message', id: `msg_${serial}`, role: 'assistant', status: 'completed', content };
  const usage = { input_tokens: 8, output_tokens: words.length, total_tokens: 8 + words.length };
  const completed = { ...started, status: 'completed', output: [message], usage };
  if (!stream) return json(completed);

  const place = { item_id: message.id, output_index: 0, content_index: 0 };
  const events = [
    { type: 'response.created', response: started },
    ...words.map((delta) => ({ type: 'response.output_text.delta', ...place, delta })),
    { type: 'response.output_text.done', ...place, text: reply },
    { type: 'response.completed', response: completed },
  ];
  const chunks = events.map(
    (event, index) => `event: ${event.type}\ndata: ${JSON.stringify({ ...event, sequence_number: index })}\n\n`,
  );
  return { headers: { 'Content-Type': 'text/event-stream' }, chunks: [...chunks, 'data: [DONE]\n\n'] };
}

function models() {
  const info = { mode: 'chat', max_input_tokens: 128000, max_output_tokens: 4096, supports_vision: true };
  return json({ data: [{ model_name: 'small', model_info: info }] });
}

function balances() {
  const [initial, current] = ['100', '87.5'].map((amount) => ({ amount, currency: 'CREDITS' }));
  const balance = { id: 'monthly', type: 'subscription', initial_value: initial, current_value: current };
  return json({ data: { balances: [balance], total_available: current, total_initial_amount: initial } });
}

const withBearer = (route) => (request, serial) =>
  request.headers.authorization?.startsWith('Bearer ')
    ? route(request, serial)
    : json({ error: { message: 'A bearer token is required.' } }, 401);

const routes = new Map([
  ['POST /auth/v1/token', token],
  ['POST /v2/inserts/desktop_health_metrics', () => json({}, 201)],
  ['POST /ai/v1/responses', withBearer(modelResponse)],
  ['GET /ai/v1/model/info', withBearer(models)],
  ['GET /entitlement/v1/ai/credits/balances', withBearer(balances)],
]);

/** Gives a function from a request to its answer. Each route numbers its tokens and identifiers from 1. */
function makeDefaultAnswers() {
  const served = new Map();
  return (request) => {
    const route = routes.get(`${request.method} ${request.path}`);
    if (!route) return json({ error: { message: 'No such endpoint.' } }, 404);
    served.set(route, (served.get(route) ?? 0) + 1);
    return route(request, served.get(route));
  };
}

module.exports = { makeDefaultAnswers };
