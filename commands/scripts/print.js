// Printing goes through the web view family, which decides whether the page may print.
'use strict';
window.print = function () {
  return window.__SHELL_INTERNALS__.invoke('plugin:webview|print');
};
