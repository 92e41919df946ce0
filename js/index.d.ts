/** 0 Verbose, 1 Debug, 2 Info, 3 Warning, 4 Error, 5 None. */
export type LogLevel = 0 | 1 | 2 | 3 | 4 | 5;

/** 0 sign-in, 1 sign-out, 2 user interaction. */
export type UsageEvent = 0 | 1 | 2;

export type LogHandle = (message: string, level: LogLevel) => void;

/** One of the two is null. */
export type AuthorizationCallback = (code: string | null, errorText: string | null) => void;

/** The application's connection to the Quorvo desktop agent. It starts by itself when it is loaded. */
export class QuorvoManager {
  private constructor();

  static readonly shared: QuorvoManager;

  /** The least level of the lines that reach the log handle. The log files take every line. */
  static logLevel: LogLevel;

  /** Replaces this thread's log handle. A handle keeps the event loop alive. */
  static setLogHandle(handle: LogHandle): void;

  /** Has the agent show the application's release notes, if it finds that they are due. */
  showReleaseNotesWindowIfNeeded(): void;

  showReleaseNotesWindow(): void;

  /** Asks the agent for an OAuth code. The callback runs once; until then it keeps the event loop alive. */
  requestAuthorizationCode(clientID: string, callback: AuthorizationCallback): void;

  /** Sends the event and waits for nothing. Without an argument it is a sign-in. */
  reportUsageEvent(event?: UsageEvent): void;

  /** Has the agent ask the user to share their e-mail address with the vendor, if it may. */
  askUserToShareEmail(): void;
}
