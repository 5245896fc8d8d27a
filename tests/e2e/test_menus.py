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
        """(x, y, width, height) of the open pop-up menu, in screen coordinates."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            tree = self.display.run("xwininfo", "-root", "-tree").stdout
            for line in tree.splitlines():
                if '("tolvenique-studio" "Tolvenique-studio")' not in line or "Tolvenique\"" in line:
                    continue
                geometry, absolute = line.split(")")[-1].split()[0:2]
                width, height = (int(v) for v in geometry.split("+")[0].split("x"))
                if width > 10 and height > 10:
                    x, y = (int(v) for v in absolute.lstrip("+").split("+"))
                    return x, y, width, height
            time.sleep(0.1)
        raise AssertionError("no pop-up menu is open")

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
        self.step(open_popup % "{ Logical: { x: 100, y: 150 } }")
        left, top, _, _ = program.geometry()
        x, y, width, height = self.popup_geometry()
        self.screenshot("popup-at-100-150")
        self.assertEqual((x, y), (left + 100, top + 150))
        self.assertGreater(height, 40)
        time.sleep(1)
        self.assertNotIn("popup-answer", self.studio.results)
        self.click_screen(x + 30, y + 16 + 25)   # Second
        self.assertEqual(self.studio.wait_result("activated"), ["second"])
        self.assertEqual(self.studio.wait_result("popup-answer"), [{"value": None}])

        # Physical pixels on a display of scale 1 are the same points; Escape chooses nothing.
        self.step(open_popup % "{ Physical: [40, 60] }")
        x, y, _, _ = self.popup_geometry()
        self.assertEqual((x, y), (left + 40, top + 60))
        time.sleep(0.5)
        program.display.run("xdotool", "key", "Escape")
        self.assertEqual(self.studio.wait_result("popup-answer", 2)[1], {"value": None})
        time.sleep(0.5)
        self.assertEqual(self.studio.results["activated"], ["second"])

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
        again = self.step("""
const [rid] = await menu('create_default', {});
return menu('items', { rid, kind: 'Menu' }).then((items) => items.length);
""")
        self.assertEqual(again, {"ok": 6})
        self.assertIsNone(program.process.poll())


if __name__ == "__main__":
    unittest.main()
