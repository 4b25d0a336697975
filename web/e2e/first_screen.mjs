// Opens the built page as a phone, waits for the game's first frames and saves a
// screenshot, printing what the page logged, so a failed start shows its reason.
//   node first_screen.mjs [out.png] [seconds to wait, 8 by default]
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPhone, serveFolder } from './page_host.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const out = process.argv[2] ?? resolve(here, '../../build/web-first-screen.png');
const waitSeconds = Number(process.argv[3] ?? 8);

const site = await serveFolder(resolve(here, '../../build/web'));
const profile = await mkdtemp(join(tmpdir(), 'zindra-e2e-'));
const { browser, page, problems } = await openPhone(profile);
try {
  await page.goto(site.url, { waitUntil: 'load' });
  await new Promise((done) => setTimeout(done, waitSeconds * 1000));
  await page.screenshot({ path: out });
  console.log(`screenshot: ${out}`);
} finally {
  await browser.close();
  site.close();
  await rm(profile, { recursive: true, force: true });
}
for (const problem of problems) console.log(problem);
process.exit(problems.length ? 1 : 0);
