// The page's frame loop in the camera view, tracking on, in headless
// Chromium with the fake camera: how long each animation frame's callback
// (the game's frame) ran, the tab's JavaScript heap and its garbage
// collections over SECONDS, from a DevTools trace of the page's main thread;
// then, over as long again, the main thread's time in WebAssembly and idle.
//
//   node --experimental-websocket bench/web/page_frames.mjs SERVER_URL LOGIN PASSWORD CLIP_MAKER SECONDS OUT_DIR
//
// The clip shakes as a hand-held camera does and moves a marker no game
// uses, so the detector keeps searching whole frames and no popup covers the view.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launchWithClip, writeMovingMarkerClip } from '../../tests/web/clip.mjs';
import { openPage } from '../../tests/web/page.mjs';

const [serverUrl, login, password, clipMaker, secondsText, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: page_frames.mjs SERVER_URL LOGIN PASSWORD CLIP_MAKER SECONDS OUT_DIR');
  process.exit(2);
}
const seconds = Number(secondsText);
mkdirSync(outDir, { recursive: true });
const clip = join(outDir, 'moving.y4m');
writeMovingMarkerClip(clipMaker, clip, 20);

const browser = await launchWithClip(clip);
const { cdp } = browser;
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
try {
  const { send, evaluate, panel, waitFor, drive, signIn } = await openPage(cdp, serverUrl);
  await send('Runtime.enable');
  await send('Performance.enable');
  await send('Page.navigate', { url: serverUrl + '/' });
  await waitFor('the login form', async () => (await panel()) === 'Login');
  await signIn(login, password);
  await drive({ cmd: 'tap', path: 'MainUI/Panels/MainMenu/ScanButton' });
  await waitFor('the camera view', async () => (await panel()) === 'ArPanel');
  // Settles: the camera opens, the detector builds its table.
  await new Promise((resolve) => setTimeout(resolve, 3000));

  const heap = async () => (await send('Performance.getMetrics')).metrics.find((m) => m.name === 'JSHeapUsedSize').value;
  const events = [];
  cdp.onEvent((message) => {
    if (message.method === 'Tracing.dataCollected') events.push(...message.params.value);
  });
  const complete = new Promise((resolve) => cdp.onEvent((m) => m.method === 'Tracing.tracingComplete' && resolve()));
  const heapBefore = await heap();
  await cdp.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: { includedCategories: ['devtools.timeline'] },
  });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  await cdp.send('Tracing.end');
  await complete;
  const heapAfter = await heap();

  // The page's main thread: of the browser's renderer threads, the one that ran the most animation frames.
  const framesBy = new Map();
  for (const e of events) {
    if (e.name === 'FireAnimationFrame') framesBy.set(`${e.pid}/${e.tid}`, (framesBy.get(`${e.pid}/${e.tid}`) || 0) + 1);
  }
  const mainThread = [...framesBy.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
  const onMain = (e) => `${e.pid}/${e.tid}` === mainThread;
  const frames = events.filter((e) => onMain(e) && e.name === 'FireAnimationFrame' && e.ph === 'X')
    .map((e) => e.dur / 1000).sort((a, b) => a - b);
  const collections = (name) => events.filter((e) => onMain(e) && e.name === name && (e.ph === 'X' || e.ph === 'B')).length;
  const detection = await evaluate(
    'Module.markerplay.detection ? { posted: Module.markerplay.detection.posted, answered: Module.markerplay.detection.answered, dropped: Module.markerplay.detection.dropped } : null');
  const figures = {
    seconds,
    frames: frames.length,
    frameMsP50: percentile(frames, 50),
    frameMsP90: percentile(frames, 90),
    frameMsP99: percentile(frames, 99),
    frameMsMax: frames[frames.length - 1],
    frameMsMean: frames.reduce((a, b) => a + b, 0) / frames.length,
    framesOver16ms: frames.filter((ms) => ms > 16.7).length,
    minorGc: collections('MinorGC'),
    majorGc: collections('MajorGC'),
    jsHeapBeforeBytes: heapBefore,
    jsHeapAfterBytes: heapAfter,
    detection,
  };
  // Where the main thread's time went, from a sampling profile over the
  // same span: WebAssembly (the game's frame, and detection when it runs
  // there) against idle.
  await send('Profiler.enable');
  await send('Profiler.start');
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const { profile } = await send('Profiler.stop');
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const spent = { wasm: 0, idle: 0 };
  profile.samples.forEach((id, i) => {
    const frame = nodes.get(id).callFrame;
    const ms = (profile.timeDeltas[i] || 0) / 1000;
    if (frame.url.endsWith('.wasm')) spent.wasm += ms;
    else if (frame.functionName === '(idle)') spent.idle += ms;
  });
  figures.wasmMsPerSecond = spent.wasm / seconds;
  figures.idleMsPerSecond = spent.idle / seconds;
  console.log(JSON.stringify(figures));
} finally {
  await browser.close();
}
