// Replays a mouse side-button press or release, which the engine does not pass to the page, on
// the element under the pointer. Evaluates to true when the page did not cancel the event.
(function () {
  const target =
    document.elementFromPoint(__TEMPLATE_x__, __TEMPLATE_y__) ||
    document.body ||
    document.documentElement;
  if (!target) return true;
  const event = new MouseEvent(__TEMPLATE_type__, __TEMPLATE_init__);
  // MouseEventInit cannot set the position read-outs that depend on scrolling and layout; they
  // are pinned to the pointer position as own properties instead.
  const position = [
    ['x', __TEMPLATE_x__], ['layerX', __TEMPLATE_x__], ['pageX', __TEMPLATE_x__],
    ['y', __TEMPLATE_y__], ['layerY', __TEMPLATE_y__], ['pageY', __TEMPLATE_y__],
  ];
  for (const [name, value] of position) Object.defineProperty(event, name, { value });
  return target.dispatchEvent(event);
})()
