// The page's side of the browser platform (WebPlatform, WebWaveOutput): the
// canvas, the message box, the lasting store of the player's files in IndexedDB,
// and the sound through Web Audio. Linked into the program with --js-library.

mergeInto(LibraryManager.library, {
  // The page: its canvas, its message box and the note that the game has ended.
  $VantrelPage: {
    context: null,
    messages: [],
    firstFrameAt: -1,
    canvasContext: function() {
      if (!VantrelPage.context) {
        var canvas = document.getElementById('canvas');
        VantrelPage.context = canvas.getContext('2d', {alpha: false});
      }
      return VantrelPage.context;
    },
    // One box at a time, in the order they came, each answered by its OK button
    // (or Enter, Space or Escape).
    showNext: function() {
      var box = document.getElementById('message');
      if (!box) return;
      if (!VantrelPage.messages.length) {
        box.hidden = true;
        return;
      }
      document.getElementById('message-text').textContent = VantrelPage.messages[0];
      box.hidden = false;
      var ok = document.getElementById('message-ok');
      if (ok) ok.focus();
    },
    answer: function() {
      if (!VantrelPage.messages.length) return;
      VantrelPage.messages.shift();
      Module['_vantrelMessageAnswered']();
      VantrelPage.showNext();
    },
  },

  vantrel_page_present__deps: ['$VantrelPage'],
  vantrel_page_present: function(rgba, width, height) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    VantrelPage.canvasContext().putImageData(new ImageData(pixels, width, height), 0, 0);
    if (VantrelPage.firstFrameAt < 0) {
      VantrelPage.firstFrameAt = performance.now();
      Module['firstFrameAt'] = VantrelPage.firstFrameAt;
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },

  vantrel_page_picture_rect: function(out) {
    var r = document.getElementById('canvas').getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
  },

  vantrel_page_show_message__deps: ['$VantrelPage'],
  vantrel_page_show_message: function(text) {
    VantrelPage.messages.push(UTF8ToString(text));
    if (VantrelPage.messages.length === 1) {
      var ok = document.getElementById('message-ok');
      if (ok && !ok.vantrelBound) {
        ok.vantrelBound = true;
        ok.addEventListener('click', function() { VantrelPage.answer(); });
        ok.addEventListener('keydown', function(e) {
          if (e.key === 'Enter' || e.key === ' ' || e.key === 'Escape') {
            e.preventDefault();
            VantrelPage.answer();
          }
        });
      }
      VantrelPage.showNext();
    }
  },

  // The clipboard: a code the game shares goes to the system's clipboard where
  // the browser allows it (a secure page); either way the game shows it too.
  // The browser reads the clipboard only asynchronously and after asking, which
  // a frame of the game cannot wait for, so a code is pasted into a prompt.
  vantrel_page_set_clipboard: function(text) {
    var value = UTF8ToString(text);
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(value).catch(function() {});
    return 1;
  },

  vantrel_page_read_clipboard__deps: ['malloc'],
  vantrel_page_read_clipboard: function(question) {
    var text = window.prompt(UTF8ToString(question), '');
    if (text === null || text === undefined) text = '';
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
  },

  vantrel_page_ended: function() {
    var ended = document.getElementById('ended');
    if (ended) ended.hidden = false;
    if (Module['onEnded']) Module['onEnded']();
  },

  // The player's files in IndexedDB: one record per file, keyed by its full path
  // in the program's file system. They are copied into the file system before the
  // game starts, and every file the game replaces or removes is written or
  // deleted in a transaction of its own, which IndexedDB commits whole or not at
  // all: a refused save leaves every record as it was. Files whose save was
  // refused are tried again with the next save, and reported once until they are
  // stored.
  $VantrelStore__deps: ['$FS', 'malloc', 'free'],
  $VantrelStore: {
    db: null,
    busy: false,
    pending: {},
    unsaved: {},
    reported: {},
    DatabaseName: 'vantrel',
    StoreName: 'files',
    open: function(answer) {
      var answered = false;
      var done = function(opened) {
        if (!answered) {
          answered = true;
          answer(opened);
        }
      };
      var request;
      try {
        request = indexedDB.open(VantrelStore.DatabaseName, 1);
      } catch (e) {
        done(false);
        return;
      }
      request.onupgradeneeded = function() {
        request.result.createObjectStore(VantrelStore.StoreName);
      };
      request.onsuccess = function() {
        VantrelStore.db = request.result;
        done(true);
      };
      request.onerror = function(e) {
        e.preventDefault();
        done(false);
      };
      request.onblocked = function() { done(false); };
    },
    load: function(root, done) {
      VantrelStore.open(function(opened) {
        if (!opened) {
          done(false);
          return;
        }
        var transaction;
        try {
          transaction = VantrelStore.db.transaction(VantrelStore.StoreName, 'readonly');
        } catch (e) {
          done(false);
          return;
        }
        var cursorRequest = transaction.objectStore(VantrelStore.StoreName).openCursor();
        cursorRequest.onsuccess = function() {
          var cursor = cursorRequest.result;
          if (!cursor) return;
          var path = String(cursor.key);
          var data = cursor.value;
          // Only files below the player's folder, whatever else the records hold.
          if (path.indexOf(root + '/') === 0 && path.indexOf('/../') < 0 && data instanceof Uint8Array) {
            try {
              FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
              FS.writeFile(path, data);
            } catch (e) {
            }
          }
          cursor.continue();
        };
        transaction.oncomplete = function() { done(true); };
        transaction.onabort = function() { done(false); };
      });
    },
    persist: function(path) {
      VantrelStore.pending[path] = true;
      VantrelStore.flush();
    },
    flush: function() {
      if (VantrelStore.busy || !Object.keys(VantrelStore.pending).length) return;
      var batch = Object.keys(Object.assign({}, VantrelStore.unsaved, VantrelStore.pending));
      VantrelStore.pending = {};
      VantrelStore.busy = true;
      var finish = function(stored) {
        VantrelStore.busy = false;
        var refused = [];
        batch.forEach(function(path) {
          if (stored) {
            delete VantrelStore.unsaved[path];
            delete VantrelStore.reported[path];
          } else {
            VantrelStore.unsaved[path] = true;
            if (!VantrelStore.reported[path]) {
              VantrelStore.reported[path] = true;
              refused.push(path);
            }
          }
        });
        if (refused.length) VantrelStore.report(refused);
        if (Module['onStoreSettled']) Module['onStoreSettled'](stored);
        VantrelStore.flush();
      };
      if (!VantrelStore.db) {
        finish(false);
        return;
      }
      var transaction;
      try {
        transaction = VantrelStore.db.transaction(VantrelStore.StoreName, 'readwrite');
        var store = transaction.objectStore(VantrelStore.StoreName);
        batch.forEach(function(path) {
          var found = FS.analyzePath(path);
          if (found.exists && found.object && FS.isFile(found.object.mode)) {
            store.put(FS.readFile(path), path);
          } else {
            store.delete(path);
          }
        });
      } catch (e) {
        if (transaction) {
          try { transaction.abort(); } catch (ignored) {}
        }
        finish(false);
        return;
      }
      transaction.oncomplete = function() { finish(true); };
      transaction.onerror = function(e) { e.preventDefault(); try { transaction.abort(); } catch (ignored) {} };
      transaction.onabort = function() { finish(false); };
    },
    idle: function() {
      return !VantrelStore.busy && !Object.keys(VantrelStore.pending).length;
    },
    report: function(paths) {
      var text = paths.join('\n');
      var size = lengthBytesUTF8(text) + 1;
      var memory = _malloc(size);
      stringToUTF8(text, memory, size);
      Module['_vantrelStoreRefused'](memory);
      _free(memory);
    },
  },

  vantrel_store_load__deps: ['$VantrelStore'],
  vantrel_store_load: function(root) {
    var folder = UTF8ToString(root);
    Module['vantrelStore'] = VantrelStore;
    VantrelStore.load(folder, function(loaded) {
      Module['storeLoaded'] = loaded;
      Module['_vantrelStart']();
    });
  },

  vantrel_store_persist__deps: ['$VantrelStore'],
  vantrel_store_persist: function(path) {
    VantrelStore.persist(UTF8ToString(path));
  },

  // The sound: a script processor asks the game's mixer for each block at the
  // audio context's own rate. Browsers start audio only from the player's touch,
  // click or key, so the context is made (or resumed) by the first of them; until
  // then the engine's buffers wait, and the sound of that first tap is the first
  // to play.
  $VantrelAudio__deps: ['malloc'],
  $VantrelAudio: {
    context: null,
    node: null,
    left: 0,
    right: 0,
    BlockFrames: 1024,
    paused: false,
    probe: null,
    start: function() {
      if (!VantrelAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          VantrelAudio.context = new Context({latencyHint: 'interactive'});
        } catch (e) {
          return;
        }
        var context = VantrelAudio.context;
        var frames = VantrelAudio.BlockFrames;
        VantrelAudio.left = _malloc(frames * 4);
        VantrelAudio.right = _malloc(frames * 4);
        VantrelAudio.node = context.createScriptProcessor(frames, 0, 2);
        VantrelAudio.node.onaudioprocess = VantrelAudio.process;
        VantrelAudio.node.connect(context.destination);
        Module['audioContext'] = context;
      }
      if (!VantrelAudio.paused && VantrelAudio.context.state === 'suspended') VantrelAudio.context.resume();
    },
    process: function(e) {
      var out = e.outputBuffer;
      var count = Math.min(out.length, VantrelAudio.BlockFrames);
      var rate = VantrelAudio.context.sampleRate;
      var sounded = Module['_vantrelAudioRender'](VantrelAudio.left, VantrelAudio.right, count, rate);
      var left = HEAPF32.subarray(VantrelAudio.left >> 2, (VantrelAudio.left >> 2) + count);
      var right = HEAPF32.subarray(VantrelAudio.right >> 2, (VantrelAudio.right >> 2) + count);
      out.getChannelData(0).set(left);
      out.getChannelData(1).set(right);
      if (VantrelAudio.probe && sounded > 0) VantrelAudio.measure(e, left, right, count, rate);
    },
    // The time from an input event to the first sound that follows it at the
    // loudspeaker: the block's time on the context's clock, the frame's place in
    // the block, and the context's own clock at the output (which counts the
    // device's latency) tied to the page's clock.
    measure: function(e, left, right, count, rate) {
      for (var i = 0; i < count; ++i) {
        if (left[i] !== 0 || right[i] !== 0) {
          var context = VantrelAudio.context;
          var playback = (typeof e.playbackTime === 'number' ? e.playbackTime : context.currentTime) + i / rate;
          var stamp = context.getOutputTimestamp ? context.getOutputTimestamp() : null;
          var heardAt;
          if (stamp && stamp.performanceTime > 0) {
            heardAt = stamp.performanceTime + (playback - stamp.contextTime) * 1000;
          } else {
            heardAt = performance.now() + (playback - context.currentTime) * 1000 +
                      ((context.baseLatency || 0) + (context.outputLatency || 0)) * 1000;
          }
          var probe = VantrelAudio.probe;
          VantrelAudio.probe = null;
          probe.done({delayMs: heardAt - probe.since, baseLatencyMs: (context.baseLatency || 0) * 1000,
                      outputLatencyMs: (context.outputLatency || 0) * 1000, rate: rate,
                      blockFrames: VantrelAudio.BlockFrames});
          return;
        }
      }
    },
  },

  vantrel_audio_prepare__deps: ['$VantrelAudio'],
  vantrel_audio_prepare: function() {
    Module['vantrelAudio'] = VantrelAudio;
    var start = function() { VantrelAudio.start(); };
    ['touchend', 'mousedown', 'pointerup', 'keydown', 'click'].forEach(function(type) {
      window.addEventListener(type, start, {capture: true, passive: true});
    });
  },

  vantrel_audio_pause__deps: ['$VantrelAudio'],
  vantrel_audio_pause: function(paused) {
    VantrelAudio.paused = paused !== 0;
    var context = VantrelAudio.context;
    if (!context) return;
    if (VantrelAudio.paused) context.suspend();
    else context.resume();
  },
});
