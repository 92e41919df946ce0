'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const day = 24 * 60 * 60 * 1000;

/** The validity of each kind of certificate that a root issues, from now on, in days. */
const validities = { issued: [-1, 2], expired: [-2, -1], notYetValid: [1, 2] };

/** As `openssl ca` takes a date. */
const dateOf = (days) => new Date(Date.now() + days * day).toISOString().replace(/[-:T]|\.\d+/g, '');

const openssl = (...words) => execFileSync('openssl', words, { stdio: 'pipe' });

const newKey = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes'];

/** A root that signs whatever it is given, with no questions asked. */
const rootAuthority = (folder) => `[ca]
default_ca = root
[root]
database = ${folder}/index.txt
serial = ${folder}/serial
new_certs_dir = ${folder}
default_md = sha256
policy = anything
copy_extensions = copy
unique_subject = no
[anything]
commonName = supplied
`;

/**
 * Makes a certificate in `folder`, with its key and the root that it comes from. It names 127.0.0.1 alone, so
 * `localhost` is a wrong host. A `selfSigned` one is its own root; the root of any other kind is made for it,
 * and issues it with the dates that its kind names, while the root itself is valid now.
 */
function makeCertificate(folder, kind = 'selfSigned') {
  const keyFile = path.join(folder, 'key.pem');
  const certificateFile = path.join(folder, 'certificate.pem');
  const subject = ['-subj', '/CN=Quorvo local service', '-addext', 'subjectAltName=IP:127.0.0.1'];
  if (kind === 'selfSigned') {
    openssl('req', '-x509', ...newKey, '-days', '2', ...subject, '-keyout', keyFile, '-out', certificateFile);
    return { rootFile: certificateFile, key: fs.readFileSync(keyFile), cert: fs.readFileSync(certificateFile) };
  }

  const [from, to] = validities[kind];
  const rootFile = path.join(folder, 'root.pem');
  const rootKeyFile = path.join(folder, 'root-key.pem');
  const request = path.join(folder, 'request.pem');
  const configuration = path.join(folder, 'root.cnf');
  fs.writeFileSync(path.join(folder, 'index.txt'), '');
  fs.writeFileSync(configuration, rootAuthority(folder));
  openssl('req', '-x509', ...newKey, '-days', '2', '-subj', '/CN=Quorvo local root',
    '-keyout', rootKeyFile, '-out', rootFile);
  openssl('req', '-new', ...newKey, ...subject, '-keyout', keyFile, '-out', request);
  openssl('ca', '-batch', '-notext', '-rand_serial', '-config', configuration, '-cert', rootFile,
    '-keyfile', rootKeyFile, '-startdate', dateOf(from), '-enddate', dateOf(to), '-in', request,
    '-out', certificateFile);
  return { rootFile, key: fs.readFileSync(keyFile), cert: fs.readFileSync(certificateFile) };
}

module.exports = { makeCertificate };
