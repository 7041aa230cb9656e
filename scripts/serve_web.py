#!/usr/bin/env python3
"""Serves the browser build: only the regular files inside its folder, each compressed as the
browser accepts (the build's .br and .gz copies), byte ranges for the clips, no directory listings
and no links followed out of the folder.

    serve_web.py BUILD_DIR [PORT] [--lan]

Without --lan it answers this machine only (http://localhost:PORT/). With --lan it answers the local
network over HTTPS, with a certificate made once and kept in build/web-cert/, and prints the address
and a QR code for a phone: a page that is not localhost needs HTTPS for tilt, offline play and
installing. PORT 0 takes a free port; the first line printed names the address either way.
"""
import email.utils
import hashlib
import http.server
import os
import socket
import ssl
import subprocess
import sys
import urllib.parse
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".css": "text/css", ".data": "application/octet-stream", ".mp4": "video/mp4", ".svg": "image/svg+xml",
    ".png": "image/png", ".webmanifest": "application/manifest+json", ".json": "application/json",
    ".ogg": "audio/ogg", ".wav": "audio/wav",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def resolve(root: Path, target: str) -> Path | None:
    """The regular file inside `root` that the request target names, or None (a 404).

    Raises ValueError for a target that is not a plain absolute path (a 400)."""
    path = urllib.parse.urlsplit(target).path
    if not path.startswith("/"):
        raise ValueError("not an absolute path")
    name = urllib.parse.unquote(path, errors="strict")
    if "\0" in name or "\\" in name:
        raise ValueError("a character no file of the build has")
    parts = [p for p in name.split("/") if p]
    if any(p.startswith(".") for p in parts):
        return None  # "..", hidden files
    if name.endswith("/"):
        if parts:
            return None  # no listings; the page itself is the only folder answer
        parts = ["index.html"]
    candidate = root.joinpath(*parts)
    try:
        real = candidate.resolve(strict=True)
    except (OSError, RuntimeError):
        return None
    if real != root and root not in real.parents:
        return None  # a link out of the build
    if not real.is_file():
        return None
    return real


class Handler(http.server.BaseHTTPRequestHandler):
    root: Path
    server_version = "llavero"
    sys_version = ""

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if os.environ.get("LLAVERO_SERVE_QUIET") != "1":
            super().log_message(format, *args)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def refuse(self, code: int, text: str):
        data = (text + "\n").encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def answer(self, body: bool):
        try:
            file = resolve(self.root, self.path)
        except (ValueError, UnicodeDecodeError) as e:
            return self.refuse(400, f"bad request: {e}")
        if file is None:
            return self.refuse(404, "not found")
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        ranged = self.headers.get("Range")
        sent, encoding = file, None
        if not ranged:
            for name, suffix in ENCODINGS:
                copy = file.with_name(file.name + suffix)
                if name in accepted and copy.is_file():
                    sent, encoding = copy, name
                    break
        stat = sent.stat()
        tag = '"' + hashlib.sha1(f"{sent.name}-{stat.st_size}-{stat.st_mtime_ns}".encode()).hexdigest()[:16] + '"'
        size = stat.st_size
        start, end = 0, size - 1
        status = 200
        if ranged:
            try:
                unit, spec = ranged.split("=", 1)
                first, last = spec.split("-", 1)
                if unit.strip() != "bytes" or "," in spec:
                    raise ValueError
                start = int(first) if first else max(0, size - int(last))
                end = min(int(last), size - 1) if first and last else size - 1
                if start > end or start >= size:
                    raise ValueError
                status = 206
            except ValueError:
                self.send_response(416)
                self.send_header("Content-Range", f"bytes */{size}")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        elif self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(status)
        self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(end - start + 1))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        # Always asked again (a 304 when unchanged): a new build is seen at the next visit.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if status == 206:
            self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
        self.end_headers()
        if not body:
            return
        with open(sent, "rb") as f:
            f.seek(start)
            left = end - start + 1
            while left > 0:
                chunk = f.read(min(left, 1 << 16))
                if not chunk:
                    break
                self.wfile.write(chunk)
                left -= len(chunk)


def lan_addresses() -> list[str]:
    """This machine's IPv4 addresses on its networks, loopback left out."""
    found = []
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, check=False).stdout
        found = [a for a in out.split() if "." in a and not a.startswith("127.")]
    except OSError:
        pass
    return found


def certificate(folder: Path, addresses: list[str]) -> tuple[Path, Path]:
    """A self-signed certificate for this machine's addresses, made once and kept."""
    cert, key = folder / "cert.pem", folder / "key.pem"
    names = folder / "names.txt"
    wanted = ",".join(["DNS:localhost", "IP:127.0.0.1"] + [f"IP:{a}" for a in addresses])
    if cert.is_file() and key.is_file() and names.is_file() and names.read_text() == wanted:
        return cert, key
    folder.mkdir(parents=True, exist_ok=True)
    os.chmod(folder, 0o700)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "825",
                    "-subj", "/CN=Llavero on this machine", "-addext", f"subjectAltName={wanted}",
                    "-keyout", str(key), "-out", str(cert)], check=True, capture_output=True)
    os.chmod(key, 0o600)
    names.write_text(wanted)
    return cert, key


def main() -> int:
    args = [a for a in sys.argv[1:] if a != "--lan"]
    lan = "--lan" in sys.argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(args[0]).resolve()
    port = int(args[1]) if len(args) > 1 else 8080
    if not (root / "index.html").is_file():
        print(f"serve_web: {root} holds no browser build (run scripts/web.sh)", file=sys.stderr)
        return 2
    Handler.root = root
    server = http.server.ThreadingHTTPServer(("0.0.0.0" if lan else "127.0.0.1", port), Handler)
    port = server.server_address[1]
    if not lan:
        print(f"serving on http://localhost:{port}/ (this machine only; --lan for a phone)", flush=True)
    else:
        addresses = lan_addresses()
        cert, key = certificate(root.parent / "web-cert", addresses)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        urls = [f"https://{a}:{port}/" for a in addresses] or [f"https://{socket.gethostname()}:{port}/"]
        print(f"serving on {urls[0]} to the local network", flush=True)
        for url in urls[1:]:
            print(f"  also {url}")
        print("The certificate is this machine's own: on the phone, accept it once when the browser warns.")
        try:
            subprocess.run(["qrencode", "-t", "ANSIUTF8", urls[0]], check=False)
        except OSError:
            pass
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
