// The build's server (scripts/serve_web.sh, nginx) against what it must refuse and what it must get
// right: a small build folder made here with planted links, a hidden file, a FIFO and a folder; the
// compressed copies; byte ranges; ETags and 304s; clients that say nothing or half a request, over
// HTTP and over the LAN's HTTPS; and Ctrl+C. Prints one line a row; exits 1 at the first that fails.
//
//   node serve.mjs
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import https from "node:https";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import tls from "node:tls";
import zlib from "node:zlib";
import { startServer } from "./chromium.mjs";

const deadline = setTimeout(() => fail("the server test took longer than 3 minutes"), 3 * 60 * 1000);
const servers = [];
function fail(why) {
  console.error("server test FAILED: " + why);
  servers.forEach((s) => s.kill());
  process.exit(1);
}
function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log("ok: " + what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The folder: what a build holds, and what must never be sent from it.
const top = fs.mkdtempSync(path.join(os.tmpdir(), "llavero-serve-"));
const root = path.join(top, "web");
fs.mkdirSync(path.join(root, "video"), { recursive: true });
const page = Buffer.from("<!doctype html><title>Llavero</title>" + "<p>hola</p>".repeat(200));
const program = Buffer.from("var a = 1;\n".repeat(500));
const clip = crypto.randomBytes(100000);
const put = (name, bytes) => fs.writeFileSync(path.join(root, name), bytes);
put("index.html", page);
put("index.html.br", zlib.brotliCompressSync(page));
put("index.html.gz", zlib.gzipSync(page));
put("llavero.js", program);
put("llavero.js.gz", zlib.gzipSync(program));
put("llavero.wasm", Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
put("manifest.webmanifest", "{}");
put("icon.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
put("video/clip.mp4", clip);
put(".secret", "hidden");
put("page.js", "var safe = 1;");
const outside = path.join(top, "outside.txt");
fs.writeFileSync(outside, "secret from outside the build");
fs.symlinkSync(outside, path.join(root, "page.js.br"));   // a compressed copy that is a link out
fs.symlinkSync(outside, path.join(root, "page.js.gz"));
fs.symlinkSync(outside, path.join(root, "out.html"));     // a link out
fs.symlinkSync("index.html", path.join(root, "inside.html"));  // a link to a file inside
fs.symlinkSync(top, path.join(root, "up"));               // a link to a folder above
execFileSync("mkfifo", [path.join(root, "pipe")]);

/** One request: status, headers and body (decoded from nothing: the bytes as sent). */
function request(base, target, headers = {}, method = "GET", extra = {}) {
  const url = new URL(base);
  const lib = url.protocol === "https:" ? https : http;
  return new Promise((resolve, reject) => {
    const req = lib.request({ host: "127.0.0.1", port: url.port, path: target, method, headers, agent: false, ...extra }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.setTimeout(15000, () => req.destroy(new Error(`no answer to ${target} in 15 s`)));
    req.end();
  });
}
/** Opens `count` connections that say `first` (or nothing) and then nothing; resolves when all are closed. */
function stalled(port, count, first) {
  return Array.from({ length: count }, () => new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1", () => { if (first) socket.write(first); });
    const opened = Date.now();
    socket.on("error", () => {});
    socket.on("data", () => {});
    socket.on("close", () => resolve((Date.now() - opened) / 1000));
  }));
}

async function plain() {
  const { server, address } = startServer(root);
  servers.push(server);
  const base = await address;

  // What is refused: 404 for what is not a regular file inside the build, reached without a link.
  const refused = [
    ["/out.html", "a link out of the build"],
    ["/inside.html", "a link to a file inside the build"],
    ["/up/outside.txt", "a file through a link to a folder"],
    ["/.secret", "a hidden file"],
    ["/%2esecret", "a hidden file spelt with an escape"],
    ["/video/", "a folder (no listing)"],
    ["/video", "a folder without its slash"],
    ["/pipe", "a FIFO"],
    ["/nothing.js", "a file that is not there"],
  ];
  for (const [target, what] of refused) {
    const r = await request(base, target, { "Accept-Encoding": "br, gzip" });
    check(r.status === 404 && !r.body.includes("secret from outside"), `${what} (${target}): ${r.status}`);
  }
  for (const target of ["/../outside.txt", "/%2e%2e/outside.txt", "/video/../../outside.txt", "/a%00b", "/%ff", "/a%5c..%5coutside.txt"]) {
    const r = await request(base, target);
    check((r.status === 400 || r.status === 404) && !r.body.includes("secret from outside"),
      `a path that climbs out or names no file of a build (${target}): ${r.status}`);
  }
  const post = await request(base, "/index.html", { "Content-Length": "2" }, "POST");
  check(post.status === 403 || post.status === 405, `a POST is refused (${post.status})`);
  // The compressed copies that are links out are never sent: the plain file is, uncompressed.
  const linked = await request(base, "/page.js", { "Accept-Encoding": "br, gzip" });
  check(linked.status === 200 && linked.body.toString() === "var safe = 1;" && !linked.headers["content-encoding"],
    `a .br and a .gz copy that link out of the build are skipped: the file goes plain (${linked.status}, "${linked.body}")`);

  // Types, and each encoding the browser accepts, from the build's own copies.
  const types = { "/": "text/html; charset=utf-8", "/llavero.js": "text/javascript; charset=utf-8",
    "/llavero.wasm": "application/wasm", "/manifest.webmanifest": "application/manifest+json; charset=utf-8",
    "/icon.svg": "image/svg+xml; charset=utf-8", "/video/clip.mp4": "video/mp4" };
  for (const [target, type] of Object.entries(types)) {
    const r = await request(base, target);
    check(r.status === 200 && r.headers["content-type"] === type && r.headers["x-content-type-options"] === "nosniff",
      `${target} is sent as ${r.headers["content-type"]}`);
  }
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b };
  for (const [accept, expected] of [["br, gzip", "br"], ["gzip, deflate", "gzip"], ["br;q=0, gzip", "gzip"], ["", "none"], ["identity", "none"]]) {
    const r = await request(base, "/index.html", accept ? { "Accept-Encoding": accept } : {});
    const sent = r.headers["content-encoding"] || "none";
    check(sent === expected && decode[sent](r.body).equals(page) && /Accept-Encoding/i.test(r.headers.vary || ""),
      `Accept-Encoding "${accept}" gets ${sent} (${r.body.length} of ${page.length} bytes), with Vary`);
  }
  const head = await request(base, "/index.html", { "Accept-Encoding": "br" }, "HEAD");
  check(head.status === 200 && head.body.length === 0 && Number(head.headers["content-length"]) > 0, "HEAD answers the headers alone");

  // Byte ranges, as HTTP says: one, a suffix, an open end, several (multipart), overlapping (whole
  // or parts, never a refusal), past the end (416 with the size), and If-Range.
  const range = (r) => request(base, "/video/clip.mp4", { Range: r });
  let r = await range("bytes=0-99");
  check(r.status === 206 && r.body.equals(clip.subarray(0, 100)) && r.headers["content-range"] === `bytes 0-99/${clip.length}`, "bytes=0-99: 206, those 100 bytes");
  r = await range("bytes=-500");
  check(r.status === 206 && r.body.equals(clip.subarray(clip.length - 500)), "bytes=-500: 206, the last 500 bytes");
  r = await range("bytes=99000-");
  check(r.status === 206 && r.body.equals(clip.subarray(99000)), "bytes=99000-: 206, from there to the end");
  r = await range("bytes=0-9, 100-109");
  const type = r.headers["content-type"] || "";
  const boundary = /boundary=(\S+)/.exec(type)?.[1];
  const text = r.body.toString("latin1");
  check(r.status === 206 && type.startsWith("multipart/byteranges") && boundary && text.includes("Content-Range: bytes 0-9/") &&
    text.includes("Content-Range: bytes 100-109/") && text.includes(clip.subarray(100, 110).toString("latin1")),
  "two ranges: 206, multipart/byteranges with both parts");
  r = await range("bytes=0-60000, 50000-99999");
  check((r.status === 200 && r.body.equals(clip)) || r.status === 206, `overlapping ranges are served, not refused (${r.status})`);
  r = await range("bytes=200000-");
  check(r.status === 416 && r.headers["content-range"] === `bytes */${clip.length}`, "a range past the end: 416 with the size");
  const whole = await request(base, "/video/clip.mp4");
  r = await request(base, "/video/clip.mp4", { Range: "bytes=0-9", "If-Range": whole.headers.etag });
  check(r.status === 206 && r.body.length === 10, "If-Range with the current ETag: the range");
  r = await request(base, "/video/clip.mp4", { Range: "bytes=0-9", "If-Range": '"old"' });
  check(r.status === 200 && r.body.equals(clip), "If-Range with another ETag: the whole file");

  // ETags and 304s: the tag, a list holding it, "*", the weak form; each encoding its own tag.
  const tag = (await request(base, "/index.html", { "Accept-Encoding": "br" })).headers.etag;
  const plainTag = (await request(base, "/index.html")).headers.etag;
  check(tag && plainTag && tag !== plainTag, `the brotli copy and the plain file have their own ETags (${tag}, ${plainTag})`);
  for (const [match, expected] of [[tag, 304], [`"x", ${tag}`, 304], ["*", 304], [`W/${tag}`, 304], ['"x"', 200], [plainTag, 200]]) {
    const got = await request(base, "/index.html", { "Accept-Encoding": "br", "If-None-Match": match });
    check(got.status === expected && (expected !== 304 || (got.body.length === 0 && got.headers.etag === tag)),
      `If-None-Match ${match}: ${got.status}`);
  }
  const since = await request(base, "/index.html", { "If-Modified-Since": whole.headers["last-modified"] });
  check(since.status === 304, `If-Modified-Since the file's time: ${since.status}`);
  check(/no-cache/.test(whole.headers["cache-control"] || ""), "every answer is to be asked again (Cache-Control: no-cache)");

  // Clients that say nothing, or half a request, hold up no one and are dropped.
  const port = new URL(base).port;
  const silent = stalled(port, 200, null);
  const half = stalled(port, 20, "GET /index.html HTTP/1.1\r\nHost: x\r\n");
  await sleep(300);
  const started = Date.now();
  const during = await Promise.all(Array.from({ length: 50 }, () => request(base, "/index.html")));
  check(during.every((x) => x.status === 200), `with 200 silent and 20 half-sent connections open, 50 requests are answered (in ${Date.now() - started} ms)`);
  const closed = await Promise.race([Promise.all([...silent, ...half]), sleep(20000).then(() => null)]);
  check(closed !== null, `the silent and half-sent connections are dropped (the last after ${closed ? Math.max(...closed).toFixed(1) : "> 20"} s)`);

  // Ctrl+C: nginx ends, and the port is free again.
  const ended = new Promise((resolve) => server.once("exit", (code, signal) => resolve({ code, signal })));
  server.kill("SIGINT");
  const end = await Promise.race([ended, sleep(5000).then(() => null)]);
  check(end !== null && (end.code === 0 || end.signal === "SIGINT"), `Ctrl+C stops the server (${JSON.stringify(end)})`);
  const free = await new Promise((resolve) => {
    const probe = net.createServer().once("error", () => resolve(false)).listen(port, "127.0.0.1", () => probe.close(() => resolve(true)));
  });
  check(free, "after Ctrl+C the port is free");
}

async function lan() {
  const { server, address } = startServer(root, ["--lan"]);
  servers.push(server);
  const base = "https://127.0.0.1:" + new URL(await address).port;
  const ca = fs.readFileSync(path.join(top, "web-ca", "ca.crt"));
  const caKey = fs.statSync(path.join(top, "web-ca", "ca.key"));
  check((caKey.mode & 0o777) === 0o600, `the local authority's key is kept 0600 (${(caKey.mode & 0o777).toString(8)})`);
  const authority = new crypto.X509Certificate(ca);
  check(authority.ca && authority.subject !== "" && authority.issuer === authority.subject, "the authority is a CA certificate of its own");
  // Trusted through the authority alone: the server's certificate is signed by it, for 127.0.0.1 and ::1.
  const secure = await request(base, "/", {}, "GET", { ca });
  const peer = await new Promise((resolve, reject) => {
    const s = tls.connect({ host: "127.0.0.1", port: new URL(base).port, ca, servername: undefined }, () => {
      resolve(s.getPeerX509Certificate());
      s.end();
    });
    s.on("error", reject);
  });
  check(secure.status === 200 && secure.body.equals(page), "over HTTPS the page is served, its certificate trusted through the local authority");
  check(peer.issuer === authority.subject && peer.subject !== peer.issuer && /IP Address:127\.0\.0\.1/.test(peer.subjectAltName) &&
    /IP Address:0:0:0:0:0:0:0:1/.test(peer.subjectAltName), `the server's certificate is the authority's, for ${peer.subjectAltName}`);
  const offered = await request(base, "/llavero-ca.crt", {}, "GET", { ca });
  check(offered.status === 200 && offered.body.equals(ca) && offered.headers["content-type"] === "application/x-x509-ca-cert",
    "the server offers the authority's certificate for a phone to install");
  // A TLS client that never starts its handshake, or stops half-way, holds up no other client.
  const port = new URL(base).port;
  const silent = stalled(port, 100, null);
  const half = stalled(port, 20, Buffer.from([0x16, 0x03, 0x01, 0x02, 0x00, 0x01]));
  await sleep(300);
  const started = Date.now();
  const during = await Promise.all(Array.from({ length: 30 }, () => request(base, "/index.html", {}, "GET", { ca })));
  check(during.every((x) => x.status === 200), `with 100 silent and 20 half-handshake connections open, 30 HTTPS requests are answered (in ${Date.now() - started} ms)`);
  const closed = await Promise.race([Promise.all([...silent, ...half]), sleep(20000).then(() => null)]);
  check(closed !== null, `the stalled TLS connections are dropped (the last after ${closed ? Math.max(...closed).toFixed(1) : "> 20"} s)`);
  server.kill("SIGINT");
}

Promise.resolve()
  .then(plain)
  .then(lan)
  .then(() => {
    clearTimeout(deadline);
    fs.rmSync(top, { recursive: true, force: true });
    console.log("server test passed");
  })
  .catch((e) => fail(e.message));
