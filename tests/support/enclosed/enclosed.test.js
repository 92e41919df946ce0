'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const { test } = require('node:test');

const { Host } = require('../node/host');

/** The entries that the file holds whole: enclosed may be writing the last line. */
function entriesIn(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  lines.pop();
  return lines.map((line) => JSON.parse(line));
}

/** The first entry of the file that `matches`, once enclosed has written it. */
async function entryThat(file, matches) {
  const watcher = fs.watch(file);
  try {
    for (;;) {
      const found = entriesIn(file).find(matches);
      if (found) return found;
      await once(watcher, 'change');
    }
  } finally {
    watcher.close();
  }
}

test('the journal lines of a host that a test starts reach the test, in its own journal', async (t) => {
  const file = process.env.QUORVO_TEST_JOURNAL;
  assert.notEqual(file, undefined, 'the test runs without enclosed');
  if (file === '') return t.skip('the system gives the test no journal of its own, as enclosed said');

  // Without an agent, the authorization fails, and the failure is logged.
  const host = new Host(t, async ({ authorize, loadManager, resumed, say }) => {
    loadManager();
    say(await authorize());
    await resumed();
  });
  assert.equal((await host.next())[0], null);
  const entry = await entryThat(file, ({ MESSAGE }) => MESSAGE.includes('[VendorAuthentication]'));
  host.resume();
  await host.finished();

  const { MESSAGE } = entry;
  assert.deepEqual(entry, {
    SYSLOG_IDENTIFIER: 'node',
    QUORVO_SUBSYSTEM: '',
    QUORVO_CATEGORY: 'Quorvo.XPC',
    PRIORITY: '2',
    MESSAGE,
  });
  assert.match(MESSAGE, / \[Error\] \[VendorAuthentication\] > Error Domain=\.xpc Code=1809 "XPC service doesn't /);
});
