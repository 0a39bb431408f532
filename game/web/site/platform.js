// The page around the game: reads the page's parameters into the game's command line, keeps
// the settings folder on IndexedDB, fits the canvas to the window, shows the loading bar,
// turns a hidden page into the app's background, and holds the platform object the game's
// bridge talks to.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = loading.querySelector('.fill');
  const SETTINGS = '/data';
  const RUN = '/run';
  const AD_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf';

  // Page parameters that are the desktop's options of the same name. "test" is the desktop's
  // --headless: frame-stepped clock, silent audio, the canvas still drawn.
  const FLAGS = { test: '--headless', offline: '--offline', verbose: '--verbose' };
  const VALUES = ['ads', 'banner-height', 'interstitial-seconds', 'seed', 'promo-server', 'frames', 'seconds'];

  function commandLine() {
    const args = [];
    for (const [name, flag] of Object.entries(FLAGS)) {
      if (params.has(name)) args.push(flag);
    }
    for (const name of VALUES) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    // A device without ads unless the page asks for the simulated SDK.
    if (!params.has('ads')) args.push('--ads', 'off');
    // The game's own files (the simulated SDK's pictures among them) live on IndexedDB.
    args.push('--data-dir', SETTINGS);
    if (params.has('script')) args.push('--script', RUN + '/script.txt');
    if (params.has('trace')) args.push('--trace', RUN + '/trace.jsonl');
    return args;
  }

  // Copies of the settings folder out to IndexedDB, one at a time; a write meanwhile asks
  // for one more once it is done.
  const persistence = { running: false, again: false, count: 0 };
  function persist() {
    if (persistence.running) {
      persistence.again = true;
      return;
    }
    persistence.running = true;
    Module.FS.syncfs(false, (error) => {
      persistence.running = false;
      if (error) console.warn('frostaville: settings not saved to IndexedDB: ' + error);
      else persistence.count += 1;
      if (persistence.again) {
        persistence.again = false;
        persist();
      }
    });
  }

  // What the settings folder holds, one line a file: name, size and an FNV-1a hash of its
  // bytes (what was loaded at the start is kept, for the tests to compare with what was saved).
  function settingsSummary() {
    const FS = Module.FS;
    const isFile = (name) => FS.isFile(FS.stat(SETTINGS + '/' + name).mode);
    return FS.readdir(SETTINGS).filter(isFile).sort().map((name) => {
      const bytes = FS.readFile(SETTINGS + '/' + name);
      let hash = 0x811c9dc5;
      for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
      return name + ' ' + bytes.length + ' ' + hash.toString(16);
    }).join('\n');
  }

  function fitCanvas() {
    if (Module._frosta_resize) Module._frosta_resize(window.innerWidth, window.innerHeight);
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers let a page make sound only after a gesture: the first one starts it.
  function startAudio() {
    const context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }

  document.addEventListener('visibilitychange', () => {
    if (Module._frosta_page_hidden) Module._frosta_page_hidden(document.hidden ? 1 : 0);
    const context = audioContext();
    if (context) {
      if (document.hidden) context.suspend();
      else context.resume();
    }
    if (document.hidden && Module.FS) persist();
  });
  window.addEventListener('pagehide', () => { if (Module.FS) persist(); });
  window.addEventListener('resize', fitCanvas);
  for (const type of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(type, startAudio, { capture: true });
  }

  function saveFile(name, bytes) {
    const file = new File([bytes], name, { type: 'image/png' });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      return navigator.share({ files: [file], title: 'Frostaville' }).then(() => 'shared');
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return Promise.resolve('downloaded');
  }

  function photoName() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return 'Frostaville-' + now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-' +
           two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds()) + '.png';
  }

  // The platform side of the bridge: a device without ads, so ad messages get no answer (no
  // banner height, no closed interstitial); the photo goes to the user.
  const platform = {
    photos: [],
    receive(text, picturePath) {
      let message;
      try {
        message = JSON.parse(text);
      } catch (error) {
        console.warn('frostaville: unreadable bridge message: ' + text);
        return;
      }
      if (message.calling_method_name !== 'savePhoto') return;
      let bytes;
      try {
        bytes = Module.FS.readFile(picturePath);
      } catch (error) {
        console.warn('frostaville: no photo at ' + picturePath);
        return;
      }
      const name = photoName();
      saveFile(name, bytes).then((how) => {
        platform.photos.push({ name, bytes: bytes.length, how });
      }, (error) => console.warn('frostaville: photo not saved: ' + error));
    },
    // Answers from the platform come in through the bridge's own entry.
    send(text) {
      Module.ccall('frosta_bridge_incoming', null, ['string'], [text]);
    },
  };

  function showProgress(text) {
    const found = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (found) loadingFill.style.width = (100 * Number(found[1]) / Number(found[2])) + '%';
  }

  function fetchInto(url, file, dependency) {
    Module.addRunDependency(dependency);
    fetch(url).then((answer) => answer.arrayBuffer()).then((bytes) => {
      const folder = file.slice(0, file.lastIndexOf('/'));
      Module.FS.mkdirTree(folder);
      Module.FS.writeFile(file, new Uint8Array(bytes));
      Module.removeRunDependency(dependency);
    }, (error) => console.error('frostaville: cannot fetch ' + url + ': ' + error));
  }

  function prepareFiles() {
    const FS = Module.FS;
    FS.mkdir(SETTINGS);
    FS.mount(Module.IDBFS, {}, SETTINGS);
    FS.mkdir(RUN);
    Module.addRunDependency('frosta-settings');
    FS.syncfs(true, (error) => {
      if (error) console.warn('frostaville: settings not read from IndexedDB: ' + error);
      persistence.loaded = settingsSummary();
      Module.removeRunDependency('frosta-settings');
    });
    // The simulated ad SDK draws its strip in the desktop's system font.
    if (params.get('ads') === 'simulate') {
      fetchInto('ad-font.ttf', AD_FONT, 'frosta-ad-font');
    }
    if (params.has('script')) {
      Module.addRunDependency('frosta-script');
      fetch(params.get('script')).then((answer) => answer.text()).then((text) => {
        FS.writeFile(RUN + '/script.txt', text);
        Module.removeRunDependency('frosta-script');
      }, (error) => console.error('frostaville: cannot fetch the script: ' + error));
    }
  }

  window.Module = {
    canvas,
    arguments: commandLine(),
    preRun: [prepareFiles],
    frostaPlatform: platform,
    frostaPersist: persist,
    frostaPersistence: persistence,
    frostaSettingsSummary: settingsSummary,
    frostaOpenUrl(url) {
      window.open(url, '_blank', 'noopener');
      return true;
    },
    frostaEnded(status) {
      Module.frostaStatus = status;
      persist();
      const ended = document.getElementById('ended');
      ended.style.display = 'flex';
      ended.addEventListener('click', () => location.reload(), { once: true });
    },
    setStatus: showProgress,
    frostaStarted() {
      loading.style.display = 'none';
      fitCanvas();
    },
    // When the first picture is on the canvas (page load figures, the tests).
    frostaFirstFrame() {
      Module.frostaFirstFrameAt = performance.now();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  if ('serviceWorker' in navigator && !params.has('no-offline-cache')) {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('frostaville: no offline copy: ' + error);
    });
  }
})();
