// Runs in every frame before the page's own scripts. WebKit's UI process cannot read a
// custom-scheme request body that is backed by a Blob or FormData, so every request to the ipc
// scheme that carries a body is rebuilt here with the body as plain bytes and marked with a
// one-time token that page code never sees. The shell reads only bodies whose request carries a
// valid mark; requests from anywhere else (workers, form submissions) are never read.
(function (mark) {
  const NativeRequest = Request;
  const NativeHeaders = Headers;
  const nativeFetch = fetch;
  const NativeURL = URL;
  const headersEntries = Function.prototype.call.bind(NativeHeaders.prototype.entries);
  const headersDelete = Function.prototype.call.bind(NativeHeaders.prototype.delete);
  const headersSet = Function.prototype.call.bind(NativeHeaders.prototype.set);
  const isView = ArrayBuffer.isView;
  const requestArrayBuffer = Function.prototype.call.bind(NativeRequest.prototype.arrayBuffer);
  const xhrOpen = XMLHttpRequest.prototype.open;
  const xhrSend = XMLHttpRequest.prototype.send;
  const xhrSetHeader = XMLHttpRequest.prototype.setRequestHeader;
  const nativeBeacon = navigator.sendBeacon;
  const markHeader = 'Shell-Body-Guard';
  const targets = new WeakMap();

  function isIpc(url) {
    try {
      return new NativeURL(String(url), document.baseURI).protocol === 'ipc:';
    } catch (e) {
      return false;
    }
  }

  function hasBody(method) {
    const upper = String(method).toUpperCase();
    return upper !== 'GET' && upper !== 'HEAD';
  }

  function guardedFetch(input, init) {
    // Only ipc requests are rebuilt; every other request goes out untouched, so that its body
    // is not consumed here.
    const isRequest = input instanceof NativeRequest;
    const method =
      init && init.method !== undefined ? init.method : isRequest ? input.method : 'GET';
    if (!isIpc(isRequest ? input.url : input) || !hasBody(method)) {
      return nativeFetch(input, init);
    }
    const body = init ? init.body : undefined;
    if (!isRequest && (typeof body === 'string' || body instanceof ArrayBuffer || isView(body))) {
      // Bodies the engine keeps as plain bytes need no rewriting, only the mark.
      const headers = new NativeHeaders(init.headers);
      headersDelete(headers, markHeader);
      headersSet(headers, markHeader, mark());
      // Copied into a prototype-less object so that no setter a page defines on
      // Object.prototype can see the marked headers.
      const marked = Object.assign(Object.create(null), init);
      marked.headers = headers;
      marked.body = body;
      return nativeFetch(input, marked);
    }
    let request;
    try {
      request = new NativeRequest(input, init);
    } catch (failure) {
      return Promise.reject(failure);
    }
    return requestArrayBuffer(request).then(function (body) {
      // A prototype-less record with own properties only: no page-defined setter can see the
      // mark, and a mark the page set itself is dropped.
      const headers = Object.create(null);
      const entries = headersEntries(request.headers);
      for (let entry = entries.next(); !entry.done; entry = entries.next()) {
        if (entry.value[0] !== markHeader.toLowerCase()) {
          headers[entry.value[0]] = entry.value[1];
        }
      }
      headers[markHeader] = mark();
      return nativeFetch(request.url, {
        method: request.method,
        headers: headers,
        body: body,
        mode: request.mode,
        credentials: request.credentials,
        keepalive: request.keepalive,
      });
    });
  }

  Object.defineProperty(window, 'fetch', {
    value: function fetch(input, init) {
      return guardedFetch(input, init);
    },
    writable: true,
    configurable: true,
  });

  XMLHttpRequest.prototype.open = function (method, url) {
    targets.set(this, { method: method, ipc: isIpc(url) });
    return xhrOpen.apply(this, arguments);
  };
  XMLHttpRequest.prototype.send = function (body) {
    const target = targets.get(this);
    if (!target || !target.ipc || !hasBody(target.method) || body === undefined || body === null) {
      return xhrSend.call(this, body);
    }
    const xhr = this;
    requestArrayBuffer(new NativeRequest('ipc://localhost/', { method: 'POST', body: body })).then(
      function (bytes) {
        xhrSetHeader.call(xhr, markHeader, mark());
        xhrSend.call(xhr, bytes);
      }
    );
  };

  if (nativeBeacon) {
    navigator.sendBeacon = function (url, data) {
      if (!isIpc(url)) {
        return nativeBeacon.call(navigator, url, data);
      }
      guardedFetch(url, { method: 'POST', body: data, keepalive: true }).catch(function () {});
      return true;
    };
  }
})
