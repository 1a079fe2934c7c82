// Runs first in the detection worker (the pre-js of markerplay-detector.js).
// The page posts one frame's luma at a time as a transferred buffer; the
// answer carries the markers found and hands the same buffer back, so the
// page reuses it for its next frame. Messages are handled in order, so a
// reset always applies to the frames posted after it.
//
//   to the worker:   { reset: true }  or  { generation, width, height, buffer }
//   from it:         { ready: true } once the module runs and its table is built,
//                    then per frame { generation, buffer, found } (found: 13 doubles a marker)

(function () {
  const RecordLength = 13;
  const waiting = [];

  function handle(message) {
    if (message.reset) {
      Module._markerplay_detector_reset();
      return;
    }
    const pixels = message.width * message.height;
    const at = Module._markerplay_detector_frame(message.width, message.height);
    let count = 0;
    if (at !== 0 && message.buffer.byteLength >= pixels) {
      HEAPU8.set(new Uint8Array(message.buffer, 0, pixels), at);
      count = Module._markerplay_detector_run();
    }
    const first = Module._markerplay_detector_answer() >> 3;
    const found = HEAPF64.slice(first, first + count * RecordLength);
    postMessage({ generation: message.generation, buffer: message.buffer, found: found },
      [message.buffer, found.buffer]);
  }

  self.onmessage = function (event) { waiting.push(event.data); };

  Module.onRuntimeInitialized = function () {
    Module._markerplay_detector_prepare();
    const early = waiting.splice(0);
    self.onmessage = function (event) { handle(event.data); };
    early.forEach(handle);
    postMessage({ ready: true });
  };
})();
