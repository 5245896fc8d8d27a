// Sends invoke messages to the shell: over the ipc scheme first, and over the message channel
// for the rest of the document once the scheme has failed. The key stays in this closure so
// that no page object ever exposes it. Only the studio's own documents are given the invoke
// key; every other document is given the public key, whose requests the shell judges as a
// remote page's.
//
// Every script the shell runs in the page comes back through one of the functions defined
// here, which first compare the document token: a script that arrives after a navigation
// replaced the document that asked does nothing in the new one.
(function () {
  'use strict';
  const osName = __TEMPLATE_os_name__;
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__;
  const studioOrigin = __TEMPLATE_studio_origin__;
  // The engine places this script by scheme, host and path; the origin decides the port too.
  // Read before any of the page's own code has run.
  const invokeKey =
    window.location.origin === studioOrigin ? __TEMPLATE_invoke_key__ : __TEMPLATE_public_key__;
  const processIpcMessage = __RAW_process_ipc_message_fn__;
  const internals = window.__SHELL_INTERNALS__;
  // Every built-in is taken now, before the page's own code runs, and called uncurried: a page
  // that later replaces fetch, Headers, JSON, a Promise or Response member, or
  // Function.prototype.call never runs while a request or envelope holds the key.
  const uncurry = Function.prototype.bind.bind(Function.prototype.call);
  const getter = (prototype, name) => uncurry(Object.getOwnPropertyDescriptor(prototype, name).get);
  const nativeFetch = window.fetch.bind(window);
  const postToChannel = window.ipc.postMessage;
  const nativeConsole = window.console;
  const warn = uncurry(nativeConsole.warn);
  const logError = uncurry(nativeConsole.error);
  const then = uncurry(Promise.prototype.then);
  const parseJson = JSON.parse;
  const create = Object.create;
  const assign = Object.assign;
  const defineProperty = Object.defineProperty;
  const NativeHeaders = Headers;
  const headersGet = uncurry(Headers.prototype.get);
  const headersForEach = uncurry(Headers.prototype.forEach);
  const responseHeadersOf = getter(Response.prototype, 'headers');
  const responseJson = uncurry(Response.prototype.json);
  const responseText = uncurry(Response.prototype.text);
  const responseBytes = uncurry(Response.prototype.arrayBuffer);
  const indexOf = uncurry(String.prototype.indexOf);
  const slice = uncurry(String.prototype.slice);
  const NativeArray = Array;
  const bytesFromBase64 = Uint8Array.fromBase64;
  const arrayFrom = uncurry(Array.from);
  const bufferOf = getter(Object.getPrototypeOf(Uint8Array.prototype), 'buffer');
  const lengthOf = getter(Object.getPrototypeOf(Uint8Array.prototype), 'length');

  const tokenWords = new Uint32Array(4);
  window.crypto.getRandomValues(tokenWords);
  let documentToken = '';
  for (let i = 0; i < tokenWords.length; i += 1) {
    documentToken += (tokenWords[i] + 0x100000000).toString(16).slice(1);
  }

  let customProtocolIpcFailed = false;

  // Promise.prototype.then asks a promise's constructor what kind of promise to make, through a
  // property page code can turn into a getter; with an own constructor of undefined it makes a
  // plain promise without asking anyone.
  function whenSettled(promise, onFulfilled, onRejected) {
    defineProperty(promise, 'constructor', { __proto__: null, value: undefined });
    then(promise, onFulfilled, onRejected);
  }

  function readBody(response, type) {
    if (type === 'application/json') {
      return responseJson(response);
    }
    if (type === 'text/plain') {
      return responseText(response);
    }
    return responseBytes(response);
  }

  // A prototype-less record of own text properties with lower-case names: the caller's headers
  // first, in the form the engine gives them, then the bridge's own, which the caller's cannot
  // override. The engine reads such a record without consulting Object.prototype or an
  // iterator. The caller's headers are read before the record exists.
  function requestHeaders(options, contentType, callback, error) {
    const given = options === undefined || options === null ? undefined : options.headers;
    const callers = new NativeHeaders(given === undefined || given === null ? undefined : given);
    const callbackText = `${callback}`;
    const errorText = `${error}`;
    const record = create(null);
    headersForEach(callers, function (value, name) {
      record[name] = value;
    });
    record['content-type'] = contentType;
    record['shell-callback'] = callbackText;
    record['shell-error'] = errorText;
    record['shell-invoke-key'] = invokeKey;
    record['shell-document'] = documentToken;
    return record;
  }

  function sendIpcMessage(message) {
    const { cmd, callback, error, payload, options } = message;
    if (!customProtocolIpcFailed && (osName !== 'android' || cmd === fetchChannelDataCommand)) {
      const encoded = processIpcMessage(payload);
      const address = internals.convertFileSrc(cmd, 'ipc');
      const headers = requestHeaders(options, encoded.contentType, callback, error);
      const fallBack = function (failure) {
        warn(
          nativeConsole,
          'IPC custom protocol failed, the shell falls back to the message channel',
          failure
        );
        customProtocolIpcFailed = true;
        sendIpcMessage(message);
      };
      const request = nativeFetch(address, {
        __proto__: null,
        method: 'POST',
        body: encoded.data,
        headers,
      });
      whenSettled(
        request,
        function (response) {
          const answer = responseHeadersOf(response);
          const target = headersGet(answer, 'Shell-Response') === 'ok' ? callback : error;
          const type = headersGet(answer, 'Content-Type') || '';
          const comma = indexOf(type, ',');
          whenSettled(
            readBody(response, comma < 0 ? type : slice(type, 0, comma)),
            function (body) {
              internals.runCallback(target, body);
            },
            fallBack
          );
        },
        fallBack
      );
    } else {
      const copied = assign(create(null), options);
      copied.customProtocolIpcBlocked = customProtocolIpcFailed;
      // Without a prototype, so that no toJSON or getter a page puts on Object.prototype is
      // asked about it while it holds the key. The key goes first: the shell checks it before
      // it parses the rest.
      const envelope = create(null);
      envelope.__SHELL_INVOKE_KEY__ = invokeKey;
      envelope.cmd = cmd;
      envelope.callback = callback;
      envelope.error = error;
      envelope.options = copied;
      envelope.payload = payload;
      envelope.__SHELL_DOCUMENT__ = documentToken;
      postToChannel(processIpcMessage(envelope).data);
    }
  }

  function define(name, value) {
    defineProperty(internals, name, { __proto__: null, value });
  }

  define('postMessage', sendIpcMessage);

  // Whether a script the shell sent holds this document's token; for the page scripts that
  // keep their own records (event listeners), which must not record what was meant for the
  // document a navigation replaced.
  define('isDocumentToken', function (token) {
    return token === documentToken;
  });

  define('runCallbackPair', function (call) {
    if (call[0] === documentToken) {
      internals.runCallback(call[1], call[2]);
    }
  });

  // Large objects and arrays arrive as their JSON text, parsed here.
  define('runCallbackJson', function (call) {
    if (call[0] === documentToken) {
      internals.runCallback(call[1], parseJson(call[2]));
    }
  });

  // Bytes arrive as base64 text. A reply's bytes are given to the page as an array of
  // numbers, made from a prototype-less array-like, so that neither an iterator nor an element
  // setter the page put on a prototype is asked along the way.
  define('runCallbackBytes', function (call) {
    if (call[0] === documentToken) {
      const bytes = bytesFromBase64(call[2]);
      const shape = { __proto__: null, length: lengthOf(bytes) };
      internals.runCallback(call[1], arrayFrom(NativeArray, shape, (_, i) => bytes[i]));
    }
  });

  // A small byte message of a channel: [token, channel, base64 bytes, index].
  define('runChannelBytes', function (call) {
    if (call[0] === documentToken) {
      const message = bufferOf(bytesFromBase64(call[2]));
      internals.runCallback(call[1], { message, index: call[3] });
    }
  });

  // A large channel message waits in the shell: [token, channel, parked id, index].
  define('fetchChannelMessage', function (call) {
    if (call[0] !== documentToken) {
      return;
    }
    const channel = call[1];
    const index = call[3];
    const headers = { __proto__: null, 'Shell-Channel-Id': `${call[2]}` };
    const options = { __proto__: null, headers };
    whenSettled(
      internals.invoke(fetchChannelDataCommand, null, options),
      function (message) {
        internals.runCallback(channel, { message, index });
      },
      function (failure) {
        logError(nativeConsole, failure);
      }
    );
  });
})();
