// Page side of event delivery: the shell calls the dispatch function with one envelope and the
// ids of the listeners that should receive it.
(function () {
  'use strict';
  const listenersObject = __TEMPLATE_listeners_object_name__;
  // Taken before the page's own code runs and called uncurried.
  const hasOwn = Function.prototype.call.bind(Object.prototype.hasOwnProperty);
  const internals = window.__SHELL_INTERNALS__;

  Object.defineProperty(window, __TEMPLATE_listeners_function_name__, {
    value: function (eventData, ids) {
      const registry = window[listenersObject];
      if (!registry || !hasOwn(registry, eventData.event)) {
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
