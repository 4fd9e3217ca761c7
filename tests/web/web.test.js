// The browser build, end to end, in a real headless Chromium driven through its DevTools protocol
// (puppeteer-core on the machine's own Chromium). Serves build/web/site on 127.0.0.1 itself.
//   node --test tests/web/web.test.js       (tools/web-test.sh builds first and runs this)
// LIFTSHINE_CHROMIUM names the browser when it is not `chromium` on PATH; LIFTSHINE_WEB_SHOTS
// names a folder for the phone screenshots (main panel, a wash mid-stroke, the win panel) and
// figures.json (first frame, frame times; bench/web_frames.sh sets it beside the native window's).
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
                  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                  '.json': 'application/json' };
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
// On a time-out the error shows the last trace lines, which say where the game stood.
async function waitTrace(seen, what, pred, seconds = 120) {
  try {
    return await until(what, () => find(seen, pred), seconds);
  } catch (e) {
    const last = seen.trace.filter((l) => !(l.ev === 'prefs' && l.op === 'set')).slice(-12);
    e.message += '; the last trace lines:\n' + last.map((l) => JSON.stringify(l).slice(0, 240)).join('\n');
    throw e;
  }
}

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
// Taps until the game answers (a button that is still sliding in takes no tap yet).
async function tapUntil(cdp, seen, p, what, pred, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    await tap(cdp, p);
    try {
      return await waitTrace(seen, what, pred, 3);
    } catch (e) {
      if (Date.now() > end) throw e;
    }
  }
}
async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name + '.png') });
}

// Frame times (ms) as percentiles, and the figures the run measured (budgets, frame times),
// written beside the screenshots as figures.json for docs/web.md.
// `seconds`: the wall time the frames came in, for the frames the browser showed per second.
function percentiles(ms, seconds) {
  const v = [...ms].sort((a, b) => a - b);
  const at = (q) => (v.length ? v[Math.min(v.length - 1, Math.ceil(q * v.length) - 1)] : 0);
  const r = (x) => Math.round(x * 1000) / 1000;
  const out = { frames: v.length, p50: r(at(0.5)), p90: r(at(0.9)), p99: r(at(0.99)), max: r(at(1)) };
  if (seconds) out.per_second = Math.round((10 * v.length) / seconds) / 10;
  return out;
}
const figures = {};
function keep(name, value) {
  figures[name] = value;
  console.log('# ' + name + ': ' + JSON.stringify(value));
}
const frameTimes = (page) => page.evaluate(() => window.lsPage.frameTimes.slice());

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
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
  }
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// With no ?remote-config= the page asks its own folder's remote-config.json, which answers: the
// fetch succeeds, so a clean start logs nothing at error level (a failed fetch would: below).
test('the page loads, draws its first frame and logs no console error', async () => {
  const { page, seen } = await open(browser, '?seed=3&trace=1');
  const ms = await until('the first frame', () => page.evaluate(() => window.lsPage.firstFrameMs), 60);
  keep('first_frame_ms', Math.round(ms));
  const canvas = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
  assert.deepEqual(canvas, [phone.width * 3, phone.height * 3, 3], 'the canvas has the device\'s pixels');
  const fetch = await waitTrace(seen, 'the remote config fetch', (e) => e.ev === 'remote_config' && e.op === 'fetch', 30);
  assert.equal(fetch.url, base + '/remote-config.json');
  const done = await waitTrace(seen, 'the fetch result', (e) => e.ev === 'remote_config' && e.op === 'fetch_done', 30);
  assert.equal(done.status, 'success');
  await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 60);
  // The idle main panel's frames, while nothing else happens.
  await new Promise((r) => setTimeout(r, 1000));
  await page.evaluate(() => (window.lsPage.frameTimes = []));
  await new Promise((r) => setTimeout(r, 6000));
  keep('browser_main_panel_frame_ms', percentiles(await frameTimes(page), 6));
  assert.deepEqual(seen.errors, [], 'no console error');
  assert.ok(!seen.trace.some((e) => e.ev === 'log' && e.level === 'error'), 'nothing logged at error level');
  await page.close();
});

test('?autoplay=1&seed=1&trace=1 wins Level 1 and the record survives a reload', async () => {
  const { page, seen } = await open(browser, '?autoplay=1&seed=1&trace=1');
  await page.evaluate(() => (window.lsPage.frameTimes = []));
  const runStart = Date.now();
  const start = await waitTrace(seen, 'the start tap', (e) => e.ev === 'autoplay' && e.action === 'tap' && e.target === 'start', 90);
  const shown = await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 5);
  // Where the start button is, and how long after the panel shows the built-in player taps it.
  record.start = { x: start.x, y: start.y, after: start.t - shown.t };
  const level1 = find(seen, (e) => e.ev === 'level' && e.action === 'created');
  const pick = await waitTrace(seen, 'the first option picked', (e) => e.ev === 'autoplay' && e.action === 'pick', 60);
  record.pick = { x: pick.x, y: pick.y, after: level1 ? pick.t - level1.t : 4 };
  const nozzle = await waitTrace(seen, 'the first press on the nozzle', (e) => e.ev === 'autoplay' && e.action === 'press');
  record.nozzle = { x: nozzle.x, y: nozzle.y };
  // The first wash's frames: from its tool taking input to its completion.
  await waitTrace(seen, 'the wash ready', (e) => e.ev === 'step' && e.action === 'ready' && e.step === 'Wash', 5);
  const washFrom = (await frameTimes(page)).length;
  const washStart = Date.now();
  await waitTrace(seen, 'the wash complete', (e) => e.ev === 'step' && e.action === 'complete' && e.step === 'Wash', 120);
  keep('browser_wash_frame_ms', percentiles((await frameTimes(page)).slice(washFrom), (Date.now() - washStart) / 1000));
  await waitTrace(seen, 'Level 1 won', (e) => e.ev === 'level' && e.action === 'won' && e.number === 1, 300);
  await waitTrace(seen, 'the win panel', (e) => e.ev === 'panel' && e.name === 'WinPanel' && e.action === 'show', 30);
  await new Promise((r) => setTimeout(r, 1500));
  await shot(page, 'win-panel');
  const done = await waitTrace(seen, 'the built-in player\'s end', (e) => e.ev === 'autoplay' && e.action === 'done', 240);
  assert.equal(done.exit_code, 0);
  // (An object: exit code 0 is falsy.)
  const exit = await until('the end of the run', () => page.evaluate(() => {
    const code = window.lsPage.exitCode;
    return code === null ? null : { code };
  }), 60);
  assert.equal(exit.code, 0);
  keep('browser_level1_frame_ms', percentiles(await frameTimes(page), (Date.now() - runStart) / 1000));
  assert.deepEqual(seen.errors, [], 'no console error in the whole run');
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
  await new Promise((r) => setTimeout(r, 1000 * Math.max(1.5, record.start.after)));
  await shot(page, 'main-panel-after-reload');
  // The main panel's start plays Level 2: the game itself runs on the kept record.
  const cdp = await page.createCDPSession();
  const created = await tapUntil(cdp, seen, toPage(record.start.x, record.start.y), 'a level created',
                                 (e) => e.ev === 'level' && e.action === 'created', 30);
  assert.equal(created.number, 2);
  await page.close();
});

test('a touch drag on the hose during the first wash raises the step\'s progress', async () => {
  assert.ok(record.start && record.pick && record.nozzle, 'needs the autoplay run\'s positions');
  const context = await browser.createBrowserContext(); // empty storage: a first game
  const page = await context.newPage();
  const seen = { trace: [], errors: [] };
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{')) try { seen.trace.push(JSON.parse(t)); } catch { /* not a trace line */ }
  });
  await page.goto(base + '/?seed=1&trace=1', { waitUntil: 'load' });
  await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 90);
  await new Promise((r) => setTimeout(r, 1000 * Math.max(1.5, record.start.after)));
  await shot(page, 'main-panel');
  const cdp = await page.createCDPSession();
  await tapUntil(cdp, seen, toPage(record.start.x, record.start.y), 'Level 1 created',
                 (e) => e.ev === 'level' && e.action === 'created', 30);
  // The level opens on a choice of tool once the car is up: the first option, where and when
  // the built-in player picked it.
  await new Promise((r) => setTimeout(r, 1000 * record.pick.after));
  await tapUntil(cdp, seen, toPage(record.pick.x, record.pick.y), 'the wash step',
                 (e) => e.ev === 'step' && e.action === 'ready' && e.step === 'Wash', 60);
  const before = seen.trace.filter((e) => e.ev === 'progress').length;
  // The nozzle follows the finger's displacement and sprays to its right: down on it, bring it
  // down beside the car's body (120 CSS pixels down, 60 left), then sweep back and forth.
  const from = toPage(record.nozzle.x, record.nozzle.y);
  let p = from;
  await touch(cdp, 'touchStart', p);
  for (let i = 1; i <= 100; i++) {
    const sweep = i <= 30 ? 0 : 50 * Math.sin((i - 30) / 8);
    p = i <= 30 ? { x: from.x - 2 * i, y: from.y + 4 * i } : { x: from.x - 60 + sweep, y: from.y + 120 + sweep / 5 };
    await touch(cdp, 'touchMove', p);
    await new Promise((r) => setTimeout(r, 40));
    if (i === 70) await shot(page, 'wash-mid-stroke');
  }
  const rise = await until('progress from the wash', () => seen.trace.slice(before).find((e) => e.ev === 'progress' && (e.preview > 0 || e.fill > 0)), 10);
  await touch(cdp, 'touchEnd', p);
  assert.ok(rise.preview > 0 || rise.fill > 0);
  await context.close();
});

// A page in a fresh browser context (its own, empty storage) with its console split into trace
// lines, errors and warnings; `prepare(page)` runs before the page loads.
async function openFresh(query, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const seen = { trace: [], errors: [], warnings: [] };
  page.on('console', (m) => {
    const t = m.text();
    if (m.type() === 'error') seen.errors.push(t);
    if (m.type() === 'warn' || m.type() === 'warning') seen.warnings.push(t);
    if (t.startsWith('{')) try { seen.trace.push(JSON.parse(t)); } catch { /* not a trace line */ }
  });
  page.on('pageerror', (e) => seen.errors.push('page error: ' + e.message));
  if (prepare) await prepare(page);
  await page.goto(base + '/' + query, { waitUntil: 'load' });
  return { context, page, seen };
}

// A configuration server that fails: the game logs the fetch's failure with the URL (a warning)
// and then "Fetch failed!" at error level, the one console error of this page, and plays on the
// authored defaults.
test('a failing remote-config URL still starts on the defaults', async () => {
  const { context, seen } = await openFresh('?seed=1&trace=1&remote-config=broken-config');
  const done = await waitTrace(seen, 'the fetch result', (e) => e.ev === 'remote_config' && e.op === 'fetch_done', 60);
  assert.equal(done.status, 'failure');
  await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 60);
  const failure = "RemoteConfig: fetch of '" + base + "/broken-config' answered HTTP 500";
  assert.ok(seen.warnings.includes('[warning] ' + failure), 'the failure is a warning naming the URL: ' + JSON.stringify(seen.warnings));
  // Chromium reports the 500 itself; the game's one error line is the failed fetch's.
  const network = seen.errors.filter((t) => t.startsWith('Failed to load resource'));
  assert.deepEqual(network, ['Failed to load resource: the server responded with a status of 500 (Internal Server Error)']);
  assert.deepEqual(seen.errors.filter((t) => !network.includes(t)), ['[error] Fetch failed!']);
  // The authored defaults serve: both keys are listed with their default values.
  const added = seen.trace.filter((e) => e.ev === 'log' && e.msg.startsWith('Firebase Remoteconfig - Add: ')).map((e) => e.msg);
  assert.ok(added.some((m) => m.startsWith('Firebase Remoteconfig - Add: AdConfigParam - {"interGap":25')), JSON.stringify(added));
  assert.ok(added.includes('Firebase Remoteconfig - Add: TestDevices - []'), JSON.stringify(added));
  await context.close();
});

// A browser that keeps no IndexedDB (private modes, a storage policy): one visible notice and one
// console warning, no error, and the game plays on in memory.
test('without browser storage the page warns once and plays on in memory', async () => {
  const { context, page, seen } = await openFresh('?autoplay=1&seed=1&trace=1', (p) =>
    p.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined })));
  await waitTrace(seen, 'the main panel', (e) => e.ev === 'panel' && e.name === 'MainPanel' && e.action === 'show', 90);
  await waitTrace(seen, 'the first level', (e) => e.ev === 'level' && e.action === 'created', 90);
  const notice = await page.evaluate(() => {
    const n = document.getElementById('notice');
    return { shown: !n.hidden && n.offsetHeight > 0, text: n.textContent, available: window.lsPage.storage.available };
  });
  assert.ok(notice.shown, 'the notice is on the page');
  assert.match(notice.text, /^Progress cannot be kept in this browser/);
  assert.equal(notice.available, false);
  const storageWarnings = seen.warnings.filter((t) => t.startsWith('Web: browser storage is not available'));
  assert.equal(storageWarnings.length, 1, JSON.stringify(seen.warnings));
  assert.deepEqual(seen.errors, [], 'no console error');
  await context.close();
});
