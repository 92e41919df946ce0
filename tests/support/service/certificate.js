'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

/** Makes a self-signed certificate in `folder`. It names 127.0.0.1 alone, so `localhost` is a wrong host. */
function makeCertificate(folder) {
  const keyFile = path.join(folder, 'key.pem');
  const certificateFile = path.join(folder, 'certificate.pem');
  execFileSync('openssl', [
    'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes', '-days', '2',
    '-subj', '/CN=Quorvo local service', '-addext', 'subjectAltName=IP:127.0.0.1',
    '-keyout', keyFile, '-out', certificateFile,
  ], { stdio: 'pipe' });
  return { certificateFile, key: fs.readFileSync(keyFile), cert: fs.readFileSync(certificateFile) };
}

module.exports = { makeCertificate };
