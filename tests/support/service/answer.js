'use strict';

const { setTimeout: sleep } = require('node:timers/promises');

/**
 * What the service does with a request. Texts may be strings or buffers.
 *
 * @typedef {object} Answer
 * @property {number} [status=200]
 * @property {Record<string, string>} [headers] The content type is JSON unless they name another.
 * @property {string|Buffer} [body] Sent with its length.
 * @property {number} [repeat=1] Sends the body this many times over, as fast as the client takes it.
 * @property {(string|Buffer)[]} [chunks] In place of a body: sent one by one, in chunked encoding.
 * @property {{piece?: string|Buffer, bytes: number, after?: string|Buffer}} [fill] After the body, in chunked
 *   encoding: `bytes` made of `piece` (by default "x") over and over, made as they are sent and as fast as the
 *   client takes them; then `after`.
 * @property {number} [pause=0] Seconds to wait before each chunk.
 * @property {'head'|'chunks'} [hold] Waits for a `release()` before the head, or before each chunk.
 * @property {string|Buffer} [raw] Sent in place of an HTTP answer, after which the connection is closed.
 * @property {'end'|'stall'|'reset'|'truncate'|'cut'} [ending='end'] What happens when all has been sent: `cut`
 *   closes the connection beneath TLS, without the close_notify that ends a TLS session in order.
 * @property {number} [times=1] How many requests it serves.
 */

const blockSize = 256 * 1024;

/**
 * What the answers have sent, and how many of their writes wait for a client to take what went before.
 * @typedef {{bytes: number, waiting: number}} Sending
 */

/**
 * Resolves when the bytes have left, or the client has.
 * @param {Sending} sending
 */
function write(stream, bytes, sending) {
  sending.waiting++;
  return new Promise((resolve) => {
    let settled = false;
    const settle = (sent) => {
      if (settled) return;
      settled = true;
      stream.off('close', onClose);
      sending.waiting--;
      sending.bytes += sent;
      resolve();
    };
    const onClose = () => settle(0);
    stream.once('close', onClose);
    stream.write(bytes, (error) => settle(error ? 0 : Buffer.byteLength(bytes)));
  });
}

async function writeRepeated(response, piece, count, sending) {
  const perBlock = Math.min(count, Math.ceil(blockSize / piece.length));
  const block = Buffer.alloc(perBlock * piece.length, piece);
  for (let left = count; left > 0 && !response.destroyed; left -= perBlock)
    await write(response, block.subarray(0, Math.min(left, perBlock) * piece.length), sending);
}

async function writeFilled(response, body, { piece = 'x', bytes, after = '' }, sending) {
  await write(response, body, sending);
  await writeRepeated(response, Buffer.from(piece), Math.ceil(bytes / Buffer.byteLength(piece)), sending);
  if (after.length > 0 && !response.destroyed) await write(response, after, sending);
}

async function writeChunks(response, { chunks, pause, hold }, released, sending) {
  await write(response, '', sending);
  for (const chunk of chunks) {
    if (hold === 'chunks') await released();
    if (pause) await sleep(pause * 1000);
    if (response.destroyed) return;
    await write(response, chunk, sending);
  }
}

/**
 * @param {Answer} answer
 * @param {import('node:http').ServerResponse} response
 * @param {{released: () => Promise<void>, reset: () => void, sending: Sending}} controls
 */
async function play(answer, response, { released, reset, sending }) {
  const { status = 200, headers = {}, body = '', repeat = 1, ending = 'end' } = answer;
  // A response has no socket of its own until the one before it on the connection has finished.
  const { socket } = response.req;
  if (answer.hold === 'head') await released();

  if (answer.raw !== undefined) {
    if (answer.raw.length > 0) await write(socket, answer.raw, sending);
    if (ending === 'end') socket.end();
  } else {
    const length = Buffer.byteLength(body) * repeat;
    response.statusCode = status;
    response.setHeader('Content-Type', 'application/json');
    // An answer that is to break off announces a byte that never comes.
    if (!answer.chunks && !answer.fill) response.setHeader('Content-Length', ending === 'end' ? length : length + 1);
    for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);

    if (answer.chunks) await writeChunks(response, answer, released, sending);
    else if (answer.fill) await writeFilled(response, body, answer.fill, sending);
    else if (repeat > 1) await writeRepeated(response, Buffer.from(body), repeat, sending);
    else if (ending === 'end') return void response.end(body);
    else await write(response, body, sending);
    if (ending === 'end') response.end();
  }

  if (ending === 'truncate') socket.end();
  if (ending === 'reset') reset();
  // Destroying a TLS socket closes it without a shutdown of its own.
  if (ending === 'cut') socket.destroy();
}

module.exports = { play };
