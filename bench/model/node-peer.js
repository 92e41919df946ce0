'use strict';

// One sample of a peer of the model rows, taken in a process of its own as ours is, and timed the same way.
// Usage: node node-peer.js <way> <file>

const fs = require('node:fs');

const { secondsPerCall } = require('../harness');
const typed = require('./typed');

const ways = {
  'parse': (text) => JSON.parse(text),
  'parse-image': (text) => Buffer.from(JSON.parse(text).data[0].b64_json, 'base64'),
  'stringify': (_, objects) => JSON.stringify(objects),
  ...Object.fromEntries(Object.entries(typed).map(([name, decode]) => [`typed-${name}`, decode])),
};

async function main([way, file]) {
  const text = fs.readFileSync(file, 'utf8');
  const objects = JSON.parse(text);
  let kept;
  console.log(String(await secondsPerCall(() => (kept = ways[way](text, objects)))));
  return kept;
}

main(process.argv.slice(2));
