"""How the web view treats the page: new windows, dialogs, the app scheme, side
buttons, and dying content and network processes."""

import os
import signal
import statistics
import time
import unittest

from harness import START_ADDRESS, StudioTestCase, page
from test_bridge import remote_site

PROMPT_TITLE = "Permission request"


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

    def answer_capture_prompt(self, program, key):
        """Answers the capture prompt with a key: alt+a allows, alt+d denies, Escape closes."""
        prompt = program.find_window(PROMPT_TITLE)
        deadline = time.monotonic() + 10
        # A freshly mapped dialog may not take focus at once: the key goes only to the prompt
        # once it is the active window, and again only while that same prompt is still open.
        while prompt in self.prompts(program) and time.monotonic() < deadline:
            program.display.run("xdotool", "windowactivate", "--sync", prompt)
            if program.display.run("xdotool", "getactivewindow").stdout.strip() == prompt:
                program.display.run("xdotool", "key", "--clearmodifiers", key)
            time.sleep(0.5)
        self.assertNotIn(prompt, self.prompts(program), "the prompt stayed open")

    def prompts(self, program):
        return program.display.run("xdotool", "search", "--onlyvisible", "--name",
                                   f"^{PROMPT_TITLE}$").stdout.split()

    def test_capture_request_is_answered_and_the_program_carries_on(self):
        # Closing the prompt without choosing refuses the request.
        self.serve("/", "capture.html")
        program = self.start_program()
        program.find_window()
        self.assertTrue(self.studio.wait_result("asking")[0]["available"])
        self.answer_capture_prompt(program, "Escape")
        self.assertEqual(self.studio.wait_result("capture")[0],
                         {"granted": False, "error": "NotAllowedError"})
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)

    def test_each_capture_kind_is_asked_and_remembered_on_its_own(self):
        self.serve("/", "capture_kinds.html")
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("asking")
        self.answer_capture_prompt(program, "alt+a")
        self.assertEqual(self.studio.wait_result("camera")[0], {"granted": True})
        # Allowing the camera did not allow the microphone: the page is asked again.
        self.assertEqual(self.studio.wait_result("asking", count=2)[1], "microphone")
        self.answer_capture_prompt(program, "alt+d")
        self.assertEqual(self.studio.wait_result("microphone")[0],
                         {"granted": False, "error": "NotAllowedError"})
        # Both answers are remembered: no prompt for the camera again, and camera with
        # microphone is refused because the microphone was.
        self.assertEqual(self.studio.wait_result("cameraAgain")[0], {"granted": True})
        self.assertEqual(self.studio.wait_result("both")[0],
                         {"granted": False, "error": "NotAllowedError"})
        self.assertEqual(self.prompts(program), [])

    def test_a_page_being_left_cannot_use_what_the_studio_was_allowed(self):
        # The studio is allowed the camera; then a remote page starts a navigation back to
        # the studio (which the studio answers late) and asks for the camera as it does. It is
        # still the document shown, so it is asked under its own origin and does not get the
        # studio's answer. (WebKitGTK 2.50 refuses a request made later in that navigation
        # with a TypeError before any prompt, so only this moment can be tested.)
        self.serve("/", "capture.html")
        self.studio.serve("/slow", "<p>slow</p>", delay=10)
        remote = ("<script>window.studioBase = 'https://localhost';</script>" +
                  page("capture_while_leaving.html"))
        with remote_site({"/": remote}) as address:
            self.studio.serve("/leave", address + "/", content_type="text/plain")
            program = self.start_program()
            program.find_window()
            self.answer_capture_prompt(program, "alt+a")
            self.assertEqual(self.studio.wait_result("capture")[0], {"granted": True})
            loaded = self.studio.wait_result("remoteLoaded")[0]
            self.assertEqual(loaded["origin"], address)
            self.assertTrue(loaded["secure"])
            self.answer_capture_prompt(program, "alt+d")
            self.assertEqual(self.studio.wait_result("remoteCapture")[0],
                             {"granted": False, "error": "NotAllowedError"})

    def test_a_page_that_asks_to_stay_can_still_be_left(self):
        self.serve("/", "leaving.html")
        self.serve("/left", "leaving.html")
        program = self.start_program()
        program.find_window()
        self.assertEqual(self.studio.wait_result("guarded")[0], {"path": "/", "visit": 1})

        # Typed text is the user's interaction that arms the page's guard; "r" then makes the
        # page reload itself, which the guard asks to stay from.
        program.focus()
        program.display.run("xdotool", "type", "r")
        self.assertEqual(self.studio.wait_result("typed")[0], {"path": "/", "value": "r"})
        self.assertEqual(self.studio.wait_result("guarded", 2)[1], {"path": "/", "visit": 2})

        # The user follows a link away from a guarded page the user has typed into.
        program.focus()
        program.display.run("xdotool", "type", "x")
        self.assertEqual(self.studio.wait_result("typed", 2)[1], {"path": "/", "value": "x"})
        program.click(100, 150)
        self.assertEqual(self.studio.wait_result("guarded", 3)[2], {"path": "/left", "visit": 3})

        # And closes the window over one.
        program.focus()
        program.display.run("xdotool", "type", "x")
        self.assertEqual(self.studio.wait_result("typed", 3)[2], {"path": "/left", "value": "x"})
        program.close_with_window_manager()
        self.assertEqual(program.wait_exit(), 0)

    def rounds_of(self, document, count=1):
        """The first `count` rounds the busy page reported from `document`."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            rounds = [r for r in self.studio.results.get("round", []) if r["document"] == document]
            if len(rounds) >= count:
                return rounds[:count]
            time.sleep(0.05)
        raise AssertionError(f"document {document} reported fewer than {count} round(s); "
                             f"{self.studio.results.get('pageError')}")

    def test_killed_content_process_reloads_the_page(self):
        # The content process is killed 20 times in a row while the page has invokes and
        # event emissions in flight: each time the page comes back, and in every document
        # that lives long enough every call settles and every emission is heard.
        self.serve("/", "busy.html")
        program = self.start_program()
        program.find_window()
        ui_process = program.pids_named("tolvenique-stud")
        self.assertEqual(len(ui_process), 1)
        kills = 20
        back_after = []
        for kill in range(kills):
            loaded = self.studio.wait_result("loaded", count=kill + 1)[kill]
            self.assertEqual(loaded["href"], START_ADDRESS)
            self.rounds_of(loaded["document"])
            web_processes = program.pids_named("WebKitWebProces")
            self.assertTrue(web_processes, "no web content process found")
            for pid in web_processes:
                os.kill(pid, signal.SIGKILL)
            killed_at = time.monotonic()
            self.studio.wait_result("loaded", count=kill + 2)
            back_after.append(time.monotonic() - killed_at)
        back = self.studio.wait_result("loaded", count=kills + 1)[kills]
        self.assertEqual(back["href"], START_ADDRESS)
        rounds = self.rounds_of(back["document"], count=3)
        for each in self.studio.results["round"]:
            self.assertEqual((each["fulfilled"], each["rejected"]), (each["calls"], []), each)
            self.assertEqual(each["names"], rounds[0]["names"], each)
        self.assertEqual(len(rounds[0]["names"]), 1)
        self.assertEqual(program.pids_named("tolvenique-stud"), ui_process)
        self.assertNotIn("pageError", self.studio.results)
        print(f"\npage back after a content-process kill: median "
              f"{statistics.median(back_after):.2f} s, longest {max(back_after):.2f} s")

    def test_killed_network_process_is_replaced_and_the_studio_loads_again(self):
        # The page loads itself again and again; its loads go through the network process.
        # Once that is killed, a new one takes over and the studio's loads succeed again,
        # its certificate still trusted.
        self.serve("/", "reloading.html")
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("loaded")
        network = program.pids_named("WebKitNetworkPr")
        self.assertTrue(network, "no network process found")
        for pid in network:
            os.kill(pid, signal.SIGKILL)
        killed_at, killed_at_ms = time.monotonic(), time.time() * 1000
        deadline = killed_at + 30
        while time.monotonic() < deadline:
            later = [r for r in list(self.studio.results["loaded"]) if r["at"] > killed_at_ms]
            if later:
                break
            time.sleep(0.02)
        self.assertTrue(later, "no load succeeded after the kill")
        print(f"\nfirst load after a network-process kill: {time.monotonic() - killed_at:.2f} s")
        self.assertEqual(later[0]["href"], START_ADDRESS)
        replacement = program.pids_named("WebKitNetworkPr")
        self.assertTrue(replacement)
        self.assertFalse(set(replacement) & set(network))

    def test_back_button_is_replayed_and_goes_back(self):
        self.serve("/", "history_start.html")
        self.serve("/second", "history_second.html")
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("second")
        program.focus()
        # The page cancels the first release, so the first click stays on the page.
        program.click(400, 300, button=8)
        down, up = sorted(self.studio.wait_result("mouse", count=2), key=lambda m: m["order"])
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
