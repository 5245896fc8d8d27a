// Under the plain pattern every invoke message goes to the transport unchanged.
(function () {
  'use strict';
  const internals = window.__SHELL_INTERNALS__;
  Object.defineProperty(internals, 'ipc', {
    value: Object.freeze(function (message) {
      internals.postMessage(message);
    }),
  });
})();
