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
  // Captured now so that a page replacing fetch cannot see the key in the headers.
  const nativeFetch = window.fetch.bind(window);
  const parseJson = JSON.parse;
  const defineProperty = Object.defineProperty;

  const tokenWords = new Uint32Array(4);
  window.crypto.getRandomValues(tokenWords);
  let documentToken = '';
  for (let i = 0; i < tokenWords.length; i += 1) {
    documentToken += (tokenWords[i] + 0x100000000).toString(16).slice(1);
  }

  let customProtocolIpcFailed = false;

  function readBody(response) {
    const type = (response.headers.get('Content-Type') || '').split(',')[0];
    if (type === 'application/json') {
      return response.json();
    }
    if (type === 'text/plain') {
      return response.text();
    }
    return response.arrayBuffer();
  }

  function sendIpcMessage(message) {
    const { cmd, callback, error, payload, options } = message;
    if (!customProtocolIpcFailed && (osName !== 'android' || cmd === fetchChannelDataCommand)) {
      const { contentType, data } = processIpcMessage(payload);
      const headers = new Headers((options && options.headers) || {});
      headers.set('Content-Type', contentType);
      headers.set('Shell-Callback', callback);
      headers.set('Shell-Error', error);
      headers.set('Shell-Invoke-Key', invokeKey);
      headers.set('Shell-Document', documentToken);
      nativeFetch(internals.convertFileSrc(cmd, 'ipc'), { method: 'POST', body: data, headers })
        .then(function (response) {
          const target = response.headers.get('Shell-Response') === 'ok' ? callback : error;
          return readBody(response).then(function (body) {
            return { target, body };
          });
        })
        .then(
          function (reply) {
            internals.runCallback(reply.target, reply.body);
          },
          function (failure) {
            console.warn(
              'IPC custom protocol failed, the shell falls back to the message channel',
              failure
            );
            customProtocolIpcFailed = true;
            sendIpcMessage(message);
          }
        );
    } else {
      // The key goes first: the shell checks it before it parses the rest.
      const envelope = {
        __SHELL_INVOKE_KEY__: invokeKey,
        cmd,
        callback,
        error,
        options: { ...options, customProtocolIpcBlocked: customProtocolIpcFailed },
        payload,
        __SHELL_DOCUMENT__: documentToken,
      };
      window.ipc.postMessage(processIpcMessage(envelope).data);
    }
  }

  function define(name, value) {
    defineProperty(internals, name, { value });
  }

  define('postMessage', sendIpcMessage);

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

  // A small byte message of a channel: [token, channel, bytes, index].
  define('runChannelBytes', function (call) {
    if (call[0] === documentToken) {
      internals.runCallback(call[1], { message: new Uint8Array(call[2]).buffer, index: call[3] });
    }
  });

  // A large channel message waits in the shell: [token, channel, parked id, index].
  define('fetchChannelMessage', function (call) {
    if (call[0] !== documentToken) {
      return;
    }
    const channel = call[1];
    const index = call[3];
    internals
      .invoke(fetchChannelDataCommand, null, { headers: { 'Shell-Channel-Id': String(call[2]) } })
      .then(function (message) {
        internals.runCallback(channel, { message, index });
      })
      .catch(console.error);
  });
})();
