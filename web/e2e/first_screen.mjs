// Serves build/web on 127.0.0.1, opens it in Debian's chromium as a phone (portrait,
// touch, high density), waits for the game's first frames and saves a screenshot.
//   node first_screen.mjs [out.png] [seconds to wait, 8 by default]
// Prints what the page logged, so a failed start shows its reason.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(here, '../../build/web');
const out = process.argv[2] ?? resolve(here, '../../build/web-first-screen.png');
const waitSeconds = Number(process.argv[3] ?? 8);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer(async (request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = join(site, path === '/' ? 'index.html' : path);
  if (!file.startsWith(site)) { response.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  dumpio: process.env.ZINDRA_E2E_BROWSER_LOG === '1',
  // WebGL without a GPU: chromium's software renderer.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
let failed = false;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on('console', (message) => console.log(`console.${message.type()}: ${message.text()}`));
  page.on('requestfailed', (request) => console.log(`request failed: ${request.url()}`));
  page.on('response', (response) => { if (response.status() >= 400) console.log(`${response.status()}: ${response.url()}`); });
  page.on('error', (error) => { failed = true; console.log(`page crashed: ${error.message}`); });
  page.on('pageerror', (error) => { failed = true; console.log(`page error: ${error.stack ?? error.message}`); });
  await page.goto(url, { waitUntil: 'load' });
  await new Promise((done) => setTimeout(done, waitSeconds * 1000));
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, status: document.getElementById('status').textContent };
  });
  console.log(`canvas ${canvas.width}x${canvas.height}, status "${canvas.status}"`);
  await page.screenshot({ path: out });
  console.log(`screenshot: ${out}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
