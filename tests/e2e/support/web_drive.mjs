// The browser client on the drive protocol, for the end-to-end scenarios: the
// same lines in and out as the desktop client's `--drive -`, one JSON command
// a line on standard input, its answer a line on standard output. The page is
// played in headless Chromium over the DevTools protocol, and the commands
// that move the desktop's device services move what a browser test can set:
//
//   position    the DevTools geolocation override (and the location permission granted)
//   permission  the browser's own permission for the page's origin (camera, location)
//   markers     the fake camera's picture: the clip filming that marker, written over
//               the camera's file, which Chromium reads frame by frame as it plays
//   screenshot  the page as the browser shows it, written below --screenshots
//
// and a few that only a browser has:
//
//   {"cmd":"reload"}                       the page reloaded, answered once it drives again
//   {"cmd":"network","online":false}       the tab offline (or online again)
//   {"cmd":"back"}                         the browser's back button
//   {"cmd":"memory"}                       -> "jsHeapBytes", "wasmHeapBytes" (the heap's size),
//                                             "wasmUsedBytes" (what malloc has handed out);
//                                             "collect": true collects the JavaScript garbage first
//   {"cmd":"frameTimes","seconds":30}      -> "intervalsMs" between animation frames, "gameFrames" run
//
// The page is opened at the first command that needs it, so device commands
// sent first set up the phone before the game starts, as on the desktop.
// With --virtual-clock it is opened on the virtual clock (?clock=virtual),
// as the desktop's --virtual-clock: time moves only as commands run frames.
//
//   node web_drive.mjs --url URL --profile DIR --screenshots DIR --camera FILE.y4m --clips DIR
//                      [--screen WIDTHxHEIGHT[@RATIO]] [--touch] [--virtual-clock] [--log FILE]
//
// --clips holds none.y4m and marker-ID.y4m, all of one size (tests/e2e/support/photo_clips.py).

import { appendFileSync, copyFileSync, closeSync, existsSync, mkdirSync, openSync, readFileSync, statSync,
  writeFileSync, writeSync } from 'node:fs';
import { dirname, join, isAbsolute, normalize } from 'node:path';
import { createInterface } from 'node:readline';

import { launchChromium } from '../../web/cdp.mjs';

function options(argv) {
  const named = {};
  for (let i = 0; i < argv.length; ++i) {
    if (!argv[i].startsWith('--')) throw new Error(`unexpected ${argv[i]}`);
    const name = argv[i].slice(2);
    named[name] = name === 'touch' || name === 'virtual-clock' ? true : argv[++i];
  }
  for (const needed of ['url', 'profile', 'screenshots', 'camera', 'clips']) {
    if (!named[needed]) throw new Error(`--${needed} is needed`);
  }
  const screen = /^(\d+)x(\d+)(?:@([\d.]+))?$/.exec(named.screen || '540x960');
  if (!screen) throw new Error(`--screen ${named.screen}: WIDTHxHEIGHT[@RATIO]`);
  named.width = +screen[1];
  named.height = +screen[2];
  named.ratio = screen[3] ? +screen[3] : 1;
  return named;
}

const settings = options(process.argv.slice(2));
const log = (text) => settings.log && appendFileSync(settings.log, text + '\n');
const origin = new URL(settings.url).origin;

// The camera films nothing until a marker is held up.
function clipFile(name) {
  return join(settings.clips, `${name}.y4m`);
}
copyFileSync(clipFile('none'), settings.camera);

const browser = await launchChromium([
  `--window-size=${settings.width},${settings.height}`,
  '--use-fake-device-for-media-stream',
  `--use-file-for-fake-video-capture=${settings.camera}`,
], { profile: settings.profile });
const { cdp } = browser;
// A phone's settings start with both permissions held; the scenario revokes them.
await cdp.send('Browser.grantPermissions', { origin, permissions: ['videoCapture', 'geolocation'] });
const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
const send = (method, params = {}) => cdp.send(method, params, sessionId);

cdp.onEvent((message) => {
  if (message.sessionId !== sessionId) return;
  const p = message.params;
  if (message.method === 'Runtime.consoleAPICalled') {
    log(`console.${p.type}: ` + p.args.map((a) => a.value ?? a.description).join(' '));
  } else if (message.method === 'Runtime.exceptionThrown') {
    log('exception: ' + (p.exceptionDetails.exception?.description || p.exceptionDetails.text));
  } else if (message.method === 'Log.entryAdded') {
    log(`log.${p.entry.level}: ${p.entry.text} ${p.entry.url || ''}`);
  }
});
await send('Runtime.enable');
await send('Log.enable');
await send('Page.enable');
await send('Network.enable');
await send('Performance.enable');
// The page gets the whole screen, as a phone's full-screen web app does.
await send('Emulation.setDeviceMetricsOverride', {
  width: settings.width, height: settings.height, deviceScaleFactor: settings.ratio, mobile: !!settings.touch,
});
if (settings.touch) await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

async function evaluate(expression, awaitPromise = false) {
  const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
  return result.value;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function drivable(seconds = 60) {
  const began = Date.now();
  while (Date.now() - began < seconds * 1000) {
    // While the page navigates its context is gone for a moment: not yet.
    if (await evaluate('!!(window.markerplay && window.markerplay.ready())').catch(() => false)) return;
    await sleep(20);
  }
  throw new Error(`the page did not start within ${seconds} s`);
}

let opened = false;
async function page() {
  if (opened) return;
  opened = true;
  await send('Page.navigate', { url: settings.url + (settings['virtual-clock'] ? '/?clock=virtual' : '/') });
  await drivable();
}

function safePng(file) {
  return typeof file === 'string' && file.endsWith('.png') && !isAbsolute(file) &&
    !normalize(file).split(/[\\/]/).includes('..');
}

const PermissionNames = { camera: 'videoCapture', location: 'geolocation' };

async function setPermission(name, granted) {
  await cdp.send('Browser.setPermission', {
    origin, permission: { name: name === 'videoCapture' ? 'camera' : name }, setting: granted ? 'granted' : 'denied',
  });
}

// Each command's answer fields; a thrown error is the answer's reason.
const commands = {
  async position(command) {
    const { latitude, longitude } = command;
    if (!(typeof latitude === 'number' && Math.abs(latitude) <= 90 && typeof longitude === 'number' &&
      Math.abs(longitude) <= 180)) {
      throw new Error('position needs latitude (-90..90) and longitude (-180..180) in degrees');
    }
    await send('Emulation.setGeolocationOverride', { latitude, longitude, accuracy: 5 });
    await setPermission('geolocation', true);
    return {};
  },

  async permission(command) {
    const name = PermissionNames[command.name];
    if (!name || typeof command.granted !== 'boolean') {
      throw new Error('permission needs name (camera or location) and granted (true or false)');
    }
    await setPermission(name, command.granted);
    return {};
  },

  async markers(command) {
    if (!Array.isArray(command.markers)) throw new Error('markers needs a list of markers');
    if (command.markers.length > 1) throw new Error('the browser\'s camera films one marker at a time');
    const marker = command.markers[0];
    if (marker && !Number.isInteger(marker.id)) throw new Error('each marker is an object with an id');
    const clip = clipFile(marker ? `marker-${marker.id}` : 'none');
    if (!existsSync(clip)) throw new Error(`no clip films marker ${marker.id}`);
    const bytes = readFileSync(clip);
    if (bytes.length !== statSync(settings.camera).size) throw new Error(`${clip} is not of the camera's size`);
    // Written over the same file: Chromium keeps it open and reads each frame
    // at its offset, so the next frame it reads shows the new picture.
    const camera = openSync(settings.camera, 'r+');
    try {
      writeSync(camera, bytes, 0, bytes.length, 0);
    } finally {
      closeSync(camera);
    }
    return {};
  },

  async screenshot(command) {
    if (!safePng(command.file)) throw new Error('screenshot needs a relative .png file without ..');
    await page();
    const { data } = await send('Page.captureScreenshot', { format: 'png' });
    const file = join(settings.screenshots, command.file);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, Buffer.from(data, 'base64'));
    return { file };
  },

  async reload() {
    await page();
    await send('Page.reload', {});
    // The old page answers until the new one has replaced it.
    await sleep(200);
    await drivable();
    return {};
  },

  async network(command) {
    if (typeof command.online !== 'boolean') throw new Error('network needs online (true or false)');
    await send('Network.emulateNetworkConditions', {
      offline: !command.online, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
    return {};
  },

  async back() {
    await page();
    await evaluate('history.back()');
    return {};
  },

  // The intervals between the browser's animation frames over `seconds`, with
  // the game's own frame count over the same time.
  async frameTimes(command) {
    if (!(typeof command.seconds === 'number' && command.seconds > 0 && command.seconds <= 600)) {
      throw new Error('frameTimes needs seconds (0 to 600)');
    }
    await page();
    return evaluate(`new Promise((resolve) => {
      const intervals = [];
      const first = window.markerplay.frame();
      const began = performance.now();
      let last = began;
      const tick = (now) => {
        intervals.push(now - last);
        last = now;
        if (now - began < ${command.seconds * 1000}) requestAnimationFrame(tick);
        else resolve({ intervalsMs: intervals, gameFrames: window.markerplay.frame() - first });
      };
      requestAnimationFrame(tick);
    })`, true);
  },

  async memory(command) {
    await page();
    if (command.collect === true) await send('HeapProfiler.collectGarbage');
    const { metrics } = await send('Performance.getMetrics');
    return {
      jsHeapBytes: metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0,
      wasmHeapBytes: await evaluate('Module.HEAPU8.length'),
      wasmUsedBytes: await evaluate('Module._markerplay_heap_used()'),
    };
  },
};

async function answer(line) {
  let command;
  try {
    command = JSON.parse(line);
  } catch (error) {
    command = null;
  }
  const front = command && command.id !== undefined ? { id: command.id } : {};
  const own = command && Object.hasOwn(commands, command.cmd) ? commands[command.cmd] : null;
  try {
    if (own) return JSON.stringify({ ...front, ok: true, ...(await own(command)) });
    await page();
    return await evaluate(`window.markerplay.drive(${JSON.stringify(line)})`, true);
  } catch (error) {
    return JSON.stringify({ ...front, ok: false, error: error.message });
  }
}

const input = createInterface({ input: process.stdin, terminal: false });
for await (const line of input) {
  if (line.trim() === '') continue;
  let command = null;
  try {
    command = JSON.parse(line);
  } catch (error) {
    // Answered as the page answers it, below.
  }
  if (command && command.cmd === 'quit') {
    process.stdout.write(JSON.stringify({ ...(command.id !== undefined ? { id: command.id } : {}), ok: true }) + '\n');
    break;
  }
  process.stdout.write((await answer(line)) + '\n');
}
await browser.close();
process.exit(0);
