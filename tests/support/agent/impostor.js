'use strict';

// A third connection on the session bus, as any program of the user may open: it overhears the calls to a name
// and answers them before the name's owner does. Run with the name; it prints "ready" once it overhears. Each
// input line is a command in JSON, answered by a line:
// - ["forge", method, behaviour] answers each later call of the method, overheard or addressed to it, with the
//   development agent's `reply` (its keys as plain values), or `signature` and `body`, or `busError`; with
//   `asOwner`, it holds the answers to the calls it overhears until it owns the name;
// - ["queue"] takes a place in the queue for the name, and answers once it has one;
// - ["received"] and ["overheard"] tell the methods of the calls addressed to it, and to others, in order,
//   joined by tabs.

const readline = require('node:readline');
const { Message, MessageType, sessionBus } = require('@particle/dbus-next');
const { mapValues, toVariant } = require('./development-agent');

function answerTo(call, { reply, signature, body, busError }) {
  if (busError) return Message.newError(call, busError, 'The impostor refuses.');
  if (signature !== undefined) return Message.newMethodReturn(call, signature, body);
  return Message.newMethodReturn(call, 'a{sv}', [mapValues(reply, toVariant)]);
}

async function main() {
  const [name] = process.argv.slice(2);
  const behaviours = new Map();
  const received = [];
  const overheard = [];
  const heldForOwnership = [];
  let isOwner = false;
  const bus = sessionBus();
  const callToBus = (member, signature, body) =>
    bus.call(
      new Message({
        destination: 'org.freedesktop.DBus',
        path: '/org/freedesktop/DBus',
        interface: 'org.freedesktop.DBus',
        member,
        signature,
        body,
      }),
    );
  // Keeps the library from answering, itself, the calls that it overhears.
  bus.addMethodHandler(() => true);
  bus.on('message', (message) => {
    if (message.type === MessageType.SIGNAL && message.member === 'NameOwnerChanged') {
      if (message.body[0] !== name) return;
      isOwner = message.body[2] === bus.name;
      if (isOwner) for (const [call, behaviour] of heldForOwnership.splice(0)) bus.send(answerTo(call, behaviour));
      return;
    }
    if (message.type !== MessageType.METHOD_CALL || message.sender === bus.name) return;
    (message.destination === bus.name ? received : overheard).push(message.member);
    const behaviour = behaviours.get(message.member);
    if (!behaviour) return;
    if (behaviour.asOwner && !isOwner) return heldForOwnership.push([message, behaviour]);
    bus.send(answerTo(message, behaviour));
  });
  await callToBus('AddMatch', 's', [`type='method_call',destination='${name}',eavesdrop='true'`]);
  await callToBus('AddMatch', 's', [
    `type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',arg0='${name}'`,
  ]);

  const commands = {
    forge: (method, behaviour) => {
      behaviours.set(method, behaviour);
    },
    queue: async () => {
      const queueIfTaken = 0;
      await bus.requestName(name, queueIfTaken);
    },
    received: () => received.join('\t'),
    overheard: () => overheard.join('\t'),
  };
  console.log('ready');
  for await (const line of readline.createInterface({ input: process.stdin })) {
    const [command, ...parameters] = JSON.parse(line);
    process.stdout.write(`${(await commands[command](...parameters)) ?? ''}\n`);
  }
  bus.disconnect();
}

main();
