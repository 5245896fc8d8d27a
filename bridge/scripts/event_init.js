// Page side of event delivery: the shell calls the dispatch function with one envelope and the
// ids of the listeners that should receive it. The listener registry is made here, before any
// of the page's own code runs, as a global that cannot be replaced; dispatch reads the object it
// made, never the global, so a page that defines or shadows the global reaches no listener.
(function () {
  'use strict';
  const listenersObject = __TEMPLATE_listeners_object_name__;
  // Taken before the page's own code runs and called uncurried.
  const hasOwn = Function.prototype.call.bind(Object.prototype.hasOwnProperty);
  const internals = window.__SHELL_INTERNALS__;
  const registry = Object.create(null);

  Object.defineProperty(window, listenersObject, { __proto__: null, value: registry });

  Object.defineProperty(window, __TEMPLATE_listeners_function_name__, {
    __proto__: null,
    value: function (eventData, ids) {
      if (!hasOwn(registry, eventData.event)) {
        return;
      }
      const listeners = registry[eventData.event];
      for (let i = 0; i < ids.length; i += 1) {
        const id = ids[i];
        const listener = listeners[id];
        if (listener) {
          eventData.id = id;
          internals.runCallback(listener.handlerId, eventData);
        }
      }
    },
  });
})();
