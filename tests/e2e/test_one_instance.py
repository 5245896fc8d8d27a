"""One program per user: a later launch hands over to the running program, whose window comes
to the front, and ends with status 0; a launch that cannot reach the running program over a
session bus finds the website data folder taken and ends with status 101. Either way one web
engine only ever works on the folder."""

import os
import subprocess
import time
import unittest

from harness import OWN_BUS, StudioTestCase, page


class OneInstanceTest(StudioTestCase):
    def setUp(self):
        super().setUp()
        self.studio.serve("/", page("loaded.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")

    def start_loaded(self, home, bus):
        program = self.start_program(home=home, bus=bus)
        program.find_window()
        self.studio.wait_result("loaded")
        return program

    def active_window(self):
        return self.display.run("xdotool", "getactivewindow").stdout.strip()

    def wait_active(self, window, timeout=10, active=True):
        deadline = time.monotonic() + timeout
        while (self.active_window() == window) != active:
            if time.monotonic() > deadline:
                raise AssertionError(f"window {window} did not become "
                                     f"{'active' if active else 'inactive'} within {timeout} s")
            time.sleep(0.1)

    def cover_with_another_window(self):
        other = subprocess.Popen(["xmessage", "-name", "other", "another program"],
                                 env=self.display.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.terminate)
        deadline = time.monotonic() + 10
        while not (found := self.display.run("xdotool", "search", "--onlyvisible", "--name",
                                              "^other$").stdout.split()):
            if time.monotonic() > deadline:
                raise AssertionError("the other program's window did not appear")
            time.sleep(0.1)
        self.display.run("xdotool", "windowactivate", "--sync", found[0])
        self.wait_active(found[0])

    def assert_one_engine_ran(self, first):
        studio_loads = [r for r in self.studio.requests if r[0] == "GET" and r[1] == "/?v=3"]
        self.assertEqual(len(studio_loads), 1)
        self.assertIsNone(first.process.poll())
        first.key("ctrl+q")
        self.assertEqual(first.wait_exit(), 0)

    def test_a_later_launch_presents_the_running_window_and_ends_with_status_0(self):
        bus = self.session_bus()
        home = self.new_home()
        first = self.start_loaded(home, bus)
        # Out of the user's way: minimised, or behind another program's window.
        for put_away in ("minimised", "behind another window"):
            with self.subTest(put_away):
                if put_away == "minimised":
                    self.display.run("xdotool", "windowminimize", "--sync", first.window)
                else:
                    self.cover_with_another_window()
                # The window manager takes a moment to hand the focus on.
                self.wait_active(first.window, active=False)
                later = self.start_program(home=home, bus=bus)
                self.assertEqual(later.wait_exit(), 0)
                self.assertEqual(later.output(), "")
                self.wait_active(first.window)
        self.assert_one_engine_ran(first)

    def test_without_a_shared_bus_the_data_folder_decides(self):
        cases = {
            # A session bus address that leads nowhere. (Without any address GLib would start a
            # bus for the X display, which both programs would then share.)
            "no bus": "unix:path=" + os.path.join(self.new_home(), "no-bus"),
            # Each program on a bus of its own, as from two desktop sessions of one user.
            "separate buses": OWN_BUS,
        }
        for name, bus in cases.items():
            with self.subTest(name):
                self.studio.reset()
                self.studio.serve("/", page("loaded.html"))
                self.studio.serve("/report.js", page("report.js"),
                                  content_type="text/javascript")
                home = self.new_home()
                first = self.start_loaded(home, bus)
                later = self.start_program(home=home, bus=bus)
                self.assertEqual(later.wait_exit(), 101)
                folder = os.path.join(home, ".local/share/com.tolvenique.studio")
                self.assertIn("error while running the application: another instance of the "
                              f"program is running and uses the website data folder {folder}\n",
                              later.output())
                self.assert_one_engine_ran(first)


if __name__ == "__main__":
    unittest.main()
