// Addresses for custom schemes, the callback registry and invoke.
(function () {
  const osName = __TEMPLATE_os_name__;
  const protocolScheme = __TEMPLATE_protocol_scheme__;
  const internals = window.__SHELL_INTERNALS__;
  function define(name, value) {
    Object.defineProperty(internals, name, { value });
  }

  define('convertFileSrc', function (filePath, protocol = 'asset') {
    const path = encodeURIComponent(filePath);
    return osName === 'windows' || osName === 'android'
      ? `${protocolScheme}://${protocol}.localhost/${path}`
      : `${protocol}://localhost/${path}`;
  });

  const callbacks = new Map();
  define('callbacks', callbacks);

  // Ids are drawn from a pool that one call of crypto.getRandomValues fills: the call costs
  // more than the rest of an invoke when it is made for every id.
  const idPool = new Uint32Array(64);
  let idsLeft = 0;
  function randomId() {
    if (idsLeft === 0) {
      window.crypto.getRandomValues(idPool);
      idsLeft = idPool.length;
    }
    idsLeft -= 1;
    return idPool[idsLeft];
  }

  define('transformCallback', function (callback, once) {
    const id = randomId();
    callbacks.set(id, function (result) {
      if (once) {
        callbacks.delete(id);
      }
      return callback ? callback(result) : undefined;
    });
    return id;
  });

  define('unregisterCallback', function (id) {
    callbacks.delete(id);
  });

  define('runCallback', function (id, data) {
    const callback = callbacks.get(id);
    if (callback) {
      callback(data);
    } else {
      console.warn(
        `[Shell] Couldn't find callback id ${id}. This can happen when the page was reloaded ` +
          'while the shell was still working on an asynchronous command.'
      );
    }
  });

  define('invoke', function (cmd, payload = {}, options) {
    return new Promise(function (resolve, reject) {
      const callback = internals.transformCallback(function (result) {
        resolve(result);
        internals.unregisterCallback(error);
      }, true);
      const error = internals.transformCallback(function (failure) {
        reject(failure);
        internals.unregisterCallback(callback);
      }, true);
      internals.ipc({ cmd, callback, error, payload, options });
    });
  });
})();
