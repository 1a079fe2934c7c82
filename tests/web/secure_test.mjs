// The web client served over HTTPS by the server itself, in headless
// Chromium that trusts the test's throw-away certificate by its key's hash:
// the page is a secure context, its service worker registers (which only a
// secure context allows), the version check and the login reach the server
// and the main menu comes, with no console error. Exits 1 when a check fails.
//
//   node --experimental-websocket tests/web/secure_test.mjs HTTPS_URL LOGIN PASSWORD SPKI_SHA256_BASE64

import { launchChromium } from './cdp.mjs';
import { openPage } from './page.mjs';

const [serverUrl, login, password, spki] = process.argv.slice(2);
if (!spki || !serverUrl.startsWith('https://')) {
  console.error('usage: secure_test.mjs HTTPS_URL LOGIN PASSWORD SPKI_SHA256_BASE64');
  process.exit(2);
}
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} https: ${what}`);
  if (!ok) failures.push(what);
}

// The start asks for the camera too: the fake one, with its own test picture.
const browser = await launchChromium(['--window-size=540,960', `--ignore-certificate-errors-spki-list=${spki}`,
  '--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream']);
const { cdp } = browser;
try {
  const { sessionId, send, evaluate, panel, waitFor, signIn } = await openPage(cdp, serverUrl);
  const problems = [];
  const answered = [];
  cdp.onEvent((message) => {
    if (message.sessionId !== sessionId) return;
    const p = message.params;
    if (message.method === 'Runtime.consoleAPICalled' && p.type === 'error') {
      problems.push(p.args.map((a) => a.value ?? a.description).join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      problems.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
    } else if (message.method === 'Network.responseReceived') {
      answered.push({ path: new URL(p.response.url).pathname, status: p.response.status });
    }
  });
  await send('Runtime.enable');
  await send('Network.enable');

  await send('Page.navigate', { url: serverUrl + '/' });
  await waitFor('the login form', async () => (await panel()) === 'Login');
  check(await evaluate('window.isSecureContext'), 'the page is a secure context');
  check(answered.some((r) => r.path === '/api/version' && r.status === 200), 'the version check reached the server');
  await signIn(login, password);
  check(answered.some((r) => r.path === '/api/login' && r.status === 200), 'the login reached the server');
  const registered = await send('Runtime.evaluate', {
    expression: `Promise.race([navigator.serviceWorker.ready.then((registration) => registration.active !== null),
      new Promise((resolve) => setTimeout(() => resolve(false), 10000))])`,
    awaitPromise: true,
    returnByValue: true,
  });
  check(registered.result.value === true, 'the service worker registers');
  check(problems.length === 0, 'no console error' + (problems.length ? ':\n  ' + problems.join('\n  ') : ''));
} catch (error) {
  check(false, error.message);
} finally {
  await browser.close();
}
process.exit(failures.length === 0 ? 0 : 1);
