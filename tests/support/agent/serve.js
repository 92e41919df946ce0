'use strict';

// Runs a development agent on the session bus until standard input ends. It prints "ready" once it owns its
// name. Each input line is a command in JSON, such as ["count", "reportUsageEvent"], and is answered by a line.

const readline = require('node:readline');
const { DevelopmentAgent } = require('./development-agent');

async function main() {
  const agent = await DevelopmentAgent.start();
  const commands = {
    script: (method, behaviour) => agent.script(method, behaviour),
    release: () => agent.release(),
    count: (method) => agent.count(method),
    calls: () => agent.calls.map(({ method, args }) => `${method} ${JSON.stringify(args)}`).join('\t'),
  };
  console.log('ready');
  for await (const line of readline.createInterface({ input: process.stdin })) {
    const [command, ...parameters] = JSON.parse(line);
    process.stdout.write(`${commands[command](...parameters) ?? ''}\n`);
  }
  await agent.stop();
}

main();
