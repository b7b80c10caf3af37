"""The site served on 127.0.0.1 from a folder, as a static host serves
it, for the web tests."""
import contextlib
import functools
import http.server
import socket
import threading
from pathlib import Path

# Content types a static host gives the site's files.
TYPES = {".html": "text/html", ".js": "text/javascript", ".css": "text/css",
         ".svg": "image/svg+xml", ".png": "image/png", ".woff2": "font/woff2",
         ".webmanifest": "application/manifest+json", ".txt": "text/plain"}


class Site:
    """A folder served over HTTP on 127.0.0.1, on a free port, until stopped:
    at the server's root, or under `prefix` (a sub-path such as "apps/x/",
    as a site hosted beside others is), each answer with `headers` added
    (such as Cache-Control). Stopping it closes the connections that the
    browser keeps open too, so that nothing is served after it, as from a
    host that has gone away."""

    def __init__(self, folder, prefix="", headers=None):
        connections = self.connections = set()
        lock = self.lock = threading.Lock()

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
            # Connections kept open between requests, and each answer sent
            # at once, as any web server does (without TCP_NODELAY, a kept
            # connection waits for the delayed acknowledgement of the
            # answer's headers before its body goes).
            protocol_version = "HTTP/1.1"
            disable_nagle_algorithm = True

            def setup(self):
                super().setup()
                with lock:
                    connections.add(self.connection)

            def finish(self):
                with lock:
                    connections.discard(self.connection)
                super().finish()

            def log_message(self, *args):
                pass

            def translate_path(self, path):
                if not path.startswith("/" + prefix):
                    return str(Path(folder) / "no such file")
                return super().translate_path("/" + path[len(prefix) + 1:])

            def end_headers(self):
                for name, value in (headers or {}).items():
                    self.send_header(name, value)
                super().end_headers()

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(folder)))
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/{prefix}"

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            with self.lock:
                for connection in self.connections:
                    with contextlib.suppress(OSError):
                        connection.shutdown(socket.SHUT_RDWR)
            self.server = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()
