'use strict';

// All that the library talks to, for real, and the traces that it leaves there.

const fs = require('node:fs');
const path = require('node:path');

const { Keyring } = require('../support/keyring/keyring');
const { oauthClient, runAsk } = require('../support/node/ask');
const { bundleIdentifier, startDesktop, startService } = require('../support/node/desktop');
const { Host, isolatedEnvironment } = require('../support/node/host');

const answerText = 'Holiday photos, summer 2024';

const refusal = (status) => ({ status, body: JSON.stringify({ error: { message: 'Refused.' } }) });

/**
 * A bus with the agent and, if asked for, a keyring; the web services, with the kind of `certificate` that
 * `makeCertificate` names; and a home. There is no display.
 */
async function startWorld(t, { withKeyring = false, certificate } = {}) {
  const desktop = await startDesktop(t);
  const service = await startService(t, { certificate });
  const keyring = withKeyring ? await Keyring.start(desktop.bus) : null;
  t.after(() => keyring?.stop());

  const home = desktop.env.QUORVO_APP_BUNDLE;
  const programs = path.join(home, 'bin');
  const env = { ...isolatedEnvironment(home), ...desktop.env, ...service.environment, ...oauthClient };
  env.PATH = `${programs}:${env.PATH}`;
  const stored = (name, account) => JSON.parse(keyring.lookup(`${bundleIdentifier}.${name}`, account));

  return {
    ...desktop,
    service,
    keyring,
    home,
    ask: (changes, options) => runAsk(['small', 'Name this archive.'], { ...env, ...changes }, options),
    startHost: (body, argument, changes) => new Host(t, body, { env: { ...env, ...changes }, argument }),

    storedToken: () => stored('quorvo-auth', 'vendor_access_token'),
    storedIdentity: () => stored('quorvo-customer-identity', 'customer_identity'),

    /** The attributes of each metric, once there are `count`. */
    async metrics(count) {
      const inserts = await service.requestsTo('/v2/inserts', count);
      return inserts.map(({ body }) => JSON.parse(JSON.parse(body).attributes));
    },

    /** Puts a shell script first on the path. The result reads what it has appended to the file `$RECORD`. */
    scriptProgram(name, script) {
      const record = path.join(programs, `${name}.record`);
      fs.mkdirSync(programs, { recursive: true });
      fs.writeFileSync(record, '');
      const text = `#!/bin/sh\nRECORD=${record}\n${script}\n`;
      fs.writeFileSync(path.join(programs, name), text, { mode: 0o755 });
      return () => fs.readFileSync(record, 'utf8');
    },
  };
}

module.exports = { answerText, refusal, startWorld };
