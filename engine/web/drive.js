// The drive protocol (docs/drive.md) for the page's scripts and the tests
// that steer the page over the DevTools protocol:
//
//   const answer = await window.markerplay.drive('{"cmd":"tap","path":"..."}');
//
// The promise resolves with the answer line. Commands that run a few frames
// (tap, type, key, touch) run them at once, as the desktop does; advance and
// wait are spread over the browser's own frames instead, since the answers of
// the game server and the camera's pictures reach the page only between
// them. Their time is the page's clock: the browser build runs in real time.
// A JSON list of commands is answered with the list of their answers.
(function() {
function execute(line) {
    const copy = ccall('markerplay_drive', 'number', ['string'], [line]);
    if (copy === 0) return '{"ok":false,"error":"out of memory"}';
    const answer = UTF8ToString(copy);
    _free(copy);
    return answer;
}

function frame() { return Module._markerplay_drive_frame(); }

function nextFrame() {
    return new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
}

// The answer with the command's id in front, as the desktop writes it.
function answered(command, fields) {
    const answer = command.id !== undefined ? {id: command.id} : {};
    return JSON.stringify(Object.assign(answer, fields));
}

function inRange(value, low, high) { return typeof value === 'number' && value >= low && value <= high; }

async function advance(command) {
    const first = frame();
    const began = performance.now();
    if (command.frames !== undefined) {
        while (frame() - first < command.frames) await nextFrame();
    } else {
        const seconds = command.seconds;
        while (frame() === first || (seconds > 0 && performance.now() - began < seconds * 1000 - 1e-6)) {
            await nextFrame();
            if (seconds === 0 && frame() !== first) break;
        }
    }
    const time = JSON.parse(execute('{"cmd":"advance","frames":0}')).time;
    return answered(command, {ok: true, frames: frame() - first, time: time});
}

async function wait(command) {
    const limit = command.timeout === undefined ? 10 : command.timeout;
    const probe = Object.assign({}, command, {timeout: 0});
    delete probe.id;
    const line = JSON.stringify(probe);
    const first = frame();
    const began = performance.now();
    for (;;) {
        const answer = JSON.parse(execute(line));
        const waited = (performance.now() - began) / 1000;
        if (answer.ok) return answered(command, {ok: true, frames: frame() - first, waited: waited});
        if (!/^timed out/.test(answer.error)) return answered(command, answer);
        if (waited >= limit) {
            return answered(command, {
                ok: false,
                error: 'timed out after ' + limit.toFixed(6) + ' s waiting until ' + command.until,
            });
        }
        await nextFrame();
    }
}

async function drive(line) {
    let command = null;
    try {
        command = JSON.parse(line);
    } catch (error) {
        return execute(line);
    }
    if (command === null || typeof command !== 'object') return execute(line);
    // A list of commands runs them in turn and answers the list of answers:
    // one round trip for a test that reads many objects between two frames.
    if (Array.isArray(command)) {
        const answers = [];
        for (const one of command) answers.push(JSON.parse(await drive(JSON.stringify(one))));
        return JSON.stringify(answers);
    }
    // Anything out of range goes to the session as it is, which refuses it.
    if (command.cmd === 'advance' && frame() >= 0 &&
        (inRange(command.frames, 0, 1000000) || (command.frames === undefined && inRange(command.seconds, 0, 86400)))) {
        return advance(command);
    }
    if (command.cmd === 'wait' && frame() >= 0 && typeof command.until === 'string' &&
        (command.timeout === undefined || inRange(command.timeout, 0, 86400))) {
        return wait(command);
    }
    return execute(line);
}

// True once the session answers: before that the page is still loading.
function ready() { return frame() >= 0; }

// frame(): the frames the game has begun, for measuring its frame rate.
window.markerplay = {
    drive: drive,
    ready: ready,
    frame: frame
};
})();
