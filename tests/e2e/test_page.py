"""How the web view treats the page: new windows, dialogs, the app scheme, side
buttons and a dying content process."""

import os
import signal
import time
import unittest

from harness import START_ADDRESS, StudioTestCase, page


class PageTest(StudioTestCase):
    def serve(self, path, name):
        self.studio.serve(path, page(name))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")

    def test_new_windows_dialogs_and_app_scheme(self):
        self.serve("/", "page_behaviour.html")
        program = self.start_program()
        program.find_window()
        dialogs = self.studio.wait_result("dialogs")[0]
        self.assertTrue(dialogs["openReturnedNull"])
        self.assertEqual(dialogs["alertValue"], "undefined")
        self.assertIs(dialogs["confirmValue"], False)
        self.assertIsNone(dialogs["promptValue"])
        for key in ("alertMs", "confirmMs", "promptMs"):
            self.assertLess(dialogs[key], 1000, key)

        scheme = self.studio.wait_result("scheme")[0]
        self.assertEqual(scheme, {
            "status": 500,
            "body": "asset not found: a b",
            "contentType": "text/plain",
        })

        # Neither window.open nor the target=_blank link opened anything.
        paths = [request[1] for request in self.studio.requests]
        self.assertNotIn("/opened-by-script", paths)
        self.assertNotIn("/opened-by-link", paths)
        windows = program.display.run("xdotool", "search", "--onlyvisible", "--name",
                                      ".").stdout.split()
        named = [program.display.run("xdotool", "getwindowname", w).stdout.strip()
                 for w in windows]
        self.assertEqual(named.count("Tolvenique"), 1, named)

    def test_capture_request_is_answered_and_the_program_carries_on(self):
        # Xvfb has no camera, so the engine answers before any prompt; the request must
        # still be answered and leave the program running.
        self.serve("/", "capture.html")
        program = self.start_program()
        program.find_window()
        self.assertTrue(self.studio.wait_result("asking")[0]["available"])
        self.assertFalse(self.studio.wait_result("capture")[0]["granted"])
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)

    def test_killed_content_process_reloads_the_page(self):
        self.serve("/", "loaded.html")
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("loaded")
        web_processes = program.pids_named("WebKitWebProces")
        self.assertTrue(web_processes, "no web content process found")
        for pid in web_processes:
            os.kill(pid, signal.SIGKILL)
        reloaded = self.studio.wait_result("loaded", count=2)[1]
        self.assertEqual(reloaded["href"], START_ADDRESS)

    def test_back_button_is_replayed_and_goes_back(self):
        self.serve("/", "history_start.html")
        self.serve("/second", "history_second.html")
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("second")
        program.focus()
        # The page cancels the first release, so the first click stays on the page.
        program.click(400, 300, button=8)
        down, up = self.studio.wait_result("mouse", count=2)
        self.assertEqual((down["type"], down["button"]), ("mousedown", 3))
        self.assertEqual((up["type"], up["button"]), ("mouseup", 3))
        self.assertEqual(down["buttons"] & 8, 8)
        self.assertTrue(down["cancelable"] and down["bubbles"])
        time.sleep(1)
        self.assertNotIn("back", self.studio.results)

        program.click(400, 300, button=8)
        self.studio.wait_result("mouse", count=4)
        back = self.studio.wait_result("back")[0]
        self.assertEqual(back["href"], START_ADDRESS)


if __name__ == "__main__":
    unittest.main()
