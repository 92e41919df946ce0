'use strict';

const { rowsThrough, startService } = require('./service');

module.exports = async (context) => {
  await startService(context);
  return rowsThrough('ai_client_bench', '`QuorvoAIClient`');
};
