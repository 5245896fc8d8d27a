"""Events from a real page: listen, emit and their targets, window events from the window
manager, file drags from another program, and a close that a page listener holds back."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import StudioTestCase, page
from test_bridge import REMOTE_PORT, STUDIO, remote_site, with_globals

DRAG_SOURCE = os.environ.get("STUDIO_E2E_DRAG_SOURCE", "")
NAME_TEXT = "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`."
KINDS = ["Any", "AnyLabel", "App", "Window", "Webview", "WebviewWindow"]


class EventsTest(StudioTestCase):
    def start(self, scenario):
        self.studio.serve("/", page("events.html").replace("__SCENARIO__", scenario)
                          .replace("__REMOTE_PORT__", str(REMOTE_PORT)))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        program = self.start_program()
        program.find_window()
        return program

    def results(self, name):
        return list(self.studio.results.get(name, []))

    def test_listen_and_emit_as_the_studio_uses_them(self):
        self.start("bridge")
        results = self.studio.wait_result("bridge")[0]
        heard = results["heard"]
        self.assertIsInstance(results["id"], int)
        self.assertEqual(heard["envelope"], [
            {"event": "a:b/c", "payload": {"answer": 42, "list": [1, "two"]}, "id": results["id"]},
            {"event": "a:b/c", "payload": None, "id": results["id"]},
        ])
        self.assertIn("ok", results["emptyName"])
        for name in ["a b", "a.b", "a'b"]:
            self.assertEqual(results["bad " + name],
                             {"error": f"invalid args `event` for command `listen`: {NAME_TEXT}"})
        self.assertEqual(results["badTarget"]["error"],
                         "invalid args `target` for command `emit_to`: unknown variant `Everyone`, "
                         "expected one of `Any`, `AnyLabel`, `App`, `Window`, `Webview`, "
                         "`WebviewWindow`")
        self.assertEqual(results["missingLabel"]["error"],
                         "invalid args `target` for command `emit_to`: missing field `label`")
        self.assertEqual(results["missingKey"]["error"],
                         "invalid args `eventId` for command `unlisten`: command unlisten missing "
                         "required key eventId")
        self.assertIn("error", results["tooDeep"])

        # Which emissions (by the kind they were aimed at) each listener kind received.
        received = {kind: [e["payload"] for e in heard.get("match:" + kind, [])] for kind in KINDS}
        self.assertEqual(received, {
            "Any": KINDS,
            "AnyLabel": ["Any", "AnyLabel", "Window", "Webview", "WebviewWindow"],
            "App": ["Any", "App"],
            "Window": ["Any", "AnyLabel", "Window"],
            "Webview": ["Any", "AnyLabel", "Webview"],
            "WebviewWindow": ["Any", "AnyLabel", "WebviewWindow"],
        })
        self.assertEqual(results["unlisten"], {"ok": None})
        self.assertEqual(results["unlistenUnknown"], {"ok": None})
        self.assertNotIn("unlisten", heard)
        first, second = results["twoIds"]
        self.assertLess(first, second)
        self.assertEqual(heard["two"], [{"event": "two", "payload": "p", "id": first},
                                        {"event": "two", "payload": "p", "id": second}])
        hostile = results["hostileText"]
        self.assertEqual(heard["hostile"][0]["payload"], {hostile: hostile})
        self.assertEqual(results["pwned"], "undefined")

    def test_after_a_reload_the_old_documents_ids_reach_no_handler(self):
        self.start("reload")
        result = self.studio.wait_result("reloaded")[0]
        self.assertEqual(result["heard"], {"new": [{"event": "r", "payload": None,
                                                    "id": result["id"]}]})
        self.assertNotIn("old", self.studio.results)

    def test_the_window_managers_resizes_moves_and_focus_changes(self):
        program = self.start("window")
        inner_height = self.studio.wait_result("ready")[0]["innerHeight"]
        display = program.display
        # The content area is the web view's: the client area is taller by the menu bar.
        menu_bar = program.geometry()[3] - inner_height
        display.run("xdotool", "windowsize", "--sync", program.window, "700", str(500 + menu_bar))
        resize = self.wait_for("resize", lambda e: e["payload"] == {"width": 700, "height": 500})
        _, _, width, height = program.geometry()
        self.assertEqual(resize["payload"], {"width": width, "height": height - menu_bar})

        display.run("xdotool", "windowmove", "--sync", program.window, "100", "120")
        move = self.wait_for("move", lambda e: True)
        self.assertEqual(move["payload"], self.frame_origin(program))
        moves = len(self.results("move"))
        # The same place again moves nothing.
        display.run("xdotool", "windowmove", "--sync", program.window, "100", "120")
        time.sleep(1)
        self.assertEqual(len(self.results("move")), moves)
        self.assertNotIn("resizeAnyLabel", self.studio.results)

        other = self.start_drag_source([])
        display.run("xdotool", "windowactivate", "--sync", other)
        self.wait_for("blur", lambda e: True)
        program.focus()
        self.wait_for("focus", lambda e: True)
        self.assertNotIn("resizeAnyLabel", self.studio.results)

    def test_a_held_close_keeps_the_window_and_quit_still_quits(self):
        program = self.start("closeWindow")
        self.studio.wait_result("ready")
        program.close_with_window_manager()
        self.assertEqual(self.studio.wait_result("close")[0],
                         {"event": "shell://close-requested", "payload": None,
                          "id": self.studio.results["close"][0]["id"]})
        program.key("ctrl+w")
        self.studio.wait_result("close", count=2)
        time.sleep(0.5)
        self.assertIsNone(program.process.poll())
        self.assertTrue(program.find_window())
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)

    def test_a_close_heard_by_every_target_still_closes(self):
        program = self.start("closeAny")
        self.studio.wait_result("ready")
        program.close_with_window_manager()
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(self.studio.wait_result("close")[0]["event"], "shell://close-requested")

    def test_the_page_that_follows_a_listening_studio_page_hears_nothing_and_holds_nothing(self):
        """The studio page listened to window events and held the close, then the user followed
        a link to a remote site. The remote page tries to take over the studio page's listeners;
        none of the window's events reach it, and the window manager's close closes."""
        follower = with_globals(page("events_follower.html"), studioBase=STUDIO)
        with remote_site({"/": follower}):
            program = self.start("follow")
            self.studio.wait_result("followerReady")
            display = program.display
            display.run("xdotool", "windowsize", "--sync", program.window, "700", "500")
            other = self.start_drag_source([])
            display.run("xdotool", "windowactivate", "--sync", other)
            program.focus()
            time.sleep(1)
            program.close_with_window_manager()
            self.assertEqual(program.wait_exit(), 0)
        self.assertNotIn("followerHeard", self.studio.results)
        self.assertNotIn("pageError", self.studio.results)

    def test_a_file_dragged_onto_the_web_view(self):
        program = self.start("drag")
        inner_height = self.studio.wait_result("ready")[0]["innerHeight"]
        folder = tempfile.mkdtemp(prefix="tolvenique-drag-")
        paths = [os.path.join(folder, "a file.txt"), os.path.join(folder, "b\u00e9.png")]
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        for path in paths:
            open(path, "w").close()
        source = self.start_drag_source(paths)
        left, top, _, height = program.geometry()
        web_top = top + height - inner_height

        # In, around, and dropped.
        self.drag(program, source, [(left + 300, web_top + 200), (left + 310, web_top + 210),
                                    (left + 320, web_top + 220)])
        events = self.wait_drags(lambda e: e["event"] == "shell://drag-drop")
        self.assertEqual(events[0]["event"], "shell://drag-enter")
        self.assertEqual(events[0]["payload"]["paths"], paths)
        overs = [e for e in events if e["event"] == "shell://drag-over"]
        self.assertTrue(overs)
        for over in overs:
            self.assertEqual(set(over["payload"]), {"position"})
        drop = events[-1]
        self.assertEqual(drop["payload"], {"paths": paths, "position": {"x": 320.0, "y": 220.0}})

        # In and out again.
        self.studio.results.pop("drag")
        self.drag(program, source, [(left + 300, web_top + 200), (left + 310, web_top + 210),
                                    (left + 700, web_top + 700), None])
        events = self.wait_drags(lambda e: e["event"] == "shell://drag-leave")
        self.assertEqual(events[0]["event"], "shell://drag-enter")
        self.assertEqual(events[-1], {"event": "shell://drag-leave", "payload": None,
                                      "id": events[-1]["id"]})
        self.assertNotIn("shell://drag-drop", [e["event"] for e in events])
        self.assertNotIn("htmlDrag", self.studio.results)

    # Helpers.

    def wait_for(self, name, accept, timeout=15):
        """The first result under `name` that `accept` takes."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for value in self.results(name):
                if accept(value):
                    return value
            time.sleep(0.05)
        raise AssertionError(f"no accepted {name!r} within {timeout} s: {self.studio.results}")

    def wait_drags(self, last, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            events = self.results("drag")
            if events and last(events[-1]):
                return events
            time.sleep(0.05)
        raise AssertionError(f"drag did not end within {timeout} s: {self.studio.results}")

    def frame_origin(self, program):
        """The outer top-left corner: the client area's less the window manager's frame."""
        left, top, _, _ = program.geometry()
        extents = program.display.run("xprop", "-id", program.window, "_NET_FRAME_EXTENTS").stdout
        frame_left, _, frame_top, _ = (int(v) for v in extents.partition("=")[2].split(","))
        return {"x": left - frame_left, "y": top - frame_top}

    def start_drag_source(self, paths):
        process = subprocess.Popen([DRAG_SOURCE, *paths], env=self.display.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (process.kill(), process.wait()))
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            found = self.display.run("xdotool", "search", "--onlyvisible", "--name",
                                     "^drag-source$").stdout.split()
            if found:
                time.sleep(0.5)
                return found[0]
            time.sleep(0.1)
        raise AssertionError("the drag source did not show its window")

    def drag(self, program, source, points):
        """Presses in the drag source, moves through `points` (None: back to the source)
        slowly enough for the drag protocol, and releases."""
        display = program.display
        geometry = display.run("xdotool", "getwindowgeometry", "--shell", source).stdout
        values = dict(line.split("=") for line in geometry.split())
        x, y = int(values["X"]) + 100, int(values["Y"]) + 100
        display.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.3)
        display.run("xdotool", "mousedown", "1")
        time.sleep(0.3)
        for point in [(x - 10, y - 10), (x - 20, y - 20), (x - 60, y - 60), *points]:
            point = point or (x, y)
            display.run("xdotool", "mousemove", str(point[0]), str(point[1]))
            time.sleep(0.3)
        time.sleep(0.5)
        display.run("xdotool", "mouseup", "1")


if __name__ == "__main__":
    unittest.main()
