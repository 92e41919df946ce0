'use strict';

const { native } = require('../harness');

module.exports = () => [
  {
    figure: 'Reporting an AI error as a metric, for its caller',
    unit: 's',
    ours: native('metrics_bench', 'report'),
    peer: 'an asynchronous log call',
    theirs: native('metrics_bench', 'log'),
    atMost: 3,
  },
];
