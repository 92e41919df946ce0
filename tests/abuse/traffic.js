'use strict';

// Runs inside a host, or one of its workers.

const assert = require('node:assert/strict');
const { setTimeout: sleep } = require('node:timers/promises');

const { authorize, load, loadAI, loadManager } = require('../support/node/inside-host');
const { Random } = require('./random');

const answerText = 'Holiday photos, summer 2024';

/** Loads both add-ons and keeps them busy with mixed calls. A call that ends twice aborts the host. */
class Traffic {
  /** For each kind of call, how many have succeeded and failed. */
  outcomes = {};
  logLines = 0;
  usageEvents = 0;
  /** Each resolves with whether it succeeded. */
  calls = {
    authorize: async () => (await authorize())[0] === 'development-code',
    answer: async () => (await this.callAI('answer')) === answerText,
    stream: async () => (await this.callAI('stream')) === answerText,
    glance: async () => (await this.callAI('glance')) === 'begun',
    credits: async () => (await this.callAI('credits')) === '87.5',
  };

  #manager = loadManager();
  #random;
  #lanes = [];
  #stopped = false;

  constructor({ seed, autoPresent, onRequest = () => {} }) {
    this.#random = new Random(seed);
    this.callAI = loadAI({ autoPresent });
    this.#manager.logLevel = 0;
    load('tarvenix_macos_services').registerProvider(onRequest);
  }

  /** Keeps `count` calls in flight. */
  start(count) {
    this.#hearLog();
    this.#lanes = Array.from({ length: count }, () => this.#runLane());
  }

  /** Resolves when every call has ended. Nothing then keeps the event loop alive. */
  async stop() {
    this.#stopped = true;
    // Only a handle that is refused leaves none.
    assert.throws(() => this.#manager.setLogHandle(null));
    await Promise.all(this.#lanes);
  }

  async #runLane() {
    while (!this.#stopped) {
      this.#callWithoutAnswer();
      const name = this.#random.pick(Object.keys(this.calls));
      const outcome = (await this.calls[name]()) ? 'succeeded' : 'failed';
      (this.outcomes[name] ??= { succeeded: 0, failed: 0 })[outcome]++;
      await sleep(this.#random.below(20));
    }
  }

  #callWithoutAnswer() {
    const { shared } = this.#manager;
    shared.reportUsageEvent(this.#random.below(3));
    this.usageEvents++;
    const rarer = [
      () => shared.askUserToShareEmail(),
      () => shared.showReleaseNotesWindow(),
      () => shared.showReleaseNotesWindowIfNeeded(),
      () => process.emit('quorvo:did-become-active'),
      () => this.#hearLog(),
    ];
    if (this.#random.oneIn(4)) this.#random.pick(rarer)();
  }

  #hearLog() {
    this.#manager.setLogHandle(() => this.logLines++);
  }
}

module.exports = { Traffic };
