'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { buildFolder, command, native, secondsOf } = require('../harness');
const documents = require('./documents');

/** The side that times the build's compiler on a file of one `#include`. */
function compiling(header) {
  const compiler = fs.readFileSync(path.join(buildFolder, 'bench/compiler'), 'utf8');
  const args = ['-std=c++23', '-O2', '-I', path.join(__dirname, '../..'), '-xc++', '-c', '-', '-o', '/dev/null'];
  return () => secondsOf(() => execFileSync(compiler, args, { input: `#include <${header}>\n` }));
}

module.exports = ({ folder }) => {
  /** Both sides work on the same document, each in a process of its own: we from its file, Node from its text. */
  function against(name, peer, way) {
    const file = path.join(folder, `${name}.json`);
    fs.writeFileSync(file, JSON.stringify(documents[name]));
    return {
      unit: 's',
      ours: native('model_bench', name, file),
      peer,
      theirs: command(process.execPath, path.join(__dirname, 'node-peer.js'), way, file),
    };
  }
  const typed = '`JSON.parse` into typed classes';

  return [
    {
      figure: 'Decoding a 3 MB image answer to bytes',
      ...against('image', '`JSON.parse` + `Buffer.from`', 'parse-image'),
      atMost: 1,
    },
    {
      figure: 'Decoding a 3 MB image answer to bytes',
      ...against('image', `${typed}, with \`Buffer.from\``, 'typed-image'),
      atMost: 1,
    },
    { figure: 'Decoding a 50 KB response', ...against('response', '`JSON.parse`', 'parse'), atMost: 1 / 1.2 },
    { figure: 'Decoding a 50 KB response', ...against('response', typed, 'typed-response'), atMost: 1 / 1.2 },
    { figure: 'Decoding a text delta event', ...against('event', '`JSON.parse`', 'parse'), atMost: 1 / 1.5 },
    { figure: 'Decoding a text delta event', ...against('event', typed, 'typed-event'), atMost: 1 / 1.5 },
    {
      figure: 'Encoding a request of 200 items',
      ...against('request', '`JSON.stringify`', 'stringify'),
      atMost: 1,
    },
    {
      figure: 'Compiling a file that includes the whole AI API',
      unit: 's',
      ours: compiling('ai/model/QuorvoAIAPI.h'),
      peer: 'one that includes GoogleTest',
      theirs: compiling('gtest/gtest.h'),
      atMost: 3,
      runs: 3,
    },
  ];
};
