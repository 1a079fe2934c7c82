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
// On the virtual clock (a page opened with ?clock=virtual) the game's frames
// run only here, each a frame period of its clock, as fast as the page can
// run them, with the browser's own work (fetch answers, camera pictures, the
// detection worker's answers) let in between short runs of them.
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

function virtualClock() { return Module._markerplay_drive_virtual_clock() === 1; }

function nextTask() {
    return new Promise(function(resolve) {
        const channel = new MessageChannel();
        channel.port1.onmessage = function() { resolve(); };
        channel.port2.postMessage(0);
    });
}

// Frames on the virtual clock run this long at most before the browser gets
// its turn.
const VirtualRunMs = 8;
const FramePeriod = 1 / 60;

function nextFrame() {
    return new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
}

// The answer with the command's id in front, as the desktop writes it.
function answered(command, fields) {
    const answer = command.id !== undefined ? {id: command.id} : {};
    return JSON.stringify(Object.assign(answer, fields));
}

function inRange(value, low, high) { return typeof value === 'number' && value >= low && value <= high; }

// How many frames on the virtual clock fit into one run, from how long the
// last run took: the browser gets its turn between runs.
const virtualRun = {frames: 1};
// `frames`: how many a refusal (a wait that timed out) ran.
function timedRun(line, frames) {
    const began = performance.now();
    const answer = JSON.parse(execute(line));
    const ran = answer.frames !== undefined ? answer.frames : frames;
    if (ran > 0) {
        const msPerFrame = (performance.now() - began) / ran;
        virtualRun.frames = Math.max(1, Math.min(600, Math.floor(VirtualRunMs / Math.max(msPerFrame, 0.01))));
    }
    return answer;
}

// Runs `frames` frames on the virtual clock; the clock's time after them.
async function runVirtual(frames) {
    let time = JSON.parse(execute('{"cmd":"advance","frames":0}')).time;
    for (let ran = 0; ran < frames;) {
        const run = Math.min(frames - ran, virtualRun.frames);
        time = timedRun('{"cmd":"advance","frames":' + run + '}', run).time;
        ran += run;
        if (ran < frames) await nextTask();
    }
    return time;
}

async function advance(command) {
    if (virtualClock()) {
        // The epsilon keeps a whole number of frame periods from running one more, as on the desktop.
        const frames = command.frames !== undefined ? command.frames
                                                     : Math.max(1, Math.ceil(command.seconds / FramePeriod - 1e-6));
        return answered(command, {ok: true, frames: frames, time: await runVirtual(frames)});
    }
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
    if (virtualClock()) return waitVirtual(command, probe, limit);
    const line = JSON.stringify(probe);
    const first = frame();
    const began = performance.now();
    for (;;) {
        const answer = JSON.parse(execute(line));
        const waited = (performance.now() - began) / 1000;
        if (answer.ok) return answered(command, {ok: true, frames: frame() - first, waited: waited});
        if (!/^timed out/.test(answer.error)) return answered(command, answer);
        if (waited >= limit) return timedOut(command, limit);
        await nextFrame();
    }
}

function timedOut(command, limit) {
    return answered(command, {
        ok: false,
        error: 'timed out after ' + limit.toFixed(6) + ' s waiting until ' + command.until,
    });
}

// The session's own wait runs on the virtual clock, a frame period a frame,
// tested before each: it is asked for a run of frames at a time.
async function waitVirtual(command, probe, limit) {
    let frames = 0;
    let waited = 0;
    for (;;) {
        const run = Math.min(limit - waited, virtualRun.frames * FramePeriod);
        const answer = timedRun(JSON.stringify(Object.assign({}, probe, {timeout: run})), Math.round(run / FramePeriod));
        if (answer.ok) {
            return answered(command, {ok: true, frames: frames + answer.frames, waited: waited + answer.waited});
        }
        if (!/^timed out/.test(answer.error)) return answered(command, answer);
        frames += Math.round(run / FramePeriod);
        waited += run;
        if (waited >= limit - 1e-9) return timedOut(command, limit);
        await nextTask();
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
