// What the browser checks share: the built page served on 127.0.0.1, and Debian's chromium
// opened as a phone (portrait, touch, high density) with the page's log on stdout.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// Serves the folder `site` on a free port; resolves to { url, close }.
export async function serveFolder(site) {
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
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export const phoneViewport = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Chromium without a GPU (WebGL on its software renderer), keeping its profile in
// `profileFolder` so a reload finds what the page stored. Resolves to { browser, page,
// problems }: problems collects page errors, crashes and the game's logged errors as they
// come.
export async function openPhone(profileFolder) {
  const browser = await puppeteer.launch({
    executablePath: process.env.ZINDRA_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profileFolder,
    dumpio: process.env.ZINDRA_E2E_BROWSER_LOG === '1',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const page = await browser.newPage();
  await page.setViewport(phoneViewport);
  const problems = [];
  page.on('console', (message) => {
    console.log(`console.${message.type()}: ${message.text()}`);
    // The game's own log marks what went wrong.
    if (message.text().includes('[error]')) problems.push(`the game logged: ${message.text()}`);
  });
  page.on('requestfailed', (request) => console.log(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`);
  });
  page.on('error', (error) => problems.push(`page crashed: ${error.message}`));
  page.on('pageerror', (error) => problems.push(`page error: ${error.stack ?? error.message}`));
  return { browser, page, problems };
}
