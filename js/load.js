'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const folder = path.resolve(process.env.QUORVO_BUILD_DIR || path.join(__dirname, '../build/Release'));

/** The Debian 12 packages of the shared libraries that the add-ons link. */
const packages = {
  'libcurl.so.4': 'libcurl4',
  'libcrypto.so.3': 'libssl3',
  'libfmt.so.9': 'libfmt9',
  'libgcc_s.so.1': 'libgcc-s1',
  'libsimdjson.so.14': 'libsimdjson14',
  'libssl.so.3': 'libssl3',
  'libstdc++.so.6': 'libstdc++6',
  'libsystemd.so.0': 'libsystemd0',
  'liburiparser.so.1': 'liburiparser1',
  'libutf8proc.so.2': 'libutf8proc2',
};

/** Every library that the dynamic linker finds missing for the file, or else the one that loading named. */
function missingLibraries(file, named) {
  try {
    const options = { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 10000 };
    const listing = execFileSync('ldd', [file], options);
    const missing = [...listing.matchAll(/^\s*(\S+) => not found$/gm)].map(([, library]) => library);
    if (missing.length > 0) return missing;
  } catch {
    // Without ldd, the one that loading named is all there is to tell.
  }
  return [named];
}

function listed(names) {
  return names.length < 2 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names.at(-1)}`;
}

function missingRemedy(libraries) {
  const many = libraries.length > 1;
  const known = [...new Set(libraries.map((library) => packages[library]).filter(Boolean))];
  const unknown = libraries.filter((library) => !packages[library]);
  let remedy = `the shared ${many ? 'libraries' : 'library'} ${listed(libraries)} ${many ? 'are' : 'is'} missing.`;
  if (unknown.length > 0) remedy += ` Install what brings ${listed(unknown)}.`;
  if (known.length > 0) remedy += ` On Debian 12: apt-get update && apt-get install ${known.join(' ')}`;
  return remedy;
}

/** In the source tree, the script that builds the add-ons; in an installed package, the package again. */
const rebuilding = fs.existsSync(path.join(__dirname, '../scripts/build'))
  ? 'with scripts/build'
  : 'by installing the package again, from a build made on a system like this one';

function remedy(file, failure) {
  if (!fs.existsSync(file)) return `${file} does not exist. Build it ${rebuilding}.`;
  const library = /^(\S+): cannot open shared object file/.exec(failure.message)?.[1];
  if (library) return missingRemedy(missingLibraries(file, library));
  return `${failure.message}. Build it again on this system ${rebuilding}.`;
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
