'use strict';

// A reporter of the test runner that ends the process with the status that ctest takes for a skip when each of
// its tests was skipped; the listing on standard output names each with its reason. A failure, or an error after
// the tests, keeps its own status.

/** What ctest takes for a skip. */
const skippedStatus = 77;

module.exports = async function* skipped(events) {
  let ran = 0;
  let skips = 0;
  for await (const { type, data } of events) {
    if (type === 'test:fail') ran += 1;
    if (type === 'test:pass' && data.skip === undefined) ran += 1;
    if (type === 'test:pass' && data.skip !== undefined) skips += 1;
  }
  if (ran === 0 && skips > 0 && !process.exitCode) process.exitCode = skippedStatus;
};
