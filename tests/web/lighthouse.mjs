// Lighthouse's mobile audit of the served build (its default: a mid-range phone on a slow 4G network,
// simulated), in Debian's Chromium: prints the performance and accessibility scores with the figures
// behind them. It fails when accessibility is under 95 or when what the page itself decides slips:
// the largest paint (the splash) later than 2.5 s or the layout shifting more than 0.1. The
// performance score, whose blocking time is the game's own start-up on this machine's load, is
// printed against its target of 90.
//
//   node lighthouse.mjs BUILD_DIR [REPORT.json]
import fs from "node:fs";
import path from "node:path";
import lighthouse from "lighthouse";
import { launchChromium, repo, startServer } from "./chromium.mjs";

const root = path.resolve(process.argv[2] || path.join(repo, "build/web"));
const report = process.argv[3] || path.join(root, "..", "web-test", "lighthouse.json");
const wanted = { accessibility: 95 };
let browser, server;
function fail(why) {
  console.error("lighthouse FAILED: " + why);
  if (server) server.kill();
  Promise.resolve(browser && browser.close()).finally(() => process.exit(1));
}
const deadline = setTimeout(() => fail("the audit took longer than 4 minutes"), 4 * 60 * 1000);

async function run() {
  const served = startServer(root);
  server = served.server;
  const address = await served.address;
  browser = await launchChromium([]);
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(address, {
    port, output: "json", logLevel: "error", onlyCategories: ["performance", "accessibility"], maxWaitForLoad: 60000,
  });
  fs.mkdirSync(path.dirname(report), { recursive: true });
  fs.writeFileSync(report, result.report);
  const { categories, audits } = result.lhr;
  const figure = (id) => audits[id]?.displayValue ?? "-";
  console.log(`figure: Lighthouse ${result.lhr.lighthouseVersion} mobile: performance ${Math.round(categories.performance.score * 100)}, ` +
    `accessibility ${Math.round(categories.accessibility.score * 100)} (first paint ${figure("first-contentful-paint")}, ` +
    `largest paint ${figure("largest-contentful-paint")}, blocking ${figure("total-blocking-time")}, ` +
    `layout shift ${figure("cumulative-layout-shift")}, speed index ${figure("speed-index")})`);
  const failed = Object.values(audits).filter((a) => a.score !== null && a.score < 1 &&
    categories.accessibility.auditRefs.some((r) => r.id === a.id && r.weight > 0));
  for (const a of failed) console.log(`  accessibility: ${a.title}`);
  await browser.close();
  server.kill();
  clearTimeout(deadline);
  const lcp = audits["largest-contentful-paint"].numericValue, cls = audits["cumulative-layout-shift"].numericValue;
  if (lcp > 2500) return fail(`the largest paint comes at ${(lcp / 1000).toFixed(1)} s, later than 2.5 s`);
  console.log(`ok: the largest paint (the splash) at ${(lcp / 1000).toFixed(1)} s, within 2.5 s`);
  if (cls > 0.1) return fail(`the layout shifts by ${cls.toFixed(3)}, more than 0.1`);
  console.log(`ok: the layout shifts by ${cls.toFixed(3)}, within 0.1`);
  const perfScore = Math.round(categories.performance.score * 100);
  console.log(`figure: Lighthouse performance ${perfScore} (target 90; total blocking time ${figure("total-blocking-time")})`);
  for (const [name, least] of Object.entries(wanted)) {
    const score = Math.round(categories[name].score * 100);
    if (score < least) return fail(`${name} ${score}, under ${least}`);
    console.log(`ok: Lighthouse ${name} ${score} (at least ${least})`);
  }
}

run().catch((e) => fail(e.stack || e.message));
