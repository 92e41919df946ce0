'use strict';

const { execFile } = require('node:child_process');
const { promisify } = require('node:util');

const { Message, MessageFlag, sessionBus } = require('@particle/dbus-next');

const name = 'com.tarvenix.Services';
const objectPath = '/com/tarvenix/Services';

/** Calls a method of the services provider with `busctl`. Rejects if the call is refused. */
function callProvider(bus, method, ...signatureAndArguments) {
  const call = [`--address=${bus.address}`, '--', 'call', name, objectPath, name, method];
  return promisify(execFile)('busctl', [...call, ...signatureAndArguments]);
}

function requestService(bus, command, { urls = [], names = [] }) {
  const lists = [urls, names].flatMap((list) => [String(list.length), ...list]);
  return callProvider(bus, `${command}WithTarvenix`, 'asass', ...lists, '');
}

/**
 * A client of its own on the bus, for many requests at once, and for those too large for a command line. `send`
 * gives a promise of the reply, which rejects with the refusal's `type`; one sent with `noReply` gives nothing.
 */
function connectClient(t, bus) {
  const client = sessionBus({ busAddress: bus.address });
  t.after(() => client.disconnect());
  const send = (command, names, { noReply = false, urls = [] } = {}) => {
    const message = new Message({
      destination: name,
      path: objectPath,
      interface: name,
      member: `${command}WithTarvenix`,
      signature: 'asass',
      body: [urls, names, ''],
      flags: noReply ? MessageFlag.NO_REPLY_EXPECTED : 0,
    });
    return noReply ? client.send(message) : client.call(message);
  };
  return { send };
}

module.exports = { callProvider, connectClient, requestService };
