// Addresses for custom schemes, the callback registry and invoke.
(function () {
  'use strict';
  const osName = __TEMPLATE_os_name__;
  const protocolScheme = __TEMPLATE_protocol_scheme__;
  const internals = window.__SHELL_INTERNALS__;
  // Taken before the page's own code runs and called uncurried, so that a page replacing one
  // of them later cannot watch or steer the callback registry or the addresses of commands.
  const uncurry = Function.prototype.bind.bind(Function.prototype.call);
  const encode = encodeURIComponent;
  const NativePromise = Promise;
  const NativeMap = Map;
  const mapGet = uncurry(Map.prototype.get);
  const mapSet = uncurry(Map.prototype.set);
  const mapDelete = uncurry(Map.prototype.delete);
  const nativeCrypto = window.crypto;
  const getRandomValues = uncurry(nativeCrypto.getRandomValues);
  const nativeConsole = window.console;
  const warn = uncurry(nativeConsole.warn);
  function define(name, value) {
    Object.defineProperty(internals, name, { value });
  }

  define('convertFileSrc', function (filePath, protocol = 'asset') {
    const path = encode(filePath);
    return osName === 'windows' || osName === 'android'
      ? `${protocolScheme}://${protocol}.localhost/${path}`
      : `${protocol}://localhost/${path}`;
  });

  const callbacks = new NativeMap();
  define('callbacks', callbacks);

  // Ids are drawn from a pool that one call of crypto.getRandomValues fills: the call costs
  // more than the rest of an invoke when it is made for every id.
  const idPool = new Uint32Array(64);
  let idsLeft = 0;
  function randomId() {
    if (idsLeft === 0) {
      getRandomValues(nativeCrypto, idPool);
      idsLeft = idPool.length;
    }
    idsLeft -= 1;
    return idPool[idsLeft];
  }

  define('transformCallback', function (callback, once) {
    const id = randomId();
    mapSet(callbacks, id, function (result) {
      if (once) {
        mapDelete(callbacks, id);
      }
      return callback ? callback(result) : undefined;
    });
    return id;
  });

  define('unregisterCallback', function (id) {
    mapDelete(callbacks, id);
  });

  define('runCallback', function (id, data) {
    const callback = mapGet(callbacks, id);
    if (callback) {
      callback(data);
    } else {
      warn(
        nativeConsole,
        `[Shell] Couldn't find callback id ${id}. This can happen when the page was reloaded ` +
          'while the shell was still working on an asynchronous command.'
      );
    }
  });

  define('invoke', function (cmd, payload = {}, options) {
    return new NativePromise(function (resolve, reject) {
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
