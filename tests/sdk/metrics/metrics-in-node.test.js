'use strict';

// Inside Node, libcurl runs on Node's own OpenSSL, which Node's exit tears down.

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { startService } = require('../../support/node/desktop');
const { Host, runHost } = require('../../support/node/host');

for (const ending of ['an empty event loop', 'process.exit()']) {
  test(`the last events go out at ${ending}, though the service never answers`, { timeout: 60_000 }, async (t) => {
    const service = await startService(t);
    service.script('/v2', { raw: '', ending: 'stall', times: 2 });

    await runHost(t, ({ load }, exits) => {
      for (const code of [1, 2]) load('metrics_probe').sendError(code);
      if (exits) process.exit();
    }, { env: service.environment, argument: ending === 'process.exit()' });

    const requests = await service.requestsTo('/v2/inserts/desktop_health_metrics', 2);
    const codes = requests.map(({ body }) => JSON.parse(JSON.parse(body).attributes).errorCode);
    assert.deepEqual(codes.sort(), ['1', '2']);
  });
}

test('a host exits cleanly while transfers are starting or running', async (t) => {
  const service = await startService(t);
  service.script('/flood', { body: 'x', repeat: 1e12, times: Infinity });

  for (const running of [0, 1, 8]) {
    const before = service.requests.length;
    const host = new Host(t, async ({ load, resumed }) => {
      for (let count = 0; count < 8; count++) load('metrics_probe').download(`${process.env.QUORVO_AI_URL}/flood`);
      await resumed();
      process.exit();
    }, { env: service.environment });
    await service.requestsTo('/flood', before + running);
    await host.finished();
  }
});
