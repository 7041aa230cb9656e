// Plays the browser build in headless Chromium over a static server on this machine, the way a phone
// would: touch, the device's tilt, a reload, the end-of-chapter clip. Prints the figures; exits 1 at
// the first check that fails.
//
//   node play.mjs BUILD_DIR [SCREENSHOT_DIR]
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const root = path.resolve(process.argv[2] || "../../build/web");
const shots = path.resolve(process.argv[3] || path.join(root, "..", "web-test"));
const chromium = process.env.LLAVERO_CHROMIUM || "/usr/bin/chromium";
const viewport = { width: 960, height: 540 };  // a phone held sideways
fs.mkdirSync(shots, { recursive: true });

// The whole run is bounded: a hang is a failure, not a stuck CI job.
const deadline = setTimeout(() => fail("the browser test took longer than 8 minutes"), 8 * 60 * 1000);
let browser, server;

function fail(why) {
  console.error("web test FAILED: " + why);
  Promise.resolve(browser && browser.close()).finally(() => process.exit(1));
}
function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log("ok: " + what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the static server -------------------------------------------------------------------------
const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
  ".data": "application/octet-stream", ".mp4": "video/mp4", ".svg": "image/svg+xml", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
};
function serve(req, res) {
  let name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) return res.writeHead(403).end();
  fs.readFile(file, (err, body) => {
    if (err) return res.writeHead(404).end();
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Accept-Ranges": "bytes" };
    const range = /bytes=(\d*)-(\d*)/.exec(req.headers.range || "");
    if (range) {
      const start = range[1] ? Number(range[1]) : 0, end = range[2] ? Number(range[2]) : body.length - 1;
      headers["Content-Range"] = `bytes ${start}-${end}/${body.length}`;
      return res.writeHead(206, headers).end(body.subarray(start, end + 1));
    }
    res.writeHead(200, headers).end(body);
  });
}

// --- reading a screenshot ----------------------------------------------------------------------
/** The pixels of an 8-bit RGB or RGBA PNG without interlacing, as Chromium writes them. */
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const chunk = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[chunk[9]];
      if (chunk[8] !== 8 || !channels || chunk[12] !== 0) throw new Error("unexpected PNG format");
    } else if (type === "IDAT") data.push(chunk);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? px[y * stride + x - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      px[y * stride + x] = (v + predictor) & 255;
    }
  }
  return { width, height, at: (x, y) => [...px.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}

// --- the game in the page ----------------------------------------------------------------------
const scene = (page) => page.evaluate(() => Module.UTF8ToString(Module._llavero_scene()));
const gameState = async (page) => JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._llavero_inspect(0))));
async function object(page, id) {
  const all = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._llavero_inspect(1))));
  return all.find((o) => o.id === id);
}
/** Where a control's centre is on the page: the canvas fills the page, the picture is letterboxed. */
async function controlCentre(page, id) {
  const rect = await page.evaluate((id) => {
    const text = Module.ccall("llavero_control", "string", ["string"], [id]);
    return text ? text.split(" ").map(Number) : null;
  }, id);
  if (!rect) throw new Error(`no control '${id}' on the screen`);
  const scale = Math.min(viewport.width / 1280, viewport.height / 720);
  const left = (viewport.width - 1280 * scale) / 2, top = (viewport.height - 720 * scale) / 2;
  return { x: left + (rect[0] + rect[2] / 2) * scale, y: top + (rect[1] + rect[3] / 2) * scale };
}
async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`waited ${seconds} s for ${what}`);
    await sleep(100);
  }
}
async function open(page, query) {
  await page.goto(`http://localhost:${server.address().port}/${query || ""}`);
  await page.waitForFunction(() => performance.getEntriesByName("llavero-first-frame").length > 0, { timeout: 60000 });
  return page.evaluate(() => performance.getEntriesByName("llavero-first-frame")[0].startTime);
}
/** One finger per id, as the phone's touch screen reports them. */
function touch(cdp, type, points) {
  return cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })) });
}
/** A device-orientation reading that tilts the picture's right side down by `x` (in g, -1 to 1). */
async function tilt(page, x) {
  await page.evaluate((x) => {
    const angle = (screen.orientation && screen.orientation.angle) || 0;
    const deg = (Math.asin(Math.max(-1, Math.min(1, x))) * 180) / Math.PI;
    // Turned a quarter (90) the picture's right side is the device's bottom: beta; upright it is gamma.
    const beta = angle === 90 ? deg : angle === 270 ? -deg : 0;
    const gamma = angle === 0 ? deg : angle === 180 ? -deg : 0;
    window.dispatchEvent(new DeviceOrientationEvent("deviceorientation", { alpha: 0, beta, gamma, absolute: false }));
  }, x);
}

async function run() {
  server = http.createServer(serve);
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "llavero-chromium-"));
  const args = [
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    // Nothing but the page: no updates, no sync, no background requests.
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-quic", "--no-default-browser-check", "--autoplay-policy=user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  await page.setViewport({ ...viewport, hasTouch: true, isMobile: true, isLandscape: true });
  const cdp = await page.createCDPSession();
  // Media events do not bubble; a capturing listener still hears every clip that plays to its end.
  await page.evaluateOnNewDocument(() => {
    window.clipsEnded = 0;
    document.addEventListener("ended", () => window.clipsEnded++, true);
  });

  // The main menu.
  const firstFrame = await open(page, "");
  await sleep(1500);
  check((await scene(page)) === "inicio", "the page opens on the main menu");
  await page.screenshot({ path: path.join(shots, "menu.png") });
  const menu = decodePng(fs.readFileSync(path.join(shots, "menu.png")));
  const play = await controlCentre(page, "jugar");
  const [r, g, b] = menu.at(Math.round(play.x) - 60, Math.round(play.y));
  const [sr, sg, sb] = menu.at(10, 10);
  const colours = new Set();
  for (let y = 0; y < menu.height; y += 4) for (let x = 0; x < menu.width; x += 4) colours.add(menu.at(x, y).join());
  check(g > r + 20 && g > b + 20, `the play button is drawn green (${r},${g},${b})`);
  check(sr > sg && sg > sb && sr > 180, `the menu's sky is drawn in warm light colours (${sr},${sg},${sb})`);
  check(colours.size > 200, `the menu is a picture, not a blank (${colours.size} colours)`);

  // A tap on the play button starts the first level; the right-hand button walks the hero.
  await touch(cdp, "touchStart", [{ ...play, id: 1 }]);
  await sleep(80);
  await touch(cdp, "touchEnd", []);
  await waitFor(page, "RLogonim1", async () => (await scene(page)) === "RLogonim1", 10);
  check(true, "a tap on Jugar starts RLogonim1");
  await waitFor(page, "the touch controls", async () => (await object(page, "controls"))?.active, 20);
  const before = (await object(page, "player")).position[0];
  const right = await controlCentre(page, "controls.der");
  const jump = await controlCentre(page, "controls.saltar");
  await touch(cdp, "touchStart", [{ ...right, id: 1 }]);
  await sleep(700);
  // A second finger taps jump while the first still holds right: each finger is its own.
  await touch(cdp, "touchStart", [{ ...right, id: 1 }, { ...jump, id: 2 }]);
  await sleep(100);
  await page.screenshot({ path: path.join(shots, "level_touch.png") });
  await touch(cdp, "touchEnd", [{ ...right, id: 1 }]);
  await sleep(800);
  const walking = (await object(page, "player")).position[0];
  await touch(cdp, "touchEnd", []);
  await sleep(300);
  const stopped = (await object(page, "player")).position[0];
  await sleep(400);
  check(walking > before + 2, `holding the right-hand button walks the hero right (x ${before.toFixed(1)} -> ${walking.toFixed(1)})`);
  check(Math.abs((await object(page, "player")).position[0] - stopped) < 0.5, "lifting the finger stops the hero");
  // The level's frames: the game's own time in each (events, play, drawing calls) and how often the
  // browser shows one.
  const level = [];
  let shown = 0;
  for (let i = 0; i < 3; i++) {
    await page.evaluate(() => Module._llavero_frame_ms());
    shown += await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const until = performance.now() + 2000;
      const count = () => (performance.now() < until ? (n++, requestAnimationFrame(count)) : done(n));
      requestAnimationFrame(count);
    }));
    level.push(await page.evaluate(() => Module._llavero_frame_ms()));
  }

  // Chapter two's tutorial: the level saves as it starts; a tilt of the phone steers the flight.
  await open(page, "?scene=tuto2");
  await waitFor(page, "tuto2", async () => (await scene(page)) === "tuto2", 10);
  // The welcome goes once the hero walks; then Space takes off (tried again while it still shows).
  await page.keyboard.down("KeyD");
  await sleep(1000);
  const flying = async () => (await object(page, "player")).flags?.vuela === true;
  await waitFor(page, "the hero to take off", async () => {
    await page.keyboard.press("Space");
    await tilt(page, 0.6);
    await sleep(300);
    return flying();
  }, 15);
  check(true, "space takes off in tuto2");
  await page.keyboard.up("KeyD");
  const heading = (await object(page, "player")).flipX;
  await tilt(page, -1);
  const turned = await waitFor(page, "the hero to turn", async () => (await object(page, "player")).flipX, 3)
    .catch(() => false);
  await page.screenshot({ path: path.join(shots, "chapter_two.png") });
  await tilt(page, 0);
  check(heading === false && turned === true, "tilting the phone left turns the flying hero left in tuto2");

  // The save made in the level is in the browser's storage: a reload reads it back.
  await waitFor(page, "the save to be stored", () => page.evaluate(() => !Module.llaveroSave.busy), 10);
  await open(page, "");
  await sleep(500);
  const saved = await gameState(page);
  check(saved.C2 === true && saved.Gnivel === "consejo2" && saved.vidas === 7,
    `the save made in tuto2 survives a reload (C2 ${saved.C2}, Gnivel ${saved.Gnivel}, vidas ${saved.vidas})`);

  // The end-of-chapter clip plays in the page's video element and the game moves on after it.
  await open(page, "?scene=videoF2");
  const clip = await waitFor(page, "the clip to play", () => page.evaluate(() => {
    const v = document.querySelector("video.llavero-video");
    return v && v.style.display === "block" && v.currentTime > 0.5 && { w: v.getBoundingClientRect().width };
  }), 15);
  await page.screenshot({ path: path.join(shots, "clip.png") });
  check(clip.w > viewport.width / 2, `the clip plays over the video's rectangle (${Math.round(clip.w)} px wide)`);
  check((await scene(page)) === "videoF2" && (await page.evaluate(() => window.clipsEnded)) === 0,
    "the game waits on the clip's scene while the clip plays");
  await waitFor(page, "the menu after the clip", async () => (await scene(page)) === "inicio", 30);
  check((await page.evaluate(() => window.clipsEnded)) === 1, "the clip played to its end, then the game moved on to the menu");

  // Installed for offline play: with the network gone, a reload still starts the game.
  await waitFor(page, "the offline copy", () => page.evaluate(async () =>
    navigator.serviceWorker.controller && (await caches.keys()).some((k) => k.startsWith("llavero-"))), 30);
  await page.setOfflineMode(true);
  await open(page, "");
  await sleep(500);
  check((await scene(page)) === "inicio", "offline, the page still starts the game from its cached copy");
  await page.setOfflineMode(false);

  // Upright, a card asks to turn the phone.
  await page.setViewport({ width: viewport.height, height: viewport.width, hasTouch: true, isMobile: true });
  await sleep(300);
  await page.screenshot({ path: path.join(shots, "portrait.png") });
  check(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none"),
    "held upright, the page asks to turn the phone");

  const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
  let raw = 0, gz = 0;
  for (const f of fs.readdirSync(root, { recursive: true })) {
    const p = path.join(root, f);
    if (!fs.statSync(p).isFile()) continue;
    const body = fs.readFileSync(p);
    raw += body.length;
    gz += zlib.gzipSync(body, { level: 9 }).length;
  }
  console.log(`figure: page load to first menu frame ${(firstFrame / 1000).toFixed(2)} s`);
  console.log(`figure: RLogonim1 in the browser: ${mean(level).toFixed(2)} ms of game work a frame ` +
    `(samples ${level.map((x) => x.toFixed(2)).join(", ")}), a frame shown every ${(6000 / shown).toFixed(1)} ms`);
  console.log(`figure: build ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB gzip-compressed`);
  check(problems.length === 0, "no errors in the page" + (problems.length ? ": " + problems.join(" | ") : ""));
  await browser.close();
  server.close();
  clearTimeout(deadline);
}

run().catch((e) => fail(e.message));
