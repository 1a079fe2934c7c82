// The web client in headless Chromium against the real server on loopback:
//   1. the page loads with no console error, and its version check and login
//      reach the server;
//   2. the login form comes, and after signing in the main menu is drawn as
//      the reference picture shows it;
//   3. SKANUJ ZNACZNIKI shows the fake camera's picture, from a .y4m clip;
//   4. a reload signs in silently, with the credentials kept in IndexedDB;
//   5. offline, the service worker's copy starts and the version check fails.
// Prints the figures of the run (transfer size, times, memory) and exits 1
// when a check fails.
//
//   node --experimental-websocket tests/web/page_test.mjs SERVER_URL LOGIN PASSWORD OUT_DIR
// MARKERPLAY_UPDATE_REFERENCE=1 writes the main menu's reference picture instead of comparing.

import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './cdp.mjs';
import { decodePng } from './png.mjs';

const [serverUrl, login, password, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: page_test.mjs SERVER_URL LOGIN PASSWORD OUT_DIR');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const referenceFile = join(here, 'reference', 'main-menu.png');
mkdirSync(outDir, { recursive: true });

const LoginPanel = 'MainUI/Panels/Login';
const Menu = 'MainUI/Panels/MainMenu';
// The square the clip shows, in a colour no screen of the game uses.
const Magenta = { y: 105, u: 212, v: 234 };

const failures = [];
const figures = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// 320×240, 30 frames: a light picture with an 80×80 magenta square in the middle.
function writeClip(file) {
  const width = 320, height = 240;
  const frame = Buffer.alloc(width * height * 3 / 2);
  const inSquare = (x, y) => x >= 120 && x < 200 && y >= 80 && y < 160;
  for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) frame[y * width + x] = inSquare(x, y) ? Magenta.y : 200;
  const chroma = (width / 2) * (height / 2);
  for (let y = 0; y < height / 2; ++y) {
    for (let x = 0; x < width / 2; ++x) {
      const square = inSquare(2 * x, 2 * y);
      frame[width * height + y * (width / 2) + x] = square ? Magenta.u : 128;
      frame[width * height + chroma + y * (width / 2) + x] = square ? Magenta.v : 128;
    }
  }
  const parts = [Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\n`)];
  for (let i = 0; i < 30; ++i) parts.push(Buffer.from('FRAME\n'), frame);
  writeFileSync(file, Buffer.concat(parts));
}

function countMagenta({ rgba }) {
  let count = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i] > 190 && rgba[i + 1] < 90 && rgba[i + 2] > 190) ++count;
  }
  return count;
}

// The share of pixels that differ by more than `tolerance` in any channel.
function differingShare(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return differing / (a.width * a.height);
}

const clip = join(outDir, 'clip.y4m');
writeClip(clip);
const browser = await launchChromium([
  '--window-size=540,960',
  '--use-fake-ui-for-media-stream',
  '--use-fake-device-for-media-stream',
  `--use-file-for-fake-video-capture=${clip}`,
]);
const { cdp } = browser;

try {
  const origin = new URL(serverUrl).origin;
  await cdp.send('Browser.grantPermissions', { origin, permissions: ['videoCapture', 'geolocation'] });
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params = {}) => cdp.send(method, params, sessionId);

  const problems = [];
  const responses = [];
  let transferred = 0;
  cdp.onEvent((message) => {
    if (message.sessionId !== sessionId) return;
    const p = message.params;
    if (message.method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert')) {
      problems.push('console: ' + p.args.map((a) => a.value ?? a.description).join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      problems.push('exception: ' + (p.exceptionDetails.exception?.description || p.exceptionDetails.text));
    } else if (message.method === 'Log.entryAdded' && p.entry.level === 'error') {
      problems.push('log: ' + p.entry.text + (p.entry.url ? ' ' + p.entry.url : ''));
    } else if (message.method === 'Network.responseReceived') {
      responses.push({ url: p.response.url, status: p.response.status });
    } else if (message.method === 'Network.loadingFinished') {
      transferred += p.encodedDataLength;
    }
  });
  await send('Runtime.enable');
  await send('Log.enable');
  await send('Page.enable');
  await send('Network.enable');
  await send('Performance.enable');
  await send('Network.setCacheDisabled', { cacheDisabled: true });
  await send('Emulation.setGeolocationOverride', { latitude: 52.2297, longitude: 21.0122, accuracy: 5 });

  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
  const panel = () => evaluate('document.documentElement.dataset.panel || ""');
  const waitFor = async (what, holds, seconds = 30) => {
    const start = Date.now();
    while (Date.now() - start < seconds * 1000) {
      // While the page navigates its context is gone for a moment: not yet.
      if (await holds().catch(() => false)) return (Date.now() - start) / 1000;
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what} (panel "${await panel().catch(() => '?')}")`);
  };
  const drive = async (command) => {
    const line = JSON.stringify(command).replace(/\\/g, '\\\\').replace(/'/g, "\\'");
    const answer = JSON.parse(await evaluate(`Module.ccall('markerplay_drive', 'string', ['string'], ['${line}'])`));
    if (!answer.ok) throw new Error(`${JSON.stringify(command)}: ${answer.error}`);
    return answer;
  };
  const screenshot = async (name) => {
    const { data } = await send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    writeFileSync(join(outDir, name), bytes);
    return decodePng(bytes);
  };

  // 1 and 2: the first visit.
  const started = Date.now();
  await send('Page.navigate', { url: serverUrl + '/' });
  await waitFor('the login form', async () => (await panel()) === 'Login');
  figures.toLoginFormSeconds = (Date.now() - started) / 1000;
  figures.firstLoadTransferBytes = transferred;
  check(responses.some((r) => r.url.endsWith('/api/version') && r.status === 200), 'the version check reached the server');

  await drive({ cmd: 'type', path: LoginPanel + '/LoginInput', text: login });
  await drive({ cmd: 'type', path: LoginPanel + '/PasswordInput', text: password });
  await drive({ cmd: 'tap', path: LoginPanel + '/LoginButton' });
  await waitFor('the main menu', async () => (await panel()) === 'MainMenu');
  check(responses.some((r) => r.url.endsWith('/api/login') && r.status === 200), 'the login reached the server');
  // The fade into the menu takes 0.3 s; the picture is compared once it is still.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const menu = await screenshot('main-menu.png');
  if (process.env.MARKERPLAY_UPDATE_REFERENCE === '1' || !existsSync(referenceFile)) {
    mkdirSync(dirname(referenceFile), { recursive: true });
    writeFileSync(referenceFile, readFileSync(join(outDir, 'main-menu.png')));
    check(process.env.MARKERPLAY_UPDATE_REFERENCE === '1', `the main menu's reference picture was written to ${referenceFile}`);
  } else {
    const share = differingShare(menu, decodePng(readFileSync(referenceFile)), 24);
    figures.mainMenuDifferingShare = share;
    check(share < 0.02, `the main menu looks as its reference (${(share * 100).toFixed(2)} % of pixels differ)`);
  }

  // 3: the camera view shows the clip.
  await drive({ cmd: 'tap', path: Menu + '/ScanButton' });
  await waitFor('the camera view', async () => (await panel()) === 'ArPanel');
  let seen = 0;
  try {
    await waitFor('the camera picture', async () => (seen = countMagenta(await screenshot('camera.png'))) > 2000, 15);
  } catch (error) {
    console.log(error.message);
  }
  check(seen > 2000, `the camera view shows the clip's square (${seen} magenta pixels)`);
  figures.wasmMemoryBytes = await evaluate('Module.HEAPU8.length');
  const metrics = (await send('Performance.getMetrics').catch(() => ({ metrics: [] }))).metrics;
  const heap = metrics.find((m) => m.name === 'JSHeapUsedSize');
  if (heap) figures.jsHeapUsedBytes = heap.value;

  // 4: a reload signs in from what IndexedDB kept.
  const reloaded = Date.now();
  await send('Page.reload', { ignoreCache: true });
  await waitFor('the main menu after a reload', async () => (await panel()) === 'MainMenu' &&
    (await evaluate('document.documentElement.dataset.signedIn')) === 'yes');
  figures.reloadToMainMenuSeconds = (Date.now() - reloaded) / 1000;
  check(true, 'a reload signs in silently and shows the main menu');

  check(problems.length === 0, 'no console error' + (problems.length ? ':\n  ' + problems.join('\n  ') : ''));
  problems.length = 0;

  // 5: without the network the service worker's copy starts the game, and the
  // version check says it cannot reach the server.
  await send('Network.setCacheDisabled', { cacheDisabled: false });
  await send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await send('Page.reload', {});
  await waitFor('the version error offline', async () => (await panel()) === 'UnknownVersion');
  check(true, 'offline, the kept page starts and the version check shows its error');
  await send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  // Only the API may fail there: the page's own files came from the kept copy.
  const unexpected = problems.filter((p) => !/ERR_INTERNET_DISCONNECTED \S+\/api\//.test(p));
  check(unexpected.length === 0, 'offline, no console error but the unreachable API' +
    (unexpected.length ? ':\n  ' + unexpected.join('\n  ') : ''));
} catch (error) {
  check(false, error.message);
} finally {
  await browser.close();
}

console.log('figures ' + JSON.stringify(figures));
process.exit(failures.length === 0 ? 0 : 1);
