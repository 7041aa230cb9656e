#!/usr/bin/env python3
"""The browser build's server: only regular files inside the build, compressed as the browser
accepts, byte ranges, and clear refusals for the rest."""
import http.client
import os
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import serve_web  # noqa: E402


class ServeWeb(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        base = Path(cls.dir.name)
        root = base / "web"
        (root / "video").mkdir(parents=True)
        (root / "index.html").write_text("<p>page</p>")
        (root / "llavero.js").write_text("plain")
        (root / "llavero.js.br").write_bytes(b"brotli")
        (root / "llavero.js.gz").write_bytes(b"gzip")
        (root / "video" / "clip.mp4").write_bytes(bytes(range(100)))
        (root / ".hidden").write_text("secret")
        (base / "outside.txt").write_text("outside")
        os.symlink(base / "outside.txt", root / "out.txt")
        os.symlink(base, root / "up")
        os.mkfifo(root / "pipe")
        serve_web.Handler.root = root.resolve()
        os.environ["LLAVERO_SERVE_QUIET"] = "1"
        cls.server = serve_web.http.server.ThreadingHTTPServer(("127.0.0.1", 0), serve_web.Handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.dir.cleanup()

    def get(self, path, **headers):
        c = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=5)
        c.putrequest("GET", path, skip_accept_encoding=True)
        for k, v in headers.items():
            c.putheader(k.replace("_", "-"), v)
        c.endheaders()
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_only_regular_files_inside_the_build_are_sent(self):
        cases = [
            ("/", 200), ("/index.html", 200), ("/video/clip.mp4", 200),
            ("/video/", 404), ("/video", 404),             # no listings, no folder answers
            ("/out.txt", 404), ("/up/outside.txt", 404),   # links out of the build
            ("/../outside.txt", 404), ("/%2e%2e/outside.txt", 404), ("/.hidden", 404),
            ("/pipe", 404), ("/nothing", 404),
            ("/a%00b", 400), ("/%ff", 400), ("/a%5cb", 400),
        ]
        for path, status in cases:
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, status, body)
                self.assertNotIn(b"outside", body)

    def test_the_copy_the_browser_accepts_is_sent(self):
        for accept, body, encoding in [("br, gzip", b"brotli", "br"), ("gzip", b"gzip", "gzip"),
                                       ("", b"plain", None), ("identity", b"plain", None)]:
            with self.subTest(accept=accept):
                r, got = self.get("/llavero.js", Accept_Encoding=accept)
                self.assertEqual(got, body)
                self.assertEqual(r.getheader("Content-Encoding"), encoding)
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")

    def test_byte_ranges_and_revalidation(self):
        r, body = self.get("/video/clip.mp4", Range="bytes=10-19")
        self.assertEqual((r.status, body), (206, bytes(range(10, 20))))
        self.assertEqual(r.getheader("Content-Range"), "bytes 10-19/100")
        r, _ = self.get("/video/clip.mp4", Range="bytes=200-")
        self.assertEqual(r.status, 416)
        r, _ = self.get("/index.html")
        r2, body = self.get("/index.html", If_None_Match=r.getheader("ETag"))
        self.assertEqual((r2.status, body), (304, b""))

    def test_the_local_network_gets_https_with_a_certificate_for_its_addresses(self):
        folder = Path(self.dir.name) / "cert"
        cert, key = serve_web.certificate(folder, ["192.0.2.7"])
        text = subprocess.run(["openssl", "x509", "-in", str(cert), "-noout", "-text"], capture_output=True,
                              text=True, check=True).stdout
        self.assertIn("IP Address:192.0.2.7", text)
        self.assertEqual(key.stat().st_mode & 0o077, 0)
        again, _ = serve_web.certificate(folder, ["192.0.2.7"])
        self.assertEqual(again.read_bytes(), cert.read_bytes())  # made once, kept


if __name__ == "__main__":
    unittest.main()
