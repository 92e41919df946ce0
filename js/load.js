'use strict';

const fs = require('node:fs');
const path = require('node:path');

const folder = path.resolve(process.env.QUORVO_BUILD_DIR || path.join(__dirname, '../build/Release'));

function remedy(file, failure) {
  if (!fs.existsSync(file)) return `${file} does not exist. Build it with scripts/build.`;
  const library = /^(\S+): cannot open shared object file/.exec(failure.message)?.[1];
  if (library) return `the shared library ${library} is missing. Install it, or run scripts/setup.`;
  return `${failure.message}. Build it again on this system with scripts/build.`;
}

/** Loads an add-on from build/Release, or from the folder that QUORVO_BUILD_DIR names. */
module.exports = function load(name) {
  const file = path.join(folder, `${name}.node`);
  try {
    return require(file);
  } catch (cause) {
    throw Object.assign(new Error(`Cannot load ${name}: ${remedy(file, cause)}`, { cause }), {
      code: cause.code,
    });
  }
};
