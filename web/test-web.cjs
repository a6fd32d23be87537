// `make test-web`: the browser build in headless Chromium, played through real clicks.
//   node web/test-web.cjs SITE_DIR SHOTS_DIR     (NODE_PATH must reach puppeteer-core)
// Serves SITE_DIR on 127.0.0.1, then: the intro shows; play opens the first tutorial level; a tap on
// nothing leaves a cross; the three tutorial levels are won (each win stored in IndexedDB); the intro now
// leads to the level selection, where the first pack level is won too; after a reload the level
// selection shows that level solved; a page without IndexedDB says so once and plays. Screenshots of
// each step go to SHOTS_DIR.
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [site, shots] = process.argv.slice(2);
const browserPath = process.env.CHROMIUM || "/usr/bin/chromium-headless-shell";
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".svg": "image/svg+xml" };
const started = Date.now();
const say = (text) => console.log(`test-web ${((Date.now() - started) / 1000).toFixed(1)}s: ${text}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function fail(why) { throw new Error(why); }

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const root = path.resolve(site);
    const file = path.resolve(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "doubletake-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: browserPath, headless: "shell", userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
  const log = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    page.on("console", (m) => { log.push(m.text()); if (/^\[(error|warning)\]/.test(m.text())) say(m.text()); });
    page.on("pageerror", (e) => { log.push("[pageerror] " + e.message); say("page error: " + e.message); });

    const call = (fn, ret, types, args) =>
      page.evaluate((fn, ret, types, args) => Module.ccall(fn, ret, types, args), fn, ret, types || [], args || []);
    const scene = () => call("dt_web_scene", "string");
    async function waitScene(name, seconds) {
      await page.waitForFunction((n) => typeof Module !== "undefined" && Module.calledRun && Module.dtStorageOk !== undefined &&
        Module.ccall("dt_web_scene", "string", [], []) === n, { timeout: seconds * 1000, polling: 100 }, name)
        .catch(() => fail(`scene ${name} did not come within ${seconds} s`));
    }
    // A real click (mouse down, up) at u, v in 0..1 of the canvas.
    async function click(u, v) {
      const r = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
      await page.mouse.click(r[0] + u * r[2], r[1] + v * r[3], { delay: 40 });
    }
    const point = (s) => (s ? s.split(" ").map(Number) : null);
    const shot = (name) => page.screenshot({ path: path.join(shots, name + ".png") });
    // The stored preference file, read from IndexedDB as the next visit will.
    const stored = () => page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open("/libsdl");
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) { resolve(null); return; }
        const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/libsdl/DoubleTake/DoubleTake/prefs.json");
        get.onsuccess = () => resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
        get.onerror = () => resolve(null);
      };
    }));
    async function waitStored(fragment) {
      for (let i = 0; i < 50; ++i) {
        const text = await stored();
        if (text && text.includes(fragment)) return text;
        await sleep(200);
      }
      fail(`IndexedDB never held '${fragment}': ${await stored()}`);
    }
    // Taps every difference of the open level, alternating panels, and waits for the win popup.
    async function winLevel(name) {
      await sleep(3000);  // the level's pictures and appearance
      for (let n = 1; ; ++n) {
        const at = point(await call("dt_web_difference", "string", ["number", "number"], [n, n % 2]));
        if (!at) break;
        await click(at[0], at[1]);
        await sleep(600);
      }
      await sleep(1500);
      await shot(name);
    }

    // The first visit asks about personalised advertising; the answer is stored with the rest.
    async function acceptConsent(p) {
      await p.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun &&
        Module.ccall("dt_web_scene", "string", [], []) === "Consent", { timeout: 90000, polling: 100 })
        .catch(() => fail("the consent question did not come on the first visit"));
      await sleep(1000);  // the popup's opening
      const r = await p.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
      const at = point(await p.evaluate(() => Module.ccall("dt_web_object_point", "string", ["string"], ["AcceptButton"])));
      if (!at) fail("no AcceptButton on the consent question");
      await p.mouse.click(r[0] + at[0] * r[2], r[1] + at[1] * r[3], { delay: 40 });
    }

    say(`serving ${site} at ${url}`);
    await page.goto(url);
    await acceptConsent(page);
    say("the consent question was answered");
    await waitScene("MainMenu", 90);
    say("the intro shows");
    await sleep(1500);
    await shot("1-intro");

    await click(0.5, 0.6);
    await waitScene("GameLevel", 30);
    say("play opened the first tutorial level");
    await sleep(3000);
    await shot("2-level");

    // A spot of the left panel as far as can be from every difference.
    const diffs = [];
    for (let n = 1; ; ++n) {
      const at = point(await call("dt_web_difference", "string", ["number", "number"], [n, 1]));
      if (!at) break;
      diffs.push(at);
    }
    if (diffs.length === 0) fail("the first tutorial level shows no differences");
    let best = null;
    for (let x = -0.8; x <= 0.8; x += 0.2)
      for (let y = -0.8; y <= 0.8; y += 0.2) {
        const at = point(await call("dt_web_panel_point", "string", ["number", "number", "number"], [x, y, 1]));
        const far = Math.min(...diffs.map((d) => Math.hypot(d[0] - at[0], d[1] - at[1])));
        if (!best || far > best.far) best = { at, far };
      }
    await click(best.at[0], best.at[1]);
    await sleep(150);
    const misses = await call("dt_web_misses", "number");
    await shot("3-miss");
    if (misses < 1) fail("a tap on nothing left no cross");
    say(`a tap on nothing left ${misses} cross`);
    await sleep(1500);

    await winLevel("4-won-tut1");
    await waitStored("stut1");
    say("the first tutorial's win is stored in IndexedDB");
    for (const tut of ["tut2", "tut3"]) {
      await click(0.5, 0.5);  // the popup's "tap to continue": on to the next tutorial level
      await waitScene("GameLevel", 30);
      await winLevel(`5-won-${tut}`);
      await waitStored("s" + tut);
    }
    say("all three tutorial wins are stored");

    await page.reload();
    await waitScene("MainMenu", 90);
    await sleep(1500);
    await click(0.5, 0.6);  // every tutorial solved: the intro opens the level selection
    await sleep(3000);
    await shot("6-selection");
    if ((await call("dt_web_level_shown_solved", "number", ["string"], ["p1l1"])) !== 0)
      fail("with the tutorials solved the intro did not lead to the level selection showing p1l1 unsolved");
    say("every tutorial solved: the intro leads to the level selection");
    const buttonPath = "/MenuCanvas/LevelSelection/LevelPanel/LevelButton_p1l1";
    const button = point(await call("dt_web_object_point", "string", ["string"], [buttonPath]));
    if (!button) fail("no " + buttonPath);
    await click(button[0], button[1]);
    await waitScene("GameLevel", 30);
    await winLevel("7-won-p1l1");
    await waitStored("sp1l1");
    say("p1l1 won and stored");

    await page.reload();
    await waitScene("MainMenu", 90);
    await sleep(1500);
    await click(0.5, 0.6);
    await sleep(3000);
    await shot("8-selection-after-reload");
    if ((await call("dt_web_level_shown_solved", "number", ["string"], ["p1l1"])) !== 1)
      fail("after a reload the level selection does not show p1l1 solved");
    say("after a reload the level selection shows p1l1 solved");

    // A browser without storage: one line, and the game plays all the same.
    const bare = await browser.newPage();
    const bareLog = [];
    bare.on("console", (m) => bareLog.push(m.text()));
    await bare.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    await bare.goto(url);
    await acceptConsent(bare);
    await bare.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun && Module.dtStorageOk === false &&
      Module.ccall("dt_web_scene", "string", [], []) === "MainMenu", { timeout: 90000, polling: 100 })
      .catch(() => fail("without storage the intro did not come"));
    const lines = bareLog.filter((l) => l.startsWith("[error] Browser storage is not available"));
    if (lines.length !== 1) fail(`without storage: ${lines.length} storage lines, not 1: ${bareLog.join(" | ")}`);
    say("without storage: '" + lines[0] + "', and the intro shows");
    await bare.close();
  } finally {
    fs.writeFileSync(path.join(shots, "console.log"), log.join("\n") + "\n");
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => say("passed"), (e) => { say("FAILED: " + e.message); process.exit(1); });
