'use strict';

// Runs the local service for a program in another language, until its input ends.
// Usage: node serve.js [--folder <path>] [--no-record] [--certificate <kind>]
//
// It prints its environment, then answers each line of its input, a JSON array of a command and its
// arguments, with one line of JSON. Bytes travel as {"base64": "..."} both ways.

const readline = require('node:readline');
const { parseArgs } = require('node:util');

const { LocalService } = require('./local-service');

const reviveBytes = (key, value) => (value?.base64 === undefined ? value : Buffer.from(value.base64, 'base64'));

function replaceBytes(key, value) {
  return Buffer.isBuffer(this[key]) ? { base64: this[key].toString('base64') } : value;
}

const print = (value) => console.log(JSON.stringify(value ?? null, replaceBytes));

async function main() {
  const options = { 'folder': { type: 'string' }, 'no-record': { type: 'boolean' }, 'certificate': { type: 'string' } };
  const { values } = parseArgs({ options });
  const service = await LocalService.start({
    folder: values.folder,
    record: !values['no-record'],
    certificate: values.certificate,
  });
  const commands = {
    script: (prefix, answer) => service.script(prefix, answer),
    release: (count) => service.release(count),
    requests: (prefix) => service.requestsTo(prefix),
    openAnswers: () => service.openAnswers,
    sending: () => service.sending,
  };
  print(service.environment);
  for await (const line of readline.createInterface({ input: process.stdin })) {
    const [command, ...parameters] = JSON.parse(line, reviveBytes);
    print(await commands[command](...parameters));
  }
  await service.close();
}

main();
