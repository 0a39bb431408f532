// The browser build in Debian's chromium, headless, through puppeteer-core.
//   node web-test.js SITE WORK OUT
// SITE: build/web; WORK: a folder the caller removes, holding whole.txt (the whole-game
// script with screenshots in /run), native.jsonl, native-shots/ and native.json from the
// native run of the same script; OUT: where pictures and figures are left to look at.
'use strict';
const puppeteer = require('puppeteer-core');
const http = require('http');
const fs = require('fs');
const path = require('path');

const [site, work, out] = process.argv.slice(2);
const CHROMIUM = '/usr/bin/chromium';
// No page of a test may reach the real promotion server: a closed loopback port, as the
// native tests use.
const NO_SERVER = 'http://127.0.0.1:9';
const results = [];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- a static server for the site, plus the test's own files under /test/ ----
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.txt': 'text/plain', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = url.pathname.startsWith('/test/') ? path.join(work, url.pathname.slice(6))
                                                   : path.join(site, url.pathname);
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}
// The promotion server, on an origin of its own as a real one is: the test fixtures, with the
// one CORS header docs/web.md asks of it.
const FIXTURES = path.join(__dirname, '..', 'fixtures', 'promotion');
function servePromotion(cors) {
  const headers = cors ? { 'Access-Control-Allow-Origin': '*' } : {};
  let base = '';
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname);
    fs.readFile(path.join(FIXTURES, name), (error, body) => {
      if (error || !request.url.startsWith('/quillorb_extra/universal/')) {
        response.writeHead(404, headers);
        response.end();
        return;
      }
      const text = name.endsWith('.png') ? body : Buffer.from(body.toString('utf8').split('{{BASE}}').join(base));
      response.writeHead(200, headers);
      response.end(text);
    });
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => {
    base = `http://127.0.0.1:${server.address().port}`;
    done({ server, base });
  }));
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((done) => server.close(done));
}

// A tablet's screen, in CSS pixels: the game's 960x640 points stretch to it (exact fit).
const TABLET = { width: 1280, height: 800 };
const onTablet = (x, y) => [x * TABLET.width / 960, (640 - y) * TABLET.height / 640];

async function launch(profile) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: path.join(work, profile),
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

async function open(browser, url, logs, viewport = { width: 960, height: 640 }) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, hasTouch: true });
  page.on('console', (m) => logs && logs.push(m.text()));
  page.on('pageerror', (e) => logs && logs.push('PAGEERROR ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function check(name, body) {
  const started = Date.now();
  try {
    const note = await body();
    results.push({ name, ok: true, seconds: (Date.now() - started) / 1000, note });
    console.log(`[ OK ] ${name}${note ? ': ' + note : ''}`);
  } catch (error) {
    results.push({ name, ok: false, error: String(error.stack || error) });
    console.log(`[FAIL] ${name}: ${error.stack || error}`);
  }
}

function assert(condition, text) {
  if (!condition) throw new Error(text);
}

async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

const traceOf = (page) => page.evaluate(() => {
  try {
    return new TextDecoder().decode(Module.FS.readFile('/run/trace.jsonl'));
  } catch (error) {
    return '';
  }
});
const parseTrace = (text) => text.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
const scenesOf = async (page) => parseTrace(await traceOf(page)).filter((e) => e.ev === 'scene').map((e) => e.name);
async function waitForScene(page, name, seconds = 60) {
  return waitFor('scene ' + name, async () => (await scenesOf(page)).includes(name), seconds);
}

// A finger on the page through the DevTools protocol, as a tablet's touch screen sends it.
async function tap(page, x, y) {
  const client = await page.target().createCDPSession();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await sleep(80);
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

// How far apart two PNGs are, measured in the page: mean absolute difference per channel
// (0-255) and the share of pixels off by more than 48 in some channel.
async function comparePictures(page, a, b) {
  const toUrl = (file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async (urlA, urlB) => {
    const load = (url) => new Promise((done, fail) => {
      const image = new Image();
      image.onload = () => done(image);
      image.onerror = fail;
      image.src = url;
    });
    const [imageA, imageB] = await Promise.all([load(urlA), load(urlB)]);
    const pixels = (image) => {
      const canvas = document.createElement('canvas');
      canvas.width = imageB.width;
      canvas.height = imageB.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, imageB.width, imageB.height);
      return context.getImageData(0, 0, imageB.width, imageB.height).data;
    };
    const pa = pixels(imageA);
    const pb = pixels(imageB);
    let sum = 0;
    let off = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(pa[i + c] - pb[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) ++off;
    }
    const count = pa.length / 4;
    return { sizeA: [imageA.width, imageA.height], sizeB: [imageB.width, imageB.height],
             meanDiff: sum / (count * 3), offShare: off / count };
  }, toUrl(a), toUrl(b));
}

// The traces side by side: the native data folder is the page's /data/, and a log line's
// text may name platform details; every event kind and field is compared.
// Log lines of a failed transfer carry the platform's own words for why (libcurl's or the
// browser's): those are compared by their code, and counted.
const NETWORK_CODES = ['http.failed', 'promotion.documentFailed', 'download.failed'];
function compareTraces(nativeText, webText, dataDir) {
  let reworded = 0;
  // A saved photo's name tells the time of day it was saved.
  const normal = (events) => events.map((e) => JSON.stringify(
    e.ev === 'log' && NETWORK_CODES.includes(e.code) ? { t: e.t, ev: e.ev, code: e.code } : e)
    .split(dataDir).join('/data/').replace(/Frostaville-\d{8}-\d{6}/g, 'Frostaville-DATE-TIME'));
  const nativeEvents = parseTrace(nativeText);
  const webEvents = parseTrace(webText);
  const a = normal(nativeEvents);
  const b = normal(webEvents);
  // The longest common run of events; what lies outside it is a difference.
  const common = Array.from({ length: a.length + 1 }, () => new Int32Array(b.length + 1));
  for (let i = a.length - 1; i >= 0; --i) {
    for (let j = b.length - 1; j >= 0; --j) {
      common[i][j] = a[i] === b[j] ? common[i + 1][j + 1] + 1 : Math.max(common[i + 1][j], common[i][j + 1]);
    }
  }
  const differences = [];
  let i = 0;
  let j = 0;
  while (i < a.length || j < b.length) {
    if (i < a.length && j < b.length && a[i] === b[j]) {
      if (nativeEvents[i].ev === 'log' && nativeEvents[i].text !== webEvents[j].text) ++reworded;
      ++i;
      ++j;
    } else if (j < b.length && (i === a.length || common[i][j + 1] >= common[i + 1][j])) {
      differences.push({ onlyWeb: b[j++] });
    } else {
      differences.push({ onlyNative: a[i++] });
    }
  }
  return { nativeEvents: a.length, webEvents: b.length, reworded, differences };
}

(async () => {
  const native = JSON.parse(fs.readFileSync(path.join(work, 'native.json'), 'utf8'));
  let server = await serve();
  let port = server.address().port;
  const base = `http://127.0.0.1:${port}/`;
  const figures = { nativeChainSeconds: native.seconds };

  // ---- a tablet's visit: menu, touches, the hidden page, the offline copy ----
  const browser = await launch('profile-visit');
  const logs = [];
  let page;
  await check('the page loads and reaches the main menu', async () => {
    page = await open(browser, base + '?trace&promo-server=' + NO_SERVER, logs, TABLET);
    await waitForScene(page, 'MainMenu');
    await sleep(1500);
    await page.screenshot({ path: path.join(out, 'browser-main-menu.png') });
    const canvasSize = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height].join('x'));
    assert(await canvasSize() === '1280x800', 'canvas is ' + (await canvasSize()) + ' in a 1280x800 window');
    await page.setViewport({ width: 1024, height: 768, hasTouch: true });
    await waitFor('the canvas to follow the window', async () => (await canvasSize()) === '1024x768', 10);
    await page.setViewport({ ...TABLET, hasTouch: true });
    await waitFor('the canvas back at the tablet size', async () => (await canvasSize()) === '1280x800', 10);
    return 'scenes ' + (await scenesOf(page)).join(' > ');
  });

  await check('touches through the DevTools protocol press play and choose an activity', async () => {
    // Every message the game sends from here on must reach the page's platform object.
    const sentBefore = parseTrace(await traceOf(page)).filter((e) => e.ev === 'bridge').length;
    await page.evaluate(() => {
      const platform = Module.frostaPlatform;
      const receive = platform.receive.bind(platform);
      window.received = [];
      platform.receive = (text, picture) => {
        window.received.push(text);
        receive(text, picture);
      };
    });
    await tap(page, ...onTablet(834, 145));  // play
    await waitForScene(page, 'GamePlaySceneSelection', 20);
    await sleep(1500);
    await page.screenshot({ path: path.join(out, 'browser-selection.png') });
    await tap(page, ...onTablet(880, 60));  // next, no choice: the birthday card
    const scenes = await waitFor('an activity', async () => {
      const all = await scenesOf(page);
      return all.length > all.indexOf('GamePlaySceneSelection') + 1 ? all : null;
    }, 20);
    const sent = parseTrace(await traceOf(page)).filter((e) => e.ev === 'bridge').slice(sentBefore).map((e) => e.text);
    const received = await page.evaluate(() => window.received);
    assert(sent.length > 0 && JSON.stringify(received) === JSON.stringify(sent),
           'the platform object got ' + JSON.stringify(received) + ', the game sent ' + JSON.stringify(sent));
    return 'scenes ' + scenes.join(' > ') + '; ' + sent.length + ' bridge messages reached the page';
  });

  await check('the page\'s platform: a saved photo is a PNG download, ad messages get no answer', async () => {
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const client = await page.target().createCDPSession();
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const picture = fs.readFileSync(path.join(work, 'native-shots', '1-card.png'));
    const answersBefore = parseTrace(await traceOf(page)).filter((e) => e.ev === 'bridge_in').length;
    await page.evaluate((bytes) => {
      Module.FS.writeFile('/data/GalleryImageName.png', new Uint8Array(bytes));
      for (const name of ['loadAdMobBanner', 'requestAdMobInterstitial', 'loadAdMobInterstitial', 'savePhoto']) {
        Module.frostaPlatform.receive(JSON.stringify({ calling_method_name: name }), '/data/GalleryImageName.png');
      }
    }, Array.from(picture));
    const saved = await waitFor('the download', () => {
      const done = fs.readdirSync(downloads).filter((n) => n.endsWith('.png'));
      return done.length ? done : null;
    }, 20);
    await client.detach();
    assert(/^Frostaville-\d{8}-\d{6}\.png$/.test(saved[0]), 'downloaded as ' + saved[0]);
    assert(Buffer.compare(fs.readFileSync(path.join(downloads, saved[0])), picture) === 0, 'the download is not the photo');
    await sleep(1500);
    const answers = parseTrace(await traceOf(page)).filter((e) => e.ev === 'bridge_in').length;
    assert(answers === answersBefore, 'the platform answered an ad message');
    return saved[0];
  });

  await check('the promotion feed comes from its own server through the browser\'s fetch', async () => {
    const visit = async (cors) => {
      const promotion = await servePromotion(cors);
      const feed = await open(browser, base + '?trace&promo-server=' + promotion.base);
      await waitForScene(feed, 'MainMenu');
      const answers = await waitFor('the documents', async () => {
        const events = parseTrace(await traceOf(feed));
        const documents = events.filter((e) => e.ev === 'http_done');
        const images = events.filter((e) => e.ev === 'download_done');
        return documents.length >= 2 && (!cors || images.length >= 2) ? { documents, images } : null;
      }, 30);
      await feed.close();
      await stop(promotion.server);
      return answers;
    };
    const allowed = await visit(true);
    assert(allowed.documents.every((e) => e.status === 200), 'documents: ' + JSON.stringify(allowed.documents));
    assert(allowed.images.every((e) => e.ok === true), 'images: ' + JSON.stringify(allowed.images));
    // Without the header the browser keeps the answers from the page: the feed stays empty.
    const refused = await visit(false);
    assert(refused.documents.every((e) => e.status === 0) && refused.images.length === 0,
           'without CORS: ' + JSON.stringify(refused));
    return `${allowed.documents.length} documents (HTTP 200), ${allowed.images.length} images; ` +
           'none without the CORS header';
  });

  await check('?offline asks nothing of the network', async () => {
    const offline = await open(browser, base + '?offline&trace&promo-server=' + NO_SERVER);
    await waitForScene(offline, 'MainMenu');
    const events = parseTrace(await traceOf(offline));
    await offline.close();
    const asked = events.filter((e) => e.ev === 'http' || e.ev === 'download');
    assert(asked.length === 0, 'requests offline: ' + JSON.stringify(asked));
    const online = parseTrace(await traceOf(page)).filter((e) => e.ev === 'http').length;
    assert(online > 0, 'the online page asked for nothing either: the check sees nothing');
    return `${online} requests online, none offline`;
  });

  await check('a hidden page is the app in the background, and comes back', async () => {
    const animating = () => page.evaluate(() => Module._frosta_is_animating());
    const lifecycle = async () => parseTrace(await traceOf(page))
      .filter((e) => e.ev === 'background' || e.ev === 'foreground').map((e) => e.ev);
    const before = (await lifecycle()).length;
    assert(await animating(), 'the game is not running before the page hides');
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor('the page hidden', () => page.evaluate(() => document.hidden), 10);
    const hidden = await page.evaluate(() => ({ animating: Module._frosta_is_animating(),
      audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none' }));
    assert(!hidden.animating, 'the game still runs with the page hidden');
    await page.bringToFront();
    await waitFor('the page visible', () => page.evaluate(() => !document.hidden), 10);
    await waitFor('the game running again', animating, 10);
    await other.close();
    const seen = (await lifecycle()).slice(before);
    assert(seen.join() === 'background,foreground', 'the trace has ' + seen.join());
    assert(hidden.audio !== 'running', 'the sound went on with the page hidden');
    return 'audio while hidden: ' + hidden.audio;
  });

  await check('the service worker serves the game with the server stopped', async () => {
    await page.goto(base + '?trace&promo-server=' + NO_SERVER, { waitUntil: 'load' });
    await waitFor('the service worker in control', () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    }), 30);
    await stop(server);
    try {
      await page.reload({ waitUntil: 'load' });
      await waitForScene(page, 'MainMenu', 60);
    } finally {
      server = await serve();
      port = server.address().port;
    }
    return 'main menu reached offline';
  });
  await browser.close();

  // ---- the whole chain, frame-stepped, against the native run of the same script ----
  const chainUrl = (p) => `http://127.0.0.1:${p}/?test&ads=simulate&banner-height=50&trace&script=/test/whole.txt&promo-server=${NO_SERVER}`;
  let chainBrowser = await launch('profile-chain');
  let settingsBytes;
  await check('the whole chain plays as natively: the same trace', async () => {
    const chainLogs = [];
    const chain = await open(chainBrowser, chainUrl(port), chainLogs);
    const loadedAt = Date.now();
    await waitFor('the end of the script', () => chain.evaluate(() => Module.frostaStatus !== undefined), 900);
    figures.browserChainSeconds = (Date.now() - loadedAt) / 1000;
    const status = await chain.evaluate(() => Module.frostaStatus);
    const webTrace = await traceOf(chain);
    fs.writeFileSync(path.join(out, 'web-trace.jsonl'), webTrace);
    const shots = await chain.evaluate(() => {
      const names = Module.FS.readdir('/run').filter((n) => n.endsWith('.png'));
      return names.map((n) => [n, Array.from(Module.FS.readFile('/run/' + n))]);
    });
    for (const [name, bytes] of shots) fs.writeFileSync(path.join(out, 'browser-' + name), Buffer.from(bytes));
    await waitFor('the settings copied to IndexedDB',
                  () => chain.evaluate(() => !Module.frostaPersistence.running), 20);
    settingsBytes = await chain.evaluate(() => Module.frostaSettingsSummary());
    const compared = compareTraces(fs.readFileSync(path.join(work, 'native.jsonl'), 'utf8'), webTrace,
                                   native.dataDir);
    fs.writeFileSync(path.join(out, 'trace-differences.json'), JSON.stringify(compared, null, 1));
    figures.trace = { nativeEvents: compared.nativeEvents, webEvents: compared.webEvents,
                      rewordedNetworkLogLines: compared.reworded, differences: compared.differences.length };
    const pictures = {};
    for (const [name] of shots) {
      pictures[name] = await comparePictures(chain, path.join(out, 'browser-' + name), path.join(out, 'native', name));
    }
    figures.pictures = pictures;
    await chain.close();
    assert(status === 0, 'the script ended with status ' + status);
    assert(shots.length >= 4, 'only ' + shots.length + ' pictures taken');
    for (const [name, p] of Object.entries(pictures)) {
      assert(p.meanDiff < 12, `${name} differs from the native picture by ${p.meanDiff.toFixed(1)} on average`);
    }
    assert(compared.differences.length === 0,
           compared.differences.length + ' events differ, first: ' + JSON.stringify(compared.differences[0]));
    return `${compared.webEvents} events equal; ${figures.browserChainSeconds.toFixed(1)} s in the page`;
  });

  await check('a new browser start and a reload keep the settings', async () => {
    assert(settingsBytes && settingsBytes.length > 0, 'no settings were written by the chain');
    await chainBrowser.close();
    chainBrowser = await launch('profile-chain');
    // A short run that ends by itself, so that nothing writes after its last copy is saved.
    const page = await open(chainBrowser, `http://127.0.0.1:${port}/?seconds=8&promo-server=${NO_SERVER}`);
    const loaded = () => page.evaluate(() => window.Module && Module.frostaPersistence.loaded);
    const first = await waitFor('the settings loaded', loaded, 30);
    assert(first === settingsBytes, 'a new browser start lost settings: ' + JSON.stringify([first, settingsBytes]));
    await waitFor('the short run to end', () => page.evaluate(() => Module.frostaStatus !== undefined), 60);
    await waitFor('its settings saved', () => page.evaluate(() => !Module.frostaPersistence.running), 20);
    const saved = await page.evaluate(() => Module.frostaSettingsSummary());
    await page.reload({ waitUntil: 'load' });
    const again = await waitFor('the settings loaded again', loaded, 30);
    assert(again === saved, 'the reload lost settings: ' + JSON.stringify([again, saved]));
    return 'kept: ' + saved.split('\n').join(', ');
  });
  await chainBrowser.close();
  await stop(server);

  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
  if (logs.some((l) => l.startsWith('PAGEERROR'))) console.log(logs.filter((l) => l.startsWith('PAGEERROR')).join('\n'));
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
