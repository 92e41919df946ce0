'use strict';

const { spawn } = require('node:child_process');
const { once } = require('node:events');
const path = require('node:path');

const { buildFolder } = require('./host');

const oauthClient = { QUORVO_CLIENT_ID: 'tarvenix', QUORVO_CLIENT_SECRET: 'development-secret' };

/**
 * Runs the example `ask` to its end, and gives `{ status, output, errors }`.
 * `onOutput` gets each piece of standard output as it comes.
 */
async function runAsk(args, env, { program = path.join(buildFolder, 'ask'), onOutput } = {}) {
  // A program carries its sanitizer's runtime itself.
  const child = spawn(program, args, { env: { ...oauthClient, ...env, LD_PRELOAD: undefined } });
  const texts = { output: '', errors: '' };
  child.stdout.setEncoding('utf8').on('data', (text) => (texts.output += text));
  child.stderr.setEncoding('utf8').on('data', (text) => (texts.errors += text));
  if (onOutput) child.stdout.on('data', onOutput);
  const [code, signal] = await once(child, 'close');
  return { status: code ?? signal, ...texts };
}

module.exports = { oauthClient, runAsk };
