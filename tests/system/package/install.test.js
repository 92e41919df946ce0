'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { buildFolder, root, temporaryFolder } = require('../../support/node/host');
const { answerText, refusal, startWorld } = require('../world');

test('a program and an add-on build outside the tree, on a package that has been moved', async (t) => {
  const folder = temporaryFolder(t);
  const inFolder = (name) => path.join(folder, name);
  const cmake = (...args) => execFileSync('cmake', args, { cwd: folder, encoding: 'utf8' });
  cmake('--install', buildFolder, '--prefix', inFolder('installed'));
  fs.renameSync(inFolder('installed'), inFolder('moved'));
  fs.cpSync(__dirname, inFolder('source'), { recursive: true });
  fs.cpSync(path.join(root, 'examples/ask'), inFolder('source/ask'), { recursive: true });
  const nodeHeaders = `-DNODE_API_HEADERS=${require('node-api-headers').include_dir}`;
  cmake('-GNinja', '-Ssource', '-Bbuild', `-DCMAKE_PREFIX_PATH=${inFolder('moved')}`, nodeHeaders);
  cmake('--build', 'build');

  const world = await startWorld(t);
  const ask = () => world.ask({ PATH: world.home }, { program: inFolder('build/ask/ask') });
  assert.equal((await ask()).output, `${answerText}\n`);
  world.service.script('/ai', refusal(402));
  assert.match((await ask()).errors, /ai\.error 2: You are out of AI credits\.\n$/);

  assert.match(execFileSync('readelf', ['-d', inFolder('build/guest.node')]).toString(), /NODELETE/);

  // The host loads its own copy of the platform add-on, and the guest must join that one.
  const host = world.startHost(({ loadManager, say }, guest) => {
    const QuorvoManager = loadManager();
    require(guest);
    say(QuorvoManager.logLevel);
  }, inFolder('build/guest.node'));
  assert.deepEqual(await host.finished(), [4]);
});
