// What the browser test and the heap measurement share: the build's own server and a headless Chromium.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

/** scripts/serve_web.py serving ROOT on a free port: its process, and a promise of its address. */
export function startServer(root) {
  const server = spawn("python3", [path.join(repo, "scripts/serve_web.py"), root, "0"], {
    env: { ...process.env, LLAVERO_SERVE_QUIET: "1" }, stdio: ["ignore", "pipe", "inherit"],
  });
  const address = new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(String(line));
      m ? resolve(m[0]) : reject(new Error("the server said: " + line));
    });
    server.once("exit", (code) => reject(new Error("the server stopped (" + code + ")")));
  });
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
