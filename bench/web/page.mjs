// The web version's download and time to its first frame (bench/web/page.sh runs it):
//
//   node page.mjs URL OUTPUT_FOLDER RUNS
//
// Each run is a new browser profile opening the page (a first visit: everything downloaded),
// then a reload in that profile (a return visit: the digest-named files come from the cache, the
// page itself is revalidated). The page marks its first frame in window.pushballFirstFrame,
// milliseconds after navigation started.
import fs from 'node:fs';
import path from 'node:path';
import { launch, PHONE } from '../../tests/web/chromium.mjs';

const [base, output, runsText] = process.argv.slice(2);
const runs = Number(runsText) || 7;
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// One load: the bytes each program file took on the wire and as served, and the first frame.
async function load(page, cdp, go, pictures) {
  const responses = new Map(), files = new Map();
  const onResponse = e => responses.set(e.requestId, e.response);
  const onFinished = e => {
    const response = responses.get(e.requestId);
    if (!response) return;
    const name = new URL(response.url).pathname;
    if (/\.(wasm|data|js)$/.test(name))
      files.set(name, { wire: e.encodedDataLength, cached: response.fromDiskCache || response.fromMemoryCache || e.encodedDataLength === 0,
                        encoding: Object.entries(response.headers).find(([k]) => k.toLowerCase() === 'content-encoding')?.[1] || '' });
  };
  let levelsShown = false;
  const onConsole = message => { if (message.text().includes('Loading complete')) levelsShown = true; };
  cdp.on('Network.responseReceived', onResponse);
  cdp.on('Network.loadingFinished', onFinished);
  page.on('console', onConsole);
  await go();
  await page.waitForFunction(() => window.pushballFirstFrame !== undefined, { timeout: 120000, polling: 20 });
  const firstFrame = await page.evaluate(() => window.pushballFirstFrame);
  if (pictures) {
    await page.screenshot({ path: path.join(output, 'splash.png') });
    // The splash hands over to "Levels" when it has loaded it.
    for (const end = Date.now() + 30000; !levelsShown && Date.now() < end;) await sleep(50);
    await sleep(1500);
    await page.screenshot({ path: path.join(output, 'levels.png') });
  }
  cdp.off('Network.responseReceived', onResponse);
  cdp.off('Network.loadingFinished', onFinished);
  page.off('console', onConsole);
  return { firstFrame, files };
}

const first = [], again = [];
let sizes = null;
for (let run = 0; run < runs; run++) {
  const profile = fs.mkdtempSync(path.join(output, 'profile-'));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    const visit = await load(page, cdp, () => page.goto(base + '/'), run === 0);
    const revisit = await load(page, cdp, () => page.reload(), false);
    first.push(visit.firstFrame);
    again.push(revisit.firstFrame);
    sizes ??= visit.files;
    const fetched = [...revisit.files].filter(([, f]) => !f.cached).map(([name, f]) => `${name} ${f.wire} bytes`);
    console.log(`run ${run + 1}: first frame ${Math.round(visit.firstFrame)} ms on a first visit, ` +
                `${Math.round(revisit.firstFrame)} ms on a return visit (fetched again: ${fetched.join(', ') || 'nothing'})`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

let total = 0;
for (const [name, { wire, encoding }] of sizes) {
  const served = fs.statSync(path.join(process.env.PUSHBALL_WEB_PAGE, path.basename(name))).size;
  console.log(`download ${name}: ${wire} bytes on the wire (${encoding || 'uncompressed'}), ${served} bytes as built`);
  total += wire;
}
console.log(`download size (script, wasm and data, as sent): ${total} bytes (${(total / 1048576).toFixed(2)} MiB)`);
console.log(`time to the first frame, median of ${runs}: ${Math.round(median(first))} ms on a first visit, ` +
            `${Math.round(median(again))} ms on a return visit`);
