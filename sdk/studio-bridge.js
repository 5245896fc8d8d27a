// The studio's companion of the desktop client's page bridge: promises and classes over
// window.__SHELL_INTERNALS__ for commands, events, channels and menus. A plain ES module with no
// imports; docs/bridge-reference.md describes every command, event and text it reaches.

// Every command the client grants to studio pages, in byte order. The ones in
// unavailableCommands are granted but always refused in this client; every other one has a
// wrapper below.
export const grantedCommands = Object.freeze([
  'plugin:app|bundle_type',
  'plugin:app|identifier',
  'plugin:app|name',
  'plugin:app|register_listener',
  'plugin:app|remove_listener',
  'plugin:app|shell_version',
  'plugin:app|supports_multiple_windows',
  'plugin:app|version',
  'plugin:event|emit',
  'plugin:event|emit_to',
  'plugin:event|listen',
  'plugin:event|unlisten',
  'plugin:image|from_bytes',
  'plugin:image|from_path',
  'plugin:image|new',
  'plugin:image|rgba',
  'plugin:image|size',
  'plugin:menu|append',
  'plugin:menu|create_default',
  'plugin:menu|get',
  'plugin:menu|insert',
  'plugin:menu|is_checked',
  'plugin:menu|is_enabled',
  'plugin:menu|items',
  'plugin:menu|new',
  'plugin:menu|popup',
  'plugin:menu|prepend',
  'plugin:menu|remove',
  'plugin:menu|remove_at',
  'plugin:menu|set_accelerator',
  'plugin:menu|set_as_app_menu',
  'plugin:menu|set_as_help_menu_for_nsapp',
  'plugin:menu|set_as_window_menu',
  'plugin:menu|set_as_windows_menu_for_nsapp',
  'plugin:menu|set_checked',
  'plugin:menu|set_enabled',
  'plugin:menu|set_icon',
  'plugin:menu|set_text',
  'plugin:menu|text',
  'plugin:path|basename',
  'plugin:path|dirname',
  'plugin:path|extname',
  'plugin:path|is_absolute',
  'plugin:path|join',
  'plugin:path|normalize',
  'plugin:path|resolve',
  'plugin:path|resolve_directory',
  'plugin:resources|close',
  'plugin:tray|get_by_id',
  'plugin:tray|new',
  'plugin:tray|remove_by_id',
  'plugin:tray|set_icon',
  'plugin:tray|set_icon_as_template',
  'plugin:tray|set_icon_with_as_template',
  'plugin:tray|set_menu',
  'plugin:tray|set_show_menu_on_left_click',
  'plugin:tray|set_temp_dir_path',
  'plugin:tray|set_title',
  'plugin:tray|set_tooltip',
  'plugin:tray|set_visible',
  'plugin:webview|get_all_webviews',
  'plugin:webview|internal_toggle_devtools',
  'plugin:webview|webview_position',
  'plugin:webview|webview_size',
  'plugin:window|activity_name',
  'plugin:window|available_monitors',
  'plugin:window|current_monitor',
  'plugin:window|cursor_position',
  'plugin:window|get_all_windows',
  'plugin:window|inner_position',
  'plugin:window|inner_size',
  'plugin:window|internal_toggle_maximize',
  'plugin:window|is_always_on_top',
  'plugin:window|is_closable',
  'plugin:window|is_decorated',
  'plugin:window|is_enabled',
  'plugin:window|is_focused',
  'plugin:window|is_fullscreen',
  'plugin:window|is_maximizable',
  'plugin:window|is_maximized',
  'plugin:window|is_minimizable',
  'plugin:window|is_minimized',
  'plugin:window|is_resizable',
  'plugin:window|is_visible',
  'plugin:window|monitor_from_point',
  'plugin:window|outer_position',
  'plugin:window|outer_size',
  'plugin:window|primary_monitor',
  'plugin:window|scale_factor',
  'plugin:window|scene_identifier',
  'plugin:window|theme',
  'plugin:window|title',
]);

const trayNotFound = 'plugin tray not found';

// Granted commands that no family of this client serves, with the text they are refused with.
export const unavailableCommands = Object.freeze({
  'plugin:app|register_listener': 'Command register_listener not found',
  'plugin:app|remove_listener': 'Command remove_listener not found',
  'plugin:tray|get_by_id': trayNotFound,
  'plugin:tray|new': trayNotFound,
  'plugin:tray|remove_by_id': trayNotFound,
  'plugin:tray|set_icon': trayNotFound,
  'plugin:tray|set_icon_as_template': trayNotFound,
  'plugin:tray|set_icon_with_as_template': trayNotFound,
  'plugin:tray|set_menu': trayNotFound,
  'plugin:tray|set_show_menu_on_left_click': trayNotFound,
  'plugin:tray|set_temp_dir_path': trayNotFound,
  'plugin:tray|set_title': trayNotFound,
  'plugin:tray|set_tooltip': trayNotFound,
  'plugin:tray|set_visible': trayNotFound,
  'plugin:webview|internal_toggle_devtools': 'Command internal_toggle_devtools not found',
  'plugin:window|activity_name': 'Command activity_name not found',
  'plugin:window|scene_identifier': 'Command scene_identifier not found',
});

// The events the client itself sends to pages.
export const ShellEvent = Object.freeze({
  Resize: 'shell://resize',
  Move: 'shell://move',
  CloseRequested: 'shell://close-requested',
  Destroyed: 'shell://destroyed',
  Focus: 'shell://focus',
  Blur: 'shell://blur',
  ScaleChange: 'shell://scale-change',
  ThemeChanged: 'shell://theme-changed',
  DragEnter: 'shell://drag-enter',
  DragOver: 'shell://drag-over',
  DragDrop: 'shell://drag-drop',
  DragLeave: 'shell://drag-leave',
  WindowCreated: 'shell://window-created',
  WebviewCreated: 'shell://webview-created',
});

// The numbers of the base directories that path.resolveDirectory takes.
export const BaseDirectory = Object.freeze({
  Audio: 1,
  Cache: 2,
  Config: 3,
  Data: 4,
  LocalData: 5,
  Document: 6,
  Download: 7,
  Picture: 8,
  Public: 9,
  Video: 10,
  Resource: 11,
  Temp: 12,
  AppConfig: 13,
  AppData: 14,
  AppLocalData: 15,
  AppCache: 16,
  AppLog: 17,
  Desktop: 18,
  Executable: 19,
  Font: 20,
  Home: 21,
  Runtime: 22,
  Template: 23,
});

function internals() {
  const found = globalThis.__SHELL_INTERNALS__;
  if (typeof found !== 'object' || found === null) {
    throw new Error('studio-bridge: this page does not run inside the Tolvenique desktop client');
  }
  return found;
}

function requireFunction(value, what) {
  if (typeof value !== 'function') {
    throw new TypeError(`studio-bridge: ${what} must be a function`);
  }
}

// True when the page runs inside the desktop client.
export function isShell() {
  return globalThis.isShell === true;
}

// Invokes one command by its full name. Resolves with the command's result; rejects with the
// shell's error text (a string) exactly as the shell wrote it.
export async function invoke(command, payload = {}, options = undefined) {
  return internals().invoke(command, payload, options);
}

// The labels of the window and web view that host this page: { currentWindow: { label },
// currentWebview: { label } }.
export function metadata() {
  return internals().metadata;
}

// The address of a file or command under a custom scheme.
export function convertFileSrc(filePath, protocol = 'asset') {
  return internals().convertFileSrc(filePath, protocol);
}

// A stream of messages from a command to the page. The shell numbers the messages; they reach
// onmessage in that order even when a large one arrives after a later small one. After the last
// message onend runs once and the channel stops listening.
export class Channel {
  #id;
  #next = 0;
  #waiting = new Map();
  #endIndex = undefined;

  constructor(onmessage = undefined, onend = undefined) {
    for (const [what, value] of [['onmessage', onmessage], ['onend', onend]]) {
      if (value !== undefined) {
        requireFunction(value, `a channel's ${what}`);
      }
    }
    this.onmessage = onmessage;
    this.onend = onend;
    this.#id = internals().transformCallback((data) => this.#receive(data), false);
  }

  get id() {
    return this.#id;
  }

  // The channel reference that a command argument takes.
  get reference() {
    return `__CHANNEL__:${this.#id}`;
  }

  // Lets a Channel stand in a payload given to invoke: the transport writes its reference.
  __SHELL_TO_IPC_KEY__() {
    return this.reference;
  }

  #receive(data) {
    if (data === null || typeof data !== 'object' || !Number.isInteger(data.index)) {
      return;
    }
    if (data.end === true) {
      this.#endIndex = data.index;
    } else {
      this.#waiting.set(data.index, data.message);
    }
    while (this.#waiting.has(this.#next)) {
      const message = this.#waiting.get(this.#next);
      this.#waiting.delete(this.#next);
      this.#next += 1;
      if (this.onmessage) {
        this.onmessage(message);
      }
    }
    if (this.#endIndex === this.#next) {
      this.#endIndex = undefined;
      internals().unregisterCallback(this.#id);
      if (this.onend) {
        this.onend();
      }
    }
  }
}

// Events. A target names who an event is for: { kind: 'Any' | 'App' } or
// { kind: 'AnyLabel' | 'Window' | 'Webview' | 'WebviewWindow', label }; a bare label stands
// for { kind: 'AnyLabel', label }.
function eventTarget(target, fallback) {
  if (target === undefined) {
    return fallback;
  }
  if (typeof target === 'string') {
    return { kind: 'AnyLabel', label: target };
  }
  if (target === null || typeof target !== 'object' || typeof target.kind !== 'string') {
    throw new TypeError('studio-bridge: an event target is a label or an object with a kind');
  }
  return target;
}

// Registers `handler` for the event; it receives { event, payload, id }. The listener hears
// events addressed to `options.target` (default: every event of that name). Resolves with a
// function that removes the listener.
export async function listen(event, handler, options = {}) {
  requireFunction(handler, 'an event handler');
  const target = eventTarget(options.target, { kind: 'Any' });
  const shell = internals();
  const handlerId = shell.transformCallback((envelope) => {
    handler({ event: envelope.event, payload: envelope.payload, id: envelope.id });
  }, false);
  let eventId;
  try {
    eventId = await invoke('plugin:event|listen', { event, target, handler: handlerId });
  } catch (failure) {
    shell.unregisterCallback(handlerId);
    throw failure;
  }
  return () => unlisten(event, eventId);
}

// As listen, but the handler runs for the first delivery only and the listener is removed.
export async function once(event, handler, options = {}) {
  requireFunction(handler, 'an event handler');
  let delivered = false;
  return listen(
    event,
    (envelope) => {
      if (delivered) {
        return;
      }
      delivered = true;
      unlisten(event, envelope.id).catch(() => {});
      handler(envelope);
    },
    options
  );
}

// Removes a listener by its event name and listener id, in the page and in the shell.
export async function unlisten(event, eventId) {
  const events = globalThis.__SHELL_EVENT_PLUGIN_INTERNALS__;
  if (events) {
    events.unregisterListener(event, eventId);
  }
  return invoke('plugin:event|unlisten', { event, eventId });
}

// Sends the event to every listener of its name.
export async function emit(event, payload = undefined) {
  return invoke('plugin:event|emit', { event, payload });
}

// Sends the event to the listeners whose target matches `target`.
export async function emitTo(target, event, payload = undefined) {
  return invoke('plugin:event|emit_to', { target: eventTarget(target), event, payload });
}

// Commands that take an optional window or web view label send it only when given.
function labelled(label) {
  return label === undefined ? {} : { label };
}

export const app = Object.freeze({
  name: () => invoke('plugin:app|name'),
  version: () => invoke('plugin:app|version'),
  identifier: () => invoke('plugin:app|identifier'),
  shellVersion: () => invoke('plugin:app|shell_version'),
  bundleType: () => invoke('plugin:app|bundle_type'),
  supportsMultipleWindows: () => invoke('plugin:app|supports_multiple_windows'),
});

export const path = Object.freeze({
  sep: () => internals().plugins.path.sep,
  delimiter: () => internals().plugins.path.delimiter,
  resolveDirectory: (directory, subPath = undefined) =>
    invoke('plugin:path|resolve_directory', { directory, path: subPath }),
  resolve: (...paths) => invoke('plugin:path|resolve', { paths }),
  normalize: (text) => invoke('plugin:path|normalize', { path: text }),
  join: (...paths) => invoke('plugin:path|join', { paths }),
  dirname: (text) => invoke('plugin:path|dirname', { path: text }),
  extname: (text) => invoke('plugin:path|extname', { path: text }),
  basename: (text, ext = undefined) => invoke('plugin:path|basename', { path: text, ext }),
  isAbsolute: (text) => invoke('plugin:path|is_absolute', { path: text }),
});

export const windows = Object.freeze({
  getAll: () => invoke('plugin:window|get_all_windows'),
  title: (label) => invoke('plugin:window|title', labelled(label)),
  scaleFactor: (label) => invoke('plugin:window|scale_factor', labelled(label)),
  innerPosition: (label) => invoke('plugin:window|inner_position', labelled(label)),
  outerPosition: (label) => invoke('plugin:window|outer_position', labelled(label)),
  innerSize: (label) => invoke('plugin:window|inner_size', labelled(label)),
  outerSize: (label) => invoke('plugin:window|outer_size', labelled(label)),
  isFullscreen: (label) => invoke('plugin:window|is_fullscreen', labelled(label)),
  isMinimized: (label) => invoke('plugin:window|is_minimized', labelled(label)),
  isMaximized: (label) => invoke('plugin:window|is_maximized', labelled(label)),
  isFocused: (label) => invoke('plugin:window|is_focused', labelled(label)),
  isDecorated: (label) => invoke('plugin:window|is_decorated', labelled(label)),
  isResizable: (label) => invoke('plugin:window|is_resizable', labelled(label)),
  isMaximizable: (label) => invoke('plugin:window|is_maximizable', labelled(label)),
  isMinimizable: (label) => invoke('plugin:window|is_minimizable', labelled(label)),
  isClosable: (label) => invoke('plugin:window|is_closable', labelled(label)),
  isVisible: (label) => invoke('plugin:window|is_visible', labelled(label)),
  isEnabled: (label) => invoke('plugin:window|is_enabled', labelled(label)),
  isAlwaysOnTop: (label) => invoke('plugin:window|is_always_on_top', labelled(label)),
  theme: (label) => invoke('plugin:window|theme', labelled(label)),
  currentMonitor: (label) => invoke('plugin:window|current_monitor', labelled(label)),
  primaryMonitor: (label) => invoke('plugin:window|primary_monitor', labelled(label)),
  availableMonitors: (label) => invoke('plugin:window|available_monitors', labelled(label)),
  monitorFromPoint: (x, y, label) =>
    invoke('plugin:window|monitor_from_point', { ...labelled(label), x, y }),
  cursorPosition: (label) => invoke('plugin:window|cursor_position', labelled(label)),
  toggleMaximize: (label) => invoke('plugin:window|internal_toggle_maximize', labelled(label)),
});

export const webviews = Object.freeze({
  getAll: () => invoke('plugin:webview|get_all_webviews'),
  position: (label) => invoke('plugin:webview|webview_position', labelled(label)),
  size: (label) => invoke('plugin:webview|webview_size', labelled(label)),
});

// Something the page holds in the shell under a resource id, until close().
export class Resource {
  #rid;

  constructor(rid) {
    this.#rid = rid;
  }

  get rid() {
    return this.#rid;
  }

  close() {
    return invoke('plugin:resources|close', { rid: this.#rid });
  }
}

// An image of RGBA pixels (4 bytes a pixel, rows in order) held by the shell.
export class Image extends Resource {
  static async new(rgba, width, height) {
    const rid = await invoke('plugin:image|new', { rgba: Array.from(rgba), width, height });
    return new Image(rid);
  }

  // Decoding image formats is not built into this client: both always reject, whatever they
  // are given.
  static async fromBytes(bytes) {
    return new Image(await invoke('plugin:image|from_bytes', { bytes: Array.from(bytes) }));
  }

  static async fromPath(filePath) {
    return new Image(await invoke('plugin:image|from_path', { path: filePath }));
  }

  async rgba() {
    return Uint8Array.from(await invoke('plugin:image|rgba', { rid: this.rid }));
  }

  size() {
    return invoke('plugin:image|size', { rid: this.rid });
  }
}

// Menus. Every menu object is a resource named by its id and its kind; its identifier is the
// text that its activations carry.
class MenuObject extends Resource {
  #id;
  #kind;

  constructor(rid, id, kind) {
    super(rid);
    this.#id = id;
    this.#kind = kind;
  }

  get id() {
    return this.#id;
  }

  get kind() {
    return this.#kind;
  }

  // What the menu commands take to name this object.
  get reference() {
    return { rid: this.rid, kind: this.#kind };
  }
}

// A channel that calls `action` with the identifier of each activation.
function activations(action) {
  if (action !== undefined) {
    requireFunction(action, 'a menu action');
  }
  return new Channel((id) => {
    if (action) {
      action(id);
    }
  });
}

function iconValue(icon) {
  return icon instanceof Image ? icon.rid : icon;
}

// An item description as the shell reads it: an existing object becomes [rid, kind], an
// `action` becomes a handler channel, an Image becomes its resource id.
function describe(item) {
  if (item instanceof MenuObject) {
    return [item.rid, item.kind];
  }
  if (item === null || typeof item !== 'object' || Array.isArray(item)) {
    return item;
  }
  const { action, ...description } = item;
  if (action !== undefined) {
    description.handler = activations(action).reference;
  }
  if (description.icon !== undefined) {
    description.icon = iconValue(description.icon);
  }
  if (Array.isArray(description.items)) {
    description.items = description.items.map(describe);
  }
  return description;
}

function describeAll(items) {
  if (!Array.isArray(items)) {
    throw new TypeError('studio-bridge: menu items must be given as an array');
  }
  return items.map(describe);
}

async function create(Kind, kind, options) {
  const { action, ...rest } = options;
  const described = describe(rest);
  const [rid, id] = await invoke('plugin:menu|new', {
    kind,
    options: described,
    handler: activations(action).reference,
  });
  return new Kind(rid, id);
}

// The answer of items, get and remove_at: [rid, identifier, kind].
function fromEntry(entry) {
  if (entry === null) {
    return null;
  }
  const [rid, id, kind] = entry;
  return new kinds[kind](rid, id);
}

function menuOrNull(entry) {
  return entry === null ? null : new Menu(entry[0], entry[1]);
}

// The commands of menus and submenus, which hold items.
const container = {
  async append(items) {
    return invoke('plugin:menu|append', { ...this.reference, items: describeAll(items) });
  },
  async prepend(items) {
    return invoke('plugin:menu|prepend', { ...this.reference, items: describeAll(items) });
  },
  async insert(items, position) {
    return invoke('plugin:menu|insert', { ...this.reference, items: describeAll(items), position });
  },
  async remove(item) {
    return invoke('plugin:menu|remove', { ...this.reference, item: describe(item) });
  },
  async removeAt(position) {
    return fromEntry(await invoke('plugin:menu|remove_at', { ...this.reference, position }));
  },
  async items() {
    return (await invoke('plugin:menu|items', this.reference)).map(fromEntry);
  },
  async get(id) {
    return fromEntry(await invoke('plugin:menu|get', { ...this.reference, id }));
  },
  popup(at = undefined, window = undefined) {
    return invoke('plugin:menu|popup', { ...this.reference, window, at });
  },
};

const texts = {
  text() {
    return invoke('plugin:menu|text', this.reference);
  },
  setText(text) {
    return invoke('plugin:menu|set_text', { ...this.reference, text });
  },
};

const enabling = {
  isEnabled() {
    return invoke('plugin:menu|is_enabled', this.reference);
  },
  setEnabled(enabled) {
    return invoke('plugin:menu|set_enabled', { ...this.reference, enabled });
  },
};

const accelerators = {
  setAccelerator(accelerator) {
    return invoke('plugin:menu|set_accelerator', { ...this.reference, accelerator });
  },
};

const icons = {
  setIcon(icon) {
    return invoke('plugin:menu|set_icon', { ...this.reference, icon: iconValue(icon) });
  },
};

export class Menu extends MenuObject {
  constructor(rid, id) {
    super(rid, id, 'Menu');
  }

  static new(options = {}) {
    return create(Menu, 'Menu', options);
  }

  // A new copy of the client's default application menu (not installed).
  static async default() {
    const [rid, id] = await invoke('plugin:menu|create_default');
    return new Menu(rid, id);
  }

  // Installs this menu in the menu bar; resolves with the menu it replaced, or null.
  async setAsAppMenu() {
    return menuOrNull(await invoke('plugin:menu|set_as_app_menu', { rid: this.rid }));
  }

  async setAsWindowMenu(window = undefined) {
    return menuOrNull(await invoke('plugin:menu|set_as_window_menu', { rid: this.rid, window }));
  }
}
Object.assign(Menu.prototype, container);

export class Submenu extends MenuObject {
  constructor(rid, id) {
    super(rid, id, 'Submenu');
  }

  static new(options = {}) {
    return create(Submenu, 'Submenu', options);
  }

  setAsWindowsMenuForNSApp() {
    return invoke('plugin:menu|set_as_windows_menu_for_nsapp', { rid: this.rid });
  }

  setAsHelpMenuForNSApp() {
    return invoke('plugin:menu|set_as_help_menu_for_nsapp', { rid: this.rid });
  }
}
Object.assign(Submenu.prototype, container, texts, enabling, icons);

export class MenuItem extends MenuObject {
  constructor(rid, id) {
    super(rid, id, 'MenuItem');
  }

  static new(options = {}) {
    return create(MenuItem, 'MenuItem', options);
  }
}
Object.assign(MenuItem.prototype, texts, enabling, accelerators);

export class CheckMenuItem extends MenuObject {
  constructor(rid, id) {
    super(rid, id, 'Check');
  }

  static new(options = {}) {
    return create(CheckMenuItem, 'Check', options);
  }

  isChecked() {
    return invoke('plugin:menu|is_checked', { rid: this.rid });
  }

  setChecked(checked) {
    return invoke('plugin:menu|set_checked', { rid: this.rid, checked });
  }
}
Object.assign(CheckMenuItem.prototype, texts, enabling, accelerators);

export class IconMenuItem extends MenuObject {
  constructor(rid, id) {
    super(rid, id, 'Icon');
  }

  static new(options = {}) {
    return create(IconMenuItem, 'Icon', options);
  }
}
Object.assign(IconMenuItem.prototype, texts, enabling, accelerators, icons);

export class PredefinedMenuItem extends MenuObject {
  constructor(rid, id) {
    super(rid, id, 'Predefined');
  }

  static new(options = {}) {
    return create(PredefinedMenuItem, 'Predefined', options);
  }
}
Object.assign(PredefinedMenuItem.prototype, texts);

const kinds = {
  Menu,
  Submenu,
  MenuItem,
  Check: CheckMenuItem,
  Icon: IconMenuItem,
  Predefined: PredefinedMenuItem,
};
