"""Start-up failures, and fatal errors once running, end with status 101 and their message.
The failures are built into test-only variants of the program; the real program has no switch
for them."""

import os
import subprocess
import tempfile
import unittest

from harness import PROGRAM_DIR, StudioTestCase


class StartupFailureTest(StudioTestCase):
    def test_context_that_fails_to_build(self):
        program = self.start_program("tolvenique-studio-fail-context")
        self.assertEqual(program.wait_exit(), 101)
        output = program.output()
        self.assertIn("thread 'generated context creation' failed at", output)
        self.assertIn("error: the generated application context failed during creation\n",
                      output)
        self.assertFalse(self.studio.requests)

    def test_shell_that_fails_to_set_up(self):
        program = self.start_program("tolvenique-studio-fail-setup")
        self.assertEqual(program.wait_exit(), 101)
        self.assertIn("Failed to setup app: Failed to register URL scheme: https, could be due "
                      "to invalid URL scheme or the scheme is already registered.\n",
                      program.output())
        self.assertFalse(self.studio.requests)

    def test_an_exception_nothing_catches_ends_with_status_101_and_one_line(self):
        program = self.start_program("tolvenique-studio-fail-in-loop")
        self.assertEqual(program.wait_exit(), 101)
        output = program.output()
        self.assertIn("\nfatal error: uncaught exception: injected failure in the main loop\n",
                      "\n" + output)
        self.assertNotIn("terminate called", output)

    def test_shell_that_cannot_start_without_a_display(self):
        env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        with tempfile.TemporaryDirectory() as home:
            env["HOME"] = home
            finished = subprocess.run([os.path.join(PROGRAM_DIR, "tolvenique-studio")], env=env,
                                      capture_output=True, text=True, timeout=30)
        self.assertEqual(finished.returncode, 101)
        self.assertIn("thread 'main' failed at", finished.stderr)
        self.assertIn("error while running the application: cannot open the display\n",
                      finished.stderr)


if __name__ == "__main__":
    unittest.main()
