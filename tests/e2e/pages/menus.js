// Drives the menu family from a test page. The test hands the page steps (script bodies) at
// /step; each runs once and its outcome is posted as the result "step<n>". Item channels post
// each activation they hear under a name of the test's choosing.
const internals = window.__SHELL_INTERNALS__;

function menu(cmd, args) {
  return internals.invoke('plugin:menu|' + cmd, args);
}

function outcome(promise) {
  return promise.then((ok) => ({ ok }), (error) => ({ error }));
}

function itemChannel(name) {
  const id = internals.transformCallback((value) => {
    if (!value.end) {
      report(name, value.message);
    }
  }, false);
  return '__CHANNEL__:' + id;
}

// A page reached by navigation says in its address how many steps the page before it ran.
async function followSteps() {
  let done = Number(new URLSearchParams(location.search).get('after') || 0);
  for (;;) {
    try {
      const response = await fetch('/step?' + Date.now());
      if (response.ok) {
        const step = await response.json();
        if (step.n > done) {
          done = step.n;
          const run = new Function('return (async () => {' + step.code + '})();');
          report('step' + step.n, await outcome(run()));
        }
      }
    } catch (error) {
      report('step-failed', String(error));
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

report('loaded', { href: location.href });
followSteps();
