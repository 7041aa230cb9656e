// Measures the browser build's WebAssembly heap: each level played for a while on phones of several
// shapes, the heap's size (it only grows) and the top of the game's allocations read every half
// second. Prints one line per level and phone; the screenshots go beside the build.
//
//   node heap.mjs BUILD_DIR [SECONDS] [LEVEL...]
import fs from "node:fs";
import path from "node:path";
import { launchChromium, repo, startServer } from "./chromium.mjs";

const root = path.resolve(process.argv[2] || path.join(repo, "build/web"));
const seconds = Number(process.argv[3] || 30);
const levels = process.argv.length > 4 ? process.argv.slice(4) : ["RLogonim1", "WN1", "Bosque", "N2.1", "N2.5", "N2.6"];
const shots = path.join(root, "..", "web-heap");
// Phones held sideways, in CSS pixels, with their device pixel ratios.
const phones = [
  { name: "390x844@3", width: 844, height: 390, dpr: 3 },
  { name: "412x915@2.625", width: 915, height: 412, dpr: 2.625 },
  { name: "360x800@3", width: 800, height: 360, dpr: 3 },
];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const mb = (bytes) => (bytes / (1 << 20)).toFixed(1);

const { server, address: serving } = startServer(root);
const address = await serving;
const browser = await launchChromium(["--autoplay-policy=no-user-gesture-required"]);
fs.mkdirSync(shots, { recursive: true });

/** One level on one phone: walks right and jumps now and then, the heap read as it goes. */
async function play(level, phone) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.dpr,
    hasTouch: true, isMobile: true, isLandscape: true });
  await page.goto(address + "?scene=" + encodeURIComponent(level));
  await page.waitForFunction(() => performance.getEntriesByName("llavero-first-frame").length > 0, { timeout: 60000 });
  const read = () => page.evaluate(() => ({
    heap: wasmMemory.buffer.byteLength, top: Module._llavero_heap_top(),
    scene: Module.UTF8ToString(Module._llavero_scene()),
  }));
  const sizes = [];
  let top = 0;
  const until = Date.now() + seconds * 1000;
  await page.keyboard.down("KeyD");
  for (let i = 0; Date.now() < until; i++) {
    if (i % 3 === 0) await page.keyboard.press("Space");
    const now = await read();
    if (!sizes.length || sizes[sizes.length - 1] !== now.heap) sizes.push(now.heap);
    top = Math.max(top, now.top);
    await sleep(500);
  }
  await page.keyboard.up("KeyD");
  const end = await read();
  await page.screenshot({ path: path.join(shots, `${level}_${phone.name}.png`) });
  await context.close();
  return { level, phone: phone.name, heap: end.heap, top: Math.max(top, end.top), sizes, scene: end.scene, errors };
}

let worst = 0;
for (const level of levels) {
  // The phones at once, each in its own browser context.
  const runs = await Promise.all(phones.map((phone) => play(level, phone)));
  for (const r of runs) {
    worst = Math.max(worst, r.heap);
    console.log(`${r.level} on ${r.phone}: heap ${mb(r.heap)} MB after ${seconds} s (sizes ${r.sizes.map(mb).join(" -> ")}), ` +
      `top of allocations ${mb(r.top)} MB, ended in ${r.scene}${r.errors.length ? ", errors: " + r.errors.join(" | ") : ""}`);
  }
}
console.log(`largest heap: ${mb(worst)} MB`);
await browser.close();
server.kill();
