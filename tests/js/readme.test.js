'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { root, temporaryFolder } = require('../support/node/host');

test("the packed documents link only to what the package carries", (t) => {
  const pack = ['pack', '--dry-run', '--json', '--offline', `--cache=${temporaryFolder(t)}`];
  const [{ files }] = JSON.parse(execFileSync('npm', pack, { cwd: root, encoding: 'utf8' }));
  const packed = files.map((file) => file.path);
  const isPacked = (target) => packed.some((file) => file === target || file.startsWith(`${target}/`));
  const documents = packed.filter((file) => file.endsWith('.md'));
  assert.ok(documents.includes('README.md') && documents.includes('docs/settings.md'), documents.join());
  for (const document of documents) {
    const text = fs.readFileSync(path.join(root, document), 'utf8');
    const links = [...text.matchAll(/\]\(([^)#\s]+)[^)]*\)/g)].map(([, link]) => link);
    for (const link of links.filter((link) => !/^[a-z]+:/.test(link))) {
      const target = path.posix.normalize(path.posix.join(path.posix.dirname(document), link)).replace(/\/$/, '');
      assert.ok(isPacked(target), `${document} links to ${link}, which the package lacks`);
    }
  }
});
