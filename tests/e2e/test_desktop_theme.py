"""The desktop's light or dark style, as the settings portal states it (here a stand-in on the
program's session bus): the window's theme, `shell://theme-changed` and the page's
prefers-color-scheme follow it and agree; without a portal, or with nonsense from it, GTK's
own theme decides."""

import json
import os
import subprocess
import unittest

from harness import StudioTestCase, page

FAKE_PORTAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_portal.py")
# Debian's Python, whose GObject bindings (python3-gi) the stand-in uses.
SYSTEM_PYTHON = "/usr/bin/python3"
APPEARANCE = "org.freedesktop.appearance"


class Portal:
    def __init__(self, bus, methods, answer):
        self.process = subprocess.Popen([SYSTEM_PYTHON, FAKE_PORTAL, bus, methods, answer],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise AssertionError("the stand-in portal did not start")

    def change(self, namespace, key, value):
        self.process.stdin.write(json.dumps([namespace, key, value]) + "\n")
        self.process.stdin.flush()

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()


class DesktopThemeTest(StudioTestCase):
    def start(self, portal=None, gtk_theme="Adwaita"):
        """The program on a bus of the test's own, with the portal answering `portal`
        ((methods, answer)) or with no portal, and `gtk_theme` as the user's GTK theme."""
        self.studio.serve("/", page("theme.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        bus = self.session_bus()
        if portal:
            stand_in = Portal(bus, *portal)
            self.addCleanup(stand_in.close)
        else:
            stand_in = None
        home = self.new_home()
        os.makedirs(os.path.join(home, ".config/gtk-3.0"))
        with open(os.path.join(home, ".config/gtk-3.0/settings.ini"), "w") as settings:
            settings.write(f"[Settings]\ngtk-theme-name={gtk_theme}\n")
        self.start_program(home=home, bus=bus).find_window()
        return stand_in

    def assert_settles_on(self, expected):
        """The page's theme and prefers-color-scheme reach `expected`: at once, or by the
        change events when the portal answered after the page had asked."""
        start = self.studio.wait_result("start")[0]
        if start["theme"] != expected:
            changed = self.studio.wait_result("themeChanged")[0]
            self.assertEqual(changed, {"payload": expected, "theme": expected})
        if start["dark"] != (expected == "dark"):
            self.assertEqual(self.studio.wait_result("media")[0]["dark"], expected == "dark")

    def test_the_page_starts_with_the_desktops_style(self):
        cases = [
            (("ReadOne", "uint32 1"), "Adwaita", "dark"),
            (("ReadOne", "uint32 2"), "Adwaita", "light"),
            # No preference: GTK's own theme decides.
            (("ReadOne", "uint32 0"), "Adwaita", "light"),
            (("ReadOne", "uint32 0"), "Adwaita-dark", "dark"),
            # A portal of the first version, with Read only.
            (("Read", "uint32 1"), "Adwaita", "dark"),
            # Nonsense from the portal counts as no answer.
            (("ReadOne", "'dark'"), "Adwaita", "light"),
            (("ReadOne", "uint32 7"), "Adwaita", "light"),
            (("ReadOne", "int32 1"), "Adwaita", "light"),
            (None, "Adwaita", "light"),
            (None, "Adwaita-dark", "dark"),
            # A dark GTK theme draws the window and the page dark whatever the portal prefers.
            (("ReadOne", "uint32 2"), "Adwaita-dark", "dark"),
        ]
        for portal, gtk_theme, expected in cases:
            with self.subTest(portal=portal, gtk_theme=gtk_theme):
                self.studio.reset()
                self.start(portal, gtk_theme)
                self.assert_settles_on(expected)
                for program in self.programs:
                    program.stop()

    def test_a_change_of_the_desktops_style_reaches_the_page(self):
        portal = self.start(("ReadOne", "uint32 1"))
        self.assert_settles_on("dark")
        self.studio.reset()

        portal.change(APPEARANCE, "color-scheme", "uint32 2")
        self.assertEqual(self.studio.wait_result("themeChanged")[0],
                         {"payload": "light", "theme": "light"})
        self.assertEqual(self.studio.wait_result("media")[0], {"dark": False})

        # Other settings and nonsense change nothing; the next real change still arrives.
        for namespace, key, value in [
            ("org.gnome.desktop.interface", "color-scheme", "uint32 1"),
            (APPEARANCE, "accent-color", "uint32 1"),
            (APPEARANCE, "color-scheme", "'dark'"),
            (APPEARANCE, "color-scheme", "uint32 9"),
        ]:
            portal.change(namespace, key, value)
        portal.change(APPEARANCE, "color-scheme", "uint32 1")
        self.assertEqual(self.studio.wait_result("themeChanged", 2),
                         [{"payload": "light", "theme": "light"},
                          {"payload": "dark", "theme": "dark"}])
        self.assertEqual(self.studio.wait_result("media", 2), [{"dark": False}, {"dark": True}])


if __name__ == "__main__":
    unittest.main()
