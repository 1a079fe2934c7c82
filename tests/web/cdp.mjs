// A small client of the DevTools protocol over a WebSocket (node's own from
// node 20 with --experimental-websocket, else Debian's node-ws, which Debian
// 12's node 18 needs): commands with promised answers, events to listeners,
// and a headless Chromium started with a fresh profile and the network
// services that would call out of a closed machine switched off.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const WebSocketClient = globalThis.WebSocket ?? createRequire(import.meta.url)('ws');

export class Cdp {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id !== undefined) {
        const waiter = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (!waiter) return;
        if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
        else waiter.resolve(message.result);
        return;
      }
      for (const listener of this.listeners) listener(message);
    });
  }

  static connect(url) {
    return new Promise((resolve, reject) => {
      const socket = new WebSocketClient(url);
      socket.addEventListener('open', () => resolve(new Cdp(socket)));
      socket.addEventListener('error', () => reject(new Error(`cannot connect to ${url}`)));
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify(message));
    });
  }

  // listener(message) for every event; message.method names it.
  onEvent(listener) {
    this.listeners.push(listener);
  }

  close() {
    this.socket.close();
  }
}

// Starts Chromium; resolves with { cdp, process, close() } once its DevTools
// endpoint answers. A given `profile` folder is kept after closing, so a
// second start finds what the first one stored; by default a fresh one is
// made and removed.
export async function launchChromium(extraFlags = [], { profile: keptProfile } = {}) {
  const profile = keptProfile ?? mkdtempSync(join(tmpdir(), 'markerplay-chromium-'));
  const flags = [
    '--headless=new',
    '--remote-debugging-port=0',
    `--user-data-dir=${profile}`,
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    '--no-default-browser-check',
    '--use-gl=swiftshader',
    '--enable-unsafe-swiftshader',
    ...extraFlags,
  ];
  // The sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  flags.push('about:blank');
  const child = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
  const url = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start:\n' + seen)), 30000);
    child.stderr.on('data', (chunk) => {
      seen += chunk.toString();
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on('exit', (code) => reject(new Error(`Chromium exited (${code}):\n${seen}`)));
  });
  child.stderr.resume();
  const cdp = await Cdp.connect(url);
  return {
    cdp,
    close: async () => {
      try {
        await cdp.send('Browser.close');
      } catch (error) {
        child.kill('SIGKILL');
      }
      cdp.close();
      await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.on('exit', resolve)));
      if (!keptProfile) rmSync(profile, { recursive: true, force: true });
    },
  };
}
