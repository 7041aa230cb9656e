// What the browser tests share: the build's own server and a headless Chromium.
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

/** A port nothing listens on now, for the server to take. */
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer().once("error", reject).listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

/** Resolves once something accepts connections on PORT (nginx starts after the script prints). */
async function answering(port) {
  for (let tries = 0; tries < 100; tries++) {
    const up = await new Promise((resolve) => {
      const s = net.connect(port, "127.0.0.1", () => { s.destroy(); resolve(true); }).once("error", () => resolve(false));
    });
    if (up) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`nothing answers on port ${port}`);
}

/**
 * scripts/serve_web.sh (nginx) serving ROOT on a free port, with EXTRA arguments (--lan): its
 * process, and a promise of the address it prints. The server stops when this process ends.
 */
export function startServer(root, extra = []) {
  const server = { kill: (signal) => child && child.kill(signal), once: (e, f) => child.once(e, f) };
  let child = null;
  const address = freePort().then((port) => new Promise((resolve, reject) => {
    child = spawn("bash", [path.join(repo, "scripts/serve_web.sh"), root, String(port), ...extra], {
      env: { ...process.env, LLAVERO_SERVE_QUIET: "1" }, stdio: ["ignore", "pipe", "inherit"],
    });
    process.once("exit", () => child.kill());
    let said = "";
    child.stdout.on("data", (chunk) => {
      said += chunk;
      const m = /^serving on (\S+)/m.exec(said);
      if (m) answering(port).then(() => resolve(m[1]), reject);
    });
    child.once("exit", (code) => reject(new Error("the server stopped (" + code + "): " + said)));
  }));
  return { server, address };
}

/** Headless Chromium with WebGL in software and a fresh profile; EXTRA flags go after the common ones. */
export function launchChromium(extra) {
  const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", ...extra];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.LLAVERO_CHROMIUM || "/usr/bin/chromium", headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "llavero-chromium-")), args });
}
