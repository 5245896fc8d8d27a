// The message channel of the web view: one string at a time to the native handler named ipc.
(function () {
  const handler = window.webkit.messageHandlers.ipc;
  Object.defineProperty(window, 'ipc', {
    value: Object.freeze({
      postMessage: function (message) {
        handler.postMessage(message);
      },
    }),
  });
})();
