// Runs the web page's program in node, on the page's own disk, with a host
// folder copied in and out: node page_in_node.js SITE FOLDER ARGS...
// The folder has the same path on the page's disk as on the host, so that
// titles and log lines showing it match a native run there. Prints the
// exit code as "exit N" and exits with it.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [site, folder, ...args] = process.argv.slice(2);
// The loader of this emscripten release fetches the wasm file by URL when
// fetch exists, which node's has no base for: it reads the file instead.
delete globalThis.fetch;

function copyIn() {
  FS.mkdirTree(folder);
  for (const name of fs.readdirSync(folder)) FS.writeFile(folder + '/' + name, fs.readFileSync(path.join(folder, name)));
  FS.chdir(folder);
}

function copyOut() {
  for (const name of FS.readdir(folder)) {
    if (name !== '.' && name !== '..') fs.writeFileSync(path.join(folder, name), FS.readFile(folder + '/' + name));
  }
}

globalThis.Module = {
  preRun: [copyIn],
  onRuntimeInitialized: () => Module.callMain(args),
  onExit: (code) => {
    copyOut();
    console.log('exit ' + code);
    process.exitCode = code;
  },
};
// kavora.js is a page script: run it as one, with node's require at hand.
const script = path.join(site, 'kavora.js');
globalThis.require = require;
globalThis.__filename = script;
globalThis.__dirname = site;
process.chdir(site);
vm.runInThisContext(fs.readFileSync(script, 'utf8'), {filename: script});
