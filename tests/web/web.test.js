// The browser build, end to end, in a real headless Chromium driven through its DevTools protocol
// (puppeteer-core on the machine's own Chromium). Serves build/web/site on 127.0.0.1 itself.
//   node --test tests/web/web.test.js       (tools/web-test.sh builds first and runs this)
// LIFTSHINE_CHROMIUM names the browser when it is not `chromium` on PATH; LIFTSHINE_WEB_SHOTS
// names a folder for the phone screenshots (main panel, a wash mid-stroke, the win panel).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const puppeteer = require('puppeteer-core');

const site = path.resolve(__dirname, '../../build/web/site');
const shots = process.env.LIFTSHINE_WEB_SHOTS || '';
// A phone: 390 x 844 CSS pixels at a device pixel ratio of 3, touch.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const logical = { width: 1080, height: 1920 };

function findChromium() {
  if (process.env.LIFTSHINE_CHROMIUM) return process.env.LIFTSHINE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set LIFTSHINE_CHROMIUM');
}

// The page's folder, plus /broken-config (a remote config that answers 500).
function serve() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                  '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/broken-config') {
      res.writeHead(500, { 'content-type': 'text/plain' });
      return res.end('down for maintenance');
    }
    const file = path.join(site, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream',
                         'cache-control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // WebGL on the CPU, since there is no GPU.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to start as root with its sandbox; nobody else needs it off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile,
                            args, defaultViewport: phone, protocolTimeout: 600000 });
}

// A page with its console collected: trace lines (JSON with "ev") and everything else.
async function open(browser, query) {
  const page = await browser.newPage();
  const seen = { trace: [], errors: [], lines: [] };
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') seen.errors.push(text);
    if (text.startsWith('{') && text.includes('"ev"')) {
      try { seen.trace.push(JSON.parse(text)); } catch { seen.lines.push(text); }
    } else {
      seen.lines.push(text);
    }
  });
  page.on('pageerror', (e) => seen.errors.push('page error: ' + e.message));
  page.on('requestfailed', (r) => seen.errors.push('request failed: ' + r.url()));
  await page.goto(base + '/' + query, { waitUntil: 'load' });
  return { page, seen };
}

async function until(what, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out after ' + seconds + ' s waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}
const find = (seen, pred) => seen.trace.find(pred);
const waitTrace = (seen, what, pred, seconds = 120) => until(what, () => find(seen, pred), seconds);

// Logical screen pixels (origin bottom-left, as the trace gives them) to CSS pixels on the page:
// the portrait screen is letterboxed into the viewport, as in the desktop window.
function toPage(x, y) {
  const k = Math.min(phone.width / logical.width, phone.height / logical.height);
  const ox = (phone.width - logical.width * k) / 2, oy = (phone.height - logical.height * k) / 2;
  return { x: ox + x * k, y: oy + (logical.height - y) * k };
}

async function touch(cdp, type, p) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}
async function tap(cdp, p) {
  await touch(cdp, 'touchStart', p);
  await new Promise((r) => setTimeout(r, 80));
  await touch(cdp, 'touchEnd', p);
}
async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name + '.png') });
}

let server, base, browser, profile;
const record = {}; // what the autoplay run learnt: the start button, the nozzle, the money

test.before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'liftshine.wasm')), 'build the page first: tools/web.sh');
  server = await serve();
  base = 'http://127.0.0.1:' + server.address().port;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'liftshine-chromium-'));
  browser = await launch(profile);
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test('the page loads, draws its first frame and logs no console error', async () => {
  const { page, seen } = await open(browser, '?seed=3');
  const ms = await until('the first frame', () => page.evaluate(() => window.lsPage.firstFrameMs), 60);
  await new Promise((r) => setTimeout(r, 1500));
  const canvas = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
  console.log(`first frame after ${Math.round(ms)} ms; canvas ${canvas[0]}x${canvas[1]} at DPR ${canvas[2]}`);
  assert.deepEqual(canvas, [phone.width * 3, phone.height * 3, 3], 'the canvas has the device\'s pixels');
  assert.deepEqual(seen.errors, []);
  await page.close();
});

test('?autoplay=1&seed=1&trace=1 wins Level 1 and the record survives a reload', async () => {
  const { page, seen } = await open(browser, '?autoplay=1&seed=1&trace=1');
  const start = await waitTrace(seen, 'the start tap', (e) => e.ev === 'autoplay' && e.action === 'tap' && e.target === 'start', 90);
  record.start = { x: start.x, y: start.y };
  await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 5);
  const nozzle = await waitTrace(seen, 'the first press on the nozzle', (e) => e.ev === 'autoplay' && e.action === 'press');
  record.nozzle = { x: nozzle.x, y: nozzle.y };
  await waitTrace(seen, 'Level 1 won', (e) => e.ev === 'level' && e.action === 'won' && e.number === 1, 300);
  await waitTrace(seen, 'the win panel', (e) => e.ev === 'panel' && e.name === 'WinPanel' && e.action === 'show', 30);
  await new Promise((r) => setTimeout(r, 1500));
  await shot(page, 'win-panel');
  const exit = await until('the end of the run', () => page.evaluate(() => window.lsPage.exitCode), 120);
  assert.equal(exit, 0);
  // The quit's save has reached IndexedDB before the reload.
  await until('the store written back', () => page.evaluate(() => {
    const s = window.lsPage.storage;
    return s.available && !s.busy && !s.again && s.writes > 0;
  }), 30);
  const stored = await page.evaluate(() => JSON.parse(Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' })));
  const data = JSON.parse(stored.PlayerData.s);
  assert.equal(data.currentLevel, 2);
  record.money = data.money;
  assert.ok(data.money > 0, 'the win paid');

  // A reload: a new run of the page, on what browser storage kept.
  seen.trace.length = 0;
  await page.goto(base + '/?seed=2&trace=1', { waitUntil: 'load' });
  await waitTrace(seen, 'the main panel after the reload', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 90);
  const again = await page.evaluate(() => JSON.parse(JSON.parse(Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' })).PlayerData.s));
  assert.equal(again.currentLevel, 2);
  assert.equal(again.money, record.money);
  await new Promise((r) => setTimeout(r, 1500));
  await shot(page, 'main-panel-after-reload');
  // The main panel's start plays Level 2: the game itself runs on the kept record.
  const cdp = await page.createCDPSession();
  await tap(cdp, toPage(record.start.x, record.start.y));
  const created = await waitTrace(seen, 'a level created', (e) => e.ev === 'level' && e.action === 'created', 30);
  assert.equal(created.number, 2);
  await page.close();
});

test('a touch drag on the hose during the first wash raises the step\'s progress', async () => {
  assert.ok(record.start && record.nozzle, 'needs the autoplay run\'s positions');
  const context = await browser.createBrowserContext(); // empty storage: a first game
  const page = await context.newPage();
  const seen = { trace: [], errors: [] };
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{')) try { seen.trace.push(JSON.parse(t)); } catch { /* not a trace line */ }
  });
  await page.goto(base + '/?seed=1&trace=1', { waitUntil: 'load' });
  await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 90);
  await new Promise((r) => setTimeout(r, 1000));
  await shot(page, 'main-panel');
  const cdp = await page.createCDPSession();
  await tap(cdp, toPage(record.start.x, record.start.y));
  await waitTrace(seen, 'the wash step', (e) => e.ev === 'step' && e.action === 'ready' && e.step === 'Wash', 60);
  const before = seen.trace.filter((e) => e.ev === 'progress').length;
  // The nozzle follows the finger's displacement: down on it, then sweep across the vehicle.
  let p = toPage(record.nozzle.x, record.nozzle.y);
  await touch(cdp, 'touchStart', p);
  for (let i = 0; i < 90; i++) {
    p = { x: p.x + (Math.floor(i / 15) % 2 === 0 ? 6 : -6), y: p.y + (i % 15 === 0 ? 4 : 0) };
    await touch(cdp, 'touchMove', p);
    await new Promise((r) => setTimeout(r, 30));
    if (i === 60) await shot(page, 'wash-mid-stroke');
  }
  const rise = await until('progress from the wash', () => seen.trace.slice(before).find((e) => e.ev === 'progress' && (e.preview > 0 || e.fill > 0)), 10);
  await touch(cdp, 'touchEnd', p);
  assert.ok(rise.preview > 0 || rise.fill > 0);
  await context.close();
});

test('a failing remote-config URL still starts on the defaults', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const seen = { trace: [], errors: [] };
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{')) try { seen.trace.push(JSON.parse(t)); } catch { /* not a trace line */ }
  });
  await page.goto(base + '/?seed=1&trace=1&remote-config=broken-config', { waitUntil: 'load' });
  const done = await waitTrace(seen, 'the fetch result', (e) => e.ev === 'remote_config' && e.op === 'fetch_done', 60);
  assert.equal(done.status, 'failure');
  const warned = seen.trace.find((e) => e.ev === 'log' && /RemoteConfig: fetch of '.*broken-config' failed: answered HTTP 500/.test(e.msg));
  assert.ok(warned, 'the failure is logged with the URL and the reason');
  await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 60);
  await context.close();
});
