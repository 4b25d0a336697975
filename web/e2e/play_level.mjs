// The game in a phone's browser, as a player meets it: the page opens, Play is tapped (the
// music must then play), then level 1 on the map, then ten shots; the score must rise. A reload must find the
// progress the game saved. Screenshots of the start screen, the map and the level, and the
// figures (download, first frame, frame time mid-level) go to the output folder.
//   node play_level.mjs [output folder, build/web-e2e by default]
// Exits 1, saying why, when a step fails.
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { openPhone, serveFolder } from './page_host.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(here, '../../build/web');
const out = resolve(process.argv[2] ?? resolve(here, '../../build/web-e2e'));

// Where a finger goes, in CSS pixels of the 390 x 844 phone: the screens lay out the same
// way at every run.
const taps = {
  play: [195, 662],
  levelOne: [203, 719],
  gotIt: [195, 506],
  // The top of the track, which the chain reaches within the first seconds: where a shot
  // goes when the game names no ball to aim at.
  shots: [[110, 175], [122, 175], [134, 175]],
};
const phone = { width: 390, height: 844 };
const firstScreenFiles = ['index.html', 'zindra.js', 'zindra.wasm', 'zindra.data'];
const firstScreenBudget = 3 * 1024 * 1024;
// Fetched once the first screen is up.
const laterFiles = ['zindra-map.js', 'zindra-map.data', 'zindra-board.js', 'zindra-board.data'];

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class StepFailed extends Error {}

function check(condition, message) {
  if (!condition) throw new StepFailed(message);
}

async function gameState(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('zindra_page_state', 'string')));
}

// Polls the game until `wanted` holds of its state; fails with `what` after `seconds`.
async function waitForState(page, wanted, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun
      ? Module.ccall('zindra_page_state', 'string') : null));
    if (last && wanted(JSON.parse(last))) return JSON.parse(last);
    await sleep(100);
  }
  throw new StepFailed(`${what} within ${seconds} s; the game said ${last ?? 'nothing'}`);
}

// Resolves with the first frame's time after the page began loading, as the game logs it.
function firstFrameLogged(page) {
  return new Promise((done) => {
    const listen = (message) => {
      const found = /first frame (\d+) ms/.exec(message.text());
      if (found) { page.off('console', listen); done(Number(found[1])); }
    };
    page.on('console', listen);
  });
}

// The page's sound: its Web Audio context's state, and how many sources play and how many
// of those stream (queue more than one buffer: the music).
async function soundState(page) {
  return page.evaluate(() => {
    const context = typeof AL !== 'undefined' && AL.currentCtx;
    if (!context) return null;
    const playing = Object.values(context.sources).filter((source) => source.state === 0x1012 /* AL_PLAYING */);
    return { context: context.audioCtx.state, playing: playing.length,
             streaming: playing.filter((source) => source.bufQueue.length > 1).length };
  });
}

// A shot as a player aims it: at the ball of the loaded colour the game names (one of a
// pair, when it can), unless that lies under the score bar or the boosters; else at the
// track.
async function shoot(page, count) {
  const state = await gameState(page);
  if (state.aim && state.aim.y > 0.12 && state.aim.y < 0.8)
    return tap(page, [state.aim.x * phone.width, state.aim.y * phone.height]);
  return tap(page, taps.shots[count % taps.shots.length]);
}

async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

async function downloadSizes() {
  const sizes = {};
  for (const name of [...firstScreenFiles, ...laterFiles]) {
    const body = await readFile(join(build, name));
    sizes[name] = { bytes: body.length, gzip: gzipSync(body, { level: 9 }).length };
  }
  return sizes;
}

async function play(page, figures) {
  // Every animation frame's work is timed: the game's frame runs inside one.
  await page.evaluateOnNewDocument(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.zindraFrames = [];
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      callback(time);
      window.zindraFrames.push([start, performance.now() - start]);
    });
  });

  const firstFrame = firstFrameLogged(page);
  await page.goto(figures.url, { waitUntil: 'load' });
  figures.firstFrameMs = await Promise.race([firstFrame, sleep(60000).then(() => null)]);
  check(figures.firstFrameMs !== null, 'the game showed no first frame within 60 s');
  await waitForState(page, (s) => s.scene === 'start', 'the start screen did not open');
  await sleep(1000);
  await page.screenshot({ path: join(out, 'start.png') });

  // Browsers hold sound back until the player first touches the page.
  figures.soundBeforeTap = await soundState(page);
  await tap(page, taps.play);
  await waitForState(page, (s) => s.scene === 'map', 'a tap on Play did not open the map');
  const end = Date.now() + 3000;
  let sound = await soundState(page);
  while (!(sound?.context === 'running' && sound.streaming > 0) && Date.now() < end) {
    await sleep(100);
    sound = await soundState(page);
  }
  check(sound?.context === 'running' && sound.streaming > 0,
    `after the first tap the sound is ${JSON.stringify(sound)}, not running with the music streaming`);
  figures.soundAfterTap = sound;
  // The map fades in over its loading screen.
  await sleep(3000);
  await page.screenshot({ path: join(out, 'map.png') });

  await tap(page, taps.levelOne);
  const opened = await waitForState(page, (s) => s.scene === 'game' && s.level === 1,
    'a tap on level 1 did not open it');
  // The first visit shows how to swap balls; it is closed like any hint.
  await sleep(1500);
  await tap(page, taps.gotIt);
  await sleep(1500);

  // Ten shots, one tap each; a tap that comes while the cannon still reloads fires nothing
  // and is made again, a few times at most.
  const before = await gameState(page);
  let after = before;
  for (let tapsMade = 0; after.shots < before.shots + 10 && tapsMade < 15; ++tapsMade) {
    await shoot(page, tapsMade);
    await sleep(700);
    after = await gameState(page);
  }
  check(after.scene === 'game', `the level closed during the shots: ${JSON.stringify(after)}`);
  check(after.shots >= before.shots + 10, `15 taps fired ${after.shots - before.shots} shots`);
  await sleep(1500);
  after = await gameState(page);
  // Ten aimed shots nearly always complete a run; a few more settle the rare board where
  // they did not.
  for (let extra = 0; after.score <= before.score && extra < 10; ++extra) {
    await shoot(page, extra);
    await sleep(700);
    after = await gameState(page);
  }
  check(after.score > before.score, `the score stayed at ${after.score} after ${after.shots} shots`);
  figures.shots = after.shots - before.shots;
  figures.score = after.score;

  // The frame time mid-level: three seconds of the level's own frames.
  await page.evaluate(() => { window.zindraFrames = []; });
  await sleep(3000);
  const frames = await page.evaluate(() => window.zindraFrames);
  const work = frames.map(([, ms]) => ms);
  const gaps = frames.slice(1).map(([start], i) => start - frames[i][0]);
  figures.midLevel = {
    frames: frames.length,
    workMedianMs: median(work), workP95Ms: percentile(work, 0.95),
    intervalMedianMs: median(gaps), intervalP95Ms: percentile(gaps, 0.95),
  };
  await page.screenshot({ path: join(out, 'level.png') });

  // What the game saved must come back after a reload of the page.
  const reloaded = firstFrameLogged(page);
  await page.reload({ waitUntil: 'load' });
  figures.reloadFirstFrameMs = await Promise.race([reloaded, sleep(60000).then(() => null)]);
  check(figures.reloadFirstFrameMs !== null, 'the reloaded page showed no first frame within 60 s');
  const back = await waitForState(page, (s) => s.scene === 'start', 'the reloaded page did not open the start screen');
  check(back.levelsOpened >= opened.levelsOpened,
    `after the reload the game had opened ${back.levelsOpened} levels, before it ${opened.levelsOpened}: the progress was lost`);
  figures.levelsOpenedAfterReload = back.levelsOpened;
}

await mkdir(out, { recursive: true });
const figures = { download: await downloadSizes() };
figures.firstScreenGzip = firstScreenFiles.reduce((sum, name) => sum + figures.download[name].gzip, 0);

const site = await serveFolder(build);
figures.url = site.url;
const profile = await mkdtemp(join(tmpdir(), 'zindra-e2e-'));
const { browser, page, problems } = await openPhone(profile);
let failure = null;
try {
  check(figures.firstScreenGzip <= firstScreenBudget,
    `the first screen downloads ${figures.firstScreenGzip} bytes compressed, over the budget of ${firstScreenBudget}`);
  await play(page, figures);
} catch (error) {
  failure = error;
  await page.screenshot({ path: join(out, 'failed.png') }).catch(() => {});
} finally {
  await browser.close();
  site.close();
  await rm(profile, { recursive: true, force: true });
}
delete figures.url;
await writeFile(join(out, 'figures.json'), `${JSON.stringify(figures, null, 2)}\n`);
console.log(JSON.stringify(figures, null, 2));
for (const problem of problems) console.log(`problem: ${problem}`);
if (failure) {
  console.log(`FAILED: ${failure instanceof StepFailed ? failure.message : failure.stack}`);
  process.exit(1);
}
if (problems.length) {
  console.log('FAILED: the page reported errors');
  process.exit(1);
}
console.log(`passed; screenshots and figures in ${out}`);
