// Marks the page as running inside the shell and creates the bridge root object.
(function () {
  'use strict';
  Object.defineProperty(window, 'isShell', { value: true });
  if (!('__SHELL_INTERNALS__' in window)) {
    Object.defineProperty(window, '__SHELL_INTERNALS__', { value: { plugins: {} } });
  }
})();
