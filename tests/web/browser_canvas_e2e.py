"""The editor on the web page's canvas in headless Chromium: the canvas
shows the native program's start-up screen, and a click on the menu bar
made of real DOM mouse events opens the menu as the native click does
(the canvas then shows the native screen with that menu open).
  browser_canvas_e2e.py NATIVE_KAVORA SITE PICTURE"""
import os
import shutil
import subprocess
import sys
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

import browser_page_e2e as page

MENU_BAR_FILE = (37, 29)  # ファイル on a 640 x 480 screen
NATIVE_SCRIPT = """expect-window KavDispWClass
screenshot start.png
click %d %d
wait 300
screenshot menu.png
quit
""" % MENU_BAR_FILE


def native_screens(kavora, folder, picture):
    os.makedirs(folder)
    shutil.copy(picture, os.path.join(folder, "in.bmp"))
    script = os.path.join(folder, "..", "native.txt")
    with open(script, "w") as f:
        f.write(NATIVE_SCRIPT)
    run = subprocess.run([kavora, "--headless", "--screen", "640x480", "--input", script, "in.bmp"], cwd=folder,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        page.fail("native: the script ended with %d: %s" % (run.returncode, run.stderr))
    screens = [open(os.path.join(folder, name), "rb").read() for name in ("start.png", "menu.png")]
    for name in ("start.png", "menu.png"):
        os.remove(os.path.join(folder, name))
    return screens


START_IN_PAGE = """
const [folder, picture, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
kavora.ready.then(() => {
  kavora.writeFile(folder + '/in.bmp', new Uint8Array(picture));
  Module.FS.chdir(folder);
  kavora.run(['--screen', '640x480', 'in.bmp']);
  done(true);
}).catch((e) => done(String(e)));
"""

# Waits until the canvas shows the PNG's pixels; true, or false after the
# time given.
CANVAS_SHOWS = """
const [png, seconds, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const canvas = document.getElementById('screen');
createImageBitmap(new Blob([new Uint8Array(png)], {type: 'image/png'})).then((bitmap) => {
  const expected = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  expected.drawImage(bitmap, 0, 0);
  const want = expected.getImageData(0, 0, bitmap.width, bitmap.height).data;
  const until = Date.now() + 1000 * seconds;
  const look = () => {
    if (canvas.width === bitmap.width && canvas.height === bitmap.height) {
      const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      if (got.every((v, i) => v === want[i])) { done(true); return; }
    }
    if (Date.now() > until) { done(false); return; }
    setTimeout(look, 100);
  };
  look();
});
"""


def click_on_screen(browser, x, y):
    canvas = browser.find_element(By.ID, "screen")
    scale = browser.execute_script("const c = arguments[0]; return parseFloat(c.style.width) / c.width;", canvas)
    width = canvas.size["width"]
    height = canvas.size["height"]
    offset_x = int((x + 0.5) * scale - width / 2)
    offset_y = int((y + 0.5) * scale - height / 2)
    ActionChains(browser).move_to_element_with_offset(canvas, offset_x, offset_y).click().perform()


def main():
    kavora, site, picture = sys.argv[1:4]
    work = tempfile.mkdtemp()
    server, address = page.start_server(site)
    browser = None
    try:
        folder = os.path.join(work, "run")
        start, menu = native_screens(kavora, folder, picture)
        browser = page.start_browser(os.path.join(work, "profile"))
        browser.set_window_size(1400, 1100)
        browser.set_script_timeout(180)
        browser.get(address + "?test")
        started = browser.execute_async_script(START_IN_PAGE, folder, list(open(picture, "rb").read()))
        if started is not True:
            page.fail("the page did not start the program: %s" % started)
        if not browser.execute_async_script(CANVAS_SHOWS, list(start), 60):
            page.fail("the canvas never showed the native start-up screen")
        click_on_screen(browser, *MENU_BAR_FILE)
        if not browser.execute_async_script(CANVAS_SHOWS, list(menu), 30):
            page.fail("after the click the canvas never showed the native screen with the menu open")
        print("browser_canvas_e2e: the canvas showed the native screens, before and after the click")
    finally:
        if browser is not None:
            browser.quit()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
