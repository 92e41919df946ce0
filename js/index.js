'use strict';

// Exported by name, so that `import` finds it as `require` does.
exports.QuorvoManager = require('./load')('node_quorvo_binding').QuorvoManager;
