// The message channel of the web view: one string at a time to the native handler named ipc.
(function () {
  'use strict';
  // The handler and its postMessage are taken before page code runs and called uncurried: a
  // page that later replaces window.webkit, UserMessageHandler.prototype.postMessage or
  // Function.prototype.call never sees a message.
  const uncurry = Function.prototype.bind.bind(Function.prototype.call);
  const handler = window.webkit.messageHandlers.ipc;
  const post = uncurry(handler.postMessage);
  Object.defineProperty(window, 'ipc', {
    __proto__: null,
    value: Object.freeze({
      postMessage: function (message) {
        post(handler, message);
      },
    }),
  });
})();
