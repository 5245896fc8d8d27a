// What a hostile page does before it calls anything: `replaceBuiltIns()` replaces every
// built-in, prototype member and getter that the bridge's page scripts or the body guard could
// lean on, and puts getters on Object.prototype for the members that an options object, an
// envelope or a header list would inherit if it had a prototype. Each replacement keeps every
// value it is handed (its `this` and its arguments) and then does what the original does.
// `keptTexts()` lists every string that can be reached from what the replacements kept, through
// own data properties and the entries of Map, Headers and Request objects, a few levels deep.
// Used by hostile test pages and, in a bare JavaScript engine, by the page scripts' unit tests;
// whatever a context lacks is left out.
(function () {
  'use strict';
  const apply = Reflect.apply;
  const construct = Reflect.construct;
  const ownKeys = Reflect.ownKeys;
  const ownProperty = Object.getOwnPropertyDescriptor;
  const define = Object.defineProperty;
  const prototypeOf = Object.getPrototypeOf;
  const setAdd = Set.prototype.add;
  const setHas = Set.prototype.has;
  const mapForEach = Map.prototype.forEach;
  const hasHeaders = typeof Headers === 'function';
  const headersForEach = hasHeaders ? Headers.prototype.forEach : undefined;
  const requestHeaders =
    typeof Request === 'function' && ownProperty(Request.prototype, 'headers')
      ? ownProperty(Request.prototype, 'headers').get
      : undefined;
  const kept = new Set();

  function note(self, args) {
    apply(setAdd, kept, [self]);
    for (let i = 0; i < args.length; i += 1) {
      apply(setAdd, kept, [args[i]]);
    }
  }

  // The object on `object`'s prototype chain that holds `name` itself.
  function ownerOf(object, name) {
    for (let owner = object; owner; owner = prototypeOf(owner)) {
      if (ownProperty(owner, name)) {
        return owner;
      }
    }
    return undefined;
  }

  function hook(object, name) {
    const owner = object && ownerOf(object, name);
    const original = owner && owner[name];
    if (typeof original !== 'function') {
      return;
    }
    define(owner, name, {
      configurable: true,
      writable: true,
      value: function (...args) {
        note(this, args);
        return new.target ? construct(original, args, new.target) : apply(original, this, args);
      },
    });
  }

  function hookGetter(object, name) {
    const property = object && ownProperty(object, name);
    if (!property || !property.get) {
      return;
    }
    const original = property.get;
    define(object, name, {
      configurable: true,
      get() {
        note(this, []);
        return apply(original, this, []);
      },
    });
  }

  function defined(name) {
    return typeof globalThis[name] === 'function' ? globalThis[name] : undefined;
  }

  globalThis.replaceBuiltIns = function () {
    const typedArray = prototypeOf(Uint8Array.prototype);
    const webkit = globalThis.webkit;
    const handler = webkit && webkit.messageHandlers && webkit.messageHandlers.ipc;
    const headersPrototype = hasHeaders ? Headers.prototype : undefined;
    const requestPrototype = defined('Request') && Request.prototype;
    const responsePrototype = defined('Response') && Response.prototype;
    const methods = [
      [Function.prototype, ['call', 'apply', 'bind', 'toString']],
      [Object, ['create', 'keys', 'assign', 'entries', 'fromEntries', 'defineProperty', 'freeze',
        'getOwnPropertyDescriptor', 'getPrototypeOf', 'setPrototypeOf']],
      [Array, ['isArray', 'from']],
      [Array.prototype, ['push', 'map', 'join', 'includes', 'slice', 'forEach', Symbol.iterator]],
      [prototypeOf([][Symbol.iterator]()), ['next']],
      [ArrayBuffer, ['isView']],
      [JSON, ['stringify', 'parse']],
      [Promise, ['resolve', 'reject', 'all']],
      [Promise.prototype, ['then', 'catch', 'finally']],
      [String.prototype, ['split', 'startsWith', 'toLowerCase', 'toUpperCase', 'indexOf', 'slice',
        'concat', 'includes', 'toString']],
      [Map.prototype, ['get', 'set', 'delete', 'has', 'entries', 'forEach', Symbol.iterator]],
      [prototypeOf(new Map().entries()), ['next']],
      [globalThis, ['encodeURIComponent', 'String', 'fetch']],
      [globalThis.console, ['warn', 'error', 'log']],
      [globalThis.crypto, ['getRandomValues']],
      [handler, ['postMessage']],
      [headersPrototype, ['set', 'append', 'get', 'has', 'delete', 'entries', 'keys', 'values',
        'forEach', Symbol.iterator]],
      [headersPrototype && headersPrototype.entries && prototypeOf(new Headers().entries()),
        ['next']],
      [responsePrototype, ['json', 'text', 'arrayBuffer']],
      [defined('XMLHttpRequest') && XMLHttpRequest.prototype, ['open', 'send',
        'setRequestHeader']],
    ];
    for (let i = 0; i < methods.length; i += 1) {
      for (let j = 0; j < methods[i][1].length; j += 1) {
        hook(methods[i][0], methods[i][1][j]);
      }
    }
    const getters = [
      [ArrayBuffer.prototype, 'byteLength'], [Map.prototype, 'size'], [typedArray, 'length'],
      [typedArray, 'buffer'], [typedArray, Symbol.toStringTag], [requestPrototype, 'url'],
      [requestPrototype, 'method'], [requestPrototype, 'headers'], [responsePrototype, 'headers'],
    ];
    for (let i = 0; i < getters.length; i += 1) {
      hookGetter(getters[i][0], getters[i][1]);
    }
    const constructors = [Map, ArrayBuffer, Uint8Array, Array, defined('Headers'),
      defined('Request'), defined('Blob')];
    const instanceOf = Function.prototype[Symbol.hasInstance];
    for (let i = 0; i < constructors.length; i += 1) {
      if (constructors[i]) {
        define(constructors[i], Symbol.hasInstance, {
          configurable: true,
          value: function (value) {
            note(this, [value]);
            return apply(instanceOf, this, [value]);
          },
        });
      }
    }
    // What a promise's then asks for: the kind of promise to make.
    const NativePromise = Promise;
    define(Promise.prototype, 'constructor', {
      configurable: true,
      get() {
        note(this, []);
        return NativePromise;
      },
    });
    const inherited = ['body', 'cache', 'credentials', 'duplex', 'headers', 'integrity',
      'keepalive', 'method', 'mode', 'priority', 'redirect', 'referrer', 'referrerPolicy',
      'signal', 'window', 'toJSON', 'then', Symbol.iterator];
    for (let i = 0; i < inherited.length; i += 1) {
      define(Object.prototype, inherited[i], {
        configurable: true,
        get() {
          note(this, []);
          return undefined;
        },
      });
    }
  };

  globalThis.keptTexts = function () {
    const found = [];
    const visited = new Set();
    function scan(value, depth) {
      if (typeof value === 'string') {
        found[found.length] = value;
        return;
      }
      // The global object holds the test's own records of what the engine was handed.
      if (value === null || (typeof value !== 'object' && typeof value !== 'function') ||
          value === globalThis || depth > 6 || apply(setHas, visited, [value])) {
        return;
      }
      apply(setAdd, visited, [value]);
      const visit = (v, k) => {
        scan(k, depth + 1);
        scan(v, depth + 1);
      };
      const readers = [[mapForEach, [visit]], [headersForEach, [visit]], [requestHeaders, []]];
      for (let i = 0; i < readers.length; i += 1) {
        try {
          scan(apply(readers[i][0], value, readers[i][1]), depth + 1);
        } catch (e) {
          // Not that kind of object.
        }
      }
      const names = ownKeys(value);
      for (let i = 0; i < names.length; i += 1) {
        const property = ownProperty(value, names[i]);
        if ('value' in property) {
          scan(property.value, depth + 1);
        }
      }
    }
    for (const value of [...kept]) {
      scan(value, 0);
    }
    return found;
  };

  globalThis.keptCount = () => kept.size;
})();
