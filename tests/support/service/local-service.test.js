'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { once } = require('node:events');
const { test } = require('node:test');

/** Runs in a process of its own: a client sends a request and ends its side at once, and the answer resets. */
async function resetAfterTheClientEnds() {
  const { once } = require('node:events');
  const fs = require('node:fs');
  const tls = require('node:tls');
  const { LocalService } = require('./local-service');

  const service = await LocalService.start();
  service.script('/', { body: 'half', ending: 'reset' });
  const { hostname: host, port } = new URL(service.origin);
  const client = tls.connect({ host, port, ca: fs.readFileSync(service.rootFile) }, () =>
    client.end('GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'),
  );
  await once(client.on('error', () => {}).resume(), 'close');
  await service.close();
}

test('a process ends after its service resets a connection whose client has ended its side', async () => {
  const script = `(${resetAfterTheClientEnds})()`;
  const child = spawn(process.execPath, ['-e', script], { cwd: __dirname, stdio: 'inherit' });
  const timer = setTimeout(() => child.kill('SIGKILL'), 30_000);
  assert.deepEqual(await once(child, 'exit'), [0, null], 'the process has failed or hangs');
  clearTimeout(timer);
});
