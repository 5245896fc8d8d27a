"""The studio module (sdk/studio-bridge.js) imported by a studio page in the real program.

Events and menus are checked once the program serves their families; a build without them
skips those tests, saying which family answered that it is missing."""

import os
import re
import time
import unittest

from harness import StudioTestCase, page

MODULE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sdk",
                      "studio-bridge.js")


class StudioModuleTest(StudioTestCase):
    def start_studio_page(self, home=None):
        with open(MODULE, encoding="utf-8") as source:
            self.studio.serve("/studio-bridge.js", source.read(), content_type="text/javascript")
        self.studio.serve("/", page("studio_module.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        self.start_program(home=home).find_window()

    def served_part(self, name):
        result = self.studio.wait_result(name)[0]
        if not result["served"]:
            self.skipTest(f"this build does not serve the family: {result['error']}")
        self.assertNotIn("error", result)
        return result

    def test_commands_refusals_and_a_channel(self):
        home = self.new_home()
        self.start_studio_page(home)
        calls = self.studio.wait_result("calls")[0]
        expected = {
            "isShell": True,
            "windowLabel": "main",
            "version": {"ok": "1.0.3"},
            "name": {"ok": "tolvenique-studio"},
            "identifier": {"ok": "com.tolvenique.studio"},
            "bundleType": {"ok": "app"},
            "multiple": {"ok": True},
            "join": {"ok": "a/b"},
            "cache": {"ok": f"{home}/Library/Caches/com.tolvenique.studio"},
            "basename": {"ok": "b"},
            "sep": "/",
            "notGranted": {"error": "Command plugin:window|set_title not allowed by ACL"},
            "tray": {"error": "plugin tray not found"},
            "trayListed": "plugin tray not found",
            "registerListener": {"error": "Command register_listener not found"},
            "registerListenerListed": "Command register_listener not found",
        }
        for name, value in expected.items():
            self.assertEqual(calls[name], value, name)
        self.assertRegex(calls["shellVersion"]["ok"], r"^\d+\.\d+\.\d+")

        # The 9000-character text and the 5000 bytes are fetched after the small ones arrive.
        self.assertEqual(self.studio.wait_result("channel")[0], {
            "received": ['{"small":1}', "text:9000", "text:1", "bytes:3", "bytes:5000"],
        })

    def test_events(self):
        self.start_studio_page()
        events = self.served_part("events")
        self.assertEqual(events["heard"], [
            {"event": "studio/saved", "payload": {"n": 1}, "idType": "number"},
            {"event": "studio/saved", "payload": {"n": 2}, "idType": "number"},
        ])
        self.assertEqual(events["onceHeard"], [1])
        self.assertEqual(events["heardAfterStop"], 2)
        self.assertEqual(events["badName"], {
            "error": "invalid args `event` for command `listen`: Event name must include only "
                     "alphanumeric characters, `-`, `/`, `:` and `_`."})

    def test_menus(self):
        self.start_studio_page()
        menus = self.served_part("menus")
        self.assertEqual(menus["replacedKind"], "Menu")
        self.assertEqual(menus["fileText"], "File")
        self.assertEqual(menus["kinds"],
                         ["MenuItem", "Predefined", "Check", "MenuItem", "Check", "Predefined"])
        self.assertEqual(menus["ids"][0], "open")
        for identifier in menus["ids"][1:]:
            self.assertTrue(re.fullmatch(r"[1-9][0-9]*", identifier), identifier)
        self.assertEqual(menus["autoSaveText"], "Auto&Save")
        self.assertTrue(menus["autoSaveChecked"])
        self.assertTrue(menus["wrapChecked"])
        self.assertEqual(menus["saveText"], "Save All")
        self.assertEqual(menus["menuChildren"], 1)
        self.assertEqual(menus["found"], "MenuItem")
        self.assertEqual(menus["wrongKind"], {"error": "unexpected menu item kind"})

        # The page's menu bar now holds one submenu, Studio; its first item reports through
        # the channel that the module made for its action.
        program = self.programs[0]
        program.focus()
        program.click(25, 12)
        time.sleep(0.5)
        program.click(40, 37)
        self.assertEqual(self.studio.wait_result("activated")[0], "open-from-bar")


if __name__ == "__main__":
    unittest.main()
