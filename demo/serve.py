#!/usr/bin/env python3
"""Serves the demo studio on https://localhost (127.0.0.1:443) with the end-to-end tests' studio
server, until its standard input ends or it is interrupted: the demo page, its script and the
studio module.

usage: serve.py CERT KEY
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import harness  # noqa: E402  (found through the path above)

FILES = {
    "/": (os.path.join(ROOT, "demo", "index.html"), "text/html; charset=utf-8"),
    "/demo.js": (os.path.join(ROOT, "demo", "demo.js"), "text/javascript"),
    "/studio-bridge.js": (os.path.join(ROOT, "sdk", "studio-bridge.js"), "text/javascript"),
}


def serve_demo(studio):
    """Puts the demo's files on `studio`'s routes."""
    for route, (path, content_type) in FILES.items():
        with open(path, encoding="utf-8") as source:
            studio.serve(route, source.read(), content_type=content_type)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    studio = harness.Studio(cert=argv[1], key=argv[2])
    serve_demo(studio)
    print("The demo studio is at https://localhost/", flush=True)
    try:
        sys.stdin.buffer.read()
    except KeyboardInterrupt:
        pass
    studio.close()


if __name__ == "__main__":
    main(sys.argv)
