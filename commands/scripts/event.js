// The page-side listener registry of the event family. The shell records a listener here when
// the page's `listen` succeeds; the core's dispatch function reads the records. The registry is
// the object the core made before the page's own code ran, taken now, never looked up again.
// Objects of the registry have no prototype, so nothing a page puts on Object.prototype is
// found as a listener.
'use strict';
const registry = window[__TEMPLATE_listeners_object_name__];
const internals = window.__SHELL_INTERNALS__;
// Taken before the page's own code runs and called uncurried.
const hasOwn = Function.prototype.call.bind(Object.prototype.hasOwnProperty);
const create = Object.create;
const defineProperty = Object.defineProperty;
const freeze = Object.freeze;

function listenersOf(event) {
  return hasOwn(registry, event) ? registry[event] : null;
}

defineProperty(window, '__SHELL_EVENT_PLUGIN_INTERNALS__', {
  value: freeze({
    __proto__: null,
    // Called by the shell's registration script, with the name and id the shell checked, and
    // the token of the document that asked: a document that took its place records nothing.
    registerListener: function (token, event, id, target, handlerId) {
      if (!internals.isDocumentToken(token)) {
        return;
      }
      if (!hasOwn(registry, event)) {
        defineProperty(registry, event, { __proto__: null, value: create(null) });
      }
      const record = create(null);
      record.target = target;
      record.handlerId = handlerId;
      defineProperty(registry[event], id, { __proto__: null, value: record, configurable: true });
    },
    // The record stays: an event already on its way still finds it, and calls nothing.
    unregisterListener: function (event, id) {
      const listeners = listenersOf(event);
      const listener = listeners && listeners[id];
      if (listener) {
        internals.unregisterCallback(listener.handlerId);
      }
    },
  }),
});
