// The demo studio page: window facts, events as they arrive, a menu bar and a pop-up built by
// the page, and an image kept by the client. Built on the studio module alone.
//
// It also posts what it sees to /result/<name> on its own server: the demo's server ignores
// that, and the end-to-end test of the demo reads it.
import {
  CheckMenuItem, IconMenuItem, Image, Menu, MenuItem, ShellEvent, app, emit, isShell, listen,
  windows,
} from '/studio-bridge.js';

const element = (id) => document.getElementById(id);
const LOG_LINES = 60;
const IMAGE_SIZE = 48;
const COLOURS = { red: [230, 60, 60], green: [40, 170, 90], blue: [60, 110, 240] };

const reported = new Set();
function report(name, value) {
  fetch(`/result/${name}`, { method: 'POST', body: JSON.stringify(value) }).catch(() => {});
}

function showError(where, error) {
  const line = document.createElement('p');
  line.className = 'error';
  line.textContent = String(error);
  element(where).append(line);
}

// --- Events ------------------------------------------------------------------------------

let timestamps = true;

function describe(payload) {
  if (payload === null || payload === undefined) {
    return '';
  }
  return JSON.stringify(payload);
}

// Newest first; a run of the same event (a drag over the page) updates one line.
function log(name, payload) {
  const list = element('log');
  const text = describe(payload);
  const last = list.firstElementChild;
  if (last && last.dataset.name === name && name === ShellEvent.DragOver) {
    last.dataset.count = String(Number(last.dataset.count) + 1);
    last.querySelector('span').textContent = `${name} ×${last.dataset.count} ${text}`;
    return;
  }
  const line = document.createElement('li');
  line.dataset.name = name;
  line.dataset.count = '1';
  if (timestamps) {
    const time = document.createElement('time');
    time.textContent = new Date().toLocaleTimeString();
    line.append(time);
  }
  const span = document.createElement('span');
  span.textContent = `${name} ${text}`;
  line.append(span);
  list.prepend(line);
  while (list.children.length > LOG_LINES) {
    list.lastElementChild.remove();
  }
  if (!reported.has(name)) {
    reported.add(name);
    report('event', { name, payload: payload ?? null });
  }
}

// Events that change what the facts table shows.
const FACT_EVENTS = new Set([
  ShellEvent.Resize, ShellEvent.Move, ShellEvent.Focus, ShellEvent.Blur, ShellEvent.ScaleChange,
  ShellEvent.ThemeChanged,
]);

async function listenToEvents() {
  const names = [
    ShellEvent.Resize, ShellEvent.Move, ShellEvent.Focus, ShellEvent.Blur,
    ShellEvent.ScaleChange, ShellEvent.ThemeChanged, ShellEvent.CloseRequested,
    ShellEvent.DragEnter, ShellEvent.DragOver, ShellEvent.DragDrop, ShellEvent.DragLeave,
    'demo/ping',
  ];
  for (const name of names) {
    await listen(name, ({ event, payload }) => {
      log(event, payload);
      if (FACT_EVENTS.has(event)) {
        refreshFacts();
      }
    });
  }
  let pings = 0;
  element('emit').addEventListener('click', () => {
    pings += 1;
    emit('demo/ping', { n: pings }).catch((error) => showError('events-section', error));
  });
  element('clear').addEventListener('click', () => element('log').replaceChildren());
}

// --- Window facts -----------------------------------------------------------------------

const size = ({ width, height }) => `${width} × ${height}`;
const point = ({ x, y }) => `${x}, ${y}`;
const yesNo = (value) => (value ? 'yes' : 'no');

// What the table shows, each read from the client.
const FACTS = [
  ['Title', () => windows.title()],
  ['Inner size', async () => size(await windows.innerSize())],
  ['Outer size', async () => size(await windows.outerSize())],
  ['Position', async () => point(await windows.outerPosition())],
  ['Scale factor', () => windows.scaleFactor()],
  ['Focused', async () => yesNo(await windows.isFocused())],
  ['Maximized', async () => yesNo(await windows.isMaximized())],
  ['Full screen', async () => yesNo(await windows.isFullscreen())],
  ['Theme', () => windows.theme()],
  ['Monitor', async () => {
    const monitor = await windows.currentMonitor();
    return monitor ? `${monitor.name ?? 'unnamed'}, ${size(monitor.size)}` : 'none';
  }],
  ['Client', async () => `${await app.name()} ${await app.version()}`],
  ['Shell', () => app.shellVersion()],
];

let refreshing = null;
let refreshAgain = false;

// One reading at a time; changes that arrive meanwhile cause one more.
function refreshFacts() {
  if (refreshing) {
    refreshAgain = true;
    return refreshing;
  }
  refreshing = (async () => {
    const values = {};
    const rows = [];
    for (const [name, read] of FACTS) {
      let value;
      try {
        value = String(await read());
      } catch (error) {
        value = `error: ${error}`;
      }
      values[name] = value;
      const row = document.createElement('tr');
      const label = document.createElement('td');
      label.textContent = name;
      const cell = document.createElement('td');
      cell.textContent = value;
      row.append(label, cell);
      rows.push(row);
    }
    element('facts').replaceChildren(...rows);
    return values;
  })().finally(() => {
    refreshing = null;
    if (refreshAgain) {
      refreshAgain = false;
      refreshFacts();
    }
  });
  return refreshing;
}

// --- Image ------------------------------------------------------------------------------

let image = null;

// A diagonal gradient from the colour to white, with a transparent corner.
function gradient([red, green, blue]) {
  const pixels = new Array(IMAGE_SIZE * IMAGE_SIZE * 4);
  for (let y = 0; y < IMAGE_SIZE; y++) {
    for (let x = 0; x < IMAGE_SIZE; x++) {
      const at = (y * IMAGE_SIZE + x) * 4;
      const light = (x + y) / (2 * (IMAGE_SIZE - 1));
      pixels[at] = Math.round(red + (255 - red) * light);
      pixels[at + 1] = Math.round(green + (255 - green) * light);
      pixels[at + 2] = Math.round(blue + (255 - blue) * light);
      pixels[at + 3] = x + y < IMAGE_SIZE / 4 ? 0 : 255;
    }
  }
  return pixels;
}

// Makes the image in the client, reads it back and draws what came back.
async function makeImage(colour) {
  const made = await Image.new(gradient(COLOURS[colour]), IMAGE_SIZE, IMAGE_SIZE);
  const [dimensions, bytes] = await Promise.all([made.size(), made.rgba()]);
  const canvas = element('image');
  canvas.width = dimensions.width;
  canvas.height = dimensions.height;
  const picture = new ImageData(new Uint8ClampedArray(bytes), dimensions.width,
    dimensions.height);
  canvas.getContext('2d').putImageData(picture, 0, 0);
  element('image-state').textContent =
    `${colour}: ${size(dimensions)}, ${bytes.length} bytes back from the client`;
  const previous = image;
  image = made;
  if (previous) {
    previous.close().catch(() => {});
  }
  return { colour, size: dimensions, bytes: bytes.length };
}

// --- Menus ------------------------------------------------------------------------------

let gradientItem = null;

function activated(id) {
  log('menu', { id });
  report('menu', id);
}

async function buildMenuBar() {
  const check = await CheckMenuItem.new({
    id: 'timestamps', text: 'Show &times in the log', checked: true,
    action: async (id) => {
      timestamps = await check.isChecked();
      activated(id);
    },
  });
  gradientItem = await IconMenuItem.new({
    id: 'gradient', text: '&Gradient', icon: image, action: activated,
  });
  const hello = await MenuItem.new({
    id: 'hello', text: 'Say &hello', accelerator: 'CmdOrCtrl+Shift+H', action: activated,
  });
  const bar = await Menu.new({
    items: [
      {
        text: '&Demo',
        items: [hello, check, gradientItem, { item: 'Separator' }, { item: 'Quit' }],
      },
      {
        text: '&Edit',
        items: [{ item: 'Undo' }, { item: 'Redo' }, { item: 'Separator' }, { item: 'Cut' },
          { item: 'Copy' }, { item: 'Paste' }, { item: 'SelectAll' }],
      },
      {
        text: '&Window',
        items: [{ item: 'Minimize' }, { item: 'Maximize' }, { item: 'Fullscreen' },
          { item: 'Separator' }, { item: 'CloseWindow' }],
      },
    ],
  });
  const replaced = await bar.setAsAppMenu();
  element('menu-state').textContent =
    `The menu bar is this page's: Demo, Edit and Window (it replaced the client's ` +
    `${replaced ? replaced.kind.toLowerCase() : 'empty bar'}).`;
  return { installed: true, replaced: replaced ? replaced.kind : null };
}

async function buildPopup() {
  const choose = (colour) => async (id) => {
    activated(id);
    const made = await makeImage(colour);
    await gradientItem.setIcon(image);
    report('image', made);
  };
  const popup = await Menu.new({
    items: Object.keys(COLOURS).map((colour) => ({
      id: colour, text: colour[0].toUpperCase() + colour.slice(1), action: choose(colour),
    })),
  });
  const button = element('popup');
  button.addEventListener('click', () => {
    const box = button.getBoundingClientRect();
    popup.popup({ Logical: { x: Math.round(box.left), y: Math.round(box.bottom) } })
      .catch((error) => showError('image-section', error));
  });
  element('image').addEventListener('contextmenu', (event) => {
    event.preventDefault();
    popup.popup().catch((error) => showError('image-section', error));
  });
}

// --- Start ------------------------------------------------------------------------------

async function part(where, work) {
  try {
    return await work();
  } catch (error) {
    showError(where, error);
    return { error: String(error) };
  }
}

async function start() {
  if (!isShell()) {
    element('status').textContent =
      'This page shows the Tolvenique studio client at work: open it in the client.';
    return;
  }
  const events = await part('events-section', async () => {
    await listenToEvents();
    return { listening: true };
  });
  const facts = await part('facts-section', refreshFacts);
  const picture = await part('image-section', () => makeImage('blue'));
  const menu = await part('menu-section', buildMenuBar);
  await part('image-section', buildPopup);
  element('status').textContent =
    'The client is answering. Everything below comes through the page bridge.';
  report('demo', { events, facts, image: picture, menu });
}

start();
