// Zoom with the keyboard and the wheel; the level restarts at 1 in every document.
(function () {
  'use strict';
  const osName = __TEMPLATE_os_name__;
  const step = 0.2;
  let level = 1;

  function apply(next) {
    level = Math.min(10, Math.max(0.2, next));
    window.__SHELL_INTERNALS__.invoke('plugin:webview|set_webview_zoom', { value: level });
  }

  window.addEventListener('keydown', function (event) {
    const modifier = osName === 'macos' ? event.metaKey : event.ctrlKey;
    if (!modifier) {
      return;
    }
    if (event.key === '-') {
      apply(level - step);
    } else if (event.key === '=' || event.key === '+') {
      apply(level + step);
    } else if (event.key === '0') {
      apply(1);
    }
  });

  window.addEventListener(
    'wheel',
    function (event) {
      if (!event.ctrlKey) {
        return;
      }
      event.preventDefault();
      apply(event.deltaY < 0 ? level + step : level - step);
    },
    { passive: false }
  );
})();
