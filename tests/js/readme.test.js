'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { root, temporaryFolder } = require('../support/node/host');

test("the packed README's links to the documents reach documents of the package", (t) => {
  const pack = ['pack', '--dry-run', '--json', '--offline', `--cache=${temporaryFolder(t)}`];
  const [{ files }] = JSON.parse(execFileSync('npm', pack, { cwd: root, encoding: 'utf8' }));
  const packed = new Set(files.map((file) => file.path));
  const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8');
  const documents = [...readme.matchAll(/\]\((docs\/[^)#]+)/g)].map(([, link]) => link);
  assert.ok(documents.length > 0);
  for (const document of documents) assert.ok(packed.has(document), document);
});
