// Loaded into the program's offline page by the probe build of the program: reports what the
// page says and what any script in it can do with the bridge.
(async () => {
  const probe = 'https://localhost:8443';
  const report = (name, value) => fetch(probe + '/result/' + name, {
    method: 'POST', mode: 'no-cors', body: JSON.stringify(value) });
  const text = (selector) => {
    const element = document.querySelector(selector);
    return element ? element.textContent : null;
  };
  const retry = document.querySelector('a.retry');
  const box = retry && retry.getBoundingClientRect();
  const result = {
    href: location.href,
    origin: location.origin,
    heading: text('h1'),
    detail: text('p.detail'),
    retry: retry && { text: retry.textContent, href: retry.href,
                      colour: getComputedStyle(retry).backgroundColor,
                      x: box.x, y: box.y, width: box.width, height: box.height },
    scripts: document.scripts.length,
    viewportHeight: window.innerHeight,
    calls: {},
  };
  const names = await (await fetch(probe + '/granted.json')).json();
  for (const name of names) {
    try {
      result.calls[name] = { ok: await window.__SHELL_INTERNALS__.invoke(name, {}) };
    } catch (error) {
      result.calls[name] = { error: String(error) };
    }
  }
  report('offline', result);
})();
