// Encodes an invoke payload for the wire; spliced into the transport as an expression whose
// value is the encoding function. The transport also encodes its message-channel envelope here,
// which holds the invoke key: so every built-in is taken before page code runs and called
// uncurried, kinds are told apart by brand checks (a captured native getter that throws for, or
// answers nothing to, any other kind of object), and nothing the encoder builds has a prototype
// through which page code could be asked for a toJSON, a setter or an iterator. Getters and
// toJSON members of the payload itself may run: the payload is the page's own data.
(function () {
  'use strict';
  const uncurry = Function.prototype.bind.bind(Function.prototype.call);
  const getter = (prototype, name) => uncurry(Object.getOwnPropertyDescriptor(prototype, name).get);
  const typedArrayPrototype = Object.getPrototypeOf(Uint8Array.prototype);
  const stringify = JSON.stringify;
  const create = Object.create;
  const setPrototypeOf = Object.setPrototypeOf;
  const isArray = Array.isArray;
  const isView = ArrayBuffer.isView;
  const NativeUint8Array = Uint8Array;
  const byteLengthOf = getter(ArrayBuffer.prototype, 'byteLength');
  const mapSizeOf = getter(Map.prototype, 'size');
  const mapForEach = uncurry(Map.prototype.forEach);
  const typedArrayTagOf = getter(typedArrayPrototype, Symbol.toStringTag);
  const typedArrayLengthOf = getter(typedArrayPrototype, 'length');
  const prototypeOf = Object.getPrototypeOf;
  const mapPrototype = Map.prototype;
  const arrayBufferPrototype = ArrayBuffer.prototype;

  // A prototype chain that holds Map.prototype or ArrayBuffer.prototype claims that kind; the
  // claim holds only if the kind's getter, which throws for any other kind of object, answers.
  function claimedKind(value, prototype) {
    const isMapClaim = prototype === mapPrototype;
    try {
      (isMapClaim ? mapSizeOf : byteLengthOf)(value);
    } catch (notThatKind) {
      return 'other';
    }
    return isMapClaim ? 'map' : 'buffer';
  }

  // What kind of object a value is, told by captured native functions, never by asking the
  // value or its constructor. Only a value whose prototype chain claims a Map or an ArrayBuffer
  // (what instanceof would have looked for) is brand-checked: a throw costs more than the rest
  // of the check, and most values, the transport's own envelope among them, are plain objects.
  function kindOf(value) {
    if (value === null || (typeof value !== 'object' && typeof value !== 'function')) {
      return 'primitive';
    }
    const typedArrayName = typedArrayTagOf(value);
    if (typedArrayName !== undefined) {
      return typedArrayName === 'Uint8Array' ? 'bytes' : 'view';
    }
    if (isView(value)) {
      return 'view';
    }
    if (isArray(value)) {
      return 'list';
    }
    let prototype = prototypeOf(value);
    while (prototype !== null) {
      if (prototype === mapPrototype || prototype === arrayBufferPrototype) {
        return claimedKind(value, prototype);
      }
      prototype = prototypeOf(prototype);
    }
    return 'other';
  }

  // The numbers of a Uint8Array, in an array without a prototype.
  function bytesOf(view) {
    const list = setPrototypeOf([], null);
    const length = typedArrayLengthOf(view);
    for (let i = 0; i < length; i += 1) {
      list[i] = view[i];
    }
    return list;
  }

  function entriesOf(map) {
    const record = create(null);
    mapForEach(map, function (value, key) {
      record[key] = value;
    });
    return record;
  }

  function replacer(_key, value) {
    const kind = kindOf(value);
    if (kind === 'primitive') {
      return value;
    }
    if (kind === 'map') {
      return entriesOf(value);
    }
    if (kind === 'bytes') {
      return bytesOf(value);
    }
    if (kind === 'buffer') {
      return bytesOf(new NativeUint8Array(value));
    }
    if ('__SHELL_TO_IPC_KEY__' in value) {
      return value['__SHELL_TO_IPC_KEY__']();
    }
    return value;
  }

  return function processIpcMessage(payload) {
    const kind = kindOf(payload);
    if (kind === 'buffer' || kind === 'bytes' || kind === 'view') {
      return { __proto__: null, contentType: 'application/octet-stream', data: payload };
    }
    if (kind === 'list') {
      // The text the engine would make of a list handed to it as a body, made here so that the
      // body reaches the shell as text.
      return { __proto__: null, contentType: 'application/octet-stream', data: `${payload}` };
    }
    return { __proto__: null, contentType: 'application/json', data: stringify(payload, replacer) };
  };
})()
