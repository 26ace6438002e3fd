// The browser build played in Debian's chromium by touch only, in a phone-sized landscape
// viewport: the home menu's first frame, sound held until the first tap, play -> selection -> a
// place, a toy dragged onto the dance mat, the arrangement kept across reloads (after leaving through
// the navigation and after the page was only hidden), no page error or error line, and the
// place's first frame against `zentavo shot` of the same moment.
//   node tests/web/play.test.mjs BUILD_WEB_DIR ZENTAVO_BINARY
// Prints the measured figures; exits 1 on the first failed expectation.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [webDir, zentavo] = process.argv.slice(2);
if (!webDir || !zentavo) {
  console.error('usage: node tests/web/play.test.mjs BUILD_WEB_DIR ZENTAVO_BINARY');
  process.exit(2);
}
const viewport = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const problems = [];
let failed = 0;
function expect(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed++;
  return ok;
}

// The page served cross-origin isolated, as scripts/web-serve.py serves it.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(webDir, path.normalize(name));
  if (!file.startsWith(path.resolve(webDir)) && !file.startsWith(webDir)) return res.writeHead(403).end();
  fs.readFile(file, (err, body) => {
    if (err) return res.writeHead(404).end();
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    res.end(body);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zentavo-web-'));

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const page = await browser.newPage();
await page.setViewport(viewport);
page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
// The ad layer's own diagnostics of an offline start (the browser build has no network) are the
// game's, not faults of the page.
const offlineAds = [/OnInitializationFailed$/, /failed to load an ad with error : no network connection$/];
page.on('console', (m) => {
  if (m.type() === 'error' && !offlineAds.some((r) => r.test(m.text()))) problems.push(`console error: ${m.text()}`);
});
const cdp = await page.createCDPSession();

const inspect = (p = '') => page.evaluate((p) => JSON.parse(Module.ccall('zen_web_inspect', 'string', ['string'], [p])), p);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(what, test, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    try { if (await test()) return true; } catch (e) { /* the page is still loading */ }
    if (Date.now() > until) return expect(false, `in time: ${what}`);
    await sleep(50);
  }
}
async function touch(type, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
}
async function tap(x, y) {
  await touch('touchStart', x, y);
  await sleep(80);
  await touch('touchEnd', x, y);
}
async function tapObject(p) {
  const o = await inspect(p);
  if (!expect(o.x !== undefined, `${p} is on screen`)) return;
  await tap(o.x, o.y);
}
// A finger drags from one point to another in a dozen moves.
async function drag(from, to) {
  await touch('touchStart', from.x, from.y);
  await sleep(100);
  for (let i = 1; i <= 12; i++) {
    await touch('touchMove', from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
    await sleep(30);
  }
  await sleep(60);
  await touch('touchEnd', to.x, to.y);
}
const sceneIs = (name) => async () => (await inspect()).scene === name;
async function openPlayroom() {
  await waitFor('the home menu', sceneIs('Home'));
  await sleep(3500);  // the studio's splash
  await tapObject('Menu/Play');
  await waitFor('the selection', sceneIs('1.SelectionScene'), 30000);
  await sleep(500);
  await tapObject('Places/Playroom');
  await waitFor('the Playroom', sceneIs('Playroom'), 30000);
  await sleep(1800);  // the saver restores a kept arrangement one second after the start
}
const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

// 1. The home menu's first frame.
const t0 = Date.now();
await page.evaluateOnNewDocument(() => {
  window.zenFirstFrameAt = 0;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(m) {
      m.zenFirstFrame = () => { window.zenFirstFrameAt = performance.now(); };
      Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
    },
  });
});
await page.goto(base, { waitUntil: 'load' });
await waitFor('the home menu\'s first frame', () => page.evaluate(() => window.zenFirstFrameAt > 0), 20000);
const firstFrameMs = await page.evaluate(() => window.zenFirstFrameAt);
console.log(`figure: page to the home menu's first frame ${firstFrameMs.toFixed(0)} ms (navigation start to present; ${Date.now() - t0} ms wall)`);
expect((await inspect()).scene === 'Home', 'the first scene is the home menu');

// 2. Sound waits for the first tap.
expect(await audioState() === 'suspended', `sound is held before any tap (${await audioState()})`);
await tap(viewport.width / 2, viewport.height - 20);
await waitFor('sound running after the first tap', async () => (await audioState()) === 'running', 5000);

// 3. Play -> selection -> the Playroom; 4. a toy onto the dance mat (the shelf and the table
// start full of clothes, shoes and gloves).
await openPlayroom();
const apple = await inspect('Apple'), spot = await inspect('DanceMat/Point2');
expect(apple.x !== undefined && spot.x !== undefined, 'the apple and the dance mat are there');
await drag(apple, spot);
await waitFor('the apple on the mat', async () => (await inspect('Apple')).parent === 'DanceMat/Point2', 5000);

// 5. Leaving through the navigation saves; 6. a reload keeps the arrangement.
await tapObject('Navigation/HomeButton');
await waitFor('home again', sceneIs('Home'), 30000);
await waitFor('the save in the browser storage', () => page.evaluate(() => Module.FS.readdir('/zentavo').some((f) => f.endsWith('.dat'))), 5000);
await sleep(500);
await page.reload({ waitUntil: 'load' });
await openPlayroom();
expect((await inspect('Apple')).parent === 'DanceMat/Point2', 'after a reload the apple is still on the mat');

// 7. Hidden, then reloaded without leaving: the arrangement is kept too.
const banana = await inspect('Banana'), spot2 = await inspect('DanceMat/Point3');
await drag(banana, spot2);
await waitFor('the banana on the mat', async () => (await inspect('Banana')).parent === 'DanceMat/Point3', 5000);
await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
await sleep(1500);
await page.reload({ waitUntil: 'load' });
await openPlayroom();
expect((await inspect('Banana')).parent === 'DanceMat/Point3', 'after hiding and a reload the banana is still on the mat');

// 8. A place's frame time, software WebGL.
const frameMs = await page.evaluate(() => new Promise((done) => {
  const times = [];
  let last = performance.now();
  const tick = (t) => { times.push(t - last); last = t; if (times.length < 120) requestAnimationFrame(tick); else done(times); };
  requestAnimationFrame(tick);
}));
frameMs.sort((a, b) => a - b);
console.log(`figure: Playroom animation frame interval median ${frameMs[60].toFixed(1)} ms, 90th ${frameMs[108].toFixed(1)} ms; a drawn turn (steps and drawing) ${(await inspect()).drawnTurnMs.toFixed(2)} ms median`);

// 9. The place's first frame against `zentavo shot` of the same moment.
const w = viewport.width * viewport.deviceScaleFactor, h = viewport.height * viewport.deviceScaleFactor;
await page.goto(`${base}?scene=Playroom&seed=0&shot=0.5`, { waitUntil: 'load' });
await waitFor('the screenshot', () => page.evaluate(() => { try { return Module.FS.stat('/shot.png').size > 0; } catch (e) { return false; } }), 30000);
const webShot = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/shot.png'))));
const deskShotPath = path.join(profile, 'shot.png');
const r = spawnSync(zentavo, ['shot', '--scene', 'Playroom', '--size', `${w}x${h}`, '--after', '0.5', '--out', deskShotPath], { encoding: 'utf8' });
expect(r.status === 0, `zentavo shot ran (${r.stderr.trim()})`);
const diff = await page.evaluate(async (a, b, tolerance) => {
  const load = async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return g.getImageData(0, 0, img.width, img.height);
  };
  const x = await load(a), y = await load(b);
  if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
  let differing = 0;
  for (let i = 0; i < x.data.length; i += 4)
    for (let k = 0; k < 3; k++) if (Math.abs(x.data[i + k] - y.data[i + k]) > tolerance) { differing++; break; }
  return { fraction: differing / (x.width * x.height) };
}, webShot.toString('base64'), fs.readFileSync(deskShotPath).toString('base64'), 48);
console.log(`figure: the Playroom's frame at 0.5 s differs from zentavo shot in ${diff.fraction !== undefined ? (diff.fraction * 100).toFixed(2) + ' %' : diff.size} of the pixels (tolerance 48)`);
expect(diff.fraction !== undefined && diff.fraction <= 0.05, 'the browser draws the place as zentavo shot does');

expect(problems.length === 0, `no page error or error line${problems.length ? ':\n  ' + problems.join('\n  ') : ''}`);
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
