'use strict';

const { execFile } = require('node:child_process');
const { promisify } = require('node:util');

const name = 'com.tarvenix.Services';

/** Calls a method of the services provider with `busctl`. Rejects if the call is refused. */
function callProvider(bus, method, ...signatureAndArguments) {
  const call = [`--address=${bus.address}`, '--', 'call', name, '/com/tarvenix/Services', name, method];
  return promisify(execFile)('busctl', [...call, ...signatureAndArguments]);
}

function requestService(bus, command, { urls = [], names = [] }) {
  const lists = [urls, names].flatMap((list) => [String(list.length), ...list]);
  return callProvider(bus, `${command}WithTarvenix`, 'asass', ...lists, '');
}

module.exports = { callProvider, requestService };
