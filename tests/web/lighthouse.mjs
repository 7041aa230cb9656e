// Lighthouse's mobile audit of the served build (its default: a mid-range phone on a slow 4G network,
// simulated), in Debian's Chromium, three times: prints each run's performance and accessibility
// scores with the figures behind them and the long tasks of the page's main thread as the trace
// measured them (before the simulated phone's slowdown), then the median. It fails when
// accessibility is under 95 or when what the page itself decides slips: the largest paint (the
// splash) later than 2.5 s or the layout shifting more than 0.1. The performance score, whose
// blocking time is the page's start-up as this machine's load lets it run (the same build has
// scored from under 50 to over 90 within minutes on a shared machine), is printed against its target
// of 90.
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
const deadline = setTimeout(() => fail("the audits took longer than 8 minutes"), 8 * 60 * 1000);

const kRuns = 3;

/** The main thread's tasks of the page at `address` of 50 ms or more, in ms from its navigation. */
function longTasks(trace, address) {
  const events = trace.traceEvents;
  const start = events.find((e) => e.name === "navigationStart" && e.args?.data?.documentLoaderURL === address);
  if (!start) return [];
  const main = events.find((e) => e.pid === start.pid && e.name === "thread_name" && e.args.name === "CrRendererMain");
  return events
    .filter((e) => e.pid === start.pid && e.tid === main?.tid && e.name === "RunTask" && e.ts >= start.ts && e.dur >= 50000)
    .map((e) => ({ at: Math.round((e.ts - start.ts) / 1000), ms: Math.round(e.dur / 1000) }));
}

/** One audit in a fresh browser: the report's categories and audits, and the trace's long tasks. */
async function audit(address) {
  browser = await launchChromium([]);
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(address, {
    port, output: "json", logLevel: "error", onlyCategories: ["performance", "accessibility"], maxWaitForLoad: 60000,
  });
  await browser.close();
  browser = null;
  const { categories, audits } = result.lhr;
  const score = (name) => Math.round(categories[name].score * 100);
  const figure = (id) => audits[id]?.displayValue ?? "-";
  const tasks = longTasks(result.artifacts.Trace, address);
  console.log(`figure: Lighthouse ${result.lhr.lighthouseVersion} mobile: performance ${score("performance")}, ` +
    `accessibility ${score("accessibility")} (first paint ${figure("first-contentful-paint")}, ` +
    `largest paint ${figure("largest-contentful-paint")}, blocking ${figure("total-blocking-time")}, ` +
    `layout shift ${figure("cumulative-layout-shift")}, speed index ${figure("speed-index")}); ` +
    `main-thread tasks of 50 ms or more as measured: ${tasks.length ? tasks.map((t) => `${t.ms} ms at ${t.at}`).join(", ") : "none"}`);
  return { result, score, figure };
}

async function run() {
  const served = startServer(root);
  server = served.server;
  const address = await served.address;
  const runs = [];
  for (let i = 0; i < kRuns; i++) runs.push(await audit(address));
  server.kill();
  clearTimeout(deadline);
  runs.sort((a, b) => a.score("performance") - b.score("performance"));
  const { result, score, figure } = runs[Math.floor(kRuns / 2)];
  fs.mkdirSync(path.dirname(report), { recursive: true });
  fs.writeFileSync(report, result.report);
  const { categories, audits } = result.lhr;
  const failed = Object.values(audits).filter((a) => a.score !== null && a.score < 1 &&
    categories.accessibility.auditRefs.some((r) => r.id === a.id && r.weight > 0));
  for (const a of failed) console.log(`  accessibility: ${a.title}`);
  const lcp = audits["largest-contentful-paint"].numericValue, cls = audits["cumulative-layout-shift"].numericValue;
  if (lcp > 2500) return fail(`the largest paint comes at ${(lcp / 1000).toFixed(1)} s, later than 2.5 s`);
  console.log(`ok: the largest paint (the splash) at ${(lcp / 1000).toFixed(1)} s, within 2.5 s`);
  if (cls > 0.1) return fail(`the layout shifts by ${cls.toFixed(3)}, more than 0.1`);
  console.log(`ok: the layout shifts by ${cls.toFixed(3)}, within 0.1`);
  console.log(`figure: Lighthouse performance, median of ${kRuns}: ${score("performance")} ` +
    `(runs ${runs.map((r) => r.score("performance")).join(", ")}; target 90; total blocking time ${figure("total-blocking-time")})`);
  for (const [name, least] of Object.entries(wanted)) {
    if (score(name) < least) return fail(`${name} ${score(name)}, under ${least}`);
    console.log(`ok: Lighthouse ${name} ${score(name)} (at least ${least})`);
  }
}

run().catch((e) => fail(e.stack || e.message));
