function processIpcMessage(payload) {
  if (payload instanceof ArrayBuffer || ArrayBuffer.isView(payload) || Array.isArray(payload)) {
    return { contentType: 'application/octet-stream', data: payload };
  }
  const data = JSON.stringify(payload, function (_key, value) {
    // Most values are primitives; none of the cases below can apply to them.
    if (value === null || (typeof value !== 'object' && typeof value !== 'function')) {
      return value;
    }
    if (value instanceof Map) {
      return Object.fromEntries(value.entries());
    }
    if (value instanceof Uint8Array) {
      return Array.from(value);
    }
    if (value instanceof ArrayBuffer) {
      return Array.from(new Uint8Array(value));
    }
    if (typeof value === 'object' && value !== null && '__SHELL_TO_IPC_KEY__' in value) {
      return value['__SHELL_TO_IPC_KEY__']();
    }
    return value;
  });
  return { contentType: 'application/json', data: data };
}
