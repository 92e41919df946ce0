'use strict';

const { native } = require('../harness');

module.exports = () => [
  {
    figure: 'Uncontended read through `DispatchQueue::sync`',
    unit: 's',
    ours: native('atomic_bench', 'queue'),
    peer: '`std::mutex` lock and copy',
    theirs: native('atomic_bench', 'mutex'),
    atMost: 3,
  },
];
