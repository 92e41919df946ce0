'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { buildFolder, root, runHost, temporaryFolder } = require('../support/node/host');

test('the packed package loads, as CommonJS and as ES modules', async (t) => {
  const folder = temporaryFolder(t);
  fs.cpSync(path.join(root, 'js'), path.join(folder, 'js'), { recursive: true });
  for (const name of ['package.json', '.gitignore'])
    fs.copyFileSync(path.join(root, name), path.join(folder, name));
  const built = fs.readdirSync(buildFolder).filter((name) => /\.(node|bundle)$/.test(name));
  for (const name of built)
    fs.cpSync(path.join(buildFolder, name), path.join(folder, 'build/Release', name), { recursive: true });

  const run = (file, ...args) => execFileSync(file, args, { cwd: folder, encoding: 'utf8' }).trim();
  const archive = run('npm', 'pack', '--silent', '--offline', `--cache=${folder}/cache`);
  const installed = path.join(folder, 'app/node_modules/quorvo');
  fs.mkdirSync(installed, { recursive: true });
  run('tar', '--extract', `--file=${archive}`, '--strip-components=1', `--directory=${installed}`);
  assert.deepEqual(fs.readdirSync(path.join(installed, 'build/Release')).sort(), [
    'QuorvoFramework-Resources.bundle',
    'node_quorvo_binding.node',
    'tarvenix_macos_services.node',
  ]);

  fs.writeFileSync(path.join(folder, 'app/package.json'), '{}');
  fs.writeFileSync(
    path.join(folder, 'app/main.mjs'),
    `export { QuorvoManager } from 'quorvo';
     export { registerProvider, isRegistered } from 'quorvo/services';`,
  );
  await runHost(t, async ({ assert }, main) => {
    const requireFromApp = require('node:module').createRequire(main);
    const imported = await import(main);
    assert.deepEqual({ ...imported }, { ...requireFromApp('quorvo'), ...requireFromApp('quorvo/services') });
    assert.ok(imported.QuorvoManager.shared instanceof imported.QuorvoManager);
    assert.equal(imported.isRegistered(), false);
  }, { argument: path.join(folder, 'app/main.mjs'), env: { QUORVO_BUILD_DIR: '' } });
});

test('an add-on that cannot be loaded gives an error that names the remedy', async (t) => {
  const folder = temporaryFolder(t);
  const name = 'tarvenix_macos_services.node';
  const failure = async (env = {}) => {
    const host = ({ assert, say }) =>
      assert.throws(() => require('quorvo/services'), (error) => !say(error.message));
    return (await runHost(t, host, { env: { QUORVO_BUILD_DIR: folder, ...env } }))[0];
  };
  assert.match(await failure(), /services\.node does not exist.*scripts\/build/);

  const binary = fs.readFileSync(path.join(buildFolder, name), 'latin1');
  const renamed = binary.replaceAll('libsystemd.so', 'libmissing.so').replaceAll('libutf8proc.so', 'libnotthere.so');
  fs.writeFileSync(path.join(folder, name), renamed, 'latin1');
  const message = await failure();
  assert.match(message, /the shared libraries (\S+) and (\S+) are missing\. Install what brings \1 and \2\.$/);
  assert.deepEqual(/libraries (\S+) and (\S+) are/.exec(message).slice(1).sort(), ['libmissing.so.0', 'libnotthere.so.2']);

  // Where libraries of Debian's are missing, their packages are named, each once.
  const tools = temporaryFolder(t);
  const listing = ['libssl.so.3', 'libsimdjson.so.14', 'libcrypto.so.3'].map((library) => `\t${library} => not found`);
  fs.writeFileSync(path.join(tools, 'ldd'), `#!/bin/sh\nprintf '%s\\n' '${listing.join("' '")}'\n`, { mode: 0o755 });
  assert.match(
    await failure({ PATH: `${tools}:${process.env.PATH}` }),
    /libssl\.so\.3, libsimdjson\.so\.14 and libcrypto\.so\.3 are missing\. On Debian 12: apt-get update && apt-get install libssl3 libsimdjson14$/,
  );

  fs.writeFileSync(path.join(folder, name), 'for another system');
  assert.match(await failure(), /again on this system with scripts\/build/);

  // An installed package has no scripts: its remedy is the package.
  const installed = temporaryFolder(t);
  fs.cpSync(path.join(__dirname, '../../js'), path.join(installed, 'js'), { recursive: true });
  const host = ({ assert, say }, loader) => assert.throws(() => require(loader)('x'), (error) => !say(error.message));
  const options = { argument: path.join(installed, 'js/load.js'), env: { QUORVO_BUILD_DIR: folder } };
  const [missing] = await runHost(t, host, options);
  assert.match(missing, /x\.node does not exist\. Build it by installing the package again/);
});

test('the typings accept a sound host and reject mistakes', () => {
  const options = ['--noEmit', '--strict', '--module', 'node16', '--lib', 'es2022', '--types', 'node'];
  const { status, stdout } = spawnSync(
    process.execPath,
    [require.resolve('typescript/bin/tsc'), ...options, path.join(__dirname, 'typed-host.mts')],
    { cwd: root, encoding: 'utf8' },
  );
  assert.equal(status, 0, stdout);
});
