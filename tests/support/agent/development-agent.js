'use strict';

const { EventEmitter, once } = require('node:events');
const { Message, Variant, sessionBus } = require('@particle/dbus-next');

const busName = 'com.quorvo.ProvisioningService';
const objectPath = '/com/quorvo/ProvisioningService';

/** What a current agent with a signed-in customer answers. `null` marks the one-way message. */
const defaultReplies = {
  checkConnectionWithCallback: { connected: true },
  xpcAPIVersionWithCallback: { version: '3.4.0' },
  provideAuthCodeWithClientID: { code: 'development-code' },
  shouldShowReleaseNotesForAppWithCallback: { shouldShow: true },
  showReleaseNotesForAppWithCallback: {},
  reportUsageEvent: null,
  fetchAskingPermissionStatus: { mayAsk: true, email: 'customer@quorvo.example' },
  showEmailSharingRequestForAppWithCallback: { response: 1 },
  fetchRecoveryURLs: {
    urls: {
      'view-account': 'https://quorvo.example/account',
      'online-help': 'https://quorvo.example/help',
      'rate-limits': 'https://quorvo.example/rate-limits',
    },
  },
  fetchCustomerIdentityWithCallback: { identity: { public_id: 'development-public-id', cid: 'development-cid' } },
};

const mapValues = (object, change) =>
  Object.fromEntries(Object.entries(object).map(([key, value]) => [key, change(value)]));

function toVariant(value) {
  if (typeof value === 'string') return new Variant('s', value);
  if (typeof value === 'boolean') return new Variant('b', value);
  if (typeof value === 'bigint' || Number.isInteger(value)) return new Variant('x', BigInt(value));
  if (typeof value === 'number') return new Variant('d', value);
  if (Array.isArray(value)) return new Variant('as', value);
  return new Variant('a{sv}', mapValues(value, toVariant));
}

const fromVariant = ({ signature, value }) => (signature === 'a{sv}' ? mapValues(value, fromVariant) : value);

/**
 * A desktop agent for tests and the demo: `const agent = await DevelopmentAgent.start(bus.address)`.
 * It keeps this process alive until it is stopped; `serve.js` runs one as a process of its own.
 *
 * It emits 'call' with `{ method, args }`, and 'reply' with `{ method, reply }`.
 */
class DevelopmentAgent extends EventEmitter {
  /** Every `{ method, args }` so far, in order of arrival. */
  calls = [];

  #address;
  #bus = null;
  #behaviours = new Map();
  #counts = new Map();
  #held = [];

  /** Resolves when it owns its name. `behaviours` maps methods to what `script` takes. */
  static async start(address = process.env.DBUS_SESSION_BUS_ADDRESS, behaviours = {}) {
    const agent = new DevelopmentAgent();
    agent.#address = address;
    for (const [method, behaviour] of Object.entries(behaviours)) agent.script(method, behaviour);
    await agent.restart();
    return agent;
  }

  /**
   * Sets how a method is answered from now on; `{}` is the default. A behaviour may have:
   * - `reply`: its keys as plain values (a whole number is `x`, an object `a{sv}`), or a function that makes
   *   them from the call's arguments. To fail: `{ error: { domain, code, description } }`.
   * - `signature` and `body`: a reply of another shape.
   * - `busError`: the name of a bus error to answer with.
   * - `delay`: milliseconds to wait first.
   * - `hold`: true to wait for `release()`.
   * - `bulk`: `{ signature, count, text }`, one more key in the reply, `bulk`, of that many copies of the text
   *   (`as`), or of variants that each hold one (`av`). The text is empty unless given.
   */
  script(method, behaviour) {
    if (!Object.hasOwn(defaultReplies, method)) throw new Error(`The agent has no method ${method}`);
    this.#behaviours.set(method, behaviour);
  }

  /** Answers the calls held by now: one still on its way is held when it comes, as `waitFor` tells. */
  release() {
    for (const answer of this.#held.splice(0)) answer();
  }

  count(method) {
    return this.#counts.get(method) ?? 0;
  }

  /** Resolves with the arguments of each call of a method, once there are `count` of them. */
  async waitFor(method, count = 1) {
    while (this.count(method) < count) await once(this, 'call');
    return this.calls.filter((call) => call.method === method).map((call) => call.args);
  }

  /** Leaves the bus without answering what is out, as a killed agent does. */
  async stop() {
    const stream = this.#bus?._connection.stream;
    this.#bus = null;
    this.#held = [];
    if (stream && !stream.closed) await once(stream.destroy(), 'close');
  }

  /** Joins the bus anew, with its script and its record of calls. */
  async restart() {
    await this.stop();
    const bus = sessionBus({ busAddress: this.#address });
    this.#bus = bus;
    bus.addMethodHandler((message) => this.#receive(bus, message));
    await new Promise((resolve, reject) => {
      // The listener stays: a bus that goes away later is no reason to end the process.
      bus.on('error', reject);
      bus.requestName(busName).then(resolve, reject);
    });
  }

  #receive(bus, message) {
    const { path, member: method, signature, body } = message;
    const isOurs = path === objectPath && message.interface === busName && Object.hasOwn(defaultReplies, method);
    if (!isOurs || signature !== 'a{sv}') return false;

    const call = { method, args: mapValues(body[0], fromVariant) };
    this.calls.push(call);
    this.#counts.set(method, this.count(method) + 1);
    if (defaultReplies[method]) {
      const behaviour = this.#behaviours.get(method) ?? {};
      const answer = () => this.#answer(bus, message, call, behaviour);
      if (behaviour.hold) this.#held.push(answer);
      else if (behaviour.delay) setTimeout(answer, behaviour.delay).unref();
      else answer();
    }
    this.emit('call', call);
    return true;
  }

  #answer(bus, message, { method, args }, { reply = defaultReplies[method], signature, body, busError, bulk }) {
    if (bus !== this.#bus || !bus._connection.stream.writable) return;
    if (busError) return bus.send(Message.newError(message, busError, 'The development agent refuses.'));
    if (signature !== undefined) return bus.send(Message.newMethodReturn(message, signature, body));
    const values = typeof reply === 'function' ? reply(args) : reply;
    const entries = mapValues(values, toVariant);
    if (bulk) {
      const text = bulk.text ?? '';
      const element = bulk.signature === 'av' ? new Variant('s', text) : text;
      entries.bulk = new Variant(bulk.signature, new Array(bulk.count).fill(element));
    }
    bus.send(Message.newMethodReturn(message, 'a{sv}', [entries]));
    this.emit('reply', { method, reply: values });
  }
}

module.exports = { DevelopmentAgent, mapValues, toVariant };
