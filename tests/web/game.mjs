// The web version in real headless Chromium, driven through its DevTools protocol
// (puppeteer-core on Debian's chromium), as a phone would show it: 390 x 844 CSS pixels at a
// pixel ratio of 3, with touch. tests/web/run-game.sh starts pushball-server with the page and
// and runs this with:
//
//   node game.mjs URL OUTPUT_FOLDER
//
// It publishes a level through the server's API, loads the page and checks the first screen's
// pixels, plays level 1 to a win with touch drags, reloads and checks that the result is still
// there, then opens the published level's link, /level/<checksum>, and checks that the game
// plays that level (and counted the play). It prints one line per check, the download size and
// the time to the first frame, and "N passed, N failed" last.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

import { launch, PHONE, require } from './chromium.mjs';

const { PNG } = require('pngjs');

const [base, output] = process.argv.slice(2);
const WIDTH = PHONE.width, HEIGHT = PHONE.height, RATIO = PHONE.deviceScaleFactor;
// The game lays out a 640 x 960 design, fitted into the page and centred: design units to CSS
// pixels.
const UNIT = Math.min(WIDTH / 640, HEIGHT / 960);
// The play button keeps to the bottom of the page, 80 units above its edge.
const PLAY = [0, -HEIGHT / UNIT / 2 + 80];
// The first tile's two marks on the strip above it, 265 units above the bottom edge.
const MARKS_Y = -HEIGHT / UNIT / 2 + 265;
const NORMAL_MARK = [-17, MARKS_Y], CHALLENGE_MARK = [17, MARKS_Y];
const css = ([x, y]) => ({ x: WIDTH / 2 + x * UNIT, y: HEIGHT / 2 - y * UNIT });

let passed = 0, failed = 0;
function check(ok, what, detail = '') {
  ok ? passed++ : failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  return ok;
}
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// A level of another player, published as the game's editor would: a white ball at the top of a
// column of four cells, the goal at the bottom. Its key is the MD5 of its text form.
async function publish() {
  const rows = [];
  for (let r = 0; r < 8; r++) {
    const codes = Array(8).fill(110);
    if (r >= 1 && r <= 4) codes[3] = r === 1 ? 220 : r === 4 ? 300 : 210;
    rows.push('{' + codes.join(', ') + '},\n');
  }
  const text = rows.join('');
  const checksum = crypto.createHash('md5').update(text).digest('hex');
  const account = await (await fetch(base + '/v1/auth/anonymous', { method: 'POST' })).json();
  const level = { checksum, dataAsString: text, ownerName: 'Self', ownerID: account.uid, moves: 3,
    timeCreated: { '.sv': 'timestamp' }, title: 'Straight Down', numberOfPlays: 1, message: 'A white ball, three cells down' };
  const answer = await fetch(`${base}/v1/db/levels/${checksum}`, {
    method: 'PUT', body: JSON.stringify(level),
    headers: { 'Content-Type': 'application/json', Authorization: 'Bearer ' + account.token },
  });
  if (!answer.ok) throw new Error('publishing the level failed: ' + answer.status + ' ' + await answer.text());
  return checksum;
}
const checksum = await publish();

const browser = await launch(path.join(output, 'profile'));

try {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const log = [];
  page.on('console', message => log.push(message.text()));
  page.on('pageerror', error => log.push('page error: ' + error.message));
  const logged = text => log.some(line => line.includes(text));
  const count = text => log.filter(line => line.includes(text)).length;
  async function waitFor(condition, seconds = 30) {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100))
      if (await condition()) return true;
    return false;
  }

  // What the screen shows, as device pixels; the mean colour of a small square around a point.
  async function screen(name) {
    const png = PNG.sync.read(await page.screenshot({ type: 'png' }));
    if (name) fs.writeFileSync(path.join(output, name + '.png'), PNG.sync.write(png));
    return png;
  }
  function colour(png, design, radius = 3) {
    const at = css(design);
    const cx = Math.round(at.x * RATIO), cy = Math.round(at.y * RATIO);
    let r = 0, g = 0, b = 0, n = 0;
    for (let y = cy - radius; y <= cy + radius; y++)
      for (let x = cx - radius; x <= cx + radius; x++) {
        const i = (y * png.width + x) * 4;
        r += png.data[i]; g += png.data[i + 1]; b += png.data[i + 2]; n++;
      }
    return { r: r / n, g: g / n, b: b / n };
  }
  const show = c => `${Math.round(c.r)},${Math.round(c.g)},${Math.round(c.b)}`;
  const light = c => c.r > 200 && c.g > 200 && c.b > 200;
  const blue = c => c.b > 90 && c.b > c.r + 40 && c.b > c.g + 20;
  const orange = c => c.r > 200 && c.g > 100 && c.g < 200 && c.b < 90;
  const gold = c => c.r > 200 && c.g > 140 && c.b < 120;
  const cyan = c => c.b > 140 && c.g > 110 && c.r < 110 && c.g > c.r + 60;
  async function waitForPixels(design, looks, seconds = 20) {
    return waitFor(async () => looks(colour(await screen(), design, 2)), seconds);
  }
  async function tap(design) {
    const at = css(design);
    await page.touchscreen.touchStart(at.x, at.y);
    await sleep(80);
    await page.touchscreen.touchEnd();
    await sleep(250);
  }
  // A finger's drag between two CSS points, slow enough that every part of it lands in frames of
  // its own.
  async function drag(from, to) {
    await page.touchscreen.touchStart(from.x, from.y);
    await sleep(150);
    for (let i = 1; i <= 8; i++) {
      await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
      await sleep(50);
    }
    await sleep(150);
    await page.touchscreen.touchEnd();
  }
  // The board is fitted into the room between the top bar and the bottom controls, so where its
  // cells land depends on the level and the page's shape: the box of the light cells in that
  // room (CSS pixels), cut into the level's columns and rows, gives their centres.
  const ROOM_TOP = 150, ROOM_BOTTOM = 740;
  function board(png, columns, rows) {
    let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity;
    for (let y = ROOM_TOP * RATIO; y < ROOM_BOTTOM * RATIO; y += RATIO)
      for (let x = 0; x < png.width; x += RATIO) {
        const i = (y * png.width + x) * 4;
        if (png.data[i] > 215 && png.data[i + 1] > 215 && png.data[i + 2] > 215) {
          x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
        }
      }
    if (x1 < 0) return null;
    const box = { x: x0 / RATIO, y: y0 / RATIO, width: (x1 - x0) / RATIO, height: (y1 - y0) / RATIO };
    box.cell = (column, row) => ({ x: box.x + box.width * (column + 0.5) / columns,
                                   y: box.y + box.height * (row + 0.5) / rows });
    // A box of the level's shape: a cell is as wide as it is high.
    box.fits = Math.abs((box.width / columns) / (box.height / rows) - 1) < 0.25;
    return box;
  }
  const cssColour = (png, at, radius = 2) => colour(png, [(at.x - WIDTH / 2) / UNIT, (HEIGHT / 2 - at.y) / UNIT], radius);
  const savedToBrowser = () => page.evaluate(() => !!window.Module && !!Module.pushballData && !Module.pushballData.pending);

  // --- The first screen -------------------------------------------------------------------
  const downloads = new Map();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const urls = new Map();
  cdp.on('Network.responseReceived', e => urls.set(e.requestId, e.response));
  cdp.on('Network.loadingFinished', e => {
    const response = urls.get(e.requestId);
    if (response) downloads.set(new URL(response.url).pathname, { bytes: e.encodedDataLength, encoding: response.headers['content-encoding'] || response.headers['Content-Encoding'] || '' });
  });
  const started = Date.now();
  await page.goto(base + '/');
  check(await waitFor(() => page.evaluate(() => window.pushballFirstFrame !== undefined), 60), 'the page shows its first frame');
  const firstFrame = await page.evaluate(() => window.pushballFirstFrame);
  console.log(`time to the first frame: ${Math.round(firstFrame)} ms after navigation (${Date.now() - started} ms of wall time to here)`);
  check(await waitFor(() => logged('Loading complete'), 30), 'the splash opens "Levels"');
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === WIDTH * RATIO && canvas[1] === HEIGHT * RATIO, 'the canvas is drawn at the device pixel ratio',
        canvas.join(' x '));
  const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  check(scroll[0] <= WIDTH && scroll[1] <= HEIGHT, 'the page does not scroll', scroll.join(' x '));
  check(await waitForPixels(PLAY, light), 'the play button is on "Levels"');
  await sleep(600);
  {
    const png = await screen('levels');
    // The header keeps to the top of the page, 566 units above its centre on this shape.
    const play = colour(png, PLAY), create = colour(png, [-200, 566]);
    const left = colour(png, [-290, 300]), right = colour(png, [0, 250]);
    check(light(play), 'the play button is white', show(play));
    check(orange(create), 'the create button is orange', show(create));
    check(blue(left) && blue(right), 'the background is the game\'s blue', show(left) + ' / ' + show(right));
    // The first tile's marks: no result yet.
    // An unearned mark: grey-blue, half see-through on the white tile.
    const mark = colour(png, NORMAL_MARK, 2);
    check(mark.r > 150 && mark.r < 215 && mark.b > mark.r + 15, 'level 1 has no result yet', show(mark));
  }
  let total = 0;
  for (const [name, { bytes, encoding }] of downloads) {
    if (/\.(wasm|data|js)$/.test(name)) {
      console.log(`download: ${name} ${bytes} bytes${encoding ? ' (' + encoding + ')' : ''}`);
      total += bytes;
    }
  }
  console.log(`download size (wasm, data and script, as sent): ${total} bytes`);
  check([...downloads].filter(([n]) => /\.(wasm|data|js)$/.test(n)).every(([, d]) => d.encoding === 'gzip'),
        'the program\'s files come compressed');

  // --- Level 1, played with the finger -----------------------------------------------------
  // A phone's browser holds a page's sound until the first tap; headless Chromium lets it play
  // at once, so the page's sound is held here as a phone would hold it, and the tap must start it.
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
  const silent = await audio();
  check(silent === 'suspended', 'sound is held until the first tap', silent);
  await tap(PLAY);
  check(await waitFor(async () => (await audio()) === 'running', 5), 'the first tap starts the sound', await audio());
  // Level 1's three cells in a row: the ball, a cell and the goal; two drags to the right.
  let level1 = null;
  await waitFor(async () => (level1 = board(await screen(), 3, 1)) !== null && level1.fits, 20);
  await sleep(500);
  {
    const png = await screen('level-1');
    level1 = board(png, 3, 1);
    // A ball's light face at a cell's centre; an empty cell shows its darker hole there.
    const ball = level1 && cssColour(png, level1.cell(0, 0)), empty = level1 && cssColour(png, level1.cell(1, 0));
    check(level1 && level1.fits && light(ball) && !light(empty), 'play opens level 1 with its ball',
          level1 ? `${Math.round(level1.width)} x ${Math.round(level1.height)} at ${Math.round(level1.x)},${Math.round(level1.y)}` +
                   `; ${show(ball)} / ${show(empty)}` : 'no board');
  }
  for (const column of level1 ? [0, 1] : []) {
    const picked = count(' was hit.');
    const from = level1.cell(column, 0), to = level1.cell(column + 1.4, 0);
    for (let attempt = 0; attempt < 3 && count(' was hit.') === picked; attempt++) {
      await drag(from, to);
      await waitFor(async () => count(' was hit.') > picked, 3);
    }
    check(count(' was hit.') > picked, `the game takes the drag from cell ${column}`);
    await sleep(1000);
  }
  check(await waitForPixels([0, 110], cyan, 15), 'the level-clear dialog shows the gem');
  await sleep(800);
  await screen('won');
  check(await waitFor(savedToBrowser, 10), 'the result is written to the browser\'s storage');
  const saves = await page.evaluate(() => Module.pushballData.saves);
  check(saves > 0, 'the data folder was saved to IndexedDB', saves + ' saves');

  // --- Reload: the result is still there ---------------------------------------------------
  log.length = 0;
  await page.reload();
  check(await waitFor(() => logged('Loading complete'), 60), 'the reloaded page opens "Levels" again');
  check(await waitForPixels(NORMAL_MARK, gold), 'level 1 shows its result after the reload');
  {
    const png = await screen('reloaded');
    const normal = colour(png, NORMAL_MARK, 2), challenge = colour(png, CHALLENGE_MARK, 2);
    check(gold(normal), 'the normal mark is gold', show(normal));
    check(cyan(challenge), 'the challenge mark is cyan (won in the best move count)', show(challenge));
  }

  // --- A shared link opens the game on its level -------------------------------------------
  const playsBefore = await (await fetch(`${base}/v1/db/levels/${checksum}/numberOfPlays`)).json();
  log.length = 0;
  await page.goto(`${base}/level/${checksum}`);
  check(await waitFor(() => logged('Opening the shared level ' + checksum), 60), 'the link opens its level');
  // The published level's column of four cells, its ball in the top one; level 1 is a row.
  let column = null;
  await waitFor(async () => (column = board(await screen(), 1, 4)) !== null && column.fits, 20);
  await sleep(500);
  {
    const png = await screen('shared-level');
    column = board(png, 1, 4);
    check(column && column.fits, 'the board is the shared level\'s column, not level 1\'s row',
          column ? `${Math.round(column.width)} x ${Math.round(column.height)}` : 'no board');
    const ball = column && cssColour(png, column.cell(0, 0)), empty = column && cssColour(png, column.cell(0, 1));
    check(ball && light(ball) && !light(empty), 'its ball is in the top cell', ball ? show(ball) + ' / ' + show(empty) : '');
  }
  const counted = await waitFor(async () => (await (await fetch(`${base}/v1/db/levels/${checksum}/numberOfPlays`)).json()) === playsBefore + 1, 10);
  check(counted, 'opening the link counted one play', `${playsBefore} before`);
  const errors = log.filter(line => line.startsWith('page error'));
  check(errors.length === 0, 'no script error on the page', errors.join('; '));
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
