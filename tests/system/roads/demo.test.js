'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { test } = require('node:test');

const { root, temporaryFolder } = require('../../support/node/host');
const { answerText } = require('../world');

test('the demo shows each road on one screen, and leaves nothing behind', (t) => {
  const folder = temporaryFolder(t);
  const env = { ...process.env, TMPDIR: folder };
  const screen = execFileSync(process.execPath, ['examples/demo.js'], { cwd: root, env, encoding: 'utf8' });
  for (const text of [
    "reportUsageEvent('sign-in'",
    'host     authorized',
    'asked to compress /photos/beach.jpg and /photos/café au lait.jpg',
    answerText,
    'ai.error 2: You are out of AI credits.',
    "{ eventType: 'quorvoAIError', errorCode: '2' }",
  ]) {
    assert.ok(screen.includes(text), `${text} is not in:\n${screen}`);
  }
  assert.ok(screen.split('\n').length < 40, screen);
  assert.deepEqual(fs.readdirSync(folder), []);
});
