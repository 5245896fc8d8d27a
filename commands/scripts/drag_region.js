// Elements marked with data-shell-drag-region move or maximise the window.
(function () {
  'use strict';
  const osName = __TEMPLATE_os_name__;
  const attribute = 'data-shell-drag-region';
  const clickableTags = ['A', 'BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY'];
  const clickableRoles = ['button', 'link', 'menuitem', 'tab', 'checkbox', 'radio', 'switch', 'option'];

  function isClickable(element) {
    if (clickableTags.includes(element.tagName)) {
      return true;
    }
    if (element.hasAttribute('contenteditable') && element.getAttribute('contenteditable') !== 'false') {
      return true;
    }
    if (element.hasAttribute('tabindex') && element.getAttribute('tabindex') !== '-1') {
      return true;
    }
    return clickableRoles.includes(element.getAttribute('role'));
  }

  function isDragRegion(event) {
    for (const element of event.composedPath()) {
      if (!(element instanceof HTMLElement)) {
        continue;
      }
      const value = element.getAttribute(attribute);
      if (value === null) {
        if (isClickable(element)) {
          return false;
        }
        continue;
      }
      if (value === 'false') {
        return false;
      }
      if (value === 'deep') {
        return true;
      }
      if (value === '' || value === 'true') {
        return element === event.target;
      }
    }
    return false;
  }

  function invoke(command) {
    return window.__SHELL_INTERNALS__.invoke('plugin:window|' + command);
  }

  let doubleClickPosition = null;
  document.addEventListener('mousedown', function (event) {
    if (event.button !== 0 || (event.detail !== 1 && event.detail !== 2) || !isDragRegion(event)) {
      return;
    }
    if (osName === 'macos' && event.detail === 2) {
      doubleClickPosition = { x: event.clientX, y: event.clientY };
      return;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
    invoke(event.detail === 2 ? 'internal_toggle_maximize' : 'start_dragging');
  });

  if (osName === 'macos') {
    document.addEventListener('mouseup', function (event) {
      if (event.button !== 0 || event.detail !== 2 || !doubleClickPosition) {
        return;
      }
      const samePlace =
        event.clientX === doubleClickPosition.x && event.clientY === doubleClickPosition.y;
      doubleClickPosition = null;
      if (samePlace && isDragRegion(event)) {
        invoke('internal_toggle_maximize');
      }
    });
  }
})();
