// Runs in every frame before the page's own scripts. WebKit's UI process cannot read a
// custom-scheme request body that is backed by a Blob or FormData, so every request to the ipc
// scheme that carries a body is rebuilt here with the body as plain bytes and marked with a
// one-time token that page code never sees. The shell reads only bodies whose request carries a
// valid mark; requests from anywhere else (workers, form submissions) are never read.
(function (mark) {
  // Everything the wrappers use is taken now, before page code runs: a page that replaces a
  // built-in later must not be able to see a mark or steer one to a request of its choosing.
  const uncurry = Function.prototype.bind.bind(Function.prototype.call);
  const getter = (prototype, name) => uncurry(Object.getOwnPropertyDescriptor(prototype, name).get);
  const NativeRequest = Request;
  const NativeHeaders = Headers;
  const NativeURL = URL;
  const toText = String;
  const nativeFetch = fetch;
  const reject = Promise.reject.bind(Promise);
  const then = uncurry(Promise.prototype.then);
  const create = Object.create;
  const assign = Object.assign;
  const startsWith = uncurry(String.prototype.startsWith);
  const toUpperCase = uncurry(String.prototype.toUpperCase);
  const protocolOf = getter(NativeURL.prototype, 'protocol');
  const baseOf = getter(Node.prototype, 'baseURI');
  const requestUrl = getter(NativeRequest.prototype, 'url');
  const headersEntries = uncurry(NativeHeaders.prototype.entries);
  const headersDelete = uncurry(NativeHeaders.prototype.delete);
  const headersSet = uncurry(NativeHeaders.prototype.set);
  const isView = ArrayBuffer.isView;
  const byteLengthOf = getter(ArrayBuffer.prototype, 'byteLength');
  const requestArrayBuffer = uncurry(NativeRequest.prototype.arrayBuffer);
  const xhrOpen = uncurry(XMLHttpRequest.prototype.open);
  const xhrSend = uncurry(XMLHttpRequest.prototype.send);
  const xhrSetHeader = uncurry(XMLHttpRequest.prototype.setRequestHeader);
  const nativeBeacon = navigator.sendBeacon && uncurry(navigator.sendBeacon);
  const markHeader = 'Shell-Body-Guard';
  const lowerMarkHeader = 'shell-body-guard';
  const targets = new WeakMap();
  const targetOf = uncurry(WeakMap.prototype.get);
  const setTarget = uncurry(WeakMap.prototype.set);

  // `url` is text already: converting it once means a page object cannot name one address
  // for this check and another for the request.
  function isIpc(url) {
    // The bridge's own requests name the scheme plainly; only other forms need the parser.
    if (startsWith(url, 'ipc://')) {
      return true;
    }
    try {
      return protocolOf(new NativeURL(url, baseOf(document))) === 'ipc:';
    } catch (e) {
      return false;
    }
  }

  // A brand check: `instanceof` asks the constructor, which page code can replace or teach
  // to say yes for a Blob.
  function isArrayBuffer(value) {
    try {
      byteLengthOf(value);
      return true;
    } catch (e) {
      return false;
    }
  }

  function hasBody(method) {
    const upper = toUpperCase(toText(method));
    return upper !== 'GET' && upper !== 'HEAD';
  }

  function guardedFetch(input, init) {
    // Only ipc requests are rebuilt; every other request goes out untouched, so that its body
    // is not consumed here.
    const isRequest = input instanceof NativeRequest;
    const target = isRequest ? input : toText(input);
    const method =
      init && init.method !== undefined ? init.method : isRequest ? input.method : 'GET';
    if (!isIpc(isRequest ? requestUrl(input) : target) || !hasBody(method)) {
      return nativeFetch(target, init);
    }
    const body = init ? init.body : undefined;
    if (!isRequest && (typeof body === 'string' || isArrayBuffer(body) || isView(body))) {
      // Bodies the engine keeps as plain bytes need no rewriting, only the mark.
      const headers = new NativeHeaders(init.headers);
      headersDelete(headers, markHeader);
      headersSet(headers, markHeader, mark());
      // Copied into a prototype-less object so that no setter a page defines on
      // Object.prototype can see the marked headers.
      const marked = assign(create(null), init);
      marked.headers = headers;
      marked.body = body;
      return nativeFetch(target, marked);
    }
    let request;
    try {
      request = new NativeRequest(target, init);
    } catch (failure) {
      return reject(failure);
    }
    return then(requestArrayBuffer(request), function (bytes) {
      // A prototype-less record with own properties only: no page-defined setter can see the
      // mark, and a mark the page set itself is dropped.
      const headers = create(null);
      const entries = headersEntries(request.headers);
      for (let entry = entries.next(); !entry.done; entry = entries.next()) {
        if (entry.value[0] !== lowerMarkHeader) {
          headers[entry.value[0]] = entry.value[1];
        }
      }
      headers[markHeader] = mark();
      return nativeFetch(requestUrl(request), {
        method: request.method,
        headers: headers,
        body: bytes,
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

  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    const address = toText(url);
    setTarget(targets, this, { method: method, ipc: isIpc(address) });
    return xhrOpen(this, method, address, ...rest);
  };
  XMLHttpRequest.prototype.send = function (body) {
    const target = targetOf(targets, this);
    if (!target || !target.ipc || !hasBody(target.method) || body === undefined || body === null) {
      return xhrSend(this, body);
    }
    const xhr = this;
    then(requestArrayBuffer(new NativeRequest('ipc://localhost/', { method: 'POST', body: body })),
      function (bytes) {
        xhrSetHeader(xhr, markHeader, mark());
        xhrSend(xhr, bytes);
      }
    );
  };

  if (nativeBeacon) {
    navigator.sendBeacon = function (url, data) {
      const address = toText(url);
      if (!isIpc(address)) {
        return nativeBeacon(navigator, address, data);
      }
      guardedFetch(address, { method: 'POST', body: data, keepalive: true }).catch(function () {});
      return true;
    };
  }
})
