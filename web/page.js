// The page around the game: the picture's size on the screen, the loading bar,
// the start of the program (vantrel.js), the service worker that keeps the game
// for play without the network, and, with ?test in the address, the calls
// through which the browser tests step the game frame by frame.
'use strict';

(function() {
  const PictureWidth = 240;
  const PictureHeight = 320;
  const params = new URLSearchParams(location.search);
  const testMode = params.has('test');
  const canvas = document.getElementById('canvas');

  // The picture at the largest whole multiple of its size in device pixels that
  // the window holds, so that every game pixel is a square of whole device
  // pixels; only a window smaller than the picture itself shows it shrunk.
  function placePicture() {
    const ratio = window.devicePixelRatio || 1;
    const deviceWidth = Math.floor(window.innerWidth * ratio);
    const deviceHeight = Math.floor(window.innerHeight * ratio);
    const whole = Math.floor(Math.min(deviceWidth / PictureWidth, deviceHeight / PictureHeight));
    let width, height;
    if (whole >= 1) {
      width = PictureWidth * whole;
      height = PictureHeight * whole;
    } else {
      const fraction = Math.min(deviceWidth / PictureWidth, deviceHeight / PictureHeight);
      width = Math.max(1, Math.floor(PictureWidth * fraction));
      height = Math.max(1, Math.floor(PictureHeight * fraction));
    }
    canvas.style.width = (width / ratio) + 'px';
    canvas.style.height = (height / ratio) + 'px';
    canvas.dataset.devicePixels = width + 'x' + height;
  }
  window.addEventListener('resize', placePicture);
  window.addEventListener('orientationchange', placePicture);
  placePicture();

  // A link to a level (#level=CODE) hands its code to the game, which stores the
  // level as one of the player's and opens it; a code that is no level is
  // refused by the game with its reason, so whatever follows is passed on as it
  // came (as plain text, at most as long as a code may be).
  function levelLink() {
    const marker = '#level=';
    if (!location.hash.startsWith(marker)) return null;
    let code = location.hash.slice(marker.length);
    try {
      code = decodeURIComponent(code);
    } catch (e) {
      // Kept as it came: the game says why it is no code.
    }
    return code.length > 0 && code.length <= 4095 ? code : null;
  }

  const args = [];
  if (testMode) args.push('--stepped');
  const level = levelLink();
  if (level) args.push('--level', level);

  const loading = document.getElementById('loading');
  const loadingDone = document.getElementById('loading-done');
  let started;
  const ready = new Promise(function(resolve) { started = resolve; });

  window.Module = {
    arguments: args,
    canvas: canvas,
    // The data's download: "Downloading data... (done/total)".
    setStatus: function(text) {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts && Number(parts[2]) > 0) loadingDone.style.width = (100 * Number(parts[1]) / Number(parts[2])) + '%';
    },
    onFirstFrame: function() {
      loading.hidden = true;
      started();
    },
    onEnded: function() {
      document.getElementById('again').focus();
    },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
  };

  document.getElementById('again').addEventListener('click', function() { location.reload(); });
  // No menu of the browser's over the game.
  document.getElementById('screen').addEventListener('contextmenu', function(e) { e.preventDefault(); });

  function text(pointer) { return Module.UTF8ToString(pointer); }

  // What the browser tests use. In the test mode the game runs only when
  // stepped; its clock is the headless runner's.
  window.vantrel = {
    testMode: testMode,
    ready: ready,
    steps: function(count) { return Module._vantrelSteps(count); },
    state: function() { return text(Module._vantrelStateName()); },
    messageText: function() { return text(Module._vantrelMessageText()); },
    passes: function() { return Module._vantrelPasses(); },
    storeIdle: function() { return !Module.vantrelStore || Module.vantrelStore.idle(); },
    storeLoaded: function() { return Module.storeLoaded === true; },
    messageBox: function() {
      const box = document.getElementById('message');
      return box.hidden ? null : document.getElementById('message-text').textContent;
    },
    firstFrameAt: function() { return Module.firstFrameAt; },
  };

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === '127.0.0.1' ||
                                       location.hostname === 'localhost')) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('sw.js').catch(function(error) {
        console.warn('The game cannot be kept for play offline: ' + error);
      });
    });
  }
})();
