'use strict';

const addon = require('./load')('tarvenix_macos_services');

// Exported by name, so that `import` finds them as `require` does.
exports.registerProvider = addon.registerProvider;
exports.isRegistered = addon.isRegistered;
