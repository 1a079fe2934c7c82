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
  // during one leaves the record as the last committed write made it.
  let writes = Promise.resolve();
  state.persist = function (name, key, value) {
    writes = writes.then(async function () {
      let record = value;
      if (name === 'credentials' && value !== undefined) {
        const iv = crypto.getRandomValues(new Uint8Array(12));
        record = { iv: iv, data: await crypto.subtle.encrypt({ name: 'AES-GCM', iv: iv }, state.credentialKey, value) };
      }
      const store = state.database.transaction(name, 'readwrite').objectStore(name);
      await request(value === undefined ? store.delete(key) : store.put(record, key));
    }).catch(function (error) {
      console.warn('Storage write of ' + name + ' failed: ' + error);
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
      holder.granted = status.state === 'granted' || holder.live;
      status.onchange = function () { holder.granted = status.state === 'granted' || holder.live; };
    }).catch(function () {});
  }

  state.camera = {
    granted: false,
    live: false,
    asking: false,
    pending: null,
    stream: null,
    video: null,
    canvas: null,
    context: null,
    fresh: false,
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
      camera.pending = navigator.mediaDevices.getUserMedia(wanted).then(function (stream) {
        camera.stream = stream;
        camera.live = true;
        camera.granted = true;
        stream.getVideoTracks().forEach(function (track) {
          track.onended = function () { camera.live = false; camera.granted = false; camera.stream = null; };
        });
        return stream;
      }).catch(function (error) {
        console.warn('No camera: ' + error.name);
        camera.granted = false;
        return null;
      }).finally(function () {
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
      if (video.currentTime === this.lastTime) return 0;
      this.lastTime = video.currentTime;
      const width = video.videoWidth;
      const height = video.videoHeight;
      if (!this.canvas || this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas = new OffscreenCanvas(width, height);
        this.context = this.canvas.getContext('2d', { willReadFrequently: true });
      }
      this.context.drawImage(video, 0, 0, width, height);
      return width * 65536 + height;
    },
    read: function (destination) {
      const pixels = this.context.getImageData(0, 0, this.canvas.width, this.canvas.height).data;
      destination.set(pixels.subarray(0, destination.length));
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
