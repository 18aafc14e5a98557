"""Files in the web page, in headless Chromium: a picture dropped on the
canvas (real DOM drop events carrying a file), then one chosen with the
画像を開く button, land in the visitor's folder and the editor opens each
as a native drop does: its name in the title, and its pixels on the canvas
where the native program shows the same picture dropped on it; the folder
is still there after the page is loaded again (IndexedDB).
  browser_files_e2e.py NATIVE_KAVORA SITE PICTURE"""
import os
import sys

from selenium.webdriver.common.by import By

import browser_canvas_e2e as canvas
import browser_page_e2e as page

sys.path.insert(0, os.path.join(page.HERE, "..", "e2e"))
import bmp_tool  # noqa: E402

# The two pictures, dropped and opened, in different patterns.
DROPPED = ("dropped.bmp", (120, 90), bmp_tool.pattern)
OPENED = ("opened.bmp", (100, 70), lambda x, y: tuple(255 - v for v in bmp_tool.pattern(x, y)))
NATIVE_SCRIPT = """expect-window KavDispWClass
drop {dropped}
expect-window KavDispWClass {dropped}
wait 300
screenshot ../dropped.png
drop {opened}
expect-window KavDispWClass {opened}
wait 300
screenshot ../opened.png
quit
"""

DROP = """
const [picture, name, done] = arguments;
kavora.ready.then(() => {
  const file = new File([new Uint8Array(picture)], name);
  const carried = new DataTransfer();
  carried.items.add(file);
  const canvas = document.getElementById('screen');
  const waitForScreen = () => {
    if (canvas.style.width === '') { setTimeout(waitForScreen, 100); return; }
    canvas.dispatchEvent(new DragEvent('drop', {dataTransfer: carried, bubbles: true, cancelable: true}));
    done(true);
  };
  waitForScreen();
});
"""

# Waits until the page's title ends with the name; true, or what it is.
TITLE_ENDS_WITH = """
const [name, done] = arguments;
const until = Date.now() + 30000;
const look = () => {
  if (document.title.endsWith(name)) { done(true); return; }
  if (Date.now() > until) { done('the title stayed ' + document.title); return; }
  setTimeout(look, 100);
};
look();
"""

# Finds the picture's pixels (red, green, blue a pixel, rows top down) in
# the PNG, then waits until the canvas shows them at the same place; the
# place, or an error after the time given.
PICTURE_ON_CANVAS = """
const [png, width, height, rgb, seconds, done] = arguments;
const shows = (pixels, stride, x, y) => {
  for (let row = 0; row < height; ++row) {
    for (let column = 0; column < width; ++column) {
      const at = 4 * ((y + row) * stride + x + column);
      const want = 3 * (row * width + column);
      for (let c = 0; c < 3; ++c) if (pixels[at + c] !== rgb[want + c]) return false;
    }
  }
  return true;
};
createImageBitmap(new Blob([new Uint8Array(png)], {type: 'image/png'})).then((bitmap) => {
  const native = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  native.drawImage(bitmap, 0, 0);
  const pixels = native.getImageData(0, 0, bitmap.width, bitmap.height).data;
  let place = null;
  for (let y = 0; place === null && y + height <= bitmap.height; ++y) {
    for (let x = 0; place === null && x + width <= bitmap.width; ++x) {
      if (shows(pixels, bitmap.width, x, y)) place = [x, y];
    }
  }
  if (place === null) { done({error: 'the native program does not show the dropped picture'}); return; }
  const screen = document.getElementById('screen');
  const until = Date.now() + 1000 * seconds;
  const look = () => {
    if (screen.width === bitmap.width && screen.height === bitmap.height) {
      const shown = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
      if (shows(shown, screen.width, ...place)) { done({place}); return; }
    }
    if (Date.now() > until) { done({error: 'the canvas does not show the dropped picture at ' + place}); return; }
    setTimeout(look, 100);
  };
  look();
});
"""

FOLDER_AFTER_RELOAD = """
const done = arguments[arguments.length - 1];
kavora.ready.then(() => done(Array.from(Module.FS.readFile('/home/web/dropped.bmp'))))
  .catch((e) => done(String(e)));
"""


def picture_rgb(path):
    """The picture's size and its pixels' red, green and blue, rows top down."""
    width, height, pixel = bmp_tool.read(path)
    return width, height, [c for y in range(height) for x in range(width) for c in pixel(x, y)]


def make_picture(work, name, size, colour):
    path = os.path.join(work, name)
    bmp_tool.write(path, *size, colour)
    return path


def opened_as_natively(browser, path, native):
    name = os.path.basename(path)
    titled = browser.execute_async_script(TITLE_ENDS_WITH, name)
    if titled is not True:
        page.fail("%s was not opened: %s" % (name, titled))
    shown = browser.execute_async_script(PICTURE_ON_CANVAS, list(native), *picture_rgb(path), 30)
    if "error" in shown:
        page.fail("%s: %s" % (name, shown["error"]))


def main():
    kavora, site, picture = sys.argv[1:4]
    with page.served_page(site) as (work, address, browser):
        dropped, opened = (make_picture(work, *p) for p in (DROPPED, OPENED))
        script = NATIVE_SCRIPT.format(dropped=dropped, opened=opened)
        native_dropped, native_opened = canvas.native_run(kavora, os.path.join(work, "run"), picture, script,
                                                          ("dropped.png", "opened.png"), screen=None)
        browser.set_window_size(1400, 1100)
        browser.set_script_timeout(120)
        browser.get(address)
        bytes_ = open(dropped, "rb").read()
        browser.execute_async_script(DROP, list(bytes_), os.path.basename(dropped))
        opened_as_natively(browser, dropped, native_dropped)
        browser.find_element(By.ID, "open").send_keys(opened)
        opened_as_natively(browser, opened, native_opened)
        browser.execute_async_script("kavora.saveFolder().then(arguments[0])")
        browser.get(address + "?test")
        kept = browser.execute_async_script(FOLDER_AFTER_RELOAD)
        if not isinstance(kept, list) or bytes(kept) != bytes_:
            page.fail("after loading the page again the visitor's folder lost the picture: %s" % str(kept)[:200])
        print("browser_files_e2e: the drop and the open button opened the pictures as natively and the folder "
              "outlived the page")


if __name__ == "__main__":
    main()
