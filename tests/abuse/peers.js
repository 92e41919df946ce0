'use strict';

const { setTimeout: sleep } = require('node:timers/promises');
const { Message, sessionBus } = require('@particle/dbus-next');

const { refusal, startWorld } = require('../system/world');

const provider = 'com.tarvenix.Services';

const delta = { type: 'response.output_text.delta', item_id: 'message', delta: 'on and ', sequence_number: 0 };
const endless = { chunks: Array(10_000).fill(`data: ${JSON.stringify(delta)}\n\n`), pause: 0.002, ending: 'stall' };

/** Each spoils an answer. A 401 renews the token, and so reaches the agent and the keyring. */
const faults = [
  ...[401, 401, 402, 429, 500].map((status) => () => refusal(status)),
  () => ({ status: 502, body: '<html>Bad gateway</html>' }),
  () => ({ chunks: ['data: {\n\n'] }),
  (answer) => ({ ...answer, ending: 'reset' }),
  (answer) => ({ ...answer, ending: 'truncate' }),
];

/** A world whose peers are slow or fail now and then, until `behave()`. It keeps counts instead of records. */
async function startPeers(t, random) {
  const world = await startWorld(t, { withKeyring: true });
  const { agent, service } = world;
  let behaves = false;

  world.scriptProgram('zenity', 'exit 1');
  service.on('request', () => (service.requests.length = 0));
  service.vary = (request, answer) => {
    if (request.body.includes('"endless"')) return endless;
    return !behaves && random.oneIn(8) ? random.pick(faults)(answer) : { ...answer, pause: random.below(3) / 1000 };
  };
  agent.on('call', () => {
    agent.calls.length = 0;
    const refuses = !behaves && random.oneIn(16);
    const busError = refuses ? 'org.freedesktop.DBus.Error.Failed' : undefined;
    agent.script('provideAuthCodeWithClientID', { delay: random.below(10), busError });
  });
  return {
    ...world,
    behave() {
      behaves = true;
      agent.script('provideAuthCodeWithClientID', {});
    },
  };
}

/** Sends service requests, one after another. The result stops that and gives how many were accepted. */
function sendRequests(t, world) {
  const bus = sessionBus({ busAddress: world.bus.address });
  bus.on('error', () => {});
  t.after(() => bus.disconnect());

  let accepted = 0;
  let stopped = false;
  const sending = (async () => {
    for (; !stopped; await sleep(5)) {
      const request = new Message({
        destination: provider,
        path: '/com/tarvenix/Services',
        interface: provider,
        member: 'compressWithTarvenix',
        signature: 'asass',
        body: [[], [`/${accepted}`], ''],
      });
      await bus.call(request).then(() => accepted++, () => {});
    }
  })();
  t.after(() => (stopped = true));
  return async () => {
    stopped = true;
    await sending;
    return accepted;
  };
}

module.exports = { sendRequests, startPeers };
