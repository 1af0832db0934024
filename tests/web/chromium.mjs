// Debian's chromium through puppeteer-core (installed by tests/web/browser.sh), headless, with
// a profile of its own and nothing that talks to the outside.
import { createRequire } from 'node:module';

export const require = createRequire(process.env.PUSHBALL_WEB_TEST_MODULES + '/');
const puppeteer = require('puppeteer-core');

export function launch(profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses its sandbox as root
  return puppeteer.launch({ executablePath: process.env.PUSHBALL_CHROMIUM || 'chromium', headless: true, args,
                            userDataDir: profile });
}

// A phone: 390 x 844 CSS pixels at a pixel ratio of 3, with touch.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
