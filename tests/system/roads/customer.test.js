'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { answerText, startWorld } = require('../world');

const answered = { status: 0, output: `${answerText}\n`, errors: '' };

test("a new customer's first request carries a token of its own, and never the previous one's", async (t) => {
  const world = await startWorld(t, { withKeyring: true });
  const askAs = (cid) => {
    world.agent.script('fetchCustomerIdentityWithCallback', { reply: { identity: { public_id: 'public', cid } } });
    return world.ask();
  };
  assert.deepEqual(await askAs('first'), answered);
  assert.equal(world.storedToken().accessToken, 'access-1');
  assert.deepEqual(await askAs('first'), answered);
  assert.deepEqual(await askAs('second'), answered);

  assert.equal((await world.service.requestsTo('/auth/v1/token')).length, 2);
  const bearers = (await world.service.requestsTo('/ai')).map((got) => got.headers.authorization);
  assert.deepEqual(bearers, ['Bearer access-1', 'Bearer access-1', 'Bearer access-2']);
  assert.equal(world.storedToken().accessToken, 'access-2');
  assert.equal(world.storedIdentity().cid, 'second');
});

test('without an agent to ask who the customer is, the stored token serves as before', async (t) => {
  const world = await startWorld(t, { withKeyring: true });
  assert.deepEqual(await world.ask(), answered);
  await world.agent.stop();
  assert.deepEqual(await world.ask(), answered);

  assert.equal((await world.service.requestsTo('/auth/v1/token')).length, 1);
  const bearers = (await world.service.requestsTo('/ai')).map((got) => got.headers.authorization);
  assert.deepEqual(bearers, ['Bearer access-1', 'Bearer access-1']);
});
