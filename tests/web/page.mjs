// What the browser scripts do with the game's page over one DevTools session:
// evaluate in it, wait for a condition, read its current panel and drive it
// (docs/drive.md).

// A new tab of `cdp`'s browser, allowed the camera and the position on the
// game's origin, set at the place the game's demo data is (where its
// games are); resolves with the tab's session and the helpers below over it.
export async function openPage(cdp, serverUrl) {
  await cdp.send('Browser.grantPermissions', { origin: new URL(serverUrl).origin, permissions: ['videoCapture', 'geolocation'] });
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params = {}) => cdp.send(method, params, sessionId);
  await send('Emulation.setGeolocationOverride', { latitude: 52.2297, longitude: 21.0122, accuracy: 5 });
  return { sessionId, send, ...pageHelpers(send) };
}

export function pageHelpers(send) {
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
  const panel = () => evaluate('document.documentElement.dataset.panel || ""');
  // Seconds until `holds()` did; throws after `seconds`.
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
  // From the login form to the main menu.
  const signIn = async (login, password) => {
    const form = 'MainUI/Panels/Login';
    await drive({ cmd: 'type', path: form + '/LoginInput', text: login });
    await drive({ cmd: 'type', path: form + '/PasswordInput', text: password });
    await drive({ cmd: 'tap', path: form + '/LoginButton' });
    await waitFor('the main menu', async () => (await panel()) === 'MainMenu');
  };
  return { evaluate, panel, waitFor, drive, signIn };
}
