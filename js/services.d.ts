export type ServiceCommand = 'compress' | 'compressTo' | 'extract' | 'extractTo' | 'extractHere' | 'convert';

/** `paths` is never empty, and is in the sender's order, duplicates included. */
export type ServiceCallback = (command: ServiceCommand, paths: string[]) => void;

/**
 * Hands the desktop's file requests to `callback`; they can be sent as soon as this returns, or, while another
 * program owns the name, once that program has left. The first callback of the process stays until its thread
 * ends, or the session bus goes, and does not keep the process alive. What it throws is an uncaught exception.
 * When the bus goes, the thread gets a warning, and a later call connects anew.
 *
 * @throws if the provider cannot be installed, as without a session bus. A later call tries again.
 */
export function registerProvider(callback: ServiceCallback): true;

/** Whether a thread of this process has registered, is still running, and still has its session bus. */
export function isRegistered(): boolean;
