// Runs before main(): opens the page's IndexedDB database and reads every
// store into memory, decrypting the remembered credentials, so that the C++
// side reads synchronously as on the desktop. Also sets up the browser state
// browser.js works on: running fetches, the back button, the camera and the
// position.
//
// Credentials are kept encrypted with AES-GCM under a key WebCrypto made
// non-extractable: the key object lives in the same database, but its bytes
// can never be read out, not even by this page's own scripts (docs/web.md).

(function () {
  const databaseName = 'markerplay';
  const storeNames = ['files', 'preferences', 'credentials'];
  const keyStore = 'keys';

  const state = {
    fetches: new Map(),
    stores: { files: new Map(), preferences: new Map(), credentials: new Map() },
    database: null,
    credentialKey: null,
    backPresses: 0,
  };
  Module.markerplay = state;
  Module.canvas = Module.canvas || document.getElementById('canvas');

  function request(idbRequest) {
    return new Promise(function (resolve, reject) {
      idbRequest.onsuccess = function () { resolve(idbRequest.result); };
      idbRequest.onerror = function () { reject(idbRequest.error); };
    });
  }

  function openDatabase() {
    const opening = indexedDB.open(databaseName, 1);
    opening.onupgradeneeded = function () {
      storeNames.concat([keyStore]).forEach(function (name) { opening.result.createObjectStore(name); });
    };
    return request(opening);
  }

  async function credentialKey(database) {
    const existing = await request(database.transaction(keyStore).objectStore(keyStore).get('credentials'));
    if (existing) return existing;
    const made = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
    await request(database.transaction(keyStore, 'readwrite').objectStore(keyStore).put(made, 'credentials'));
    return made;
  }

  async function readStore(database, name) {
    const store = database.transaction(name).objectStore(name);
    const keys = await request(store.getAllKeys());
    const values = await request(store.getAll());
    for (let i = 0; i < keys.length; ++i) {
      let value = values[i];
      if (name === 'credentials') {
        try {
          value = new Uint8Array(
            await crypto.subtle.decrypt({ name: 'AES-GCM', iv: value.iv }, state.credentialKey, value.data));
        } catch (error) {
          // A record the key cannot open (another key, tampered bytes) is as good as none.
          console.warn('A remembered credential could not be decrypted and is ignored');
          continue;
        }
      }
      state.stores[name].set(keys[i], value);
    }
  }

  // Writes go out in order, each in a transaction of its own: a tab closed
  // during one leaves the record as the last committed write made it. A
  // write counts once its transaction completes. When one fails (the quota
  // is full, the database went away) the record keeps what the database
  // last committed, the memory copy is put back to it once no later write of
  // the record is waiting, and the failure waits in `failures` for the game
  // to take and report (BrowserStorage.h).
  let writes = Promise.resolve();
  const pending = new Map();
  state.failures = [];
  function committed(transaction) {
    return new Promise(function (resolve, reject) {
      transaction.oncomplete = function () { resolve(); };
      transaction.onabort = function () { reject(transaction.error || new DOMException('aborted', 'AbortError')); };
    });
  }
  state.persist = function (name, key, value, previous) {
    const id = name + '/' + key;
    let record = pending.get(id);
    if (!record) {
      record = { waiting: 0, committed: previous };
      pending.set(id, record);
    }
    record.waiting += 1;
    writes = writes.then(async function () {
      let stored = value;
      if (name === 'credentials' && value !== undefined) {
        const iv = crypto.getRandomValues(new Uint8Array(12));
        stored = { iv: iv, data: await crypto.subtle.encrypt({ name: 'AES-GCM', iv: iv }, state.credentialKey, value) };
      }
      const transaction = state.database.transaction(name, 'readwrite');
      const done = committed(transaction);
      const store = transaction.objectStore(name);
      if (value === undefined) store.delete(key);
      else store.put(stored, key);
      await done;
      record.committed = value;
    }).catch(function (error) {
      state.failures.push({ store: name, key: key, reason: (error && error.name) || String(error) });
    }).finally(function () {
      record.waiting -= 1;
      if (record.waiting > 0) return;
      pending.delete(id);
      if (record.committed === undefined) state.stores[name].delete(key);
      else state.stores[name].set(key, record.committed);
    });
  };

  async function load() {
    try {
      const database = await openDatabase();
      state.credentialKey = await credentialKey(database);
      for (const name of storeNames) await readStore(database, name);
      state.database = database;
    } catch (error) {
      // Private windows and blocked storage: the game runs, nothing is remembered.
      console.warn('No storage in this browser: ' + error);
    }
  }

  // The back button: one extra history entry stays on top, and every step
  // back is turned into a back key for the game and the entry put back.
  function watchBackButton() {
    history.pushState({ markerplay: true }, '');
    window.addEventListener('popstate', function () {
      state.backPresses += 1;
      history.pushState({ markerplay: true }, '');
    });
  }

  function permissionWatch(name, holder) {
    if (!navigator.permissions) return;
    navigator.permissions.query({ name: name }).then(function (status) {
      holder.permission = status.state;
      holder.granted = status.state === 'granted' || holder.live;
      status.onchange = function () {
        holder.permission = status.state;
        holder.granted = status.state === 'granted' || holder.live;
      };
    }).catch(function () {});
  }

  // Reads the camera's pictures as RGBA into one kept buffer: a VideoFrame
  // copied out in RGBA, off the page's thread, while the game goes on; the
  // game then takes the newest copy into its own buffer. Where VideoFrame
  // cannot convert to RGBA, a 2D canvas reads each picture back, which makes
  // a new ImageData every time.
  function pictureReader() {
    let kept = null;
    let width = 0;
    let height = 0;
    let copying = false;
    let ready = false;
    let canvas = null;
    let context = null;
    let useCanvas = typeof VideoFrame === 'undefined';
    return {
      // Copies the video's current picture, or starts to; false when it cannot yet
      // (the last copy is still going or unread), so the caller asks again.
      take: function (video) {
        if (useCanvas) {
          if (!canvas || canvas.width !== video.videoWidth || canvas.height !== video.videoHeight) {
            canvas = new OffscreenCanvas(video.videoWidth, video.videoHeight);
            context = canvas.getContext('2d', { willReadFrequently: true });
          }
          context.drawImage(video, 0, 0);
          width = canvas.width;
          height = canvas.height;
          ready = true;
          return true;
        }
        // The kept copy is not written again before the game has read it.
        if (copying || ready) return false;
        let frame = null;
        try {
          frame = new VideoFrame(video);
        } catch (error) {
          useCanvas = true;
          return false;
        }
        const w = frame.visibleRect.width;
        const h = frame.visibleRect.height;
        if (!kept || kept.length !== w * h * 4) kept = new Uint8Array(w * h * 4);
        copying = true;
        frame.copyTo(kept, { format: 'RGBA' }).then(function () {
          width = w;
          height = h;
          ready = true;
        }, function () {
          useCanvas = true;
        }).finally(function () {
          frame.close();
          copying = false;
        });
        return true;
      },
      // The size of a picture copied since the last read, as width * 65536 + height; 0 when none.
      fresh: function () { return ready ? width * 65536 + height : 0; },
      read: function (destination) {
        const pixels = useCanvas ? context.getImageData(0, 0, width, height).data : kept;
        destination.set(pixels.subarray(0, destination.length));
        ready = false;
      },
    };
  }

  state.camera = {
    granted: false,
    permission: null,
    live: false,
    asking: false,
    pending: null,
    stream: null,
    video: null,
    reader: null,
    lastTime: -1,
    ask: function () {
      const camera = this;
      if (camera.stream) return Promise.resolve(camera.stream);
      // A second asker waits for the answer to the first: given the null
      // stream of the moment, the view opened while the prompt was up would
      // never show the camera the prompt then grants.
      if (camera.pending) return camera.pending;
      camera.asking = true;
      const wanted = {
        audio: false,
        video: { facingMode: { ideal: 'environment' }, width: { ideal: 640 }, height: { ideal: 480 } },
      };
      const request = function (again) {
        return navigator.mediaDevices.getUserMedia(wanted).then(function (stream) {
          camera.stream = stream;
          camera.live = true;
          camera.granted = true;
          stream.getVideoTracks().forEach(function (track) {
            track.onended = function () { camera.live = false; camera.granted = false; camera.stream = null; };
          });
          return stream;
        }).catch(function (error) {
          console.warn('No camera: ' + error.name);
          // A refusal that answers a request made before the player allowed
          // the camera is stale once the Permissions API says granted: taking
          // it as a loss would show the permission notice again and sign in
          // twice, and the view that waits for it would stay dark. Asked once
          // more, the camera now allowed gives its stream.
          const stale = error.name === 'NotAllowedError' && camera.permission === 'granted';
          if (stale && !again) return request(true);
          camera.granted = stale;
          return null;
        });
      };
      camera.pending = request(false).finally(function () {
        camera.asking = false;
        camera.pending = null;
      });
      return camera.pending;
    },
    request: function () { this.ask(); },
    open: function () {
      const camera = this;
      camera.ask().then(function (stream) {
        if (!stream) return;
        if (!camera.video) {
          camera.video = document.createElement('video');
          camera.video.muted = true;
          camera.video.playsInline = true;
        }
        camera.video.srcObject = stream;
        camera.video.play().catch(function () {});
      });
    },
    close: function () {
      if (this.video) this.video.srcObject = null;
      if (this.stream) this.stream.getTracks().forEach(function (track) { track.stop(); });
      this.stream = null;
      this.live = false;
    },
    newSize: function () {
      const video = this.video;
      if (!video || !this.stream || video.readyState < 2 || video.videoWidth === 0) return 0;
      if (!this.reader) this.reader = pictureReader();
      if (video.currentTime !== this.lastTime && this.reader.take(video)) this.lastTime = video.currentTime;
      return this.reader.fresh();
    },
    read: function (destination) {
      this.reader.read(destination);
    },
  };

  // Marker detection runs in a worker of its own (markerplay-detector.js), so
  // a search never holds up a frame. One frame is out there at a time: a
  // frame offered while the worker is still busy is dropped, never queued,
  // and the one luma buffer travels there and back instead of being made
  // anew. Answers to frames posted before a reset are thrown away.
  state.detection = {
    worker: null,
    ready: false,
    busy: false,
    failed: false,
    spare: null,
    generation: 0,
    found: null,
    fresh: false,
    posted: 0,
    dropped: 0,
    answered: 0,
    start: function () {
      const detection = this;
      detection.worker = new Worker('markerplay-detector.js');
      detection.worker.onmessage = function (event) { detection.answer(event.data); };
      detection.worker.onerror = function (event) {
        detection.failed = true;
        console.error('Marker detection stopped: ' + (event.message || 'the worker failed'));
      };
    },
    answer: function (message) {
      if (message.ready) {
        this.ready = true;
        return;
      }
      this.busy = false;
      this.spare = message.buffer;
      this.answered += 1;
      if (message.generation !== this.generation) return;
      this.found = message.found;
      this.fresh = true;
    },
    offer: function (pixels, width, height) {
      if (!this.worker) this.start();
      if (!this.ready || this.busy || this.failed) {
        this.dropped += 1;
        return false;
      }
      const length = width * height;
      if (!this.spare || this.spare.byteLength < length) this.spare = new ArrayBuffer(length);
      new Uint8Array(this.spare, 0, length).set(pixels);
      const buffer = this.spare;
      this.spare = null;
      this.busy = true;
      this.posted += 1;
      this.worker.postMessage({ generation: this.generation, width: width, height: height, buffer: buffer }, [buffer]);
      return true;
    },
    reset: function () {
      this.generation += 1;
      this.found = null;
      this.fresh = false;
      if (this.worker) this.worker.postMessage({ reset: true });
    },
  };

  state.position = {
    granted: false,
    live: false,
    fresh: false,
    reading: new Float64Array(4),
    watchId: null,
    take: function (fix) {
      this.reading[0] = fix.coords.latitude;
      this.reading[1] = fix.coords.longitude;
      this.reading[2] = fix.coords.accuracy || 0;
      this.reading[3] = fix.timestamp / 1000;
      this.fresh = true;
      this.granted = true;
    },
    refused: function (error) {
      if (error.code === error.PERMISSION_DENIED) this.granted = false;
    },
    request: function () {
      const position = this;
      navigator.geolocation.getCurrentPosition(
        function (fix) { position.take(fix); },
        function (error) { position.refused(error); },
        { enableHighAccuracy: true, timeout: 10000 });
    },
    watch: function (on) {
      const position = this;
      if (on && position.watchId === null) {
        position.watchId = navigator.geolocation.watchPosition(
          function (fix) { position.take(fix); },
          function (error) { position.refused(error); },
          { enableHighAccuracy: true });
      } else if (!on && position.watchId !== null) {
        navigator.geolocation.clearWatch(position.watchId);
        position.watchId = null;
      }
    },
  };

  // Offline starts: the service worker keeps the page's files (sw.js).
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('No offline start: ' + error);
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('markerplay-storage');
    watchBackButton();
    permissionWatch('camera', state.camera);
    permissionWatch('geolocation', state.position);
    load().finally(function () { removeRunDependency('markerplay-storage'); });
  });
})();
