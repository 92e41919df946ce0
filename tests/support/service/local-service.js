'use strict';

const { EventEmitter, once } = require('node:events');
const fs = require('node:fs');
const https = require('node:https');
const os = require('node:os');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');

const { play } = require('./answer');
const { makeCertificate } = require('./certificate');
const { makeDefaultAnswers } = require('./default-answers');

/**
 * @typedef {object} RecordedRequest
 * @property {string} method
 * @property {string} path As it was sent, with its escapes.
 * @property {string} query As it was sent, without the question mark.
 * @property {Record<string, string>} headers By lower-case name; repeated ones are joined with commas.
 * @property {Buffer} body
 * @property {{name: string, fileName?: string, type?: string, content: Buffer}[]} parts Of a multipart form.
 * @property {number} connection The same for the requests of one connection.
 */

async function partsOf(body, type) {
  const form = await new Response(body, { headers: { 'Content-Type': type } }).formData();
  return Promise.all([...form].map(async ([name, value]) =>
    typeof value === 'string'
      ? { name, content: Buffer.from(value) }
      : { name, fileName: value.name, type: value.type, content: Buffer.from(await value.arrayBuffer()) }));
}

/**
 * Resets the TCP connection beneath a TLS socket.
 * Node cannot reset a socket once its shutdown has begun, as it has when the TLS side has ended (after its
 * client ended first, say): the reset fails, and leaves the socket open and counted, so that Node's exit waits
 * for it for ever. Such a connection is closed instead; its client learns of the end all the same.
 */
function reset(tlsSocket, tcpSocket) {
  if (tlsSocket.writableEnded) tlsSocket.destroy();
  else tcpSocket?.resetAndDestroy();
}

function describe(message, body) {
  const [, path, query] = /^([^?]*)\??(.*)$/.exec(message.url);
  const headers = {};
  for (const [name, values] of Object.entries(message.headersDistinct)) headers[name] = values.join(', ');
  return { method: message.method, path, query, headers, body, parts: [], connection: message.socket.remotePort ?? 0 };
}

/** The AI, token and statistics services on one loopback port, over TLS. Emits 'request' for each it records. */
class LocalService extends EventEmitter {
  /** @type {RecordedRequest[]} */
  requests = [];
  /** How many answers have neither ended nor been abandoned by their client. */
  openAnswers = 0;
  /** @type {import('./answer').Sending} */
  sending = { bytes: 0, waiting: 0 };
  /** The file of the root that its certificate comes from. */
  rootFile;
  /** Gives the answer to a request that no script fits, from the request and the default answer. */
  vary = (request, answer) => answer;

  #server;
  #folder;
  #record;
  #scripts = [];
  #defaultAnswer = makeDefaultAnswers();
  #socketsByPort = new Map();
  #releases = 0;
  #held = [];

  /**
   * `record: false` keeps no requests, for benchmarks. Its own folder is made below `folder`. `certificate`
   * names the kind that it shows, as `makeCertificate` makes them.
   */
  static async start({ record = true, folder = os.tmpdir(), certificate } = {}) {
    const service = new LocalService();
    await service.#listen(record, folder, certificate);
    return service;
  }

  /** The variables that point a process at this service. */
  get environment() {
    return {
      SSL_CERT_FILE: this.rootFile,
      QUORVO_AI_URL: this.origin,
      QUORVO_AUTH_URL: `${this.origin}/auth`,
      QUORVO_STATISTICS_URL: this.origin,
    };
  }

  /**
   * Answers the next request whose path begins with `prefix`. The oldest script that fits is used first.
   * @param {import('./answer').Answer} answer
   */
  script(prefix, answer) {
    this.#scripts.push({ prefix, answer, left: answer.times ?? 1 });
  }

  /** Lets `count` held heads or chunks go, now or when they come to wait. */
  release(count = 1) {
    const woken = this.#held.splice(0, count);
    this.#releases += count - woken.length;
    for (const wake of woken) wake();
  }

  /** The recorded requests whose path begins with `prefix`, once there are at least `count`. */
  async requestsTo(prefix, count = 0) {
    for (;;) {
      const found = this.requests.filter((request) => request.path.startsWith(prefix));
      if (found.length >= count) return found;
      await once(this, 'request');
    }
  }

  /** Drops every connection and refuses new ones, as a killed server does. */
  async kill() {
    for (const socket of this.#socketsByPort.values()) socket.destroy();
    await new Promise((resolve) => this.#server.close(resolve));
  }

  /** Listens anew at the same origin. Another process may have the port for a while. */
  async restart() {
    await this.kill();
    const { port, hostname } = new URL(this.origin);
    while (await once(this.#server.listen(port, hostname), 'listening').then(() => false, () => true))
      await sleep(50);
  }

  async close() {
    await this.kill();
    fs.rmSync(this.#folder, { recursive: true, force: true });
  }

  async #listen(record, folder, certificate) {
    this.#record = record;
    this.#folder = fs.mkdtempSync(path.join(folder, 'quorvo-service-'));
    const { rootFile, key, cert } = makeCertificate(this.#folder, certificate);
    this.#server = https.createServer({ key, cert, keepAliveTimeout: 0 }, (message, response) => {
      const pieces = [];
      message.on('data', (piece) => pieces.push(piece));
      message.on('end', () => this.#serve(describe(message, Buffer.concat(pieces)), response));
    });
    this.#server.on('connection', (socket) => {
      const port = socket.remotePort;
      this.#socketsByPort.set(port, socket);
      socket.on('close', () => this.#socketsByPort.delete(port));
    });
    await once(this.#server.listen(0, '127.0.0.1'), 'listening');
    this.rootFile = rootFile;
    this.origin = `https://127.0.0.1:${this.#server.address().port}`;
  }

  async #serve(request, response) {
    // By the time of a reset, the connection may have closed and another may have its port.
    const tcpSocket = this.#socketsByPort.get(request.connection);
    const answer = this.#takeScript(request.path) ?? this.vary(request, this.#defaultAnswer(request));
    this.openAnswers++;
    response.on('close', () => this.openAnswers--);
    if (this.#record) {
      const type = request.headers['content-type'];
      if (type?.startsWith('multipart/')) request.parts = await partsOf(request.body, type).catch(() => []);
      this.requests.push(request);
      this.emit('request', request);
    }
    if (response.destroyed) return;
    await play(answer, response, {
      released: () => this.#released(),
      reset: () => reset(response.req.socket, tcpSocket),
      sending: this.sending,
    });
  }

  #takeScript(requestPath) {
    const script = this.#scripts.find(({ prefix, left }) => left > 0 && requestPath.startsWith(prefix));
    if (script) script.left--;
    return script?.answer;
  }

  async #released() {
    if (this.#releases > 0) this.#releases--;
    else await new Promise((wake) => this.#held.push(wake));
  }
}

module.exports = { LocalService };
