// What the page tests share: a static server for the build folder on the loopback address, Debian's
// Chromium driven by puppeteer-core, and helpers that act on the board as a player does.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";

const require = createRequire(path.resolve(process.env.VELOOP_WEB_NODE_MODULES || "node_modules", "resolver.js"));
const puppeteer = require("puppeteer-core");
const { PNG } = require("pngjs");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

// Serves the files of root, and nothing outside it.
export async function serve(root) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      // With a body, the browser keeps the site's origin for the page (an empty one is an error page).
      response.writeHead(404, { "Content-Type": "text/html" }).end("<!doctype html><title>Not found</title>");
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.VELOOP_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // Root runs need --no-sandbox; WebGL without a GPU is SwiftShader's.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
  });
}

// Polls fn in the page until it answers something true, within timeout milliseconds.
export async function waitInPage(page, fn, arg, timeout = 60000) {
  const handle = await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
  return handle.jsonValue();
}

export async function waitForFrames(page, count) {
  const start = await page.evaluate(() => Module._veloop_frames_done());
  await waitInPage(page, (n) => Module._veloop_frames_done() >= n, start + count);
}

export async function waitForBoard(page) {
  await waitInPage(page, () => typeof Module === "object" && Module.calledRun && Module._veloop_board_squares() > 0);
  // The screen fades in; a player aims once it stands still.
  await waitForFrames(page, 40);
}

// The centre of a board square in the page's CSS pixels.
export async function squarePoint(page, square) {
  return page.evaluate((s) => {
    const rect = Module.canvas.getBoundingClientRect();
    const fx = Module._veloop_square_x(s), fy = Module._veloop_square_y(s);
    return fx < 0 ? null : { x: rect.left + fx * rect.width, y: rect.top + fy * rect.height };
  }, square);
}

// Drags along the squares with the mouse, or with one finger of a touch screen; each square is held
// for a few frames, as a hand moves.
export async function dragThrough(page, squares, { touch = false, framesPerSquare = 2 } = {}) {
  const points = [];
  for (const s of squares)
    points.push(await squarePoint(page, s));
  if (points.some((p) => !p))
    throw new Error(`no board square among ${squares}`);
  const input = touch ? page.touchscreen : page.mouse;
  if (touch)
    await input.touchStart(points[0].x, points[0].y);
  else {
    await input.move(points[0].x, points[0].y);
    await input.down();
  }
  await waitForFrames(page, framesPerSquare);
  for (const p of points.slice(1)) {
    if (touch)
      await input.touchMove(p.x, p.y);
    else
      await input.move(p.x, p.y, { steps: 3 });
    await waitForFrames(page, framesPerSquare);
  }
  if (touch)
    await input.touchEnd();
  else
    await input.up();
  await waitForFrames(page, 3);
}

// The flows of a level string ("N;c`s,s,s;c`s,s"), each the list of its squares.
export function flowsOf(level) {
  return level.split(";").slice(1).map((item) => item.split("`").pop().split(",").map(Number));
}

export async function screenshot(page) {
  return PNG.sync.read(await page.screenshot({ type: "png" }));
}

// The colour at a point given in CSS pixels, on a screenshot taken at the page's pixel ratio.
export function colourAt(png, point, ratio) {
  const x = Math.round(point.x * ratio), y = Math.round(point.y * ratio);
  const i = (y * png.width + x) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}

export function distance(a, b) {
  return Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]);
}
