// Runs in every top document before the page's own scripts. WebKit's UI process crashes when it
// reads a custom-scheme request body that is backed by a Blob or FormData, and it receives every
// body whole before it can refuse one. The bridge sends its requests as
// fetch(address, {method, headers, body}) with text or plain bytes as the body; this wrapper
// marks exactly that shape, aimed at the ipc scheme, with a one-time token that page code never
// sees, in a header and in the address's fragment (which never leaves the web process).
// Everything else aimed at the scheme (a Request object, any other body, XMLHttpRequest,
// sendBeacon, form submissions, workers, other frames) goes unmarked, and never leaves.
(function (issueMarks) {
  'use strict';
  // Everything is taken now, before page code runs, and called uncurried: a page that later
  // replaces a built-in, a prototype member or Function.prototype.call steers nothing here.
  const uncurry = Function.prototype.bind.bind(Function.prototype.call);
  const getter = (prototype, name) => uncurry(Object.getOwnPropertyDescriptor(prototype, name).get);
  const nativeFetch = fetch;
  const rejected = Promise.reject.bind(Promise);
  const create = Object.create;
  const keys = Object.keys;
  const isArray = Array.isArray;
  const isView = ArrayBuffer.isView;
  const byteLengthOf = getter(ArrayBuffer.prototype, 'byteLength');
  const requestUrlOf = getter(Request.prototype, 'url');
  const headersHas = uncurry(Headers.prototype.has);
  const headersPrototype = Headers.prototype;
  const prototypeOf = Object.getPrototypeOf;
  const startsWith = uncurry(String.prototype.startsWith);
  const indexOf = uncurry(String.prototype.indexOf);
  const slice = uncurry(String.prototype.slice);
  const toLowerCase = uncurry(String.prototype.toLowerCase);
  const markHeader = 'shell-body-guard';

  // The extension hands marks over a batch at a time, separated by spaces; they wait here, where
  // no page code can reach them, until a request takes one. The first batch is small, so that a
  // document's first request waits for few marks, and each next one twice as large, up to the
  // largest the extension issues. An empty batch gives an empty mark, which lets no request
  // leave.
  const largestBatch = 128;
  let batchSize = 8;
  let marks = '';
  let nextMark = 0;
  function takeMark() {
    if (nextMark >= marks.length) {
      marks = `${issueMarks(batchSize)}`;
      nextMark = 0;
      batchSize = batchSize < largestBatch ? batchSize * 2 : largestBatch;
    }
    let end = indexOf(marks, ' ', nextMark);
    if (end === -1) {
      end = marks.length;
    }
    const mark = slice(marks, nextMark, end);
    nextMark = end + 1;
    return mark;
  }

  // A brand check: a captured native function that throws for any object of another kind.
  // `instanceof` would ask the constructor, which page code can teach to say yes for a Blob.
  function hasBrand(check, value) {
    try {
      check(value);
      return true;
    } catch (e) {
      return false;
    }
  }

  const isObject = (value) =>
    value !== null && (typeof value === 'object' || typeof value === 'function');
  const isRequest = (value) => isObject(value) && hasBrand(requestUrlOf, value);
  const isArrayBuffer = (value) => hasBrand(byteLengthOf, value);

  // Only headers whose prototype chain holds Headers.prototype (what instanceof would have
  // looked for) are brand-checked: a throw costs more than the rest of a request's checks, and
  // the bridge's own headers are a record without a prototype.
  function isHeaders(value) {
    let prototype = prototypeOf(value);
    while (prototype !== null && prototype !== headersPrototype) {
      prototype = prototypeOf(prototype);
    }
    return prototype !== null && hasBrand((headers) => headersHas(headers, 'a'), value);
  }

  // Bodies the engine copies into plain bytes the moment the request is made.
  function isPlainBody(body) {
    return (
      body === undefined ||
      body === null ||
      typeof body === 'string' ||
      isView(body) ||
      isArrayBuffer(body)
    );
  }

  // A plain object of headers; a Headers object or a list of pairs is another shape.
  function isHeaderRecord(headers) {
    if (headers === undefined || headers === null) {
      return true;
    }
    return isObject(headers) && !isArray(headers) && !isHeaders(headers);
  }

  // A prototype-less record of own text properties with lower-case names: the engine reads it
  // without consulting Object.prototype or an iterator, so nothing a page defines there sees the
  // mark put into it later. A mark the page set itself is dropped.
  function headerRecord(headers) {
    const record = create(null);
    if (headers === undefined || headers === null) {
      return record;
    }
    const names = keys(headers);
    for (let i = 0; i < names.length; i += 1) {
      const name = toLowerCase(names[i]);
      if (name !== markHeader) {
        record[name] = `${headers[names[i]]}`;
      }
    }
    return record;
  }

  // The options of a request whose body the shell may read, or null for any other request.
  // Every page getter and conversion runs in here, before a mark exists; what the engine is
  // then handed are copies, so a page cannot show this check one thing and the engine another.
  function markableOptions(address, init) {
    if (!startsWith(address, 'ipc://') || !isObject(init)) {
      return null;
    }
    const method = init.method;
    const headers = init.headers;
    const body = init.body;
    if (!isPlainBody(body) || !isHeaderRecord(headers)) {
      return null;
    }
    const options = create(null);
    if (method !== undefined) {
      options.method = `${method}`;
    }
    options.headers = headerRecord(headers);
    if (body !== undefined && body !== null) {
      options.body = body;
    }
    return options;
  }

  function guardedFetch(input, init) {
    if (isRequest(input)) {
      return nativeFetch(input, init);
    }
    let address;
    let options;
    try {
      // Converted once: a page object cannot name one address for the check and another for
      // the request.
      address = `${input}`;
      options = markableOptions(address, init);
    } catch (failure) {
      return rejected(failure);
    }
    if (options === null) {
      return nativeFetch(address, init);
    }
    // From here on no page code runs until the engine has taken the request. A fragment of the
    // page's own never reaches the scheme anyway.
    const hash = indexOf(address, '#');
    const unmarked = hash === -1 ? address : slice(address, 0, hash);
    const token = takeMark();
    options.headers[markHeader] = token;
    return nativeFetch(`${unmarked}#${token}`, options);
  }

  Object.defineProperty(window, 'fetch', {
    __proto__: null,
    value: function fetch(input, init) {
      // Without an address the engine's own answer (a TypeError) is the right one.
      return arguments.length === 0 ? nativeFetch() : guardedFetch(input, init);
    },
    writable: true,
    configurable: true,
  });
})
