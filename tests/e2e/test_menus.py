"""Menus built by the page: the menu bar, activations through page channels, shortcuts, the
application menu, pop-ups, and the edge cases of the menu family from a real page."""

import json
import os
import time
import unittest

from harness import ARTIFACTS, StudioTestCase, page

# The page's own menu bar: one submenu "Page" whose items the tests click.
PAGE_MENU = """
const handler = itemChannel('activated');
const [rid, id] = await menu('new', { kind: 'Menu', handler, options: { items: [
  { id: 'page', text: 'Page', items: [
    { id: 'alpha', text: 'Alpha', handler },
    { id: 'toggle', text: 'Toggle', checked: false, handler },
    { id: 'disabled', text: 'Disabled', enabled: false, handler },
    { id: 'keyed', text: 'Keyed', accelerator: 'CmdOrCtrl+Shift+K', handler },
  ] },
  { id: 'second', text: 'Second', items: [{ id: 'renamed', text: 'Before', handler }] },
] } });
window.pageMenu = rid;
return { id, replaced: await menu('set_as_app_menu', { rid }) };
"""


class MenusTest(StudioTestCase):
    def setUp(self):
        super().setUp()
        self.steps = 0

    def start(self):
        self.studio.serve("/", page("menus.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        self.studio.serve("/menus.js", page("menus.js"), content_type="text/javascript")
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("loaded")
        return program

    def step(self, code, timeout=20):
        """Runs `code` (the body of an async function) in the page; its outcome."""
        self.steps += 1
        self.studio.serve("/step", json.dumps({"n": self.steps, "code": code}),
                          content_type="application/json")
        return self.studio.wait_result(f"step{self.steps}", timeout=timeout)[0]

    def screenshot(self, name):
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, f"{self.id()}.{name}.png")
        self.display.screenshot(path)
        return path

    def bar(self, program, name):
        """A screenshot of the window's menu bar alone, as a text listing of its pixels."""
        left, top, _, _ = program.geometry()
        path = self.screenshot(name)
        return self.display.run("convert", path, "-crop", f"400x24+{left}+{top}", "txt:-",
                                timeout=20).stdout

    def popup_geometry(self, timeout=10):
        """(x, y, width, height) of the open pop-up menu, in screen coordinates, once it has
        settled: the window may be mapped before it is moved into place."""
        deadline = time.monotonic() + timeout
        previous = None
        while time.monotonic() < deadline:
            found = self._open_popup()
            if found is not None and found == previous:
                return found
            previous = found
            time.sleep(0.2)
        raise AssertionError(f"no pop-up menu is open (last seen {previous})")

    def _open_popup(self):
        tree = self.display.run("xwininfo", "-root", "-tree").stdout
        for line in tree.splitlines():
            if '("com.tolvenique.studio" "com.tolvenique.studio")' not in line or "Tolvenique\"" in line:
                continue
            geometry, absolute = line.split(")")[-1].split()[0:2]
            width, height = (int(v) for v in geometry.split("+")[0].split("x"))
            # Closed pop-ups may leave their windows unmapped.
            if width <= 10 or height <= 10 or "IsViewable" not in self.display.run(
                    "xwininfo", "-id", line.split()[0]).stdout:
                continue
            x, y = (int(v) for v in absolute.lstrip("+").split("+"))
            return x, y, width, height
        return None

    def assert_still_answers(self, program):
        """The program still runs and answers the page's commands."""
        again = self.step("""
const [rid] = await menu('create_default', {});
return menu('items', { rid, kind: 'Menu' }).then((items) => items.length);
""")
        self.assertEqual(again, {"ok": 6})
        self.assertIsNone(program.process.poll())

    def click_screen(self, x, y):
        self.display.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        self.display.run("xdotool", "click", "1")

    def test_page_items_in_the_menu_bar_reach_their_channel(self):
        program = self.start()
        installed = self.step(PAGE_MENU)["ok"]
        # The first installation answers the default menu installed at start.
        replaced_rid, replaced_id = installed["replaced"]
        self.assertIsInstance(replaced_rid, int)
        self.assertTrue(replaced_id.isdigit())
        self.assertNotEqual(replaced_id, installed["id"])
        program.focus()
        self.screenshot("page-menu-installed")

        program.click(20, 11)          # Page
        time.sleep(0.5)
        program.click(60, 34)          # Alpha
        self.assertEqual(self.studio.wait_result("activated"), ["alpha"])

        # A check item chosen twice ends as it started, with two messages.
        checked = []
        for count in (2, 3):
            program.click(20, 11)
            time.sleep(0.5)
            program.click(60, 59)      # Toggle
            self.assertEqual(self.studio.wait_result("activated", count)[-1], "toggle")
            checked.append(self.step("""
const [rid] = await menu('get', { rid: (await menu('items', { rid: window.pageMenu,
  kind: 'Menu' }))[0][0], kind: 'Submenu', id: 'toggle' });
return menu('is_checked', { rid });
""")["ok"])
        self.assertEqual(checked, [True, False])

        # A disabled item cannot be chosen.
        program.click(20, 11)
        time.sleep(0.5)
        program.click(60, 84)          # Disabled
        time.sleep(1)
        program.display.run("xdotool", "key", "Escape")
        time.sleep(0.3)

        # The page's shortcut fires its item.
        program.key("ctrl+shift+k")
        self.assertEqual(self.studio.wait_result("activated", 4),
                         ["alpha", "toggle", "toggle", "keyed"])

        # A new text of a submenu shown in the bar shows at once.
        before = self.bar(program, "bar-before-set-text")
        renamed = self.step("""
const [rid] = (await menu('items', { rid: window.pageMenu, kind: 'Menu' }))[1];
await menu('set_text', { rid, kind: 'Submenu', text: 'Renamed &menu' });
return menu('text', { rid, kind: 'Submenu' });
""")
        self.assertEqual(renamed, {"ok": "Renamed menu"})
        after = self.bar(program, "bar-after-set-text")
        self.assertNotEqual(before, after)
        program.focus()
        program.click(20, 11)
        time.sleep(0.5)
        program.click(60, 84)          # still disabled
        time.sleep(1)
        self.assertEqual(len(self.studio.results["activated"]), 4)

    def test_command_and_control_shortcuts_stay_distinct(self):
        program = self.start()
        self.step("""
const handler = itemChannel('activated');
const [rid] = await menu('new', { kind: 'Menu', handler, options: { items: [
  { id: 'page', text: 'Page', items: [
    { id: 'command', text: 'Command', accelerator: 'CmdOrCtrl+K', handler },
    { id: 'control', text: 'Control', accelerator: 'Ctrl+K', handler },
    { id: 'both', text: 'Both', accelerator: 'Ctrl+Cmd+K', handler },
  ] },
] } });
return menu('set_as_app_menu', { rid });
""")
        # Command is Ctrl and Control is Super: each key combination fires its own item once.
        for count, (keys, item) in enumerate((("ctrl+k", "command"), ("super+k", "control"),
                                              ("ctrl+super+k", "both")), start=1):
            program.key(keys)
            self.assertEqual(self.studio.wait_result("activated", count)[-1], item, keys)
        time.sleep(1)
        self.assertEqual(self.studio.results["activated"], ["command", "control", "both"])

    def test_a_submenu_opened_before_shows_the_items_added_since(self):
        # A submenu that has been open is filled again without its window, which it gets back
        # when it next opens.
        program = self.start()
        self.step(PAGE_MENU)
        program.focus()
        program.click(20, 11)          # Page
        time.sleep(0.5)
        program.display.run("xdotool", "key", "Escape")
        time.sleep(0.3)
        self.step("""
const [page] = (await menu('items', { rid: window.pageMenu, kind: 'Menu' }))[0];
await menu('prepend', { rid: page, kind: 'Submenu', items: [
  { id: 'added', text: 'Added', handler: itemChannel('activated') }] });
""")
        program.click(20, 11)
        time.sleep(0.5)
        self.screenshot("reopened-with-added-item")
        program.click(60, 34)          # Added, now first
        self.assertEqual(self.studio.wait_result("activated"), ["added"])

    def test_submenus_made_when_opened_and_shortcuts_below_them(self):
        # "Lazy" holds a submenu of a submenu, neither ever opened before the keys below;
        # "Outer" gets a shortcut deep inside after it is installed; "Later" gets an item with a
        # shortcut appended after it is installed.
        program = self.start()
        self.step("""
const handler = itemChannel('activated');
const [rid] = await menu('new', { kind: 'Menu', handler, options: { items: [
  { id: 'lazy', text: 'Lazy', items: [
    { id: 'nested', text: 'Nested', items: [{ id: 'nested-item', text: 'Nested item', handler }] },
  ] },
  { id: 'outer', text: 'Outer', items: [
    { id: 'inner', text: 'Inner', items: [{ id: 'deep', text: 'Deep', handler }] },
  ] },
  { id: 'later', text: 'Later', items: [{ id: 'plain', text: 'Plain', handler }] },
] } });
window.pageMenu = rid;
await menu('set_as_app_menu', { rid });
const [outer] = await menu('get', { rid, kind: 'Menu', id: 'outer' });
const [inner] = await menu('get', { rid: outer, kind: 'Submenu', id: 'inner' });
const [deep] = await menu('get', { rid: inner, kind: 'Submenu', id: 'deep' });
await menu('set_accelerator', { rid: deep, kind: 'MenuItem', accelerator: 'CmdOrCtrl+Shift+J' });
const [later] = await menu('get', { rid, kind: 'Menu', id: 'later' });
await menu('append', { rid: later, kind: 'Submenu', items: [
  { id: 'appended', text: 'Appended', accelerator: 'CmdOrCtrl+Shift+L', handler },
] });
""")
        program.key("ctrl+shift+j")
        self.assertEqual(self.studio.wait_result("activated"), ["deep"])
        program.key("ctrl+shift+l")
        self.assertEqual(self.studio.wait_result("activated", 2)[1], "appended")

        # The first menu and the submenu inside it, opened from the keyboard for the first
        # time, show their items and choose them.
        program.key("F10")
        time.sleep(0.5)
        program.display.run("xdotool", "key", "Down", "Right")
        time.sleep(0.5)
        self.screenshot("nested-submenu-open")
        program.display.run("xdotool", "key", "Return")
        self.assertEqual(self.studio.wait_result("activated", 3)[2], "nested-item")

    def test_the_menu_family_from_a_real_page(self):
        self.start()
        results = self.step(r"""
const handler = itemChannel('activated');
const make = async (kind, options) => (await menu('new', { kind, options, handler }))[0];
const texts = async (rid, kind) => Promise.all((await menu('items', { rid, kind }))
  .map(([child, , childKind]) => menu('text', { rid: child, kind: childKind })));
const r = {};
r.save = await menu('new', { kind: 'MenuItem', handler,
  options: { text: 'Save', accelerator: 'CmdOrCtrl+S' } });
const check = await make('Check', { text: 'A&B' });
r.checkedAtFirst = await menu('is_checked', { rid: check });
r.checkText = await menu('text', { rid: check, kind: 'Check' });
await menu('set_text', { rid: check, kind: 'Check', text: 'A&B' });
r.checkTextSet = await menu('text', { rid: check, kind: 'Check' });
r.normalText = await menu('text', { rid: await make('MenuItem', { text: 'A&&B &C' }),
  kind: 'MenuItem' });
const sub = await make('Submenu', { text: 'Sub' });
const appended = await make('Menu', { items: [{ text: 'old' }] });
const list = [{ text: 'A' }, { text: 'B', checked: true }, [sub, 'Submenu']];
await menu('append', { rid: appended, kind: 'Menu', items: list });
r.appended = await texts(appended, 'Menu');
const prepended = await make('Menu', { items: [{ text: 'old' }] });
await menu('prepend', { rid: prepended, kind: 'Menu', items: list });
r.prepended = await texts(prepended, 'Menu');
const inserted = await make('Menu', { items: [{ text: 'a' }, { text: 'b' }] });
await menu('insert', { rid: inserted, kind: 'Menu', position: 1, items: [{ text: 'x' }, { text: 'y' }] });
r.inserted = await texts(inserted, 'Menu');
r.insertPastEnd = await outcome(menu('insert', { rid: inserted, kind: 'Menu', position: 9,
  items: [{ text: 'z' }] }));
r.removeAtEnd = await menu('remove_at', { rid: inserted, kind: 'Menu', position: 4 });
r.afterRemoveAt = await texts(inserted, 'Menu');
const nested = await make('Menu', { items: [{ text: 'n', items: [{ id: 'deep', text: 'd' }] }] });
r.getNested = await menu('get', { rid: nested, kind: 'Menu', id: 'deep' });
const first = await menu('items', { rid: nested, kind: 'Menu' });
const second = await menu('items', { rid: nested, kind: 'Menu' });
r.freshIds = first[0][0] !== second[0][0] && first[0][1] === second[0][1];
r.popupCheck = await outcome(menu('popup', { rid: check, kind: 'Check' }));
r.bareAbout = await outcome(menu('new', { kind: 'Predefined', handler, options: { item: 'About' } }));
r.aboutNull = await menu('text', { rid: await make('Predefined', { item: { About: null } }),
  kind: 'Predefined' });
const iconAndItems = await make('Menu', { items: [{ text: 'X', icon: 'Folder', items: [] }] });
r.iconAndItems = (await menu('items', { rid: iconAndItems, kind: 'Menu' }))[0][2];
r.badAccelerators = await Promise.all(['Ctrl+Foo', 'Hyper+K', 'Ctrl+', ''].map((accelerator) =>
  outcome(menu('new', { kind: 'MenuItem', handler, options: { text: 'x', accelerator } }))
    .then((o) => 'ok' in o)));
const icon = await make('Icon', { text: 'i' });
r.iconPath = await outcome(menu('set_icon', { rid: icon, kind: 'Icon', icon: '/tmp/x.png' }));
r.iconBytes = await outcome(menu('set_icon', { rid: icon, kind: 'Icon', icon: [137, 80, 78, 71] }));
r.iconShort = await outcome(menu('set_icon', { rid: icon, kind: 'Icon',
  icon: { rgba: [1, 2, 3], width: 1, height: 1 } }));
const image = await internals.invoke('plugin:image|new', { rgba: new Array(64).fill(200),
  width: 4, height: 4 }).catch((error) => null);
r.iconImage = image === null ? 'no image family'
  : await outcome(menu('set_icon', { rid: icon, kind: 'Icon', icon: image }));
r.windowMenu = await menu('set_as_window_menu', { rid: appended });
r.windowMenuNoWindow = await menu('set_as_window_menu', { rid: appended, window: 'nowhere' });
r.popupNoWindow = await menu('popup', { rid: appended, kind: 'Menu', window: 'nowhere' });
r.notAChild = await outcome(menu('remove', { rid: inserted, kind: 'Menu', item: [sub, 'Submenu'] }));
r.wrongKind = await outcome(menu('text', { rid: check, kind: 'MenuItem' }));
r.menuText = await outcome(menu('text', { rid: appended, kind: 'Menu' }));
r.selfHolding = await outcome(menu('append', { rid: sub, kind: 'Submenu', items: [[sub, 'Submenu']] }));
r.unknownKind = await outcome(menu('items', { rid: appended, kind: 'Tray' }));
r.badDescription = await outcome(menu('append', { rid: appended, kind: 'Menu', items: [{ text: 5 }] }));
r.defaultMenu = await texts((await menu('create_default', {}))[0], 'Menu');
const pixels = { rgba: new Array(4 * 4 * 4).fill(128), width: 4, height: 4 };
// A submenu takes an icon through `new` or `set_icon`: a description with an icon is an icon item.
const iconSubmenu = await make('Submenu', { text: 'Icons', icon: pixels, items: [
  { text: 'Native', icon: 'Folder' }, { text: 'Pixels', icon: pixels }, { text: 'Any', icon: 'MobileMe' },
  { item: { About: { name: 'n', icon: pixels } } }] });
const shown = await make('Menu', { items: [[iconSubmenu, 'Submenu']] });
await menu('set_as_app_menu', { rid: shown });
await menu('set_icon', { rid: iconSubmenu, kind: 'Submenu', icon: 'Home' });
await menu('set_icon', { rid: iconSubmenu, kind: 'Submenu', icon: null });
r.iconsShown = await menu('text', { rid: iconSubmenu, kind: 'Submenu' });
r.tray = await outcome(internals.invoke('plugin:tray|new', {}));
r.traySetTitle = await outcome(internals.invoke('plugin:tray|set_title', { rid: 1, title: 'x' }));
return r;
""")
        self.assertIn("ok", results, results)
        r = results["ok"]
        rid, identifier = r["save"]
        self.assertIsInstance(rid, int)
        self.assertTrue(identifier.isdigit())
        self.assertIs(r["checkedAtFirst"], False)
        self.assertEqual((r["checkText"], r["checkTextSet"]), ("A&B", "AB"))
        self.assertEqual(r["normalText"], "A&B C")
        self.assertEqual(r["appended"], ["old", "A", "B", "Sub"])
        self.assertEqual(r["prepended"], ["Sub", "B", "A", "old"])
        self.assertEqual(r["inserted"], ["a", "x", "y", "b"])
        self.assertIn("error", r["insertPastEnd"])
        self.assertIsNone(r["removeAtEnd"])
        self.assertEqual(r["afterRemoveAt"], ["a", "x", "y", "b"])
        self.assertIsNone(r["getNested"])
        self.assertTrue(r["freshIds"])
        self.assertEqual(r["popupCheck"], {"error": "unexpected menu item kind"})
        self.assertIn("error", r["bareAbout"])
        self.assertEqual(r["aboutNull"], "About tolvenique-studio")
        self.assertEqual(r["iconAndItems"], "Icon")
        self.assertEqual(r["badAccelerators"], [True, True, True, True])
        self.assertEqual(r["iconPath"], {"error": "expected RGBA image data, found a file path"})
        self.assertEqual(r["iconBytes"], {"error": "expected RGBA image data, found raw bytes"})
        self.assertEqual(r["iconShort"], {
            "error": "expected RGBA image data of 1 by 1 pixels (4 bytes), found 3 bytes"})
        if r["iconImage"] != "no image family":
            self.assertEqual(r["iconImage"], {"ok": None})
        self.assertIsNone(r["windowMenu"])
        self.assertIsNone(r["windowMenuNoWindow"])
        self.assertIsNone(r["popupNoWindow"])
        self.assertEqual(r["notAChild"], {
            "error": "menu error: This menu item is not a child of this `Menu` or `Submenu`"})
        self.assertRegex(r["wrongKind"]["error"], r"^The resource id \d+ is invalid\.$")
        self.assertEqual(r["menuText"], {"error": "unexpected menu item kind"})
        self.assertIn("error", r["selfHolding"])
        self.assertIn("unknown variant `Tray`", r["unknownKind"]["error"])
        self.assertIn("MenuItemDescription", r["badDescription"]["error"])
        self.assertEqual(r["defaultMenu"], ["tolvenique-studio", "File", "Edit", "View", "Window",
                                            "Help"])
        self.assertEqual(r["iconsShown"], "Icons")
        self.assertEqual(r["tray"], {"error": "plugin tray not found"})
        self.assertEqual(r["traySetTitle"], {"error": "plugin tray not found"})

    def test_pop_up_at_a_position_answers_after_it_closes(self):
        program = self.start()
        built = self.step("""
const handler = itemChannel('activated');
const [rid] = await menu('new', { kind: 'Menu', handler, options: { items: [
  { id: 'first', text: 'First', handler }, { id: 'second', text: 'Second', handler },
] } });
window.popupMenu = rid;
return rid;
""")
        self.assertIn("ok", built)
        program.focus()
        open_popup = """
menu('popup', { rid: window.popupMenu, kind: 'Menu', at: %s })
  .then((value) => report('popup-answer', { value }), (error) => report('popup-answer', { error }));
return 'asked';
"""
        # Positions are the content area's, which starts below the menu bar.
        left, top, _, client_height = program.geometry()
        content_top = top + client_height - self.step("return innerHeight;")["ok"]
        self.step(open_popup % "{ Logical: { x: 100, y: 150 } }")
        x, y, width, height = self.popup_geometry()
        self.screenshot("popup-at-100-150")
        self.assertEqual((x, y), (left + 100, content_top + 150))
        self.assertGreater(height, 40)
        time.sleep(1)
        self.assertNotIn("popup-answer", self.studio.results)
        self.click_screen(x + 30, y + 16 + 25)   # Second
        self.assertEqual(self.studio.wait_result("activated"), ["second"])
        self.assertEqual(self.studio.wait_result("popup-answer"), [{"value": None}])

        # Physical pixels on a display of scale 1 are the same points; Escape chooses nothing.
        self.step(open_popup % "{ Physical: [40, 60] }")
        x, y, _, _ = self.popup_geometry()
        self.assertEqual((x, y), (left + 40, content_top + 60))
        time.sleep(0.5)
        program.display.run("xdotool", "key", "Escape")
        self.assertEqual(self.studio.wait_result("popup-answer", 2)[1], {"value": None})
        time.sleep(0.5)
        self.assertEqual(self.studio.results["activated"], ["second"])

        # Without a position the pop-up opens at the pointer.
        self.display.run("xdotool", "mousemove", str(left + 300), str(top + 200))
        time.sleep(0.3)
        self.step(open_popup % "undefined")
        x, y, _, _ = self.popup_geometry()
        self.assertEqual((x, y), (left + 300, top + 200))
        program.display.run("xdotool", "key", "Escape")
        self.assertEqual(self.studio.wait_result("popup-answer", 3)[2], {"value": None})

    def test_a_page_that_navigates_while_its_pop_up_is_open_leaves_the_program_running(self):
        program = self.start()
        program.focus()
        self.step("""
const handler = itemChannel('activated');
const [rid] = await menu('new', { kind: 'Menu', handler, options: { items: [
  { id: 'only', text: 'Only', handler } ] } });
menu('popup', { rid, kind: 'Menu', at: { Logical: [50, 80] } })
  .then((value) => report('old-answer', { value }), (error) => report('old-answer', { error }));
setTimeout(() => { location.href = '/?v=3&after=1'; }, 500);
return 'asked';
""")
        x, y, _, _ = self.popup_geometry()
        loads = self.studio.wait_result("loaded", 2)
        self.assertTrue(loads[1]["href"].endswith("after=1"))
        # The item of the page that left still activates, but its channel reaches nobody.
        self.click_screen(x + 30, y + 16)
        time.sleep(1.5)
        self.assertNotIn("old-answer", self.studio.results)
        self.assertNotIn("activated", self.studio.results)
        self.assert_still_answers(program)

    def test_a_hostile_page_cannot_nest_submenus_without_bound(self):
        # The page stacks submenus 31 levels a call on top of the chain so far, keeping a hold
        # on the bottom and the top only, until 200 000 levels or a refusal; then it lets the
        # chain go. Released at that depth, one destructor inside the next overflowed the stack.
        program = self.start()
        built = self.step(r"""
const handler = itemChannel('activated');
const close = (rid) => internals.invoke('plugin:resources|close', { rid });
const [bottom] = await menu('new', { kind: 'Submenu', handler, options: { text: 'bottom' } });
let top = bottom;
let levels = 1;
let refused = null;
while (levels < 200000) {
  let description = [top, 'Submenu'];
  for (let i = 0; i < 30; i++) {
    description = { text: 'level', items: [description] };
  }
  const made = await outcome(menu('new', { kind: 'Submenu', handler,
    options: { text: 'level', items: [description] } }));
  if ('error' in made) {
    refused = made.error;
    break;
  }
  if (top !== bottom) {
    await close(top);
  }
  top = made.ok[0];
  levels += 31;
}
const underBottom = await outcome(menu('append', { rid: bottom, kind: 'Submenu',
  items: [{ text: 'leaf' }, { text: 'one level too many', items: [] }] }));
const bottomItems = (await menu('items', { rid: bottom, kind: 'Submenu' })).length;
await close(top);
await close(bottom);
return { levels, refused, underBottom, bottomItems };
""", timeout=300)
        self.assertIn("ok", built, built)
        too_deep = "menu error: submenus nest at most 32 levels deep"
        self.assertEqual(built["ok"], {"levels": 32, "refused": too_deep,
                                       "underBottom": {"error": too_deep}, "bottomItems": 1})
        self.assert_still_answers(program)

    def test_a_menu_of_ten_thousand_items_installs_as_the_application_menu(self):
        # Ten thousand items straight in the menu bar, then in one submenu that also holds a
        # shortcut, so that its items are made at once rather than when it first opens. The
        # times are printed for the record; speed is the benchmarks' business.
        program = self.start()
        installed = self.step(r"""
const handler = itemChannel('activated');
const items = Array.from({ length: 10000 }, (_, i) => ({ text: 'Item ' + i }));
const shapes = {
  bar: items,
  submenu: [{ text: 'Many', items: [...items,
    { id: 'keyed', text: 'Keyed', accelerator: 'CmdOrCtrl+Shift+M', handler }] }],
};
const r = {};
for (const [name, descriptions] of Object.entries(shapes)) {
  const start = performance.now();
  const [rid] = await menu('new', { kind: 'Menu', handler, options: { items: descriptions } });
  const replaced = await menu('set_as_app_menu', { rid });
  r[name] = { ms: performance.now() - start, replaced: Array.isArray(replaced) };
}
return r;
""", timeout=900)
        self.assertIn("ok", installed, installed)
        for shape, figures in installed["ok"].items():
            print(f"10 000 items {shape}: new and set_as_app_menu took {figures['ms']:.0f} ms")
            self.assertTrue(figures["replaced"])
        program.focus()
        program.key("ctrl+shift+m")
        self.assertEqual(self.studio.wait_result("activated"), ["keyed"])
        self.assertIsNone(program.process.poll())


if __name__ == "__main__":
    unittest.main()
