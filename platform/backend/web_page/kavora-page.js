// The page's side of the editor: window.kavora, for embedding and for tests.
//   kavora.ready            a Promise, resolved once the program can run
//   kavora.writeFile(path, bytes), kavora.readFile(path) -> Uint8Array
//                           files on the page's disk
//   kavora.run(args)        starts the program with the command line args
//                           (one run per page load); a Promise of its exit code
//   kavora.exitCode         the exit code once the run has ended
//   kavora.output           what the program wrote to stdout and stderr
//   kavora.savedFile        the file the program saved last (it saves into
//                           a temporary and renames it over the file), for
//                           the Download button
//   kavora.firstFrame       milliseconds from the page's start to the
//                           program's first frame on the canvas
//   kavora.saveFolder()     writes the visitor's folder (/home/web) back to
//                           IndexedDB now (it is also every two seconds); a
//                           Promise
// Without a query the page starts the editor on the sample picture, as
// ./run.sh does (on a smaller screen where the window is too small for the
// default); with ?test it starts nothing until kavora.run is called.
'use strict';

// The visitor's folder on the page's disk, kept in the browser's IndexedDB.
const USER_FOLDER = '/home/web';
// The folders of the fonts the page carries, with their fontconfig caches.
const FONT_FOLDERS = '/usr';

// The page's disk is made at each load; its font folders are given no time
// (0), which fontconfig takes as unchanged since their caches were built, so
// it reads the caches instead of every font.
function untimeFolders(path) {
  if (!FS.isDir(FS.stat(path).mode)) return;
  FS.utime(path, 0, 0);
  for (const name of FS.readdir(path)) {
    if (name !== '.' && name !== '..') untimeFolders(path + '/' + name);
  }
}

// The screen the page starts the editor with: the program's own default,
// 1024 x 768, where the window below the page's bar (and beside its
// scroll bar) holds it at the zoom
// the native window takes on such a display (the device pixel ratio,
// rounded); in a smaller window one that fills it, down to 640 x 480.
function screenForWindow(canvas) {
  const view = document.documentElement;
  const ratio = window.devicePixelRatio || 1;
  const zoom = Math.max(1, Math.round(ratio));
  const width = Math.floor(view.clientWidth * ratio / zoom);
  const height = Math.floor((view.clientHeight - canvas.getBoundingClientRect().top) * ratio / zoom);
  if (width >= 1024 && height >= 768) return [];
  return ['--screen', Math.min(1024, Math.max(640, width)) + 'x' + Math.min(768, Math.max(480, height))];
}

// The program's screen on the canvas (kavoraPage, called from the program's
// thread through the page's own), and the canvas's input handed to the
// program: pointer positions in screen pixels, buttons, wheel notches, keys
// by their DOM codes, committed text (an input method's when it commits)
// and focus loss.
function screenOnCanvas(canvas, keys) {
  let scale = 1;
  // A screen pixel is a whole number of device pixels, as many as fit the
  // window below the page's bar, and the canvas starts on a device pixel,
  // centred: the pixelated canvas stays sharp at any device pixel ratio.
  const fit = () => {
    const view = document.documentElement;
    const ratio = window.devicePixelRatio || 1;
    canvas.style.marginLeft = canvas.style.marginTop = '0px';
    const top = canvas.getBoundingClientRect().top + window.scrollY;
    const pixels = Math.max(1, Math.floor(Math.min(view.clientWidth * ratio / canvas.width,
                                                   (view.clientHeight - top) * ratio / canvas.height)));
    scale = pixels / ratio;
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
    const left = Math.max(0, Math.floor((view.clientWidth * ratio - canvas.width * pixels) / 2));
    canvas.style.marginLeft = left / ratio + 'px';
    canvas.style.marginTop = (Math.ceil(top * ratio) - top * ratio) / ratio + 'px';
  };
  const at = (e) => [Math.floor(e.offsetX / scale), Math.floor(e.offsetY / scale)];
  const listen = () => {
    window.addEventListener('resize', fit);
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('mousemove', (e) => Module._kavora_page_move(...at(e)));
    canvas.addEventListener('mousedown', (e) => {
      e.preventDefault();
      keys.focus();
      Module._kavora_page_button(e.button, 1, ...at(e));
    });
    canvas.addEventListener('mouseup', (e) => Module._kavora_page_button(e.button, 0, ...at(e)));
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      if (e.deltaY !== 0) Module._kavora_page_wheel(e.deltaY < 0 ? 1 : -1, ...at(e));
    }, {passive: false});
    const key = (down) => (e) => {
      if (e.isComposing || e.keyCode === 229) return;
      // Printable keys keep their default, which gives the input event.
      if (e.key.length !== 1 || e.ctrlKey || e.altKey) e.preventDefault();
      Module.ccall('kavora_page_key', null, ['string', 'number'], [e.code, down]);
    };
    keys.addEventListener('keydown', key(1));
    keys.addEventListener('keyup', key(0));
    const commit = (text) => {
      if (text) Module.ccall('kavora_page_text', null, ['string'], [text]);
      keys.value = '';
    };
    keys.addEventListener('input', (e) => { if (!e.isComposing) commit(e.data); });
    keys.addEventListener('compositionend', (e) => commit(e.data));
    keys.addEventListener('blur', () => Module._kavora_page_focus_lost());
    canvas.addEventListener('dragover', (e) => e.preventDefault());
    canvas.addEventListener('drop', (e) => {
      e.preventDefault();
      putAndDrop(e.dataTransfer.files);
    });
  };
  // Files of the visitor's go into the user's folder, then are dropped on
  // the program as files dropped onto its native window.
  const putAndDrop = (files) => Promise.all(Array.from(files, (file) => file.arrayBuffer().then((bytes) => {
    const path = USER_FOLDER + '/' + file.name.replace(/[\/\n]/g, '_');
    FS.writeFile(path, new Uint8Array(bytes));
    return path;
  }))).then((paths) => {
    if (paths.length > 0) Module.ccall('kavora_page_drop', null, ['string'], [paths.join('\n')]);
  });
  return {
    putAndDrop,
    open(width, height) {
      canvas.width = width;
      canvas.height = height;
      fit();
      listen();
      keys.focus();
    },
    // Pixels 0x00RRGGBB, width a row, from the program's memory.
    draw(heap, pixels, width, x, y, w, h) {
      const image = new ImageData(w, h);
      for (let row = 0; row < h; ++row) {
        let from = pixels + 4 * ((y + row) * width + x);
        let to = 4 * row * w;
        for (let i = 0; i < w; ++i, from += 4, to += 4) {
          image.data[to] = heap[from + 2];
          image.data[to + 1] = heap[from + 1];
          image.data[to + 2] = heap[from];
          image.data[to + 3] = 255;
        }
      }
      canvas.getContext('2d').putImageData(image, x, y);
      if (window.kavora.firstFrame === undefined) window.kavora.firstFrame = performance.now();
    },
    cursor(css) { canvas.style.cursor = css; },
  };
}

(function () {
  const status = document.getElementById('status');
  const say = (text) => { if (status) status.textContent = text; };
  let resolveReady;
  let resolveRun = null;
  const kavora = {
    ready: new Promise((resolve) => { resolveReady = resolve; }),
    exitCode: undefined,
    savedFile: undefined,
    output: '',
    writeFile(path, bytes) {
      Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      Module.FS.writeFile(path, bytes);
    },
    readFile(path) { return Module.FS.readFile(path); },
    saveFolder() { return new Promise((resolve) => FS.syncfs(false, resolve)); },
    run(args) {
      if (resolveRun !== null || kavora.exitCode !== undefined) {
        return Promise.reject(new Error('kavora: one run per page load'));
      }
      const ended = new Promise((resolve) => { resolveRun = resolve; });
      Module.callMain(args);
      return ended;
    },
  };
  const write = (text) => { kavora.output += text + '\n'; };
  const download = document.getElementById('download');
  const watchSaves = () => {
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      kavora.savedFile = to;
      if (download) download.disabled = false;
    };
  };
  if (download) {
    download.addEventListener('click', () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([FS.readFile(kavora.savedFile)]));
      link.download = kavora.savedFile.substring(kavora.savedFile.lastIndexOf('/') + 1);
      link.click();
      URL.revokeObjectURL(link.href);
    });
  }
  window.kavora = kavora;
  window.kavoraPage = screenOnCanvas(document.getElementById('screen'), document.getElementById('keys'));
  window.Module = {
    print: write,
    printErr: write,
    onRuntimeInitialized() {
      Module.FS = FS;
      untimeFolders(FONT_FOLDERS);
      watchSaves();
      FS.mkdirTree(USER_FOLDER);
      FS.mount(IDBFS, {}, USER_FOLDER);
      FS.syncfs(true, () => resolveReady());
      // What the program saves there is written back now and then.
      setInterval(() => kavora.saveFolder(), 2000);
    },
    onExit(code) {
      kavora.exitCode = code;
      say('終了しました (' + code + ')\n' + kavora.output);
      if (resolveRun) resolveRun(code);
    },
  };
  const open = document.getElementById('open');
  const openButton = document.getElementById('open-button');
  if (open && openButton) {
    openButton.addEventListener('click', () => open.click());
    open.addEventListener('change', () => {
      window.kavoraPage.putAndDrop(open.files);
      open.value = '';
    });
  }
  const test = new URLSearchParams(window.location.search).has('test');
  kavora.ready.then(() => {
    say(test ? '' : 'KAVORA');
    if (test) return;
    FS.chdir(USER_FOLDER);
    kavora.run(screenForWindow(document.getElementById('screen')).concat(['/data/kavora_sample.bmp']));
  });
})();
