"""The program's own page when the studio cannot be reached, and its way back to the studio.

The module runs in a network namespace of its own: it takes the network away and gives it back
by removing and adding the default route, which is what the system's network monitor follows,
without touching the machine's network. The page is observed through a probe build of the
program, which loads tests/e2e/pages/offline_probe.js into the page from a second server."""

import json
import os
import subprocess
import tempfile
import time
import unittest

from granted_commands import GRANTED_NAMES
from harness import ARTIFACTS, START_ADDRESS, Studio, StudioTestCase, enter_own_network, page

PROBE_PORT = 8443
PROBE_PROGRAM = "tolvenique-studio-offline-probe"


def set_network(available):
    """The network monitor calls the network available while a default route exists."""
    action = ["replace"] if available else ["flush", "exact"]
    subprocess.run(["ip", "route", *action, "default", "dev", "lo"], check=True)


class OfflinePageTest(StudioTestCase):
    @classmethod
    def setUpClass(cls):
        enter_own_network()
        super().setUpClass()
        cls.probe = Studio(port=PROBE_PORT)

    @classmethod
    def tearDownClass(cls):
        cls.probe.close()
        super().tearDownClass()

    def setUp(self):
        super().setUp()
        self.probe.reset()
        self.probe.serve("/offline_probe.js", page("offline_probe.js"),
                         content_type="text/javascript")
        self.probe.serve("/granted.json", json.dumps(GRANTED_NAMES),
                         content_type="application/json",
                         headers=[("Access-Control-Allow-Origin", "*")])
        self.stop_studio()
        set_network(True)

    def tearDown(self):
        super().tearDown()
        if self.studio is None:
            type(self).studio = Studio()

    def stop_studio(self):
        if self.studio is not None:
            self.studio.close()
            type(self).studio = None

    def start_studio(self, **kwargs):
        self.stop_studio()
        type(self).studio = Studio(**kwargs)
        self.studio.serve("/", page("loaded.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")

    def offline_page(self):
        """What the probe saw in the offline page, after checking that the page holds no
        command right: every granted command is refused. The page's origin is opaque, so the
        bridge turns its requests away before judging them, as it does an opaque frame's."""
        seen = self.probe.wait_result("offline", timeout=30)[0]
        self.assertEqual(seen["href"], "about:blank")
        self.assertEqual(seen["origin"], "null")
        self.assertEqual(seen["scripts"], 1, "the page runs no script of its own")
        self.assertEqual(seen["retry"]["text"], "Retry")
        self.assertEqual(seen["retry"]["href"], START_ADDRESS)
        self.assertEqual(sorted(seen["calls"]), sorted(GRANTED_NAMES))
        for name, outcome in seen["calls"].items():
            self.assertIn(outcome.get("error"), {f"Command {name} not allowed by ACL",
                                                 "Origin header is not a valid URL"}, name)
        return seen

    def keep_screenshot_once_drawn(self, colour, name):
        """Keeps a screenshot in the artefacts once the screen shows `colour` (a CSS colour
        text): the page is drawn, not only built."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            self.display.screenshot(path)
            shown = self.display.run("convert", path, "-fill", "black", "+opaque",
                                     colour.replace(" ", ""), "-format", "%[fx:mean>0]", "info:")
            if shown.stdout.strip() == "1":
                return
            time.sleep(0.2)
        self.fail(f"the page was not drawn within 20 s; the last screenshot is {path}")

    def test_without_a_network_the_page_says_so_and_the_studio_loads_when_it_is_back(self):
        set_network(False)
        program = self.start_program(PROBE_PROGRAM)
        program.find_window()
        seen = self.offline_page()
        self.assertEqual(seen["heading"], "No network connection")
        self.assertEqual(seen["detail"], "This computer is not connected to a network, so "
                                         "localhost cannot be reached.")
        self.keep_screenshot_once_drawn(seen["retry"]["colour"], "offline_page.png")

        self.start_studio()
        set_network(True)
        loaded = self.studio.wait_result("loaded", timeout=30)[0]
        self.assertEqual(loaded["href"], START_ADDRESS)

    def test_retry_loads_the_studio_once_it_answers(self):
        program = self.start_program(PROBE_PROGRAM)
        program.find_window()
        seen = self.offline_page()
        self.assertEqual(seen["heading"], "The studio is not answering")
        self.start_studio()
        # The web view fills the window below its menu bar.
        _, _, _, height = program.geometry()
        top = height - seen["viewportHeight"]
        retry = seen["retry"]
        program.focus()
        program.click(int(retry["x"] + retry["width"] / 2),
                      int(top + retry["y"] + retry["height"] / 2))
        loaded = self.studio.wait_result("loaded", timeout=30)[0]
        self.assertEqual(loaded["href"], START_ADDRESS)

    def test_a_studio_that_cannot_prove_its_identity_gets_the_page(self):
        with tempfile.TemporaryDirectory() as folder:
            cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days",
                            "1", "-subj", "/CN=localhost", "-addext",
                            "subjectAltName=DNS:localhost", "-keyout", key, "-out", cert],
                           check=True, capture_output=True)
            self.start_studio(cert=cert, key=key)
        self.start_program(PROBE_PROGRAM).find_window()
        seen = self.offline_page()
        self.assertEqual(seen["heading"], "The connection is not secure")
        self.assertFalse(self.studio.requests)

    def test_a_load_that_fails_for_another_reason_gets_the_page_and_no_right(self):
        # A redirect loop at the studio's own address: the engine would show an error page of
        # its own there, a document at a studio address.
        self.start_studio()
        self.studio.serve("/", "", status=302, headers=[("Location", START_ADDRESS)])
        self.start_program(PROBE_PROGRAM).find_window()
        seen = self.offline_page()
        self.assertEqual(seen["heading"], "The page cannot be shown")
        self.assertEqual(seen["detail"], "Something went wrong while loading a page from "
                                         "localhost.")

    def test_an_error_page_of_the_studio_is_the_studios_own(self):
        self.start_studio()
        self.studio.serve("/", page("loaded.html"), status=503)
        self.start_program(PROBE_PROGRAM).find_window()
        loaded = self.studio.wait_result("loaded", timeout=30)[0]
        self.assertEqual(loaded["href"], START_ADDRESS)
        self.assertNotIn("offline", self.probe.results)


if __name__ == "__main__":
    unittest.main()
