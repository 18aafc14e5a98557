"""Files in the web page, in headless Chromium: a picture dropped on the
canvas (real DOM drop events carrying a file) lands in the visitor's folder
and the editor opens it as a native drop does (its name in the title); the
folder is still there after the page is loaded again (IndexedDB).
  browser_files_e2e.py SITE PICTURE"""
import os
import sys

import browser_page_e2e as page

DROP = """
const [picture, done] = [arguments[0], arguments[arguments.length - 1]];
kavora.ready.then(() => {
  const file = new File([new Uint8Array(picture)], 'dropped.bmp');
  const carried = new DataTransfer();
  carried.items.add(file);
  const canvas = document.getElementById('screen');
  const waitForScreen = () => {
    if (canvas.style.width === '') { setTimeout(waitForScreen, 100); return; }
    canvas.dispatchEvent(new DragEvent('drop', {dataTransfer: carried, bubbles: true, cancelable: true}));
    const until = Date.now() + 30000;
    const look = () => {
      if (document.title.endsWith('dropped.bmp')) { done(true); return; }
      if (Date.now() > until) { done('the title stayed ' + document.title); return; }
      setTimeout(look, 100);
    };
    look();
  };
  waitForScreen();
});
"""

FOLDER_AFTER_RELOAD = """
const done = arguments[arguments.length - 1];
kavora.ready.then(() => done(Array.from(Module.FS.readFile('/home/web/dropped.bmp'))))
  .catch((e) => done(String(e)));
"""


def main():
    site, picture = sys.argv[1:3]
    with page.served_page(site) as (_, address, browser):
        browser.set_window_size(1400, 1100)
        browser.set_script_timeout(120)
        browser.get(address)
        bytes_ = open(picture, "rb").read()
        dropped = browser.execute_async_script(DROP, list(bytes_))
        if dropped is not True:
            page.fail("the dropped picture was not opened: %s" % dropped)
        browser.execute_async_script("kavora.saveFolder().then(arguments[0])")
        browser.get(address + "?test")
        kept = browser.execute_async_script(FOLDER_AFTER_RELOAD)
        if not isinstance(kept, list) or bytes(kept) != bytes_:
            page.fail("after loading the page again the visitor's folder lost the picture: %s" % str(kept)[:200])
        print("browser_files_e2e: the drop opened the picture and the folder outlived the page")


if __name__ == "__main__":
    main()
