"""What the program keeps on disk: the website data store and downloads."""

import os
import signal
import time
import unittest

from harness import StudioTestCase, page

# Control characters (C0, DEL, C1) and bidirectional controls, none of which a saved name keeps.
HIDDEN_CHARACTERS = (set(map(chr, range(0x20))) | set(map(chr, range(0x7F, 0xA0))) |
                     set(map(chr, range(0x202A, 0x202F))) | set(map(chr, range(0x2066, 0x206A))) |
                     {"\u200e", "\u200f", "\u061c"})


class StorageAndDownloadsTest(StudioTestCase):
    def test_cookies_and_local_storage_survive_a_restart(self):
        self.studio.serve("/", page("storage.html"),
                          headers=[("Set-Cookie", "server-cookie=from-server; Max-Age=86400; "
                                                  "Path=/; Secure")])
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        home = self.new_home()

        first = self.start_program(home=home)
        first.find_window()
        fresh = self.studio.wait_result("storage")[0]
        self.assertIsNone(fresh["local"])
        self.assertNotIn("page-cookie", fresh["cookie"])
        first.key("ctrl+q")
        self.assertEqual(first.wait_exit(), 0)

        second = self.start_program(home=home)
        second.find_window()
        found = self.studio.wait_result("storage", count=2)[1]
        self.assertEqual(found["local"], "kept")
        self.assertIn("page-cookie=from-page", found["cookie"])
        self.assertIn("server-cookie=from-server", found["cookie"])
        cookie_header = self.studio.wait_requests("/?v=3", count=2)[1][2].get("Cookie", "")
        self.assertIn("server-cookie=from-server", cookie_header)
        second.key("ctrl+q")
        self.assertEqual(second.wait_exit(), 0)

    def test_an_indexeddb_record_survives_a_kill_once_its_transaction_completed(self):
        self.studio.serve("/", page("durable.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")
        home = self.new_home()

        first = self.start_program(home=home)
        first.find_window()
        self.assertEqual(self.studio.wait_result("found")[0]["record"], None)
        self.studio.wait_result("stored")
        # The program alone is killed, as a crash would end it; its engine's processes follow.
        for pid in first.pids_named("tolvenique-stud"):
            os.kill(pid, signal.SIGKILL)
        first.wait_exit()

        second = self.start_program(home=home)
        second.find_window()
        found = self.studio.wait_result("found", count=2)[1]
        self.assertEqual(found["record"], {"written": "kept"})

    def test_what_a_page_stored_is_on_disk_once_the_program_has_quit(self):
        # Whatever ends what is left of the program's session the moment the program has
        # ended (a service manager stopping its group, say) finds nothing left to write: the
        # program ends after its engine's processes, which write what the page stored.
        quits = {"ctrl+q": lambda program: program.key("ctrl+q"),
                 "window close": lambda program: program.close_with_window_manager()}
        for name, quit_program in quits.items():
            with self.subTest(quit=name):
                self.studio.reset()
                self.studio.serve("/", page("durable.html"))
                self.studio.serve("/report.js", page("report.js"),
                                  content_type="text/javascript")
                home = self.new_home()
                first = self.start_program(home=home)
                first.find_window()
                self.studio.wait_result("stored")
                quit_program(first)
                first.wait_program_end()
                left = first.engine_processes()
                os.killpg(first.process.pid, signal.SIGKILL)
                first.wait_exit()

                second = self.start_program(home=home)
                second.find_window()
                found = self.studio.wait_result("found", count=2)[1]
                self.assertEqual(found, {"record": {"written": "kept"}, "local": "kept"})
                second.key("ctrl+q")
                self.assertEqual(second.wait_exit(), 0)
                self.assertEqual(left, [], "engine processes outlived the program")

    def wait_for_file(self, path, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(path) and not os.path.exists(path + ".wkdownload"):
                return
            time.sleep(0.1)
        raise AssertionError(f"{path} not written within {timeout} s; {self.studio.results} "
                             f"have {os.listdir(os.path.dirname(path)) if os.path.isdir(os.path.dirname(path)) else 'no folder'}")

    @staticmethod
    def finished(folder):
        """The names in `folder` whose download has finished."""
        names = os.listdir(folder)
        return [n for n in names if not n.endswith(".wkdownload") and n + ".wkdownload" not in names]

    @staticmethod
    def name_download_folder(home, name):
        """Names the desktop's download folder in `home`, as xdg-user-dirs does for a French
        session."""
        config = os.path.join(home, ".config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "user-dirs.dirs"), "w", encoding="utf-8") as dirs:
            dirs.write(f'XDG_DOWNLOAD_DIR="$HOME/{name}"\n')
        return os.path.join(home, name)

    def serve_downloads(self):
        self.studio.serve("/", page("downloads.html"))
        self.studio.serve("/report.js", page("report.js"), content_type="text/javascript")

    def test_downloads_get_free_names_inside_the_desktops_download_folder(self):
        attachment = [("Content-Disposition", 'attachment; filename="report.tar.gz"')]
        escaping = [("Content-Disposition", 'attachment; filename="../../escaped.txt"')]
        # "report<U+202E>txt<BEL>.exe", which would read as "reportexe.txt".
        hidden = [("Content-Disposition", "attachment; filename*=UTF-8''report%E2%80%AEtxt%07.exe")]
        self.serve_downloads()
        self.studio.serve("/files/report", b"report bytes", content_type="application/gzip",
                          headers=attachment)
        self.studio.serve("/files/escape", b"escape bytes", content_type="text/plain",
                          headers=escaping)
        self.studio.serve("/files/hidden", b"hidden bytes", content_type="application/octet-stream",
                          headers=hidden)
        self.studio.serve("/next", "1 /files/report", content_type="text/plain")
        home = self.new_home()
        downloads = self.name_download_folder(home, "Téléchargements")
        program = self.start_program(home=home)
        program.find_window()

        self.wait_for_file(os.path.join(downloads, "report.tar.gz"))
        self.studio.serve("/next", "2 /files/report", content_type="text/plain")
        self.wait_for_file(os.path.join(downloads, "report (1).tar.gz"))
        self.studio.serve("/next", "3 /files/escape", content_type="text/plain")
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and len(os.listdir(downloads)) < 3:
            time.sleep(0.1)
        time.sleep(0.5)

        names = sorted(os.listdir(downloads))
        print(names)
        self.assertEqual(len(names), 3, names)
        escaped = [n for n in names if not n.startswith("report")][0]
        self.assertNotIn("/", escaped)
        with open(os.path.join(downloads, escaped), "rb") as saved:
            self.assertEqual(saved.read(), b"escape bytes")
        with open(os.path.join(downloads, "report (1).tar.gz"), "rb") as saved:
            self.assertEqual(saved.read(), b"report bytes")

        # A name with a bidirectional override and a control character is saved without
        # either. (WebKitGTK 2.50 itself already turns both into "_" before the program sees
        # the name; the program's own rule is proved by the download-name unit tests.)
        self.studio.serve("/next", "4 /files/hidden", content_type="text/plain")
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and len(self.finished(downloads)) < 4:
            time.sleep(0.1)
        hidden_name = [n for n in self.finished(downloads) if n.endswith(".exe")]
        self.assertEqual(len(hidden_name), 1, os.listdir(downloads))
        hidden_name = hidden_name[0]
        self.assertTrue(hidden_name.startswith("report"), hidden_name)
        self.assertFalse(set(hidden_name) & HIDDEN_CHARACTERS, ascii(hidden_name))
        with open(os.path.join(downloads, hidden_name), "rb") as saved:
            self.assertEqual(saved.read(), b"hidden bytes")
        # Nothing landed next to the download folder, above HOME or in an English folder.
        self.assertFalse(os.path.exists(os.path.join(home, "escaped.txt")))
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(home), "escaped.txt")))
        self.assertFalse(os.path.exists(os.path.join(home, "Downloads")))
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)

    def test_without_a_download_folder_downloads_go_to_the_working_directory(self):
        self.serve_downloads()
        self.studio.serve("/files/report", b"report bytes", content_type="application/gzip",
                          headers=[("Content-Disposition",
                                    'attachment; filename="report.tar.gz"')])
        self.studio.serve("/next", "1 /files/report", content_type="text/plain")
        home = self.new_home()
        started_in = os.path.join(home, "started-here")
        os.mkdir(started_in)
        program = self.start_program(home=home, cwd=started_in)
        program.find_window()

        self.wait_for_file(os.path.join(started_in, "report.tar.gz"))
        with open(os.path.join(started_in, "report.tar.gz"), "rb") as saved:
            self.assertEqual(saved.read(), b"report bytes")
        self.assertFalse(os.path.exists(os.path.join(home, "Downloads")))
        program.key("ctrl+q")
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
