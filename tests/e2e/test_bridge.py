"""The page bridge end to end: globals, both transports, refusals, decoding errors, channels,
the app and path commands, and request bodies WebKit cannot read."""

import contextlib
import http.server
import json
import os
import threading
import unittest

from granted_commands import GRANTED_NAMES
from harness import Studio, StudioTestCase, page

REMOTE_PORT = 8089
STUDIO = "https://localhost"


@contextlib.contextmanager
def remote_site(pages, requests=None):
    """A plain-http site on another port: its pages are remote pages. Every request it gets is
    added to `requests` as (method, path, headers)."""

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def _record(self):
            if requests is not None:
                requests.append((self.command, self.path, dict(self.headers)))

        def do_GET(self):
            self._record()
            path = self.path.split("?")[0]
            body = pages.get(path, "").encode()
            self.send_response(200 if body else 404)
            self.send_header("Content-Type", content_type(path))
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            self._record()
            self.rfile.read(int(self.headers.get("Content-Length", "0")))
            self.send_response(204)
            self.end_headers()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", REMOTE_PORT), Handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{REMOTE_PORT}"
    finally:
        server.shutdown()
        server.server_close()


def content_type(path):
    return "text/javascript" if path.endswith(".js") else "text/html; charset=utf-8"


def with_globals(text, **values):
    """A test page with globals set before its own scripts run."""
    script = "".join(f"window.{name} = {json.dumps(value)};" for name, value in values.items())
    return text.replace("<!doctype html>", f"<!doctype html><script>{script}</script>", 1)


def marked(requests):
    """The paths of the requests that carry a body mark."""
    return [request[1] for request in requests
            if any(name.lower() == "shell-body-guard" for name in request[2])]


class BridgeTest(StudioTestCase):
    def serve(self, path, name, **kwargs):
        self.studio.serve(path, page(name), **kwargs)
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")

    def serve_calls(self, calls):
        self.studio.serve("/calls.json", json.dumps(calls), content_type="application/json")

    def test_globals_before_the_page_and_none_in_iframes(self):
        self.serve("/", "bridge_globals.html")
        self.serve("/bridge_iframe.html", "bridge_iframe.html")
        self.start_program().find_window()
        result = self.studio.wait_result("globals")[0]
        first = result["first"]
        self.assertTrue(first["isShell"])
        self.assertEqual(first["missing"], [])
        self.assertEqual((first["windowLabel"], first["webviewLabel"]), ("main", "main"))
        self.assertTrue(first["invokeUnchanged"])
        self.assertEqual(first["converted"], "ipc://localhost/a%2Fb%20c")
        self.assertEqual(first["pathSep"], "/")
        self.assertTrue(first["ipcFrozen"])
        self.assertEqual(result["iframe"], {"isShell": "undefined", "internals": "undefined"})

    def local_calls(self, home):
        return {
            "name": ["plugin:app|name", {}],
            "version": ["plugin:app|version", {}],
            "identifier": ["plugin:app|identifier", {}],
            "bundleType": ["plugin:app|bundle_type", {}],
            "multiple": ["plugin:app|supports_multiple_windows", {}],
            "registerListener": ["plugin:app|register_listener", {}],
            "tray": ["plugin:tray|new", {}],
            "unknownFamily": ["plugin:nothing|x", {}],
            "notGranted": ["plugin:window|set_title", {"title": "x"}],
            "log": ["plugin:log|log", {}],
            "appCommand": ["greet", {}],
            "cache": ["plugin:path|resolve_directory", {"directory": 16}],
            "home": ["plugin:path|resolve_directory", {"directory": 21, "path": "/etc"}],
            "runtime": ["plugin:path|resolve_directory", {"directory": 22}],
            "outside": ["plugin:path|resolve_directory", {"directory": 24}],
            "confined": ["plugin:path|resolve_directory", {"directory": 11, "path": "../x"}],
            "normalize": ["plugin:path|normalize", {"path": "a/b/../c"}],
            "normalizeSlash": ["plugin:path|normalize", {"path": "/"}],
            "joinEmpty": ["plugin:path|join", {"paths": []}],
            "join": ["plugin:path|join", {"paths": ["a", "/b"]}],
            "basename": ["plugin:path|basename", {"path": "/a/b.txt", "ext": ".txt"}],
            "extname": ["plugin:path|extname", {"path": ".bashrc"}],
            "dirname": ["plugin:path|dirname", {"path": "/"}],
            "resolve": ["plugin:path|resolve", {"paths": ["/x", "..", "y"]}],
            "isAbsolute": ["plugin:path|is_absolute", {"path": "/x"}],
            "extraMember": ["plugin:path|normalize", {"path": ".", "other": 1}],
            "missingKey": ["plugin:path|normalize", {}],
        }

    def test_calls_from_the_studio_page(self):
        self.serve("/", "bridge_calls.html")
        home = self.new_home()
        self.serve_calls(self.local_calls(home))
        self.start_program(home=home).find_window()
        calls = self.studio.wait_result("calls")[0]
        expected = {
            "name": {"ok": "tolvenique-studio"},
            "version": {"ok": "1.0.3"},
            "identifier": {"ok": "com.tolvenique.studio"},
            "bundleType": {"ok": "app"},
            "multiple": {"ok": True},
            "registerListener": {"error": "Command register_listener not found"},
            "tray": {"error": "plugin tray not found"},
            "unknownFamily": {"error": "Command plugin:nothing|x not allowed by ACL"},
            "notGranted": {"error": "Command plugin:window|set_title not allowed by ACL"},
            "log": {"error": "Command plugin:log|log not allowed by ACL"},
            "appCommand": {"error": "Command greet not found"},
            "cache": {"ok": f"{home}/Library/Caches/com.tolvenique.studio"},
            "home": {"ok": "/etc"},
            "runtime": {"error": "unknown path"},
            "normalize": {"ok": "a/c"},
            "normalizeSlash": {"ok": "//"},
            "joinEmpty": {"ok": "."},
            "join": {"ok": "a/b"},
            "basename": {"ok": "b"},
            "extname": {"error": "path does not have an extension"},
            "dirname": {"error": "path does not have a parent"},
            "resolve": {"ok": "/y"},
            "isAbsolute": {"ok": True},
            "extraMember": {"ok": "."},
            "missingKey": {"error": "invalid args `path` for command `normalize`: command "
                                   "normalize missing required key path"},
            "bytesPayload": {"error": "invalid args `path` for command `normalize`: command "
                                      "normalize expected a value for key path but the IPC "
                                      "call used a bytes payload"},
            "emptyBody": {"error": "invalid args `path` for command `normalize`: command "
                                   "normalize missing required key path"},
            "print": {"error": "Command plugin:webview|print not allowed by ACL"},
        }
        for name, value in expected.items():
            self.assertEqual(calls[name], value, name)
        self.assertTrue(calls["outside"]["error"].startswith(
            "invalid args `directory` for command `resolve_directory`: invalid value: 24, "
            "expected one of: 1, 2, 3"))
        confined = calls["confined"]
        self.assertTrue("error" in confined or confined["ok"].endswith("/_up_/x"), confined)

        raw = self.studio.wait_result("raw")[0]
        self.assertEqual(raw["contentType"]["text"], "unknown content type")
        self.assertEqual(raw["contentType"]["status"], 500)
        self.assertEqual(raw["noCallback"]["text"],
                         "Shell callback header value must be a numeric string")
        for name in ("minus", "fraction"):
            self.assertEqual(raw[name]["text"],
                             "Shell callback header value must be a numeric string", name)
        self.assertEqual(raw["big"]["text"], "Shell error header value must be a numeric string")
        self.assertEqual(raw["notImplemented"]["text"], "content type text/plain is not implemented")
        # The page cannot know the key: a request with a wrong key is dropped before its body
        # is read or parsed.
        self.assertIn("failed", raw["badJson"])
        self.assertEqual((raw["get"]["status"], raw["get"]["text"]),
                         (405, "only POST and OPTIONS are allowed"))
        # "+7" passes decoding; the wrong key then drops the request without an answer.
        self.assertIn("failed", raw["plus"])
        self.assertIn("failed", raw["wrongKey"])
        self.assertEqual(self.studio.wait_result("wrongKey")[0], {"answered": False})

    def remote_page(self, name, report_name=None):
        """A page of the test folder as served by the remote site, reporting to the studio."""
        values = {"studioBase": STUDIO}
        if report_name:
            values["reportName"] = report_name
        return with_globals(page(name), **values)

    def test_keyless_messages_are_never_parsed_or_echoed(self):
        self.serve("/", "bridge_keyless_flood.html")
        self.start_program().find_window()
        result = self.studio.wait_result("flood", timeout=120)[0]
        # How long the studio's own call waited behind the flood; a figure, not a limit.
        print(f"\nstudio call behind a keyless flood: {result.get('elapsed')} ms")
        self.assertEqual(result.get("answer"), "tolvenique-studio", result)
        self.assertEqual(result["echoed"], [])

    def framed(self, frame_page):
        """Frames `frame_page`, served from another origin, in a studio page once the program's
        memory is read; gives what the studio page saw and how much the program's peak memory
        grew meanwhile, in MiB."""
        self.serve("/", "bridge_frame_host.html")
        framing = Studio(port=8443)
        self.addCleanup(framing.close)
        framing.serve("/frame", page(frame_page))
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("frameHostReady")
        before = program.peak_memory_kib()
        self.studio.serve("/go", "go")
        result = self.studio.wait_result("frameHost", timeout=120)[0]
        grown = (program.peak_memory_kib() - before) // 1024
        print(f"\nprogram's peak memory after {frame_page}: +{grown} MiB")
        self.assertEqual(result.get("answer"), "tolvenique-studio", result)
        return result, grown

    def test_frames_cannot_post_to_the_program(self):
        result, grown = self.framed("bridge_flooding_frame.html")
        self.assertEqual(result["reached"], {"own": "absent", "blank": "absent", "top": "refused"})
        self.assertLess(grown, 64)

    def test_scheme_requests_never_leave_a_frame(self):
        result, grown = self.framed("bridge_keyless_bodies_frame.html")
        self.assertEqual(result["reached"], ["refused"] * 5)
        self.assertLess(grown, 32)
        # The studio's own documents are still told what their request lacks.
        self.assertEqual(result["keyless"], {"status": 500,
                                             "text": "missing Shell-Invoke-Key header"})

    def test_remote_pages_are_refused_every_command(self):
        calls = {name: [name, {}] for name in GRANTED_NAMES}
        cors = [("Access-Control-Allow-Origin", "*")]
        self.studio.serve("/calls.json", json.dumps(calls), content_type="application/json",
                          headers=cors)
        with remote_site({"/": self.remote_page("bridge_calls.html")}) as address:
            self.studio.serve("/", f'<script>location.replace("{address}/")</script>')
            self.start_program().find_window()
            results = self.studio.wait_result("calls")[0]
        for name in GRANTED_NAMES:
            self.assertEqual(results[name], {"error": f"Command {name} not allowed by ACL"}, name)

    def test_a_press_on_a_drag_region_asks_to_drag_and_is_refused(self):
        self.serve("/", "bridge_drag.html")
        program = self.start_program()
        program.find_window()
        self.studio.wait_result("dragReady")
        program.click(400, 300)
        self.assertEqual(self.studio.wait_result("drag")[0],
                         {"reason": "Command plugin:window|start_dragging not allowed by ACL"})

    def test_channels_deliver_every_message_in_order(self):
        self.serve("/", "bridge_channel.html")
        self.start_program().find_window()
        self.check_channel(self.studio.wait_result("channel")[0])

    def check_channel(self, result):
        self.assertEqual(result["result"]["endIndex"], 4)
        self.assertEqual(result["result"]["indices"], [0, 1, 2, 3])
        kinds = result["result"]["kinds"]
        self.assertEqual(kinds[0], "json")
        self.assertEqual(kinds[1], "text:9000")
        self.assertEqual(kinds[2], "bytes:3")
        self.assertIn(kinds[3], ("bytes:5000", "array:5000"))
        self.assertEqual(result["refetch"], "data not found")
        self.assertEqual(result["missing"], "missing channel id header")

    def test_blocked_scheme_falls_back_to_the_message_channel(self):
        self.serve("/", "bridge_channel.html", headers=[
            ("Content-Security-Policy", "connect-src 'self'")])
        self.start_program().find_window()
        # The large byte message comes back over the message channel as an array of numbers,
        # a reply of more than 10240 bytes.
        self.check_channel(self.studio.wait_result("channel")[0])

    def test_unreadable_bodies_leave_the_program_answering(self):
        # From the studio page, from an iframe with an opaque origin, and from a remote page.
        frame = page("bridge_bodies.html").replace("window.reportName || 'bodies'",
                                                   "'frameBodies'")
        studio_page = (page("bridge_bodies.html") + '<iframe sandbox="allow-scripts" srcdoc="' +
                       frame.replace("&", "&amp;").replace('"', "&quot;") + '"></iframe>')
        self.studio.serve("/", studio_page)
        program = self.start_program()
        program.find_window()
        studio_result = self.studio.wait_result("bodies")[0]
        self.assertEqual(studio_result["name"], "tolvenique-studio")
        # The engine refuses a beacon to the ipc scheme; nothing in the shell wraps it.
        self.assertEqual(studio_result["beacon"], "TypeError")
        frame_result = self.studio.wait_result("frameBodies")[0]
        self.assertIsNone(frame_result["name"])
        program.stop()
        self.studio.reset()

        with remote_site({"/": self.remote_page("bridge_bodies.html", "remoteBodies")}) as address:
            self.studio.serve("/", f'<script>location.replace("{address}/")</script>')
            remote = self.start_program()
            remote.find_window()
            remote_result = self.studio.wait_result("remoteBodies")[0]
        self.assertEqual(remote_result["name"],
                         "error: Command plugin:app|name not allowed by ACL")

    def test_a_framed_page_cannot_borrow_the_studios_rights_with_any_key_it_learned(self):
        # A remote page, shown at the top first, hooks every built-in the transport might use
        # and keeps whatever it sees; the studio later frames a page of another origin that
        # holds all of it. Nothing it sends may run with the studio's rights.
        with remote_site({"/": self.remote_page("bridge_learn_key.html")}) as address:
            self.studio.serve("/", f'<script>location.replace("{address}/")</script>')
            self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
            program = self.start_program()
            program.find_window()
            learned = self.studio.wait_result("learned")[0]
            framed = page("bridge_framed_keys.html").replace("__KEYS__", json.dumps(learned))
            self.studio.serve("/framed", framed)
            result = self.studio.wait_result("framed", timeout=30)[0]
        self.assertEqual(result["keys"], len(learned))
        self.assertEqual(result["name"], "tolvenique-studio")
        for outcome in result["outcomes"]:
            self.assertNotIn("ok", outcome, result)
        for text in result["scheme"]:
            self.assertNotIn("tolvenique-studio", text)

    def test_pages_that_replace_built_ins_never_get_a_body_mark(self):
        self.serve("/", "bridge_guard_overrides.html")
        self.start_program().find_window()
        result = self.studio.wait_result("overrides", timeout=30)[0]
        self.assertEqual(result, {"marks": [], "name": "tolvenique-studio"})
        self.assertEqual(marked(self.studio.requests), [])

    CSP_BLOCKING_IPC = ("<meta http-equiv=\"Content-Security-Policy\" "
                        "content=\"connect-src 'self' https://localhost\">")

    def hostile_pages(self, studio_base, last_page):
        """The hostile page twice: at / it reaches the ipc scheme; at /channel a policy blocks
        the scheme, so the bridge sends over the message channel. The second page then goes
        to `last_page`."""
        first = with_globals(page("bridge_hostile.html"), studioBase=studio_base,
                             reportName="hostile", nextPage="/channel")
        second = with_globals(page("bridge_hostile.html"), studioBase=studio_base,
                              reportName="hostileChannel", nextPage=last_page)
        return {"/": first,
                "/channel": second.replace("<!doctype html>",
                                           "<!doctype html>" + self.CSP_BLOCKING_IPC, 1),
                "/hostile_replacements.js": page("hostile_replacements.js")}

    def hostile_results(self):
        """What both hostile pages found, after checking that neither found a body mark and
        that the scheme was blocked only for the second."""
        results = [self.studio.wait_result(name, timeout=60)[0]
                   for name in ("hostile", "hostileChannel")]
        for result in results:
            self.assertNotIn("failed", result)
            self.assertEqual(result["marks"], [])
            # The replacements ran and kept what they were handed.
            self.assertGreater(result["kept"], 0)
        self.assertNotIn("ipc", results[0]["blocked"])
        self.assertIn("ipc", results[1]["blocked"])
        return results

    def check_key_trial(self):
        """No string a hostile page found works as the invoke key, even from the studio's own
        origin: each gets no answer or the refusal that remote pages get."""
        trial = self.studio.wait_result("trial", timeout=60)[0]
        refusal = "Command plugin:app|name not allowed by ACL"
        working = {key: outcome for key, outcome in trial["outcomes"].items()
                   if "failed" not in outcome and refusal not in outcome["text"]}
        self.assertEqual(working, {})
        self.assertEqual(trial["name"], "tolvenique-studio")

    def test_a_studio_page_that_replaces_built_ins_never_sees_the_key_or_a_mark(self):
        # A studio page that replaces every built-in the bridge and the body guard could use
        # calls commands over both transports and sends bodies WebKit cannot read; whatever
        # its replacements were handed holds no mark and nothing that works as the key, and
        # the program keeps answering.
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        for path, text in self.hostile_pages("", "/trial").items():
            self.studio.serve(path, text, content_type=content_type(path))
        self.studio.serve("/trial", page("bridge_key_trial.html"))
        program = self.start_program()
        program.find_window()
        for result in self.hostile_results():
            self.assertEqual(result["calls"]["name"], {"ok": "tolvenique-studio"})
            self.assertEqual(result["answered"], {"ok": "tolvenique-studio"})
        self.check_key_trial()
        self.assertIsNone(program.process.poll())
        self.assertEqual(marked(self.studio.requests), [])

    def test_a_remote_page_that_replaces_built_ins_never_gets_a_working_key(self):
        # The same page shown at the top as a remote page: it is refused, and no string it
        # finds carries the studio's rights, even when presented from the studio's origin.
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        self.studio.serve("/trial", page("bridge_key_trial.html"))
        remote_requests = []
        with remote_site(self.hostile_pages(STUDIO, STUDIO + "/trial"),
                         remote_requests) as address:
            self.studio.serve("/", f'<script>location.replace("{address}/")</script>')
            program = self.start_program()
            program.find_window()
            # Over both transports: the refusal that remote pages get.
            for result in self.hostile_results():
                self.assertEqual(result["calls"]["name"],
                                 {"error": "Command plugin:app|name not allowed by ACL"})
            self.check_key_trial()
        self.assertIsNone(program.process.poll())
        self.assertEqual(marked(self.studio.requests + remote_requests), [])

if __name__ == "__main__":
    unittest.main()
