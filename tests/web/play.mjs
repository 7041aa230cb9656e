// Plays the browser build in headless Chromium, served by the build's own server (scripts/serve_web.sh)
// the way a phone gets it: a first visit over slow networks, touch on phone screens of several
// shapes, two fingers, the back key, the rotate card, leaving the page, save uploads and persistent
// storage, the device's tilt, a reload, the end-of-chapter clip and offline play. Prints the figures;
// exits 1 at the first check that fails.
//
//   node play.mjs BUILD_DIR [SCREENSHOT_DIR]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launchChromium, repo, startServer } from "./chromium.mjs";

const root = path.resolve(process.argv[2] || path.join(repo, "build/web"));
const shots = path.resolve(process.argv[3] || path.join(root, "..", "web-test"));
const sideways = { width: 960, height: 540 };  // a 16:9 phone held sideways
// Phones as people hold them, sideways, in CSS pixels (device pixel ratio 3).
const phones = [
  { name: "19.5:9", width: 844, height: 390 },
  { name: "20:9", width: 915, height: 412 },
  { name: "21:9", width: 960, height: 411 },
  { name: "16:9", width: 640, height: 360 },
  { name: "4:3", width: 1024, height: 768 },
  { name: "6:5", width: 880, height: 733 },  // a foldable's inner screen
];
fs.mkdirSync(shots, { recursive: true });

// The whole run is bounded: a hang is a failure, not a stuck CI job.
const deadline = setTimeout(() => fail("the browser test took longer than 12 minutes"), 12 * 60 * 1000);
let browser, server;

function fail(why) {
  console.error("web test FAILED: " + why);
  if (server) server.kill();
  Promise.resolve(browser && browser.close()).finally(() => process.exit(1));
}
let lastCheck = "the start";
function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log("ok: " + what);
  lastCheck = what;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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
/** Where a control's centre is on the page, in CSS pixels, wherever the layout puts it. */
async function controlCentre(page, id) {
  const rect = await waitFor(`the control '${id}' on the screen`, () => page.evaluate((id) => {
    const text = Module.ccall("llavero_control_css", "string", ["string"], [id]);
    return text ? text.split(" ").map(Number) : null;
  }, id), 5);
  return { x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2, w: rect[2], h: rect[3] };
}
/** The controls of `ids` that the page's "⋮" covers (or comes within 4 CSS px of), by id. */
async function underMore(page, ids) {
  const more = await page.$eval("#more", (e) => e.getBoundingClientRect().toJSON());
  const rects = await page.evaluate((ids) => ids.map((id) => Module.ccall("llavero_control_css", "string", ["string"], [id])), ids);
  return ids.filter((id, i) => {
    if (!rects[i]) return false;
    const [x, y, w, h] = rects[i].split(" ").map(Number);
    return more.left < x + w + 4 && x < more.right + 4 && more.top < y + h + 4 && y < more.bottom + 4;
  });
}
const levelControls = ["hud.vidas", "hud.poder", "hud.llaves", "hud.ultima", "controls.izq", "controls.der",
  "controls.fuerza", "controls.saltar", "pause.boton", "girar_izq", "girar_der", "girar_aviso"];

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`waited ${seconds} s for ${what}`);
    await sleep(100);
  }
}
let address;
async function open(page, query) {
  await page.goto(address + (query || ""));
  await page.waitForFunction(() => performance.getEntriesByName("llavero-first-frame").length > 0, { timeout: 60000 });
  return page.evaluate(() => performance.getEntriesByName("llavero-first-frame")[0].startTime);
}
/** One finger per id, as the phone's touch screen reports them (trusted input, through the browser). */
function touch(cdp, type, points) {
  return cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })) });
}
async function tap(cdp, p) {
  await touch(cdp, "touchStart", [{ ...p, id: 1 }]);
  await sleep(80);
  await touch(cdp, "touchEnd", []);
}
/**
 * Touch events built in the page, so one finger of two can lift (the emulator lifts every finger at
 * a touch end). `fingers` are the ones down after the event, `changed` the ones it is about.
 */
function pageTouch(page, type, fingers, changed) {
  return page.evaluate((type, fingers, changed) => {
    const canvas = document.getElementById("canvas");
    const make = (f) => new Touch({ identifier: f.id, target: canvas, clientX: f.x, clientY: f.y, radiusX: 5, radiusY: 5, force: 1 });
    canvas.dispatchEvent(new TouchEvent(type, {
      touches: fingers.map(make), targetTouches: fingers.map(make), changedTouches: changed.map(make),
      bubbles: true, cancelable: true,
    }));
  }, type, fingers, changed);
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
const heroAt = async (page) => (await object(page, "player")).position;
const paused = async (page) => (await object(page, "pause.panel"))?.active === true;

// Chromium's note when a touch start comes while it still treats the last gesture as a scroll (the
// emulator's taps come faster than fingers): SDL's own preventDefault is then refused, which changes
// nothing for the game. Every other error line counts.
const browserNote = /^Ignored attempt to cancel a touchstart event with cancelable=false/;
function watchProblems(page, problems) {
  page.on("pageerror", (e) => problems.push(`${e.message} (after "${lastCheck}")`));
  page.on("console", (m) => {
    if (m.type() === "error" && !browserNote.test(m.text())) problems.push(`${m.text()} (after "${lastCheck}")`);
  });
}

/** A first visit from an empty browser over a network of `kbits` kbit/s and `latency` ms. */
async function firstVisit(kbits, latency) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...sideways, hasTouch: true, isMobile: true, isLandscape: true });
  const cdp = await page.createCDPSession();
  let bytes = 0;
  const conditions = { offline: false, latency, downloadThroughput: (kbits * 1000) / 8, uploadThroughput: (kbits * 1000) / 8 };
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", conditions);
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  // The service worker fetches for itself (its cache at install, the music as it passes): its
  // requests cross the same network and count too.
  context.on("targetcreated", (target) => {
    if (target.type() !== "service_worker") return;
    (async () => {
      const worker = await target.createCDPSession();
      worker.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
      await worker.send("Network.enable");
      await worker.send("Network.emulateNetworkConditions", conditions);
    })().catch(() => {});  // the visit may end first
  });
  let progress = 0;
  const poll = setInterval(() => page.evaluate(() => {
    const p = document.getElementById("progress");
    return p ? p.value / p.max : 1;
  }).then((v) => { if (v > 0 && v < 1) progress = Math.max(progress, v); }, () => {}), 200);
  await page.goto(address, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => performance.getEntriesByName("llavero-first-frame").length > 0, { timeout: 90000 });
  clearInterval(poll);
  const first = await page.evaluate(() => performance.getEntriesByName("llavero-first-frame")[0].startTime);
  const toFirst = bytes;
  await waitFor("the music", () => page.evaluate(() => Object.keys(Module.llaveroLater.pending).length === 0), 120);
  const all = bytes;
  await context.close();
  return { first, toFirst, all, progress };
}

// --- keys and pads ------------------------------------------------------------------------------
/** A pad of the standard mapping the page's `navigator.getGamepads` hands out (set up before the
 * game starts, as a pad already plugged in is): `padPress(page, button, down)` and `padStick`. */
function fakePad() {
  const pad = { id: "Pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  window.llaveroTestPad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
  window.addEventListener("load", () => {
    const e = new Event("gamepadconnected");
    e.gamepad = pad;
    window.dispatchEvent(e);
  });
}
const padButton = { a: 0, b: 1, start: 9, dpup: 12, dpdown: 13 };
async function padTap(page, button) {
  for (const down of [true, false]) {
    await page.evaluate((b, down) => {
      const pad = window.llaveroTestPad;
      pad.buttons[b] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    }, padButton[button], down);
    await sleep(120);
  }
}
async function padStick(page, y) {
  await page.evaluate((y) => {
    window.llaveroTestPad.axes[1] = y;
    window.llaveroTestPad.timestamp++;
  }, y);
  await sleep(120);
}
const focusedOnPage = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

/** A keyboard alone reaches the page's "⋮" and its panel past the game's own controls and comes back;
 * a pad alone plays from the main menu into a level and pauses it. */
async function keysAndPad() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  watchProblems(page, problems);
  await page.evaluateOnNewDocument(fakePad);
  await page.setViewport({ ...sideways, hasTouch: false, isMobile: false, isLandscape: true });
  await open(page, "");
  await sleep(800);

  // Tab shows the ring on "Jugar" and goes down the menu; past its last button the page takes the keys.
  const key = async (name) => {
    await page.keyboard.press(name);
    await sleep(150);  // a frame or more between keys, as a hand presses them
  };
  for (let i = 0; i < 4; i++) await key("Tab");
  check((await focusedOnPage(page)) !== "more", "Tab goes through the main menu's buttons in the game");
  await key("Tab");
  check((await focusedOnPage(page)) === "more" && (await scene(page)) === "inicio",
    "Tab past the main menu's last button brings the focus to the page's \"⋮\"");
  await key("Enter");
  check(await page.$eval("#panel", (e) => !e.hidden && document.getElementById("more").getAttribute("aria-expanded") === "true"),
    "Enter on \"⋮\" opens its panel");
  await page.screenshot({ path: path.join(shots, "panel_keys.png") });
  const stops = [];
  for (let i = 0; i < 3; i++) {
    await key("Tab");
    stops.push(await page.evaluate(() => document.activeElement.id || document.activeElement.className));
  }
  check(stops[0] === "download" && stops[1] === "button" && stops[2] === "more",
    `Tab goes round the panel's buttons and "⋮" (${stops.join(", ")})`);
  await key("Tab");
  await key("Enter");
  await sleep(300);
  check(await page.$eval("#note", (e) => e.textContent.length > 0) && (await scene(page)) === "inicio",
    "Enter presses the panel's download button, and the page's keys never reach the game");
  await key("Escape");
  check(await page.$eval("#panel", (e) => e.hidden) && (await focusedOnPage(page)) === "canvas",
    "Escape closes the panel and gives the keys back to the game");
  await key("Enter");
  await waitFor("the credits", async () => (await scene(page)) === "creditos", 5);
  check(true, "back in the game, Enter presses the button the focus had left (Créditos)");
  await key("Escape");
  await waitFor("the main menu", async () => (await scene(page)) === "inicio", 5);

  // A pad alone: the stick and the d-pad move the focus, A presses, start pauses, A resumes.
  // A resting stick drifts a little, as real ones do: SDL takes an axis's first reading for its rest.
  await padStick(page, 0.01);
  // The focus came back to "Créditos"; up twice by the stick and once by the d-pad is "Jugar".
  await padStick(page, -1);
  await padStick(page, 0);
  await padStick(page, -1);
  await padStick(page, 0);
  await padTap(page, "dpup");
  await padTap(page, "a");
  await waitFor("the first level", async () => (await scene(page)) !== "inicio", 5);
  const level = await scene(page);
  check(level === "RLogonim1", `a pad's stick, d-pad and A start the game from the main menu (${level})`);
  await waitFor("the level to play", async () => (await object(page, "pause.boton"))?.active, 20);
  await sleep(500);
  await padTap(page, "start");
  const pausedByPad = await waitFor("the pause", () => paused(page), 3).catch(() => false);
  await page.screenshot({ path: path.join(shots, "pad_paused.png") });
  await padTap(page, "a");
  await sleep(300);
  check(pausedByPad && !(await paused(page)), "a pad's start pauses the level and A resumes it");

  // In a level that plays Tab goes to "⋮" at once, and the level waits for the player.
  await key("Tab");
  await waitFor("the pause", () => paused(page), 3).catch(() => false);
  check((await focusedOnPage(page)) === "more" && (await paused(page)), "Tab in a level that plays brings the focus to \"⋮\" and pauses it");
  await key("Escape");
  await key("Enter");
  await sleep(300);
  check(!(await paused(page)), "Escape gives the keys back and Enter resumes the level");
  check(problems.length === 0, "no errors in the page with keys and a pad" + (problems.length ? ": " + problems.join(" | ") : ""));
  await context.close();
}

async function run() {
  const served = startServer(root);
  server = served.server;
  address = await served.address;
  // Nothing but the page: no sync, no background requests.
  browser = await launchChromium(["--disable-sync", "--disable-quic", "--no-default-browser-check",
    "--autoplay-policy=user-gesture-required"]);

  // A first visit over a phone's network: compressed files, the music after the first frame.
  const slow = await firstVisit(1600, 150);
  const fast = await firstVisit(10000, 40);
  check(slow.progress > 0, `the loading card shows how much has arrived (${Math.round(slow.progress * 100)} % seen)`);
  check(slow.first <= 15000, `first frame within 15 s on 1.6 Mbit/s, 150 ms (${(slow.first / 1000).toFixed(1)} s)`);
  check(fast.first <= 3000, `first frame within 3 s on 10 Mbit/s, 40 ms (${(fast.first / 1000).toFixed(1)} s)`);
  check(slow.all <= 5e6, `a first visit to the menu, music included, carries at most 5 MB (${(slow.all / 1e6).toFixed(2)} MB, ` +
    `${(slow.toFirst / 1e6).toFixed(2)} MB before the first frame)`);

  const page = await browser.newPage();
  const problems = [];
  watchProblems(page, problems);
  await page.setViewport({ ...sideways, hasTouch: true, isMobile: true, isLandscape: true });
  const cdp = await page.createCDPSession();
  // Media events do not bubble; a capturing listener still hears every clip that plays to its end.
  // This player reads Spanish, the game's own language (other languages are tried at the end).
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "languages", { get: () => ["es-ES", "es"] });
    // How often the page asks to keep its storage for good (about:blank has no storage).
    window.persistAsked = 0;
    if (navigator.storage) {
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => { window.persistAsked++; return persist(); };
    }
    window.clipsEnded = 0;
    document.addEventListener("ended", () => window.clipsEnded++, true);
  });

  // The main menu.
  await page.goto("about:blank");  // somewhere for the back key to leave to
  const firstFrame = await open(page, "");
  await sleep(1500);
  check((await scene(page)) === "inicio", "the page opens on the main menu");
  await page.screenshot({ path: path.join(shots, "menu.png") });
  const menu = decodePng(fs.readFileSync(path.join(shots, "menu.png")));
  const play = await controlCentre(page, "jugar");
  const [r, g, b] = menu.at(Math.round(play.x - play.w / 3), Math.round(play.y));
  const [sr, sg, sb] = menu.at(10, 10);
  const colours = new Set();
  for (let y = 0; y < menu.height; y += 4) for (let x = 0; x < menu.width; x += 4) colours.add(menu.at(x, y).join());
  check(g > r + 20 && g > b + 20, `the play button is drawn green (${r},${g},${b})`);
  check(sr > sg && sg > sb && sr > 180, `the menu's sky is drawn in warm light colours (${sr},${sg},${sb})`);
  check(colours.size > 200, `the menu is a picture, not a blank (${colours.size} colours)`);
  const more = await page.$eval("#more", (e) => e.getBoundingClientRect().toJSON());
  const banner = await controlCentre(page, "logo");
  check(Math.min(more.width, more.height) >= 48, `the page's "⋮" is a finger's size (${more.width}x${more.height} px)`);
  check(more.right <= banner.x - banner.w / 2 || more.top >= banner.y + banner.h / 2,
    "the page's \"⋮\" is clear of the title banner");

  // The back key on the main menu lets the page go.
  await tap(cdp, { x: 5, y: 5 });  // a tap: browsers keep only history entries made after one
  await page.goBack({ timeout: 5000 }).catch(() => null);
  await waitFor("the page to be left", async () => page.url() === "about:blank", 5);
  check(true, "the back key on the main menu leaves the page");
  await open(page, "");
  await sleep(500);

  // A tap on the play button starts the first level; the right-hand button walks the hero.
  await tap(cdp, await controlCentre(page, "jugar"));
  await waitFor("RLogonim1", async () => (await scene(page)) === "RLogonim1", 10);
  check(true, "a tap on Jugar starts RLogonim1");
  check((await page.evaluate(() => window.persistAsked)) === 1, "the first tap asks the browser to keep the save for good, once");
  await waitFor("the touch controls", async () => (await object(page, "controls"))?.active, 20);

  // Two fingers, each its own: lifting the jump finger keeps the walking finger walking.
  const right = await controlCentre(page, "controls.der");
  const jump = await controlCentre(page, "controls.saltar");
  const before = (await heroAt(page))[0];
  await pageTouch(page, "touchstart", [{ ...right, id: 11 }], [{ ...right, id: 11 }]);
  await sleep(500);
  await pageTouch(page, "touchstart", [{ ...right, id: 11 }, { ...jump, id: 12 }], [{ ...jump, id: 12 }]);
  await sleep(150);
  await page.screenshot({ path: path.join(shots, "level_touch.png") });
  await pageTouch(page, "touchend", [{ ...right, id: 11 }], [{ ...jump, id: 12 }]);
  const lifted = (await heroAt(page))[0];
  await sleep(700);
  const walking = (await heroAt(page))[0];
  await pageTouch(page, "touchend", [], [{ ...right, id: 11 }]);
  await sleep(300);
  const stopped = (await heroAt(page))[0];
  await sleep(400);
  check(lifted > before + 1, `holding the right-hand button walks the hero right (x ${before.toFixed(1)} -> ${lifted.toFixed(1)})`);
  check(walking > lifted + 1, `lifting the jump finger keeps the walking finger walking (x ${lifted.toFixed(1)} -> ${walking.toFixed(1)})`);
  check(Math.abs((await heroAt(page))[0] - stopped) < 0.5, "lifting the last finger stops the hero");

  // Event listeners while touching: the page's, SDL's and the emulator's together.
  const listeners = async () => (await cdp.send("Memory.getDOMCounters")).jsEventListeners;
  const listenersBefore = await listeners();
  for (let i = 0; i < 40; i++) await tap(cdp, { x: sideways.width / 2, y: sideways.height / 3 });
  const listenersAfter = await listeners();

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

  // Every on-screen control at its drawn centre, on phones of every shape, each by its effect: the
  // first shape is turned to from another, the others open the level as they are.
  for (const [i, phone] of phones.entries()) {
    if (i > 0) {
      await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true });
    }
    await open(page, "?scene=RLogonim1");
    await waitFor("the touch controls", async () => (await object(page, "controls"))?.active, 20);
    if (i === 0) {
      await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true });
    }
    // The first tap of a page asks for fullscreen, which may resize the page: done before measuring.
    await tap(cdp, { x: phone.width / 2, y: phone.height / 3 });
    await sleep(1200);
    // The picture reaches every edge: no black bars above and below, nor at the sides (sampled 1 %
    // in, past the sliver a whole-pixel canvas may leave at the widest shape).
    const shape = path.join(shots, `level_${phone.name.replace(":", "x")}.png`);
    await page.screenshot({ path: shape });
    const png = decodePng(fs.readFileSync(shape));
    const black = (x, y) => png.at(x, y).every((c) => c < 8);
    const dx = Math.ceil(png.width / 100), dy = Math.ceil(png.height / 100);
    // A bar blacks out a whole edge; the picture's own dark outlines touch a few samples at most.
    const blackShare = (points) => points.filter(([x, y]) => black(x, y)).length / points.length;
    const along = (n, step, at) => Array.from({ length: Math.floor(n / step) }, (_, i) => at(i * step));
    const edges = [along(png.width, 8, (x) => [x, dy]), along(png.width, 8, (x) => [x, png.height - 1 - dy]),
      along(png.height, 8, (y) => [dx, y]), along(png.height, 8, (y) => [png.width - 1 - dx, y])].map(blackShare);
    check(Math.max(...edges) < 0.5, `on a ${phone.name} phone the level's picture fills the screen to its four edges ` +
      `(black along the top, bottom, left and right: ${edges.map((e) => Math.round(e * 100) + " %").join(", ")})`);
    // Each button is held until its effect shows, against where the hero was as the finger went down
    // (it slides on after a release), or for long enough that it plainly did not show.
    const hold = async (id, effect) => {
      const p = await controlCentre(page, id);
      const from = await heroAt(page);
      await touch(cdp, "touchStart", [{ ...p, id: 1 }]);
      const at = await waitFor(`the effect of ${id}`, async () => {
        const now = await heroAt(page);
        return effect(from, now) && now;
      }, 3).catch(() => null);
      await touch(cdp, "touchEnd", []);
      await sleep(200);
      return { from, at };
    };
    const show = (m) => (m.at ? `${m.from[0].toFixed(1)} -> ${m.at[0].toFixed(1)}` : "no effect");
    const right = await hold("controls.der", (a, b) => b[0] > a[0] + 1);
    const left = await hold("controls.izq", (a, b) => b[0] < a[0] - 1);
    // A jump needs the hero on the ground: tried again while a landing is still under way.
    let up = { at: null };
    for (let tries = 0; tries < 4 && !up.at; tries++) up = await hold("controls.saltar", (a, b) => b[1] > a[1] + 0.3);
    await sleep(900);
    await tap(cdp, await controlCentre(page, "pause.boton"));
    const pausedNow = await waitFor("the pause", () => paused(page), 3).catch(() => false);
    await page.screenshot({ path: path.join(shots, `paused_${phone.name.replace(":", "x")}.png`) });
    await tap(cdp, await controlCentre(page, "pause.seguir"));
    const resumed = await waitFor("the game to resume", async () => !(await paused(page)), 3).catch(() => false);
    const edge = await controlCentre(page, "controls.saltar");
    const covered = await underMore(page, levelControls);
    check(covered.length === 0, `on a ${phone.name} phone the page's "⋮" is clear of the HUD and the touch buttons` +
      (covered.length ? ` (it covers ${covered.join(", ")})` : ""));
    check((await scene(page)) === "RLogonim1" && right.at && left.at && up.at && pausedNow && resumed,
      `on a ${phone.name} phone (${phone.width}x${phone.height}) walk right, walk left, jump, pause and resume ` +
      `each answer their button's drawn centre (right x ${show(right)}, left x ${show(left)}, ` +
      `jump ${up.at ? `y ${up.from[1].toFixed(1)} -> ${up.at[1].toFixed(1)}` : "no effect"}, pause ${pausedNow}, resume ${resumed})`);
    if (phone.width / phone.height > 16 / 9 + 0.01)
      check(phone.width - (edge.x + edge.w / 2) < 40, `on the ${phone.name} phone the jump button sits at the screen's right edge`);
    if (i === 0) {
      // A notch on the left: the safe area the page reads moves the left-hand buttons clear of it,
      // and they answer where they are drawn.
      const plain = await controlCentre(page, "controls.der");
      // (A phone reports a new safe area as the page changes shape, so the page hears a resize.)
      await page.evaluate(() => {
        document.getElementById("safe").style.paddingLeft = "44px";
        window.dispatchEvent(new Event("resize"));
      });
      await sleep(300);
      const notched = await controlCentre(page, "controls.der");
      const moved = await hold("controls.der", (a, b) => b[0] > a[0] + 1);
      await page.evaluate(() => {
        document.getElementById("safe").style.paddingLeft = "";
        window.dispatchEvent(new Event("resize"));
      });
      check(Math.abs(notched.x - plain.x - 44) < 2 && moved.at,
        `a 44 px notch moves the left-hand buttons 44 px in (${(notched.x - plain.x).toFixed(1)} px), where they still walk the hero`);
    }
  }
  await page.setViewport({ ...sideways, hasTouch: true, isMobile: true, isLandscape: true });
  await sleep(300);

  // The page's main thread over three seconds of the level playing, then paused, where the game
  // rests: its animation frames return at once (Chrome's own task time, and the game's per frame).
  await cdp.send("Performance.enable");
  const busyOver = async (ms) => {
    const tasks = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const from = await tasks();
    await page.evaluate(() => Module._llavero_frame_ms());
    await sleep(ms);
    const frame = await page.evaluate(() => Module._llavero_frame_ms());
    return { tasks: ((await tasks()) - from) * 1000 / (ms / 1000), frame };
  };
  const playingBusy = await busyOver(3000);

  // The back key in a level pauses it; on a menu screen it goes back.
  await tap(cdp, { x: sideways.width / 2, y: sideways.height / 3 });
  await page.goBack({ timeout: 3000 }).catch(() => null);
  await waitFor("the pause", () => paused(page), 5);
  check(page.url().startsWith(address), "the back key in a level pauses it and the page stays");
  await sleep(500);
  const restingBusy = await busyOver(3000);
  await tap(cdp, await controlCentre(page, "pause.seguir"));
  // Upright, the rotate card shows and the level pauses; turned back it stays paused.
  check(await waitFor("the game to resume", async () => !(await paused(page)), 3).catch(() => false),
    "the level runs before the phone turns");
  await page.setViewport({ width: sideways.height, height: sideways.width, hasTouch: true, isMobile: true });
  await sleep(400);
  await page.screenshot({ path: path.join(shots, "portrait.png") });
  check(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none"),
    "held upright, the page asks to turn the phone");
  await waitFor("the pause", () => paused(page), 3);
  await page.setViewport({ ...sideways, hasTouch: true, isMobile: true, isLandscape: true });
  await sleep(500);
  check(await paused(page), "turning the phone upright paused the level, and it stays paused once turned back");

  // Leaving the page (another tab in front: the page is hidden, as with another app or the screen
  // off) and coming back, twice, after that upright turn and a resume: each time the level pauses and
  // the sound is suspended while away, and back on the page the sound runs again while the level waits.
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const elsewhere = await browser.newPage();  // (it comes to the front: the game's page goes back there)
  await page.bringToFront();
  for (let round = 1; round <= 2; round++) {
    await tap(cdp, await controlCentre(page, "pause.seguir"));
    const running = await waitFor("the game to resume", async () => !(await paused(page)), 3).catch(() => false);
    const playing = await waitFor("the sound", async () => (await sound()) === "running", 3).catch(() => false);
    await elsewhere.bringToFront();
    await waitFor("the page to be hidden", () => page.evaluate(() => document.visibilityState === "hidden"), 3);
    const stopped = await waitFor("the sound to stop", async () => (await sound()) === "suspended", 3).catch(() => false);
    await page.bringToFront();
    await waitFor("the page to show", () => page.evaluate(() => document.visibilityState === "visible"), 3);
    const waiting = await waitFor("the pause", () => paused(page), 3).catch(() => false);
    const again = await waitFor("the sound again", async () => (await sound()) === "running", 3).catch(() => false);
    await sleep(500);
    check(running && playing && stopped && waiting && again && (await paused(page)),
      `leaving the page and coming back (time ${round}): the sound stops while away and runs again on return, ` +
      `the level pauses and waits (resumed ${running}, sound ${playing}, suspended away ${stopped}, paused back ${waiting}, sound back ${again})`);
  }
  await elsewhere.close();

  // Chapter two without a sensor: the turning buttons and their hint show after three seconds of play,
  // and "⋮" stays clear of them on every shape; opening its panel pauses the level.
  for (const phone of phones) {
    await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true });
    await open(page, "?scene=N2.1");
    await tap(cdp, { x: phone.width / 2, y: phone.height / 3 });
    await waitFor("the no-sensor hint", async () => (await object(page, "girar_aviso"))?.active, 10);
    await sleep(300);
    const covered = await underMore(page, levelControls);
    await page.screenshot({ path: path.join(shots, `no_sensor_${phone.name.replace(":", "x")}.png`) });
    check(covered.length === 0, `in chapter two on a ${phone.name} phone the page's "⋮" is clear of the turning buttons, ` +
      `their hint, the HUD and the touch buttons` + (covered.length ? ` (it covers ${covered.join(", ")})` : ""));
  }
  await page.setViewport({ ...sideways, hasTouch: true, isMobile: true, isLandscape: true });
  await sleep(300);
  check(!(await paused(page)), "chapter two runs before the page's panel opens");
  await page.click("#more");
  await waitFor("the pause", () => paused(page), 3).catch(() => false);
  check(await paused(page) && await page.$eval("#panel", (e) => !e.hidden), "opening the page's panel mid-level pauses the level");
  await page.click("#more");

  await open(page, "?scene=indice");
  await sleep(500);
  await tap(cdp, { x: sideways.width / 2, y: sideways.height - 5 });
  await page.goBack({ timeout: 3000 }).catch(() => null);
  await waitFor("the main menu", async () => (await scene(page)) === "inicio", 5);
  check(page.url().startsWith(address), "the back key on the chapter index goes back to the main menu");

  // Chapter two's tutorial: the level saves as it starts; a tilt of the phone steers the flight.
  await open(page, "?scene=tuto2");
  await waitFor("tuto2", async () => (await scene(page)) === "tuto2", 10);
  // The welcome goes once the hero walks; then Space takes off (tried again while it still shows).
  await page.keyboard.down("KeyD");
  await sleep(1000);
  const flying = async () => (await object(page, "player")).flags?.vuela === true;
  await waitFor("the hero to take off", async () => {
    await page.keyboard.press("Space");
    await tilt(page, 0.6);
    await sleep(300);
    return flying();
  }, 15);
  check(true, "space takes off in tuto2");
  await page.keyboard.up("KeyD");
  const heading = (await object(page, "player")).flipX;
  await tilt(page, -1);
  const turned = await waitFor("the hero to turn", async () => (await object(page, "player")).flipX, 3)
    .catch(() => false);
  await page.screenshot({ path: path.join(shots, "chapter_two.png") });
  await tilt(page, 0);
  check(heading === false && turned === true, "tilting the phone left turns the flying hero left in tuto2");

  // The save made in the level is in the browser's storage: a reload reads it back.
  await waitFor("the save to be stored", () => page.evaluate(() => !Module.llaveroSave.busy), 10);
  await open(page, "");
  await sleep(500);
  const saved = await gameState(page);
  check(saved.C2 === true && saved.Gnivel === "consejo2" && saved.vidas === 7,
    `the save made in tuto2 survives a reload (C2 ${saved.C2}, Gnivel ${saved.Gnivel}, vidas ${saved.vidas})`);

  // Loading a save: what is not one is refused with a word and the save stays; a good one replaces it
  // once the player says so, and the replaced one can be brought back.
  const valid = fs.readFileSync(path.join(repo, "tests/data/state/first_run.dat"));
  const uploads = path.join(shots, "uploads");
  fs.mkdirSync(uploads, { recursive: true });
  const bad = {
    empty: Buffer.alloc(0), truncated: valid.subarray(0, valid.length - 40),
    garbage: Buffer.from(Array.from({ length: 600 }, (_, i) => (i * 37 + 11) & 255)),
    oversized: Buffer.concat([valid, Buffer.alloc(200 * 1024)]),
  };
  const saveBytes = () => page.evaluate(() => Array.from(Module.llaveroSave.read() || []));
  const ours = await saveBytes();
  await page.click("#more");
  const kept = await page.evaluate(() => navigator.storage.persisted());
  const keptLine = await page.$eval("#kept", (e) => e.textContent);
  check(keptLine === (kept ? "Este navegador guarda tu partida para siempre."
    : "Este navegador puede borrar tu partida si le falta espacio: descárgala como copia.") &&
    (await page.evaluate(() => window.persistAsked)) === 1,
  `the panel says whether the save is kept for good ("${keptLine}", the browser says ${kept}), asked once however many saves`);
  check(await page.$eval("#install", (e) => e.hidden), "on a trusted origin the panel has no word about installing");
  const panelButtons = await page.$$eval("#panel button, #panel .button", (els) => els
    .filter((e) => e.offsetParent !== null)  // shown ones
    .map((e) => Math.min(e.getBoundingClientRect().width, e.getBoundingClientRect().height)));
  check(panelButtons.every((s) => s >= 48), `the panel's buttons are a finger's size (${panelButtons.join(", ")} px)`);
  const input = await page.$("#upload");
  for (const [name, bytes] of Object.entries(bad)) {
    const file = path.join(uploads, name + ".dat");
    fs.writeFileSync(file, bytes);
    await input.uploadFile(file);
    await waitFor("a word on " + name, () => page.$eval("#note", (e) => e.textContent.length > 0), 5);
    const note = await page.$eval("#note", (e) => e.textContent);
    const unchanged = JSON.stringify(await saveBytes()) === JSON.stringify(ours);
    const asked = await page.$eval("#confirm", (e) => !e.hidden);
    check(unchanged && !asked && /no es una partida/.test(note), `the ${name} file is refused with a word and the save stays ("${note}")`);
  }
  fs.writeFileSync(path.join(uploads, "valid.dat"), valid);
  await input.uploadFile(path.join(uploads, "valid.dat"));
  await waitFor("the question", () => page.$eval("#confirm", (e) => !e.hidden), 5);
  check(JSON.stringify(await saveBytes()) === JSON.stringify(ours), "a good save waits for the player's word");
  await Promise.all([page.waitForNavigation(), page.click("#replace")]);
  await page.waitForFunction(() => performance.getEntriesByName("llavero-first-frame").length > 0, { timeout: 60000 });
  await sleep(500);
  const loaded = await gameState(page);
  check(loaded.C2 === false && loaded.Gnivel !== "consejo2", `the chosen save replaces the game's (C2 ${loaded.C2}, Gnivel ${loaded.Gnivel})`);
  await page.click("#more");
  check(await page.$eval("#restore", (e) => !e.hidden), "the panel offers the replaced save back");
  await Promise.all([page.waitForNavigation(), page.click("#restore")]);
  await page.waitForFunction(() => performance.getEntriesByName("llavero-first-frame").length > 0, { timeout: 60000 });
  await sleep(500);
  const back = await gameState(page);
  check(back.C2 === true && back.Gnivel === "consejo2", "the replaced save comes back from the panel");

  // The end-of-chapter clip plays in the page's video element and the game moves on after it.
  await open(page, "?scene=videoF2");
  const clip = await waitFor("the clip to play", () => page.evaluate(() => {
    const v = document.querySelector("video.llavero-video");
    return v && v.style.display === "block" && v.currentTime > 0.5 && { w: v.getBoundingClientRect().width };
  }), 15);
  await page.screenshot({ path: path.join(shots, "clip.png") });
  check(clip.w > sideways.width / 2, `the clip plays over the video's rectangle (${Math.round(clip.w)} px wide)`);
  check((await scene(page)) === "videoF2" && (await page.evaluate(() => window.clipsEnded)) === 0,
    "the game waits on the clip's scene while the clip plays");
  await waitFor("the menu after the clip", async () => (await scene(page)) === "inicio", 30);
  check((await page.evaluate(() => window.clipsEnded)) === 1, "the clip played to its end, then the game moved on to the menu");

  // Installed for offline play: with the network gone, a reload still starts the game, music too.
  await waitFor("the offline copy", () => page.evaluate(async () =>
    navigator.serviceWorker.controller && (await caches.keys()).some((k) => k.startsWith("llavero-"))), 30);
  await waitFor("the music to be kept", () => page.evaluate(async () => {
    const keys = await (await caches.open((await caches.keys()).find((k) => k.startsWith("llavero-")))).keys();
    return Module.llaveroLater.list.every((e) => keys.some((k) => k.url.endsWith("assets/" + e.path)));
  }), 60);
  await page.setOfflineMode(true);
  await open(page, "");
  await waitFor("the music offline", () => page.evaluate(() => Object.keys(Module.llaveroLater.pending).length === 0), 20);
  check((await scene(page)) === "inicio", "offline, the page still starts the game, music and all, from its cached copy");
  await page.setOfflineMode(false);

  // The player's language: the browser's languages choose the game's and the page's texts.
  for (const [languages, code, play, turn] of [[["en-US", "en"], "en", "Play", "Turn your phone sideways"],
    [["pt-BR"], "pt-BR", "Jogar", "Gire o celular"], [["fr-FR", "es"], "es", "Jugar", "Gira el teléfono"]]) {
    const context = await browser.createBrowserContext();
    const other = await context.newPage();
    watchProblems(other, problems);
    await other.evaluateOnNewDocument((list, untrusted) => {
      Object.defineProperty(navigator, "languages", { get: () => list });
      Object.defineProperty(navigator, "language", { get: () => list[0] });
      // As on a phone that accepted the certificate's warning: the worker is refused.
      if (untrusted && navigator.serviceWorker) navigator.serviceWorker.register = () => Promise.reject(new DOMException("An SSL certificate error occurred", "SecurityError"));
    }, languages, code === "pt-BR");
    await other.setViewport({ ...sideways, hasTouch: true, isMobile: true, isLandscape: true });
    await other.goto(address);
    await other.waitForFunction(() => performance.getEntriesByName("llavero-first-frame").length > 0, { timeout: 60000 });
    await sleep(800);
    const shownCode = await other.evaluate(() => Module.UTF8ToString(Module._llavero_language()));
    const playText = (await object(other, "jugar")).text;
    const turnText = await other.$eval("#turn p", (e) => e.textContent);
    const pageLang = await other.evaluate(() => document.documentElement.lang);
    await other.screenshot({ path: path.join(shots, `menu_${code}.png`) });
    check(shownCode === code && playText === play && turnText === turn && pageLang === code,
      `a browser asking for ${languages.join(", ")} gets the game and the page in ${code} ("${playText}", "${turnText}")`);
    if (code === "pt-BR") {
      await waitFor("the music", () => other.evaluate(() => Object.keys(Module.llaveroLater.pending).length === 0), 60);
      await other.click("#more");
      const line = await waitFor("the word on installing", () => other.$eval("#install", (e) => !e.hidden && e.textContent), 10);
      await other.screenshot({ path: path.join(shots, "panel_untrusted_pt-BR.png") });
      check(line === "Sem o certificado deste computador, a página não pode ser instalada nem jogada sem conexão.",
        `where the worker is refused (an untrusted certificate) the panel says in one line why the page cannot install ("${line}")`);
    }
    await context.close();
  }

  await keysAndPad();

  // Half a minute of chapter two on a phone: the heap (which only grows) stays within the budget.
  const tall = phones[0];
  await page.setViewport({ width: tall.width, height: tall.height, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true });
  await open(page, "?scene=N2.5");
  await page.keyboard.down("KeyD");
  for (let i = 0; i < 30; i++) {
    if (i % 2 === 0) await page.keyboard.press("Space");
    await sleep(1000);
  }
  await page.keyboard.up("KeyD");
  await page.screenshot({ path: path.join(shots, "heap_N2.5.png") });
  const heap = await page.evaluate(() => ({ size: wasmMemory.buffer.byteLength, top: Module._llavero_heap_top() }));
  const mib = (bytes) => (bytes / (1 << 20)).toFixed(1);
  check(heap.size <= 128 * (1 << 20), `after 30 s of N2.5 on a ${tall.name} phone the heap is within 128 MB ` +
    `(${mib(heap.size)} MB, the game's allocations reach ${mib(heap.top)} MB)`);

  const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
  console.log(`figure: page load to first menu frame ${(firstFrame / 1000).toFixed(2)} s on this machine; ` +
    `${(slow.first / 1000).toFixed(1)} s on 1.6 Mbit/s 150 ms, ${(fast.first / 1000).toFixed(1)} s on 10 Mbit/s 40 ms`);
  console.log(`figure: a first visit carries ${(slow.toFirst / 1e6).toFixed(2)} MB before the first frame, ` +
    `${(slow.all / 1e6).toFixed(2)} MB with the music`);
  console.log(`figure: RLogonim1 in the browser: ${mean(level).toFixed(2)} ms of game work a frame ` +
    `(samples ${level.map((x) => x.toFixed(2)).join(", ")}), a frame shown every ${(6000 / shown).toFixed(1)} ms`);
  console.log(`figure: event listeners ${listenersBefore} before 40 emulated taps, ${listenersAfter} after`);
  console.log(`figure: the page's main thread in RLogonim1: ${playingBusy.tasks.toFixed(0)} ms of tasks a second playing ` +
    `(${playingBusy.frame.toFixed(2)} ms of game work an animation frame), ${restingBusy.tasks.toFixed(0)} ms paused ` +
    `(${restingBusy.frame.toFixed(3)} ms)`);
  check(problems.length === 0, "no errors in the page" + (problems.length ? ": " + problems.join(" | ") : ""));
  await browser.close();
  server.kill();
  clearTimeout(deadline);
}

run().catch((e) => fail(e.message));
