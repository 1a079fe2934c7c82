// The browser's side of engine/web: the functions the C++ services call. Every
// one returns at once; what the browser does asynchronously (fetch, storage
// transactions, the camera, positions) lands in Module.markerplay and is
// picked up by the next frame's poll. The stores were loaded by preload.js
// before main() ran.

mergeInto(LibraryManager.library, {
  $markerplayState: function () {
    return Module.markerplay;
  },

  // ---- HTTP through fetch -------------------------------------------------

  markerplay_fetch_start__deps: ['$markerplayState'],
  markerplay_fetch_start: function (id, method, url, headers, body, bodyLength, timeoutMs) {
    const state = markerplayState();
    const entry = { done: false, status: 0, error: '', bytes: null };
    state.fetches.set(id, entry);
    const abort = new AbortController();
    const timer = timeoutMs > 0 ? setTimeout(function () { abort.abort(); }, timeoutMs) : null;
    const init = {
      method: UTF8ToString(method),
      headers: JSON.parse(UTF8ToString(headers)),
      signal: abort.signal,
      credentials: 'same-origin',
      cache: 'no-store',
      redirect: 'error',
    };
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    fetch(UTF8ToString(url), init)
      .then(function (response) {
        entry.status = response.status;
        return response.arrayBuffer();
      })
      .then(function (buffer) {
        entry.bytes = new Uint8Array(buffer);
      })
      .catch(function (error) {
        entry.error = abort.signal.aborted ? 'timed out after ' + timeoutMs + ' ms' : String(error);
        entry.bytes = new TextEncoder().encode(entry.error);
      })
      .finally(function () {
        if (timer !== null) clearTimeout(timer);
        entry.done = true;
      });
  },

  // -1 while running; then the size of the body (or of the error text).
  markerplay_fetch_poll__deps: ['$markerplayState'],
  markerplay_fetch_poll: function (id) {
    const entry = markerplayState().fetches.get(id);
    if (!entry || !entry.done) return -1;
    return entry.bytes.length;
  },

  markerplay_fetch_status__deps: ['$markerplayState'],
  markerplay_fetch_status: function (id) {
    const entry = markerplayState().fetches.get(id);
    return entry && entry.error === '' ? entry.status : 0;
  },

  markerplay_fetch_failed__deps: ['$markerplayState'],
  markerplay_fetch_failed: function (id) {
    const entry = markerplayState().fetches.get(id);
    return entry && entry.error !== '' ? 1 : 0;
  },

  // Copies the body (or error text) and forgets the exchange.
  markerplay_fetch_take__deps: ['$markerplayState'],
  markerplay_fetch_take: function (id, destination) {
    const state = markerplayState();
    const entry = state.fetches.get(id);
    if (entry && entry.bytes && destination !== 0) HEAPU8.set(entry.bytes, destination);
    state.fetches.delete(id);
  },

  // ---- Stores on IndexedDB ------------------------------------------------

  markerplay_store_size__deps: ['$markerplayState'],
  markerplay_store_size: function (store, key) {
    const value = markerplayState().stores[UTF8ToString(store)].get(UTF8ToString(key));
    return value === undefined ? -1 : value.length;
  },

  markerplay_store_read__deps: ['$markerplayState'],
  markerplay_store_read: function (store, key, destination) {
    const value = markerplayState().stores[UTF8ToString(store)].get(UTF8ToString(key));
    if (value !== undefined) HEAPU8.set(value, destination);
  },

  // The memory copy changes at once; the database follows in one transaction
  // of its own, which either commits whole or leaves the old record.
  markerplay_store_put__deps: ['$markerplayState'],
  markerplay_store_put: function (store, key, bytes, length) {
    const state = markerplayState();
    if (!state.database) return 0;
    const name = UTF8ToString(store);
    const record = UTF8ToString(key);
    const previous = state.stores[name].get(record);
    const value = HEAPU8.slice(bytes, bytes + length);
    state.stores[name].set(record, value);
    state.persist(name, record, value, previous);
    return 1;
  },

  markerplay_store_delete__deps: ['$markerplayState'],
  markerplay_store_delete: function (store, key) {
    const state = markerplayState();
    if (!state.database) return 0;
    const name = UTF8ToString(store);
    const record = UTF8ToString(key);
    const previous = state.stores[name].get(record);
    state.stores[name].delete(record);
    state.persist(name, record, undefined, previous);
    return 1;
  },

  // The oldest write that failed since the last call, as "store\nkey\nreason"; null when none.
  markerplay_store_take_failure__deps: ['$markerplayState', '$stringToNewUTF8'],
  markerplay_store_take_failure: function () {
    const failure = markerplayState().failures.shift();
    return failure ? stringToNewUTF8([failure.store, failure.key, failure.reason].join('\n')) : 0;
  },

  // ---- Device services ----------------------------------------------------

  markerplay_open_url: function (url) {
    // noopener: the opened page gets no handle back to the game's tab (and
    // window.open then answers null even when it opened one).
    try {
      window.open(UTF8ToString(url), '_blank', 'noopener');
      return 1;
    } catch (error) {
      console.warn('Cannot open a link: ' + error);
      return 0;
    }
  },

  markerplay_origin__deps: ['$stringToNewUTF8'],
  markerplay_origin: function () {
    return stringToNewUTF8(location.origin);
  },

  // 1 when the page's address asks for the virtual clock (?clock=virtual).
  markerplay_virtual_clock: function () {
    return new URLSearchParams(location.search).get('clock') === 'virtual' ? 1 : 0;
  },

  // How many times the back button was pressed since the last call.
  markerplay_take_back_presses__deps: ['$markerplayState'],
  markerplay_take_back_presses: function () {
    const state = markerplayState();
    const count = state.backPresses;
    state.backPresses = 0;
    return count;
  },

  // The culture's minus sign, from Intl.
  markerplay_minus_sign__deps: ['$stringToNewUTF8'],
  markerplay_minus_sign: function () {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(-1);
    const sign = parts.find(function (part) { return part.type === 'minusSign'; });
    return stringToNewUTF8(sign ? sign.value : '-');
  },

  // ---- Permissions, position and camera -----------------------------------

  // 1 when granted; the Permissions API's answer, kept fresh by its change events.
  markerplay_permission_granted__deps: ['$markerplayState'],
  markerplay_permission_granted: function (which) {
    const state = markerplayState();
    return (which === 0 ? state.camera.granted : state.position.granted) ? 1 : 0;
  },

  // Asks again the way a page can: by requesting what the permission guards.
  markerplay_permission_request__deps: ['$markerplayState'],
  markerplay_permission_request: function (which) {
    const state = markerplayState();
    if (which === 0) state.camera.request();
    else state.position.request();
  },

  markerplay_position_watch__deps: ['$markerplayState'],
  markerplay_position_watch: function (on) {
    markerplayState().position.watch(on !== 0);
  },

  // 1 and the fix written to `out` (latitude, longitude, accuracy, seconds) when a new one came.
  markerplay_position_take__deps: ['$markerplayState'],
  markerplay_position_take: function (out) {
    const position = markerplayState().position;
    if (!position.fresh) return 0;
    position.fresh = false;
    HEAPF64.set(position.reading, out >> 3);
    return 1;
  },

  markerplay_camera_open__deps: ['$markerplayState'],
  markerplay_camera_open: function () {
    markerplayState().camera.open();
  },

  markerplay_camera_close__deps: ['$markerplayState'],
  markerplay_camera_close: function () {
    markerplayState().camera.close();
  },

  // The size of the newest picture as width * 65536 + height, 0 when none is new.
  markerplay_camera_size__deps: ['$markerplayState'],
  markerplay_camera_size: function () {
    return markerplayState().camera.newSize();
  },

  // Copies the newest picture's RGBA pixels into `destination`.
  markerplay_camera_read__deps: ['$markerplayState'],
  markerplay_camera_read: function (destination, length) {
    markerplayState().camera.read(HEAPU8.subarray(destination, destination + length));
  },

  // ---- Marker detection in its worker -------------------------------------

  // Hands a frame's luma to the detection worker; 0 when it was dropped
  // because the worker is still busy (or not there).
  markerplay_detect_offer__deps: ['$markerplayState'],
  markerplay_detect_offer: function (pixels, width, height) {
    return markerplayState().detection.offer(HEAPU8.subarray(pixels, pixels + width * height), width, height) ? 1 : 0;
  },

  // The number of markers in the worker's newest answer, -1 when none came since the last read.
  markerplay_detect_answer_size__deps: ['$markerplayState'],
  markerplay_detect_answer_size: function () {
    const detection = markerplayState().detection;
    return detection.fresh ? detection.found.length / 13 : -1;
  },

  // Copies that answer's records (DetectionRecord.h) to `destination`.
  markerplay_detect_answer_read__deps: ['$markerplayState'],
  markerplay_detect_answer_read: function (destination) {
    const detection = markerplayState().detection;
    if (detection.fresh) HEAPF64.set(detection.found, destination >> 3);
    detection.fresh = false;
  },

  markerplay_detect_reset__deps: ['$markerplayState'],
  markerplay_detect_reset: function () {
    markerplayState().detection.reset();
  },
});

mergeInto(LibraryManager.library, {
  // scheme, host, port (the scheme's default when none is written), user and
  // whether user information is there, one a line; empty when not a URL.
  markerplay_url_origin__deps: ['$stringToNewUTF8'],
  markerplay_url_origin: function (url) {
    const defaults = { 'http:': '80', 'https:': '443' };
    try {
      const parsed = new URL(UTF8ToString(url));
      const scheme = parsed.protocol.replace(/:$/, '');
      const port = parsed.port || defaults[parsed.protocol] || '';
      const hasUserInfo = parsed.username !== '' || parsed.password !== '';
      return stringToNewUTF8([scheme, parsed.hostname, port, decodeURIComponent(parsed.username),
        hasUserInfo ? '1' : '0'].join('\n'));
    } catch (error) {
      return stringToNewUTF8('');
    }
  },
});

mergeInto(LibraryManager.library, {
  // Reads a date-and-time text into out[0..6] (year, month, day, hour, minute,
  // second, millisecond, local time): ISO 8601, a zoned one converted to the
  // device's zone, or a numeric date in the culture's field order from Intl,
  // optionally followed by a 24-hour time. 1 when the whole text was one.
  markerplay_date_parse: function (text, out) {
    const value = UTF8ToString(text).trim();
    let fields = null;
    const iso = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?(Z|[+-]\d{2}:?\d{2})?$/.exec(value);
    if (iso) {
      fields = [+iso[1], +iso[2], +iso[3], +(iso[4] || 0), +(iso[5] || 0), +(iso[6] || 0),
        +((iso[7] || '0') + '00').slice(0, 3)];
      if (iso[8]) {
        const instant = Date.parse(value.replace(' ', 'T'));
        if (isNaN(instant)) return 0;
        const local = new Date(instant);
        fields = [local.getFullYear(), local.getMonth() + 1, local.getDate(), local.getHours(),
          local.getMinutes(), local.getSeconds(), local.getMilliseconds()];
      }
    } else {
      const numeric = /^(\d{1,4})[\/.-](\d{1,2})[\/.-](\d{1,4})(?:,?\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$/.exec(value);
      if (!numeric) return 0;
      const parts = new Intl.DateTimeFormat(navigator.language).formatToParts(new Date(2019, 2, 15));
      let order = parts.filter(function (p) { return p.type === 'day' || p.type === 'month' || p.type === 'year'; })
        .map(function (p) { return p.type[0]; }).join('');
      if (numeric[1].length === 4) order = 'ymd';
      const byField = {};
      for (let i = 0; i < 3; ++i) byField[order[i]] = +numeric[i + 1];
      if (numeric[order.indexOf('y') + 1].length === 2) byField.y += 2000;
      fields = [byField.y, byField.m, byField.d, +(numeric[4] || 0), +(numeric[5] || 0), +(numeric[6] || 0), 0];
    }
    const check = new Date(fields[0], fields[1] - 1, fields[2]);
    if (check.getMonth() !== fields[1] - 1 || check.getDate() !== fields[2] || fields[3] > 23 || fields[4] > 59 ||
        fields[5] > 59) {
      return 0;
    }
    HEAP32.set(fields, out >> 2);
    return 1;
  },
});

mergeInto(LibraryManager.library, {
  markerplay_page_state: function (name, value) {
    document.documentElement.dataset[UTF8ToString(name)] = UTF8ToString(value);
  },
});
