'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { native } = require('../harness');

module.exports = ({ folder }) => {
  fs.writeFileSync(path.join(folder, 'Info.json'), JSON.stringify({ CFBundleIdentifier: 'com.example.bench' }));
  return [
    {
      figure: 'Log lines reaching disk',
      unit: '/s',
      ours: native('logger_bench', 'rate', folder),
      peer: 'bare `fstat` + `write` loop',
      theirs: native('logger_bench', 'bare-rate', folder),
      atLeast: 0.75,
    },
    {
      figure: 'Asynchronous log call, to its caller, once every line has reached its file',
      unit: 's',
      ours: native('logger_bench', 'call', folder),
      peer: "spdlog's asynchronous logger, each line flushed to its file",
      theirs: native('logger_bench', 'spdlog-call', folder),
      atMost: 1,
    },
    {
      figure: 'Uncontended `Atomic` read',
      unit: 's',
      ours: native('atomic_bench', 'cell'),
      peer: '`std::mutex` lock and copy',
      theirs: native('atomic_bench', 'mutex'),
      atMost: 3,
    },
  ];
};
