// The web client in headless Chromium against the real server on loopback:
//   1. the page loads with no console error, and its version check and login
//      reach the server;
//   2. the login form comes, and after signing in the main menu is drawn as
//      the reference picture shows it; a reward's date shows as the desktop
//      client shows it, month/day/year and a 24-hour time, in a browser whose
//      culture writes dates day first (en-GB);
//   3. SKANUJ ZNACZNIKI shows the fake camera's picture, from a .y4m clip,
//      and the marker in it opens its start popup; the detection worker,
//      paused, holds up no frame and is sent no queue of them;
//   4. a reload signs in silently, with the credentials kept in IndexedDB,
//      and a write whose transaction fails leaves the old record whole;
//   5. offline, the service worker's copy starts and the version check fails.
// Prints the figures of the run (transfer size, times, memory) and exits 1
// when a check fails.
//
//   node --experimental-websocket tests/web/page_test.mjs SERVER_URL LOGIN PASSWORD OUT_DIR CLIP_MAKER
// MARKERPLAY_UPDATE_REFERENCE=1 writes the main menu's reference picture instead of comparing.

import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { countMagenta, launchWithClip, writeMarkerClip } from './clip.mjs';
import { openPage } from './page.mjs';
import { decodePng, differingShare } from './png.mjs';

const [serverUrl, login, password, outDir, clipMaker] = process.argv.slice(2);
if (!clipMaker) {
  console.error('usage: page_test.mjs SERVER_URL LOGIN PASSWORD OUT_DIR CLIP_MAKER');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const referenceFile = join(here, 'reference', 'main-menu.png');
mkdirSync(outDir, { recursive: true });

const Menu = 'MainUI/Panels/MainMenu';
const Rewards = 'MainUI/Panels/Rewards';
const Starter = 'MainUI/FixedPopups/GameStarter/Card';
// The demo's first game, whose marker the clip shows.
const MemoMarker = 0;

// Plays a Quiz for the user through the API, as a second device would, so
// that a reward is won; its wonDate as the server wrote it.
async function winReward(url, user, secret) {
  const call = async (path, body, token) => {
    const answer = await fetch(url + path, {
      method: body ? 'POST' : 'GET',
      headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: 'Bearer ' + token } : {}) },
      body: body ? JSON.stringify(body) : undefined,
    });
    if (!answer.ok) throw new Error(`${path} answered ${answer.status}`);
    return answer.json();
  };
  const token = (await call('/api/login', { login: user, password: secret })).tokenData.accessToken;
  const { gameId } = await call('/api/games/start', { gameType: 1, latitude: 52.2297, longitude: 21.0122 }, token);
  await call('/api/games/result', { gameId, playTime: 30, score: 10 }, token);
  return (await call('/api/rewards', null, token)).rewards.at(-1).wonDate;
}

const failures = [];
const figures = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const clip = join(outDir, 'clip.y4m');
writeMarkerClip(clipMaker, clip, MemoMarker);
// A culture that writes numeric dates day first and whose language is not
// the game's: neither may reach what the rewards list shows.
const BrowserCulture = 'en-GB';
const browser = await launchWithClip(clip);
const { cdp } = browser;

try {
  const { sessionId, send, evaluate, panel, waitFor, drive, signIn } = await openPage(cdp, serverUrl);

  const problems = [];
  const consoleLines = [];
  const responses = [];
  let transferred = 0;
  cdp.onEvent((message) => {
    if (message.sessionId !== sessionId) return;
    const p = message.params;
    if (message.method === 'Runtime.consoleAPICalled') consoleLines.push(p.args.map((a) => a.value ?? a.description).join(' '));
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
  // The detection worker, once the page starts it, for pausing it below.
  let workerSession = null;
  cdp.onEvent((message) => {
    if (message.method === 'Target.attachedToTarget' && message.params.targetInfo.type === 'worker') {
      workerSession = message.params.sessionId;
    }
  });
  await send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true });
  await send('Runtime.enable');
  await send('Log.enable');
  await send('Page.enable');
  await send('Network.enable');
  await send('Performance.enable');
  await send('Network.setCacheDisabled', { cacheDisabled: true });
  await send('Emulation.setLocaleOverride', { locale: BrowserCulture });
  const { userAgent } = await cdp.send('Browser.getVersion');
  await send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: BrowserCulture });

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

  await signIn(login, password);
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

  // 2b: a reward won through the API, listed with its date in the form the
  // desktop client writes.
  const wonDate = await winReward(serverUrl, login, password);
  await drive({ cmd: 'tap', path: Menu + '/RewardsButton' });
  const rewardDate = async () => {
    const { objects } = await drive({ cmd: 'visible' });
    return objects.find((o) => o.path.startsWith(Rewards + '/List/') && o.path.endsWith('/WonDate'))?.text;
  };
  try {
    await waitFor('the reward in the rewards list', async () => !!(await rewardDate()), 15);
    const [, year, month, day, time] = /^(\d{4})-(\d\d)-(\d\d)T(\d\d:\d\d:\d\d)$/.exec(wonDate) || [];
    const shown = await rewardDate();
    check(shown === `${month}/${day}/${year} ${time}`,
      `the reward won at ${wonDate} shows as ${shown} in a browser of ${await evaluate('navigator.language')} ` +
      `that writes the day as ${await evaluate('new Date(2027, 0, 3).toLocaleDateString(navigator.language)')}`);
  } catch (error) {
    check(false, error.message);
  }
  // The list's fade-in takes 0.3 s.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await screenshot('rewards.png');
  await drive({ cmd: 'tap', path: Rewards + '/BackButton' });
  await waitFor('the main menu again', async () => (await panel()) === 'MainMenu');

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
  const popupShown = async () => (await drive({ cmd: 'state', path: Starter + '/ConfirmButton' })).visible === true;
  try {
    figures.markerToPopupSeconds = await waitFor('the start popup of the marker in view', popupShown, 15);
    check(true, 'the marker in view opens its start popup');
  } catch (error) {
    check(false, error.message);
  }

  // 3b: a worker that does not answer holds up no frame and gets no queue:
  // with the worker paused the loop goes on reading camera frames, and each
  // one it offers is dropped while the one frame already sent waits.
  const detection = () => evaluate('({ ...Module.markerplay.detection, worker: null, spare: null, found: null })');
  if (!workerSession) {
    check(false, 'the detection worker started');
  } else {
    const workerSend = (method, params = {}) => cdp.send(method, params, workerSession);
    await workerSend('Debugger.enable');
    await workerSend('Debugger.pause');
    await new Promise((resolve) => setTimeout(resolve, 300));
    const before = await detection();
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const during = await detection();
    await workerSend('Debugger.resume');
    await workerSend('Debugger.disable');
    check(during.posted - before.posted <= 1 && during.dropped - before.dropped >= 15,
      `a paused worker gets no queue of frames (posted ${during.posted - before.posted}, ` +
      `dropped ${during.dropped - before.dropped} in 1.5 s)`);
    await waitFor('answers from the resumed worker', async () => (await detection()).answered > during.answered + 5, 10)
      .then(() => check(true, 'the resumed worker answers again'), (error) => check(false, error.message));
  }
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

  // 4b: a write whose transaction fails keeps the old record whole, in the
  // database and in what the game reads, and the game logs the failure. The
  // record is written the way the storage calls write one; the failure is a
  // real abort of the transaction (this Chromium ignores a quota override).
  const writeRecord = (text) => evaluate(`(() => {
    const state = Module.markerplay;
    const value = new TextEncoder().encode(${JSON.stringify(text)});
    const previous = state.stores.files.get('write-probe');
    state.stores.files.set('write-probe', value);
    state.persist('files', 'write-probe', value, previous);
  })()`);
  const kept = () => evaluate(`new TextDecoder().decode(Module.markerplay.stores.files.get('write-probe') || new Uint8Array())`);
  const stored = () => send('Runtime.evaluate', { awaitPromise: true, returnByValue: true, expression: `new Promise((resolve) => {
    const opening = indexedDB.open('markerplay');
    opening.onsuccess = () => {
      const read = opening.result.transaction('files').objectStore('files').get('write-probe');
      read.onsuccess = () => { resolve(read.result ? new TextDecoder().decode(read.result) : ''); opening.result.close(); };
    };
  })` }).then((answer) => answer.result.value);
  await writeRecord('the old file');
  await waitFor('the first write', async () => (await stored()) === 'the old file', 10);
  await evaluate(`(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      IDBObjectStore.prototype.put = put;
      return request;
    };
  })()`);
  await writeRecord('the new file');
  const refusal = /Browser storage: cannot write indexeddb:markerplay\/files\/write-probe: AbortError/;
  try {
    await waitFor('the refused write logged', async () => consoleLines.some((line) => refusal.test(line)), 10);
    check((await kept()) === 'the old file' && (await stored()) === 'the old file',
      'a write whose transaction fails keeps the old file whole, stored and read, and is logged');
  } catch (error) {
    check(false, error.message + ` (read "${(await kept()).slice(0, 20)}", stored "${(await stored()).slice(0, 20)}")`);
  }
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
