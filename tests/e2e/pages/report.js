// Posts one result to the test studio, which the test waits for by name.
function report(name, value) {
  return fetch('/result/' + name, {
    method: 'POST', body: JSON.stringify(value),
    // Delivered even when the page navigates away right after reporting.
    keepalive: true,
  });
}
