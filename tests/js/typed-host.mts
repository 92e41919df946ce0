// Compiled, never run: what a host may and may not write.

import { QuorvoManager, type LogLevel } from 'quorvo';
import { isRegistered, registerProvider } from 'quorvo/services';

QuorvoManager.logLevel = 2;
QuorvoManager.setLogHandle((message: string, level: LogLevel) => [message, level]);
QuorvoManager.shared.reportUsageEvent(1);
QuorvoManager.shared.requestAuthorizationCode('client', (code, text) => code?.length ?? text?.length);
if (!isRegistered()) registerProvider((command, paths) => command === 'extractHere' && paths[0].length);

// @ts-expect-error
new QuorvoManager();
// @ts-expect-error
QuorvoManager.shared.requestAuthorizationCode('client', (code: string) => code);
// @ts-expect-error
registerProvider((command) => command === 'delete');
