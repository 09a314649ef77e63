// The game's page in headless Chromium: it draws, a flow dragged on a board is drawn, a won level
// is stored and found again after a reload, a rotation is followed, and a browser that lacks what
// the game needs is told so. Run by scripts/web.sh test (node --test).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";

import { colourAt, distance, dragThrough, flowsOf, launchBrowser, screenshot, serve, squarePoint,
         waitForBoard, waitForFrames, waitInPage } from "./PageSupport.mjs";

const buildDir = path.resolve(process.env.VELOOP_WEB_BUILD || "build/web");
const sourceDir = path.resolve(process.env.VELOOP_SOURCE_DIR || ".");
const firstLevel = readFileSync(path.join(sourceDir, "assets/levels/pack_a.txt"), "utf8").split("\n")[0];
const ratio = 2;

let site;
let browser;

before(async () => {
  site = await serve(buildDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

async function phonePage() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  return { context, page, problems };
}

// A player who has seen the tutorial and whose coins are converted, so nothing covers the board.
async function seedPlayer(page) {
  await page.goto(site.url + "empty"); // the site's origin, without the game running
  await page.evaluate(() => localStorage.setItem("veloop/preferences.json",
                                                 '{"showed_tutorial_game": true, "HasConvertedCoinsToHints": true}'));
}

test("the page fills the window with the game, at the device's pixel ratio", async () => {
  const { context, page, problems } = await phonePage();
  await page.goto(site.url);
  await waitInPage(page, () => typeof Module === "object" && Module.calledRun);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [360 * ratio, 640 * ratio]);

  // The splash, then the main menu with its sky and planets: a picture of many colours.
  const coloursShown = async () => {
    const png = await screenshot(page);
    const colours = new Set();
    for (let y = 0; y < png.height; y += 16)
      for (let x = 0; x < png.width; x += 16)
        colours.add(colourAt(png, { x: x / ratio, y: y / ratio }, ratio).join(","));
    return colours.size;
  };
  let colours = 0;
  for (let tries = 0; tries < 30 && colours <= 200; ++tries) {
    await waitForFrames(page, 30);
    colours = await coloursShown();
  }
  assert.ok(colours > 200, `only ${colours} colours: the canvas looks blank`);
  assert.equal(await page.$eval("#message", (m) => m.hidden), true);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a dragged flow is drawn, and a won level is kept across a reload", async () => {
  const { context, page, problems } = await phonePage();
  await seedPlayer(page);
  await page.goto(site.url + "?play=pack_a:1");
  await waitForBoard(page);

  const flows = flowsOf(firstLevel);
  const [first, ...others] = flows;
  assert.ok(first.length >= 3, `the first flow of "${firstLevel}" has no square between its ends`);
  const end = await squarePoint(page, first[0]);
  const next = await squarePoint(page, first[1]);
  // Halfway from the end to the next square: on the pipe's middle, away from its rim at a bend.
  const middle = { x: (end.x + next.x) / 2, y: (end.y + next.y) / 2 };
  const before = await screenshot(page);
  await dragThrough(page, first);
  await waitForFrames(page, 60); // the joined flow's glow fades
  const drawn = await screenshot(page);
  const endColour = colourAt(drawn, end, ratio);
  const middleBefore = colourAt(before, middle, ratio), middleAfter = colourAt(drawn, middle, ratio);
  assert.ok(distance(middleBefore, middleAfter) > 60, `no pipe from square ${first[0]}: ${middleBefore} → ${middleAfter}`);
  assert.ok(distance(middleAfter, endColour) < distance(middleBefore, endColour),
            `the pipe (${middleAfter}) is not the colour of its end (${endColour})`);

  // The rest of the flows, one of them with a finger, solve the level.
  for (const [i, flow] of others.entries())
    await dragThrough(page, flow, { touch: i === 0 });
  await waitInPage(page, () => Module._veloop_levels_solved() >= 1);
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("veloop/preferences.json")));
  assert.equal(stored.showed_tutorial_game, true);

  await page.goto(site.url);
  await waitInPage(page, () => typeof Module === "object" && Module.calledRun);
  await waitForFrames(page, 10);
  assert.equal(await page.evaluate(() => Module._veloop_levels_solved()), 1);
  assert.deepEqual(problems, []);
  await context.close();
});

test("each finger is a touch of its own: a second finger does not steer the first one's flow", async () => {
  const { context, page } = await phonePage();
  await seedPlayer(page);
  await page.goto(site.url + "?play=pack_a:1");
  await waitForBoard(page);
  const [first, second] = flowsOf(firstLevel);
  const at = async (s, id) => ({ ...(await squarePoint(page, s)), id });
  const before = await screenshot(page);
  const cdp = await page.createCDPSession();
  const touch = async (type, touchPoints) => {
    await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await waitForFrames(page, 2);
  };
  // Finger 1 takes the first flow; finger 2 lands on the second flow's end and moves along it.
  await touch("touchStart", [await at(first[0], 1)]);
  await touch("touchStart", [await at(first[0], 1), await at(second[0], 2)]);
  await touch("touchMove", [await at(first[0], 1), await at(second[1], 2)]);
  await touch("touchMove", [await at(first[1], 1), await at(second[2], 2)]);
  await touch("touchMove", [await at(first[2], 1), await at(second[2], 2)]);
  await touch("touchEnd", [await at(second[2], 2)]);
  await touch("touchEnd", []);
  await waitForFrames(page, 60);
  const after = await screenshot(page);
  const changed = async (s) => distance(colourAt(before, await squarePoint(page, s), ratio),
                                        colourAt(after, await squarePoint(page, s), ratio));
  assert.ok(await changed(first[1]) > 60, "the first finger's flow was not drawn");
  assert.ok(await changed(second[1]) < 20, "the second finger drew on the board");
  await context.close();
});

test("turning the window over turns the game with it", async () => {
  const { context, page } = await phonePage();
  await page.goto(site.url + "?play=pack_a:2");
  await waitForBoard(page);
  await page.setViewport({ width: 640, height: 360, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
  await waitInPage(page, () => Module.canvas.width > Module.canvas.height);
  await waitForFrames(page, 40);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [640 * ratio, 360 * ratio]);
  const squares = await page.evaluate(() => Module._veloop_board_squares());
  for (const s of [0, squares - 1]) {
    const p = await squarePoint(page, s);
    assert.ok(p && p.x > 0 && p.x < 640 && p.y > 0 && p.y < 360, `square ${s} at ${JSON.stringify(p)}`);
  }
  await context.close();
});

test("the browser's back gesture and Escape are the back key, and the end of the game is said", async () => {
  const { context, page, problems } = await phonePage();
  await seedPlayer(page);
  await page.goto(site.url + "?play=pack_a:1");
  await waitForBoard(page);
  await page.keyboard.press("Shift"); // a first input: from now on the page keeps a step of history
  await page.evaluate(() => history.back());
  await waitInPage(page, () => Module._veloop_board_squares() === 0); // back on the main menu
  assert.equal(await page.evaluate(() => location.search), "?play=pack_a:1");
  await waitForFrames(page, 60);
  await page.keyboard.press("Escape"); // the main menu's back ends the game
  await waitInPage(page, () => !document.getElementById("message").hidden);
  assert.match(await page.$eval("#message", (m) => m.textContent), /Thanks for playing/);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a browser without WebAssembly or WebGL is told what is missing", async () => {
  const cases = [
    { hide: () => { delete window.WebAssembly; }, says: /needs WebAssembly/ },
    { hide: () => { HTMLCanvasElement.prototype.getContext = () => null; }, says: /needs WebGL/ },
  ];
  for (const { hide, says } of cases) {
    const { context, page } = await phonePage();
    await page.evaluateOnNewDocument(hide);
    await page.goto(site.url);
    const text = await page.$eval("#message", (m) => (m.hidden ? "" : m.textContent));
    assert.match(text, says);
    assert.equal(await page.evaluate(() => typeof Module), "undefined");
    await context.close();
  }
});
