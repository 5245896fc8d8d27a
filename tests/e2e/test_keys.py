"""Key presses reach the page before the menu; the menu gets only what the page leaves."""

import time
import unittest

from harness import StudioTestCase, page


class KeysTest(StudioTestCase):
    def start_with_claims(self, *keys):
        self.studio.serve("/", page("keys.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        claims = "const claimed = [%s];" % ", ".join(f"'{key}'" for key in keys)
        self.studio.serve("/claims.js", claims, content_type="text/javascript")
        program = self.start_program()
        program.find_window()
        self.assertTrue(self.studio.wait_result("loaded")[0]["focused"])
        return program

    def type(self, program, text):
        program.focus()
        program.display.run("xdotool", "type", "--delay", "60", text)

    def inputs(self, count):
        return self.studio.wait_result("input", count)

    def test_shortcuts_the_page_uses_stay_with_the_page(self):
        program = self.start_with_claims("z", "w")
        self.type(program, "abc")
        self.assertEqual(self.inputs(3)[-1]["value"], "abc")

        program.key("ctrl+z")
        self.assertEqual(self.studio.wait_result("shortcut")[0], {"key": "z", "value": "abc"})
        # Keys reach the page in order: had the menu's Undo run after Ctrl+Z, the page
        # would see its effect by the time Ctrl+W arrives.
        program.key("ctrl+w")
        self.assertEqual(self.studio.wait_result("shortcut", 2)[1], {"key": "w", "value": "abc"})
        time.sleep(1)
        self.assertEqual(len(self.studio.results["input"]), 3)
        self.assertIsNone(program.process.poll())
        self.assertEqual(program.find_window(timeout=2), program.window)

        # Ctrl+Q is not the page's: the menu quits.
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)

    def test_a_shortcut_the_page_leaves_acts_once(self):
        program = self.start_with_claims()
        # Moving the caret ends an undo step: "ab" and "c" are undone separately.
        self.type(program, "ab")
        self.inputs(2)
        program.key("Left")
        self.type(program, "c")
        self.assertEqual(self.inputs(3)[-1]["value"], "acb")

        program.key("ctrl+z")
        self.assertEqual(self.inputs(4)[-1], {"value": "ab", "inputType": "historyUndo"})
        time.sleep(1)
        self.assertEqual(len(self.studio.results["input"]), 4)
        self.assertNotIn("shortcut", self.studio.results)

        program.key("ctrl+w")
        self.assertEqual(program.wait_exit(), 0)

    def window_states(self, program):
        """The window manager's states of the window (fullscreen, hidden ...)."""
        return program.display.run("xprop", "-id", program.window,
                                   "_NET_WM_STATE").stdout.partition("=")[2]

    def test_keys_the_desktop_binds_to_nothing_stay_with_the_page(self):
        program = self.start_with_claims()
        before = program.geometry()
        # Ctrl+F, Ctrl+H and Ctrl+M are find, history and the like in web pages; the default
        # menu's Toggle Full Screen, Hide and Minimize do not take them.
        for count, key in enumerate("fhm", start=1):
            program.key(f"ctrl+{key}")
            self.assertEqual(self.studio.wait_result("keydown", count)[-1], {"key": key})
        time.sleep(1)
        self.assertEqual(program.find_window(timeout=2), program.window)
        self.assertEqual(program.geometry(), before)
        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", self.window_states(program))
        self.assertNotIn("_NET_WM_STATE_HIDDEN", self.window_states(program))

        # F11 is the desktop's full-screen key.
        program.key("F11")
        deadline = time.monotonic() + 10
        while ("_NET_WM_STATE_FULLSCREEN" not in self.window_states(program)
               and time.monotonic() < deadline):
            time.sleep(0.1)
        self.assertIn("_NET_WM_STATE_FULLSCREEN", self.window_states(program))
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
