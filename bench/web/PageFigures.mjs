// Figures of the page (scripts/web.sh figures): download sizes, time from navigation to the first
// drawn frame, and the work of a frame while a finger drags on a 14 × 14 board, with WebGL and with
// SDL's software renderer, in Debian's headless Chromium (WebGL there is SwiftShader's, on the CPU).
import { readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";

import { flowsOf, launchBrowser, serve, squarePoint, waitForBoard, waitForFrames, waitInPage } from
  "../../tests/web/PageSupport.mjs";

const buildDir = path.resolve(process.env.VELOOP_WEB_BUILD || "build/web");
const sourceDir = path.resolve(process.env.VELOOP_SOURCE_DIR || ".");
// The first 14 × 14 level: pages of 30, the third page of the last pack.
const bigPack = "pack_p5", bigLevel = 61;
const bigLevelString = readFileSync(path.join(sourceDir, `assets/levels/${bigPack}.txt`), "utf8").split("\n")[bigLevel - 1];

function sizes() {
  const kib = (n) => (n / 1024).toFixed(0) + " KiB";
  for (const name of ["veloop.wasm", "veloop.js", "veloop.data", "index.html"]) {
    const file = path.join(buildDir, name);
    const gzipped = gzipSync(readFileSync(file)).length;
    console.log(`${name.padEnd(12)} ${kib(statSync(file).size).padStart(10)}  gzipped ${kib(gzipped).padStart(10)}`);
  }
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2 });
  await page.evaluateOnNewDocument(() => {
    function watch() {
      if (window.Module && Module.calledRun && Module._veloop_frames_done() > 0)
        window.firstFrameAt = performance.now();
      else
        requestAnimationFrame(watch);
    }
    requestAnimationFrame(watch);
  });
  await page.goto(url);
  const at = await waitInPage(page, () => window.firstFrameAt);
  await context.close();
  return at;
}

async function dragFrames(browser, site, renderer) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2 });
  await page.goto(site.url + "empty");
  await page.evaluate(() => localStorage.setItem("veloop/preferences.json",
                                                 '{"showed_tutorial_game": true, "HasConvertedCoinsToHints": true}'));
  await page.goto(`${site.url}?play=${bigPack}:${bigLevel}${renderer === "software" ? "&renderer=software" : ""}`);
  await waitForBoard(page);
  const squares = await page.evaluate(() => Module._veloop_board_squares());
  if (squares !== 196)
    throw new Error(`level ${bigLevel} of ${bigPack} has ${squares} squares, not 14 × 14`);
  const longest = flowsOf(bigLevelString).sort((a, b) => b.length - a.length)[0];
  const points = [];
  for (const s of longest)
    points.push(await squarePoint(page, s));
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  const from = await page.evaluate(() => Module._veloop_frames_done());
  // Along the flow and back, twice: the pipe grows and is cut back on every square.
  for (let round = 0; round < 2; ++round)
    for (const p of [...points.slice(1), ...points.slice(0, -1).reverse()]) {
      await page.mouse.move(p.x, p.y, { steps: 2 });
      await waitForFrames(page, 1);
    }
  const to = await page.evaluate(() => Module._veloop_frames_done());
  await page.mouse.up();
  const frames = await page.evaluate((a, b) => {
    const out = [];
    for (let i = Math.max(a, b - 600); i < b; ++i)
      out.push(Module._veloop_frame_ms(i));
    return out;
  }, from, to);
  await context.close();
  frames.sort((a, b) => a - b);
  return frames;
}

sizes();
const site = await serve(buildDir);
const browser = await launchBrowser();
try {
  const starts = [];
  for (let i = 0; i < 3; ++i)
    starts.push(await firstFrame(browser, site.url));
  console.log(`navigation to first drawn frame: ${starts.map((t) => t.toFixed(0) + " ms").join(", ")}`);
  for (const renderer of ["webgl", "software"]) {
    const frames = await dragFrames(browser, site, renderer);
    console.log(`14 x 14 board mid-drag, ${renderer}: ${frames.length} frames, work per frame p50 ` +
                `${quantile(frames, 0.5).toFixed(2)} ms, p95 ${quantile(frames, 0.95).toFixed(2)} ms, ` +
                `max ${frames[frames.length - 1].toFixed(2)} ms`);
  }
} finally {
  await browser.close();
  site.server.close();
}
