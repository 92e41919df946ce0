'use strict';

/** Choices that a seed repeats. */
class Random {
  #state;

  constructor(seed) {
    this.#state = seed >>> 0;
  }

  /** A whole number from 0 up to, and without, `limit`. */
  below(limit) {
    this.#state = (Math.imul(this.#state, 1664525) + 1013904223) >>> 0;
    return Math.floor((this.#state / 2 ** 32) * limit);
  }

  oneIn(count) {
    return this.below(count) === 0;
  }

  pick(choices) {
    return choices[this.below(choices.length)];
  }

  /** A seed for another generator, whose choices do not follow this one's. */
  seed() {
    return this.below(2 ** 16) * 2 ** 16 + this.below(2 ** 16);
  }
}

module.exports = { Random };
