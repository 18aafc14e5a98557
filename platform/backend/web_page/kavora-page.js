// The page's side of the editor: window.kavora, for embedding and for tests.
//   kavora.ready            a Promise, resolved once the program can run
//   kavora.writeFile(path, bytes), kavora.readFile(path) -> Uint8Array
//                           files on the page's disk
//   kavora.run(args)        starts the program with the command line args
//                           (one run per page load); a Promise of its exit code
//   kavora.exitCode         the exit code once the run has ended
//   kavora.output           what the program wrote to stdout and stderr
// Without a query the page starts the editor on the sample picture, as
// ./run.sh does; with ?test it starts nothing until kavora.run is called.
'use strict';
(function () {
  const status = document.getElementById('status');
  const say = (text) => { if (status) status.textContent = text; };
  let resolveReady;
  let resolveRun = null;
  const kavora = {
    ready: new Promise((resolve) => { resolveReady = resolve; }),
    exitCode: undefined,
    output: '',
    writeFile(path, bytes) {
      Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      Module.FS.writeFile(path, bytes);
    },
    readFile(path) { return Module.FS.readFile(path); },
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
  window.kavora = kavora;
  window.Module = {
    print: write,
    printErr: write,
    onRuntimeInitialized() {
      Module.FS = FS;
      resolveReady();
    },
    onExit(code) {
      kavora.exitCode = code;
      say('終了しました (' + code + ')\n' + kavora.output);
      if (resolveRun) resolveRun(code);
    },
  };
  const test = new URLSearchParams(window.location.search).has('test');
  kavora.ready.then(() => {
    say(test ? '' : 'KAVORA');
    if (!test) kavora.run(['/data/kavora_sample.bmp']);
  });
})();
