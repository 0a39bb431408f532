// Figures of the browser build, side by side in one run:
//   node bench.js SITE BARE WORK NATIVE_SECONDS...
// page load to the first drawn frame (the game's page and a bare SDL page, cold cache, median
// of 5), the whole chain's wall time in the page (median of 3) next to the native headless
// runs given, and the site's transfer size.
'use strict';
const puppeteer = require('puppeteer-core');
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [site, bare, work, ...nativeRuns] = process.argv.slice(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function serve() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const roots = { '/bare/': bare, '/test/': work };
    const prefix = Object.keys(roots).find((p) => url.pathname.startsWith(p));
    let file = prefix ? path.join(roots[prefix], url.pathname.slice(prefix.length)) : path.join(site, url.pathname);
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      response.writeHead(error ? 404 : 200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(error ? undefined : body);
    });
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 960, height: 640 });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.frostaFirstFrameAt !== undefined, { timeout: 60000 });
  const at = await page.evaluate(() => Module.frostaFirstFrameAt);
  await context.close();
  return at;
}

async function chain(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 960, height: 640 });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.frostaStatus !== undefined, { timeout: 900000, polling: 50 });
  const seconds = (Date.now() - started) / 1000;
  await context.close();
  return seconds;
}

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: path.join(work, 'profile'),
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const game = [];
  const plain = [];
  for (let i = 0; i < 5; ++i) {
    game.push(await firstFrame(browser, base + '/?no-offline-cache&promo-server=http://127.0.0.1:9'));
    plain.push(await firstFrame(browser, base + '/bare/bare.html'));
  }
  const runs = [];
  for (let i = 0; i < 3; ++i) {
    runs.push(await chain(browser, base + '/?no-offline-cache&test&ads=simulate&banner-height=50' +
                                  '&script=/test/whole.txt&promo-server=http://127.0.0.1:9'));
  }
  await browser.close();
  server.close();

  const row = (name, a, b, unit) => console.log(`${name.padEnd(44)} ${a.padStart(12)} ${b.padStart(12)}${unit ? '  ' + unit : ''}`);
  console.log('== page load to the first drawn frame (cold cache, median of 5)');
  row('', 'game page', 'bare SDL', '');
  row('navigation start to first frame', median(game).toFixed(0), median(plain).toFixed(0), 'ms');
  console.log('== whole chain, launch to the saved photo (frame-stepped)');
  row('', 'browser', 'native', '');
  row('wall time, median', median(runs).toFixed(2), median(nativeRuns.map(Number)).toFixed(2), 's');
  row('all runs', runs.map((r) => r.toFixed(2)).join(' '), nativeRuns.map((r) => Number(r).toFixed(2)).join(' '), 's');
  console.log('== site transfer size');
  row('', 'bytes', 'gzip -9', '');
  let total = 0;
  let totalGz = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    totalGz += gz;
    row(name, String(bytes.length), String(gz), '');
  }
  row('whole site', String(total), String(totalGz), '');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
