// A stand-in for the desktop client as a page sees it, for testing the studio module in node:
// the client's own callback registry, invoke and event dispatch (bridge/scripts/core.js,
// event_init.js and commands/scripts/event.js, filled as the client fills them), over a fake
// transport that records every invoke message and answers it from a table of command results. The page scripts define
// globals that cannot be replaced, so there is one stand-in per process: `shell`.

import { readFileSync } from 'node:fs';
import { webcrypto } from 'node:crypto';

const bridgeScripts = new URL('../../bridge/scripts/', import.meta.url);
const commandScripts = new URL('../../commands/scripts/', import.meta.url);

function pageScript(name, values, folder = bridgeScripts) {
  let text = readFileSync(new URL(name, folder), 'utf8');
  for (const [slot, value] of Object.entries(values)) {
    text = text.replaceAll(`__TEMPLATE_${slot}__`, JSON.stringify(value));
  }
  return text;
}

const listenersObject = '__internal_unstable_listeners_object_id__';
const dispatchFunction = '__internal_unstable_listeners_function_id__';
// The token of the stand-in's one document, as the transport script would hold it.
const documentToken = '0123456789abcdef0123456789abcdef';

class StandInShell {
  constructor() {
    this.reset();
    // The shell's own registry: event name to listener ids.
    this.listeners = new Map();
    this.nextListenerId = 0;
    globalThis.window = globalThis;
    if (!globalThis.crypto) {
      globalThis.crypto = webcrypto;
    }
    globalThis.isShell = true;
    globalThis.__SHELL_INTERNALS__ = {
      plugins: { path: { sep: '/', delimiter: ':' } },
      metadata: { currentWindow: { label: 'main' }, currentWebview: { label: 'main' } },
      ipc: (message) => this.receive(message),
      isDocumentToken: (token) => token === documentToken,
    };
    const evaluate = (text) => new Function(text)();
    evaluate(pageScript('core.js', { os_name: 'macos', protocol_scheme: 'https' }));
    evaluate(pageScript('event_init.js', {
      listeners_function_name: dispatchFunction,
      listeners_object_name: listenersObject,
    }));
    evaluate(pageScript('event.js', { listeners_object_name: listenersObject }, commandScripts));
  }

  // Forgets the recorded calls; `answers` maps a command name to its result, or to a function
  // of the payload that returns the result or throws the error text.
  reset(answers = {}) {
    this.answers = answers;
    this.calls = [];
  }

  get internals() {
    return globalThis.__SHELL_INTERNALS__;
  }

  // The payload as the shell reads it: JSON, with undefined members gone.
  receive({ cmd, callback, error, payload, options }) {
    const sent = payload === undefined ? undefined : JSON.parse(JSON.stringify(payload));
    this.calls.push({ cmd, payload: sent, options });
    let reply;
    try {
      reply = [callback, this.answer(cmd, sent)];
    } catch (failure) {
      reply = [error, failure];
    }
    setImmediate(() => this.internals.runCallback(reply[0], reply[1]));
  }

  answer(cmd, payload) {
    const answer = this.answers[cmd];
    if (typeof answer === 'function') {
      return answer(payload);
    }
    if (answer !== undefined) {
      return answer;
    }
    if (cmd === 'plugin:event|listen') {
      return this.register(payload);
    }
    if (cmd === 'plugin:event|unlisten') {
      this.listeners.get(payload.event)?.delete(payload.eventId);
      return null;
    }
    if (cmd === 'plugin:event|emit') {
      this.deliver(payload.event, payload.payload ?? null);
      return null;
    }
    return null;
  }

  // What the shell's listen does in the page: a record under the event name and listener id.
  register({ event, target, handler }) {
    const id = this.nextListenerId++;
    globalThis.__SHELL_EVENT_PLUGIN_INTERNALS__.registerListener(
      documentToken,
      event,
      id,
      target,
      handler
    );
    if (!this.listeners.has(event)) {
      this.listeners.set(event, new Set());
    }
    this.listeners.get(event).add(id);
    return id;
  }

  // Sends an event to every listener of its name, as the shell's broadcast does.
  deliver(event, payload) {
    const ids = [...(this.listeners.get(event) ?? [])];
    globalThis[dispatchFunction]({ event, payload }, ids);
  }

  // Sends one channel message, or the end message, to the page's channel with that id.
  channelMessage(channelId, data) {
    this.internals.runCallback(channelId, data);
  }

  // The calls of one command.
  callsOf(cmd) {
    return this.calls.filter((call) => call.cmd === cmd);
  }
}

export const shell = new StandInShell();

// Waits until every answer scheduled so far has been delivered.
export function settle() {
  return new Promise((resolve) => setImmediate(() => setImmediate(resolve)));
}
