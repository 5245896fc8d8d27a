// The studio module against the stand-in shell: the wire names and argument keys of every
// wrapper, events over the client's own dispatch script, channels and menus.

import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';

import { settle, shell } from './stand_in_shell.mjs';
import {
  BaseDirectory, Channel, CheckMenuItem, IconMenuItem, Image, Menu, MenuItem, PredefinedMenuItem,
  Submenu, app, emit, emitTo, grantedCommands, invoke, listen, once, path, unavailableCommands,
  unlisten, webviews, windows,
} from '../../sdk/studio-bridge.js';

const channelPattern = /^__CHANNEL__:\d+$/;

// Channel ids are random: the wire form with every reference written as __CHANNEL__:n.
function wireForm(value) {
  return JSON.parse(JSON.stringify(value), (_key, member) =>
    typeof member === 'string' && channelPattern.test(member) ? '__CHANNEL__:n' : member);
}

function channelIdOf(reference) {
  assert.match(reference, channelPattern);
  return Number(reference.slice('__CHANNEL__:'.length));
}

beforeEach(() => shell.reset());

const menu = new Menu(7, 'm');
const submenu = new Submenu(8, 's');
const item = new MenuItem(9, 'i');
const check = new CheckMenuItem(10, 'c');
const icon = new IconMenuItem(11, 'n');
const predefined = new PredefinedMenuItem(12, 'p');
const image = new Image(13);

// [what the page calls, the command it must send, the payload the shell must read].
const commandCases = [
  [() => app.name(), 'plugin:app|name', {}],
  [() => app.version(), 'plugin:app|version', {}],
  [() => app.identifier(), 'plugin:app|identifier', {}],
  [() => app.shellVersion(), 'plugin:app|shell_version', {}],
  [() => app.bundleType(), 'plugin:app|bundle_type', {}],
  [() => app.supportsMultipleWindows(), 'plugin:app|supports_multiple_windows', {}],
  [() => emit('a:b/c', { x: 1 }), 'plugin:event|emit', { event: 'a:b/c', payload: { x: 1 } }],
  [() => emitTo({ kind: 'App' }, 'e', 2), 'plugin:event|emit_to',
    { target: { kind: 'App' }, event: 'e', payload: 2 }],
  [() => listen('e', () => {}, { target: { kind: 'Window', label: 'main' } }),
    'plugin:event|listen', { event: 'e', target: { kind: 'Window', label: 'main' } }],
  [() => unlisten('e', 4), 'plugin:event|unlisten', { event: 'e', eventId: 4 }],
  [() => Image.new(new Uint8Array([1, 2, 3, 4]), 1, 1), 'plugin:image|new',
    { rgba: [1, 2, 3, 4], width: 1, height: 1 }],
  [() => Image.fromBytes([1, 2]), 'plugin:image|from_bytes', { bytes: [1, 2] }],
  [() => Image.fromPath('/a.png'), 'plugin:image|from_path', { path: '/a.png' }],
  [() => image.rgba(), 'plugin:image|rgba', { rid: 13 }],
  [() => image.size(), 'plugin:image|size', { rid: 13 }],
  [() => image.close(), 'plugin:resources|close', { rid: 13 }],
  [() => path.resolveDirectory(BaseDirectory.AppCache, 'x'), 'plugin:path|resolve_directory',
    { directory: 16, path: 'x' }],
  [() => path.resolve('a', '..', 'b'), 'plugin:path|resolve', { paths: ['a', '..', 'b'] }],
  [() => path.normalize('a/../b'), 'plugin:path|normalize', { path: 'a/../b' }],
  [() => path.join('a', '/b'), 'plugin:path|join', { paths: ['a', '/b'] }],
  [() => path.dirname('/a/b'), 'plugin:path|dirname', { path: '/a/b' }],
  [() => path.extname('x.gz'), 'plugin:path|extname', { path: 'x.gz' }],
  [() => path.basename('/a/b.txt', '.txt'), 'plugin:path|basename', { path: '/a/b.txt', ext: '.txt' }],
  [() => path.isAbsolute('/a'), 'plugin:path|is_absolute', { path: '/a' }],
  [() => webviews.getAll(), 'plugin:webview|get_all_webviews', {}],
  [() => webviews.position('main'), 'plugin:webview|webview_position', { label: 'main' }],
  [() => webviews.size(), 'plugin:webview|webview_size', {}],
  [() => windows.getAll(), 'plugin:window|get_all_windows', {}],
  [() => windows.title('main'), 'plugin:window|title', { label: 'main' }],
  [() => windows.scaleFactor(), 'plugin:window|scale_factor', {}],
  [() => windows.innerPosition(), 'plugin:window|inner_position', {}],
  [() => windows.outerPosition(), 'plugin:window|outer_position', {}],
  [() => windows.innerSize(), 'plugin:window|inner_size', {}],
  [() => windows.outerSize(), 'plugin:window|outer_size', {}],
  [() => windows.isFullscreen(), 'plugin:window|is_fullscreen', {}],
  [() => windows.isMinimized(), 'plugin:window|is_minimized', {}],
  [() => windows.isMaximized(), 'plugin:window|is_maximized', {}],
  [() => windows.isFocused(), 'plugin:window|is_focused', {}],
  [() => windows.isDecorated(), 'plugin:window|is_decorated', {}],
  [() => windows.isResizable(), 'plugin:window|is_resizable', {}],
  [() => windows.isMaximizable(), 'plugin:window|is_maximizable', {}],
  [() => windows.isMinimizable(), 'plugin:window|is_minimizable', {}],
  [() => windows.isClosable(), 'plugin:window|is_closable', {}],
  [() => windows.isVisible(), 'plugin:window|is_visible', {}],
  [() => windows.isEnabled(), 'plugin:window|is_enabled', {}],
  [() => windows.isAlwaysOnTop(), 'plugin:window|is_always_on_top', {}],
  [() => windows.theme(), 'plugin:window|theme', {}],
  [() => windows.currentMonitor(), 'plugin:window|current_monitor', {}],
  [() => windows.primaryMonitor(), 'plugin:window|primary_monitor', {}],
  [() => windows.availableMonitors(), 'plugin:window|available_monitors', {}],
  [() => windows.monitorFromPoint(10.5, 20), 'plugin:window|monitor_from_point', { x: 10.5, y: 20 }],
  [() => windows.cursorPosition(), 'plugin:window|cursor_position', {}],
  [() => windows.toggleMaximize(), 'plugin:window|internal_toggle_maximize', {}],
  [() => MenuItem.new({ text: 'Save', accelerator: 'CmdOrCtrl+S' }), 'plugin:menu|new',
    { kind: 'MenuItem', options: { text: 'Save', accelerator: 'CmdOrCtrl+S' },
      handler: '__CHANNEL__:n' }],
  [() => Menu.default(), 'plugin:menu|create_default', {}],
  [() => menu.append([item, { text: 'B', checked: true }]), 'plugin:menu|append',
    { rid: 7, kind: 'Menu', items: [[9, 'MenuItem'], { text: 'B', checked: true }] }],
  [() => submenu.prepend([{ item: 'Copy' }]), 'plugin:menu|prepend',
    { rid: 8, kind: 'Submenu', items: [{ item: 'Copy' }] }],
  [() => menu.insert([check], 1), 'plugin:menu|insert',
    { rid: 7, kind: 'Menu', items: [[10, 'Check']], position: 1 }],
  [() => menu.remove(icon), 'plugin:menu|remove', { rid: 7, kind: 'Menu', item: [11, 'Icon'] }],
  [() => submenu.removeAt(0), 'plugin:menu|remove_at', { rid: 8, kind: 'Submenu', position: 0 }],
  [() => menu.items(), 'plugin:menu|items', { rid: 7, kind: 'Menu' }],
  [() => menu.get('x'), 'plugin:menu|get', { rid: 7, kind: 'Menu', id: 'x' }],
  [() => menu.popup({ Logical: { x: 5, y: 6 } }), 'plugin:menu|popup',
    { rid: 7, kind: 'Menu', at: { Logical: { x: 5, y: 6 } } }],
  [() => menu.setAsAppMenu(), 'plugin:menu|set_as_app_menu', { rid: 7 }],
  [() => menu.setAsWindowMenu('main'), 'plugin:menu|set_as_window_menu', { rid: 7, window: 'main' }],
  [() => submenu.setAsWindowsMenuForNSApp(), 'plugin:menu|set_as_windows_menu_for_nsapp', { rid: 8 }],
  [() => submenu.setAsHelpMenuForNSApp(), 'plugin:menu|set_as_help_menu_for_nsapp', { rid: 8 }],
  [() => predefined.text(), 'plugin:menu|text', { rid: 12, kind: 'Predefined' }],
  [() => icon.setText('A&B'), 'plugin:menu|set_text', { rid: 11, kind: 'Icon', text: 'A&B' }],
  [() => submenu.isEnabled(), 'plugin:menu|is_enabled', { rid: 8, kind: 'Submenu' }],
  [() => item.setEnabled(false), 'plugin:menu|set_enabled',
    { rid: 9, kind: 'MenuItem', enabled: false }],
  [() => check.isChecked(), 'plugin:menu|is_checked', { rid: 10 }],
  [() => check.setChecked(true), 'plugin:menu|set_checked', { rid: 10, checked: true }],
  [() => check.setAccelerator(null), 'plugin:menu|set_accelerator',
    { rid: 10, kind: 'Check', accelerator: null }],
  [() => icon.setIcon(image), 'plugin:menu|set_icon', { rid: 11, kind: 'Icon', icon: 13 }],
];

const answers = {
  'plugin:menu|new': [1, '5'],
  'plugin:menu|create_default': [2, '6'],
  'plugin:menu|items': [],
  'plugin:image|new': 3,
  'plugin:image|rgba': [1, 2, 3, 4],
};

test('every wrapper sends its command with the argument keys the shell reads', async () => {
  for (const [call, cmd, payload] of commandCases) {
    shell.reset(answers);
    await call();
    assert.equal(shell.calls.length, 1, cmd);
    assert.equal(shell.calls[0].cmd, cmd);
    const sent = wireForm(shell.calls[0].payload);
    if (cmd === 'plugin:event|listen') {
      assert.equal(typeof sent.handler, 'number');
      delete sent.handler;
    }
    assert.deepEqual(sent, payload, cmd);
  }
});

test('the wrappers and the unavailable commands together cover every granted command', () => {
  const wrapped = new Set(commandCases.map(([, cmd]) => cmd));
  const unavailable = Object.keys(unavailableCommands);
  for (const cmd of unavailable) {
    assert.ok(!wrapped.has(cmd), `${cmd} is refused by the client but has a wrapper`);
  }
  assert.deepEqual([...wrapped, ...unavailable].sort(), [...grantedCommands]);
  assert.deepEqual([...grantedCommands], [...grantedCommands].sort());
});

test('invoke resolves with the result and rejects with the shell text unchanged', async () => {
  shell.reset({
    'plugin:app|version': '1.0.3',
    'plugin:window|set_title': () => {
      throw 'Command plugin:window|set_title not allowed by ACL';
    },
  });
  assert.equal(await app.version(), '1.0.3');
  await assert.rejects(invoke('plugin:window|set_title', { title: 'x' }),
    (failure) => failure === 'Command plugin:window|set_title not allowed by ACL');
  assert.deepEqual(shell.calls[1].payload, { title: 'x' });
});

test('outside the client every call fails with a clear error and nothing is sent', async () => {
  const saved = globalThis.__SHELL_INTERNALS__;
  delete globalThis.__SHELL_INTERNALS__;
  try {
    await assert.rejects(app.version(), /does not run inside the Tolvenique desktop client/);
    await assert.rejects(listen('e', () => {}), /does not run inside/);
    assert.throws(() => new Channel(), /does not run inside/);
  } finally {
    globalThis.__SHELL_INTERNALS__ = saved;
  }
  assert.equal(shell.calls.length, 0);
});

test('results become module objects', async () => {
  shell.reset({
    'plugin:image|rgba': [9, 8, 7, 6],
    'plugin:menu|items': [[20, '1', 'Submenu'], [21, '2', 'Check'], [22, '3', 'Icon'],
      [23, '4', 'Predefined'], [24, '5', 'MenuItem']],
    'plugin:menu|remove_at': null,
    'plugin:menu|set_as_app_menu': [30, '9'],
    'plugin:menu|create_default': [31, '10'],
  });
  assert.deepEqual(await image.rgba(), new Uint8Array([9, 8, 7, 6]));
  const children = await menu.items();
  assert.deepEqual(children.map((child) => [child.constructor, child.rid, child.id, child.kind]), [
    [Submenu, 20, '1', 'Submenu'], [CheckMenuItem, 21, '2', 'Check'],
    [IconMenuItem, 22, '3', 'Icon'], [PredefinedMenuItem, 23, '4', 'Predefined'],
    [MenuItem, 24, '5', 'MenuItem'],
  ]);
  assert.equal(await menu.removeAt(3), null);
  const replaced = await menu.setAsAppMenu();
  assert.ok(replaced instanceof Menu);
  assert.deepEqual([replaced.rid, replaced.id], [30, '9']);
  const fresh = await Menu.default();
  assert.deepEqual([fresh.rid, fresh.id, fresh.kind], [31, '10', 'Menu']);
});

test('a listener hears its events as {event, payload, id} until it is removed', async () => {
  const heard = [];
  const stop = await listen('doc/saved', (envelope) => heard.push(envelope));
  const [call] = shell.callsOf('plugin:event|listen');
  assert.deepEqual(call.payload.target, { kind: 'Any' });
  const eventId = shell.nextListenerId - 1;

  await emit('doc/saved', { name: 'a' });
  await settle();
  assert.deepEqual(heard, [{ event: 'doc/saved', payload: { name: 'a' }, id: eventId }]);

  await stop();
  assert.deepEqual(shell.callsOf('plugin:event|unlisten')[0].payload,
    { event: 'doc/saved', eventId });
  assert.ok(!shell.internals.callbacks.has(call.payload.handler),
    'the page-side handler is unregistered');
  await emit('doc/saved', 1);
  await settle();
  assert.equal(heard.length, 1);
});

test('two listeners of one event each see their own id', async () => {
  const seen = [];
  await listen('pair', (envelope) => seen.push(['first', envelope.id]));
  await listen('pair', (envelope) => seen.push(['second', envelope.id]));
  const [first, second] = [shell.nextListenerId - 2, shell.nextListenerId - 1];
  await emit('pair');
  await settle();
  assert.deepEqual(seen, [['first', first], ['second', second]]);
});

test('once hears one delivery and removes its listener', async () => {
  const heard = [];
  await once('tick', (envelope) => heard.push(envelope.payload));
  const eventId = shell.nextListenerId - 1;
  await emit('tick', 1);
  await settle();
  await emit('tick', 2);
  await settle();
  assert.deepEqual(heard, [1]);
  assert.deepEqual(shell.callsOf('plugin:event|unlisten').map((call) => call.payload),
    [{ event: 'tick', eventId }]);
});

test('event targets: a label, an object, and bad ones refused before anything is sent', async () => {
  await listen('t', () => {}, { target: 'main' });
  await emitTo('main', 't');
  await emitTo({ kind: 'WebviewWindow', label: 'main' }, 't', null);
  assert.deepEqual(shell.calls.map((call) => call.payload.target), [
    { kind: 'AnyLabel', label: 'main' },
    { kind: 'AnyLabel', label: 'main' },
    { kind: 'WebviewWindow', label: 'main' },
  ]);
  shell.reset();
  for (const target of [null, 5, { label: 'main' }]) {
    await assert.rejects(emitTo(target, 't'), TypeError);
    await assert.rejects(listen('t', () => {}, { target }), TypeError);
  }
  await assert.rejects(listen('t', 'not a function'), TypeError);
  await assert.rejects(once('t'), TypeError);
  assert.equal(shell.calls.length, 0);
});

test('a refused listen passes the shell text on and leaves no handler behind', async () => {
  const text = 'invalid args `event` for command `listen`: Event name must include only ' +
    'alphanumeric characters, `-`, `/`, `:` and `_`.';
  shell.reset({ 'plugin:event|listen': () => { throw text; } });
  const before = shell.internals.callbacks.size;
  await assert.rejects(listen('a b', () => {}), (failure) => failure === text);
  assert.equal(shell.internals.callbacks.size, before);
});

test('a channel delivers messages in index order, then ends once and stops listening', async () => {
  const received = [];
  let ends = 0;
  const channel = new Channel((message) => received.push(message), () => { ends += 1; });
  assert.equal(channel.reference, `__CHANNEL__:${channel.id}`);
  assert.equal(channel.__SHELL_TO_IPC_KEY__(), channel.reference);
  // A large message fetched later arrives after the small ones and after the end message.
  shell.channelMessage(channel.id, { message: 'b', index: 1 });
  shell.channelMessage(channel.id, { message: 'x', index: 'not a number' });
  shell.channelMessage(channel.id, { end: true, index: 3 });
  shell.channelMessage(channel.id, { message: { c: 3 }, index: 2 });
  assert.deepEqual(received, []);
  shell.channelMessage(channel.id, { message: 'a', index: 0 });
  assert.deepEqual(received, ['a', 'b', { c: 3 }]);
  assert.equal(ends, 1);
  assert.ok(!shell.internals.callbacks.has(channel.id));
});

test('a channel with no messages ends at once', () => {
  let ended = false;
  const channel = new Channel(undefined, () => { ended = true; });
  shell.channelMessage(channel.id, { end: true, index: 0 });
  assert.ok(ended);
});

test('menu actions arrive through channels, for the new object and for described items', async () => {
  shell.reset({ 'plugin:menu|new': [40, 'file'] });
  const chosen = [];
  const action = (id) => chosen.push(id);
  const file = await Submenu.new({
    text: '&File',
    action,
    icon: image,
    items: [
      item,
      { text: 'Open', id: 'open', action },
      { text: 'Recent', items: [{ text: 'One', action }] },
      { item: { About: null } },
    ],
  });
  assert.deepEqual([file.rid, file.id, file.kind], [40, 'file', 'Submenu']);
  const sent = shell.calls[0].payload;
  assert.deepEqual(wireForm(sent), {
    kind: 'Submenu',
    options: {
      text: '&File',
      icon: 13,
      items: [
        [9, 'MenuItem'],
        { text: 'Open', id: 'open', handler: '__CHANNEL__:n' },
        { text: 'Recent', items: [{ text: 'One', handler: '__CHANNEL__:n' }] },
        { item: { About: null } },
      ],
    },
    handler: '__CHANNEL__:n',
  });
  shell.channelMessage(channelIdOf(sent.handler), { message: 'file', index: 0 });
  shell.channelMessage(channelIdOf(sent.options.items[1].handler), { message: 'open', index: 0 });
  shell.channelMessage(channelIdOf(sent.options.items[2].items[0].handler),
    { message: '12', index: 0 });
  shell.channelMessage(channelIdOf(sent.options.items[1].handler), { message: 'open', index: 1 });
  assert.deepEqual(chosen, ['file', 'open', '12', 'open']);
});

test('bad menu and channel input is refused with a clear error before anything is sent', async () => {
  const before = shell.internals.callbacks.size;
  assert.throws(() => new Channel('not a function'), /onmessage must be a function/);
  assert.throws(() => new Channel(undefined, 5), /onend must be a function/);
  assert.equal(shell.internals.callbacks.size, before);
  await assert.rejects(MenuItem.new({ text: 'x', action: 'run' }), TypeError);
  await assert.rejects(menu.append({ text: 'not in an array' }), TypeError);
  await assert.rejects(Menu.new({ items: [{ text: 'x', action: 5 }] }), TypeError);
  assert.equal(shell.calls.length, 0);
});

test('path constants come from the client', () => {
  assert.equal(path.sep(), '/');
  assert.equal(path.delimiter(), ':');
});
