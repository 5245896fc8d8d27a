// Sends invoke messages to the shell: over the ipc scheme first, and over the message channel
// for the rest of the document once the scheme has failed. The invoke key stays in this
// closure so that no page object ever exposes it.
(function () {
  const osName = __TEMPLATE_os_name__;
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__;
  const invokeKey = __TEMPLATE_invoke_key__;
  const processIpcMessage = __RAW_process_ipc_message_fn__;
  const internals = window.__SHELL_INTERNALS__;
  // Captured now so that a page replacing fetch cannot see the key in the headers.
  const nativeFetch = window.fetch.bind(window);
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
      const envelope = {
        cmd,
        callback,
        error,
        options: { ...options, customProtocolIpcBlocked: customProtocolIpcFailed },
        payload,
        __SHELL_INVOKE_KEY__: invokeKey,
      };
      window.ipc.postMessage(processIpcMessage(envelope).data);
    }
  }

  Object.defineProperty(internals, 'postMessage', { value: sendIpcMessage });
})();
