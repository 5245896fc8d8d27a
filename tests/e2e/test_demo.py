"""The demo studio (demo/) in the real program: the page comes up with the window's facts, its
own menu bar and its image; a window change, a menu shortcut and a colour chosen in its pop-up
each reach the page."""

import os
import runpy
import time

from harness import ARTIFACTS, StudioTestCase

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# The demo's own server module, for the routes it serves.
serve_demo = runpy.run_path(os.path.join(ROOT, "demo", "serve.py"))["serve_demo"]


class DemoTest(StudioTestCase):
    def test_the_demo_shows_the_bridge_at_work(self):
        serve_demo(self.studio)
        program = self.start_program()
        window = program.find_window()
        ready = self.studio.wait_result("demo", timeout=30)[0]

        self.assertEqual(ready["events"], {"listening": True})
        facts = ready["facts"]
        self.assertEqual(facts["Title"], "Tolvenique")
        self.assertEqual(facts["Client"], "tolvenique-studio 1.0.3")
        self.assertRegex(facts["Inner size"], r"^\d+ × \d+$")
        self.assertIn(facts["Theme"], ("light", "dark"))
        self.assertFalse(any(value.startswith("error") for value in facts.values()), facts)
        self.assertEqual(ready["image"], {"colour": "blue", "size": {"width": 48, "height": 48},
                                          "bytes": 48 * 48 * 4})
        self.assertEqual(ready["menu"], {"installed": True, "replaced": "Menu"})

        # A window change arrives as an event.
        self.display.run("xdotool", "windowsize", window, "900", "640")
        heard = []
        deadline = time.monotonic() + 20
        while "shell://resize" not in heard and time.monotonic() < deadline:
            heard = [event["name"] for event in self.studio.results.get("event", [])]
            time.sleep(0.1)
        self.assertIn("shell://resize", heard)

        # The page's menu bar answers its shortcut.
        program.focus()
        program.key("ctrl+shift+h")
        self.assertEqual(self.studio.wait_result("menu")[0], "hello")

        # The third button of the page opens the pop-up below itself; its second colour makes
        # a new image, read back from the program.
        program.key("Tab", "Tab", "Tab", "Return")
        time.sleep(0.5)
        # The open pop-up holds the keyboard: keys go to it without focusing the window.
        self.display.run("xdotool", "key", "Down", "Down", "Return")
        self.assertEqual(self.studio.wait_result("menu", 2)[1], "green")
        self.assertEqual(self.studio.wait_result("image")[0]["colour"], "green")
        os.makedirs(ARTIFACTS, exist_ok=True)
        self.display.screenshot(os.path.join(ARTIFACTS, f"{self.id()}.png"))
