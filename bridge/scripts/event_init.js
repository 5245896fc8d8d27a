// Page side of event delivery: the shell calls the dispatch function with one envelope and the
// ids of the listeners that should receive it.
(function () {
  'use strict';
  const listenersObject = __TEMPLATE_listeners_object_name__;
  // Taken before the page's own code runs and called uncurried.
  const hasOwn = Function.prototype.call.bind(Object.prototype.hasOwnProperty);
  function listenersOf(event) {
    const registry = window[listenersObject];
    if (!registry || !hasOwn(registry, event)) {
      return null;
    }
    return registry[event];
  }

  Object.defineProperty(window, __TEMPLATE_listeners_function_name__, {
    value: function (eventData, ids) {
      const listeners = listenersOf(eventData.event);
      if (!listeners) {
        return;
      }
      for (const id of ids) {
        const listener = listeners[id];
        if (listener) {
          eventData.id = id;
          window.__SHELL_INTERNALS__.runCallback(listener.handlerId, eventData);
        }
      }
    },
  });

  Object.defineProperty(window, '__SHELL_EVENT_PLUGIN_INTERNALS__', {
    value: {
      unregisterListener: function (event, id) {
        const listeners = listenersOf(event);
        const listener = listeners && listeners[id];
        if (listener) {
          window.__SHELL_INTERNALS__.unregisterCallback(listener.handlerId);
        }
      },
    },
  });
})();
