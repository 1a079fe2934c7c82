// The web client on a screen of device pixel ratio 3, in headless Chromium:
// the canvas's backing store is its CSS size times the ratio, the login form
// drawn there matches the same form drawn 1:1 on a screen of those device
// pixels (so nothing is drawn small and scaled up, and text is as sharp),
// and a touch on the login button, at the place it is drawn, signs in.
// Exits 1 when a check fails.
//
//   node --experimental-websocket tests/web/ratio_test.mjs SERVER_URL LOGIN PASSWORD OUT_DIR

import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchChromium } from './cdp.mjs';
import { openPage } from './page.mjs';
import { decodePng, differingShare } from './png.mjs';

const [serverUrl, login, password, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: ratio_test.mjs SERVER_URL LOGIN PASSWORD OUT_DIR');
  process.exit(2);
}
const Ratio = 3;
const Css = { width: 360, height: 640 };
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ratio ${Ratio}: ${what}`);
  if (!ok) failures.push(what);
}

const browser = await launchChromium(['--window-size=540,960', '--use-fake-ui-for-media-stream',
  '--use-fake-device-for-media-stream']);
const { cdp } = browser;
try {
  const { send, evaluate, panel, waitFor, drive } = await openPage(cdp, serverUrl);
  const screen = (width, height, deviceScaleFactor) =>
    send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: deviceScaleFactor > 1 });
  const still = () => new Promise((resolve) => setTimeout(resolve, 1000));
  const screenshot = async (name) => {
    const { data } = await send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(outDir, name), Buffer.from(data, 'base64'));
    return decodePng(Buffer.from(data, 'base64'));
  };
  await send('Runtime.enable');
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  await screen(Css.width, Css.height, Ratio);
  await send('Page.navigate', { url: serverUrl + '/' });
  await waitFor('the login form', async () => (await panel()) === 'Login');
  await still();

  const canvas = await evaluate(`(() => { const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight }; })()`);
  check(canvas.width === canvas.cssWidth * Ratio && canvas.height === canvas.cssHeight * Ratio,
    `the canvas's backing store is its CSS size times the ratio (${canvas.width}×${canvas.height} for ` +
    `${canvas.cssWidth}×${canvas.cssHeight})`);
  const atRatio = await screenshot('login-ratio3.png');
  await screen(Css.width * Ratio, Css.height * Ratio, 1);
  await still();
  const oneToOne = await screenshot('login-ratio1.png');
  const share = differingShare(atRatio, oneToOne, 24);
  check(share < 0.01, `the login form is drawn at full resolution (${(share * 100).toFixed(2)} % of pixels differ ` +
    'from the same form on a screen of those device pixels)');
  await screen(Css.width, Css.height, Ratio);
  await still();

  // Where the button is drawn, in CSS pixels: its rectangle as a share of the whole screen's.
  const form = 'MainUI/Panels/Login';
  await drive({ cmd: 'type', path: form + '/LoginInput', text: login });
  await drive({ cmd: 'type', path: form + '/PasswordInput', text: password });
  const [x, y, width, height] = (await drive({ cmd: 'state', path: form + '/LoginButton' })).rect;
  const [, , screenWidth, screenHeight] = (await drive({ cmd: 'state', path: 'MainUI' })).rect;
  const point = { x: ((x + width / 2) / screenWidth) * canvas.cssWidth, y: ((y + height / 2) / screenHeight) * canvas.cssHeight };
  await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFor('the main menu after the touch', async () => (await panel()) === 'MainMenu', 15)
    .then(() => check(true, `a touch where the login button is drawn (${point.x.toFixed(0)}, ${point.y.toFixed(0)}) signs in`),
      (error) => check(false, error.message));
} catch (error) {
  check(false, error.message);
} finally {
  await browser.close();
}
process.exit(failures.length === 0 ? 0 : 1);
