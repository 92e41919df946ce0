'use strict';

// An archiver in miniature: it greets the Quorvo agent, then ends after one file request from the desktop.

const { QuorvoManager } = require('quorvo');
const { registerProvider } = require('quorvo/services');

// A provider does not keep the process alive; a real application's window does.
const window = setInterval(() => {}, 60_000);
registerProvider((command, paths) => {
  console.log(`asked to ${command} ${paths.join(' and ')}`);
  clearInterval(window);
});

const manager = QuorvoManager.shared;
manager.reportUsageEvent(0);
manager.showReleaseNotesWindowIfNeeded();
manager.askUserToShareEmail();
manager.requestAuthorizationCode('tarvenix', (code, error) => {
  console.log(code === null ? `not authorized: ${error}` : 'authorized');
});
