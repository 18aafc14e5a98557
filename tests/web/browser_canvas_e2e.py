"""The editor on the web page's canvas in headless Chromium, driven by real
DOM events and checked against the native program given the same input:
at the default screen (1024 x 768) and at 640 x 480 the canvas shows the
native start-up screen, the desktop with the picture; a click on the menu bar opens
the menu and a click on 画像保存(BMP) the file dialog (the canvas shows the
native screens); keys select the name, an input method's composition
commits Japanese text and typed keys end it, Enter saves: the page's file
of that name holds the native program's bytes, and the Download button
offers it.
  browser_canvas_e2e.py NATIVE_KAVORA SITE PICTURE"""
import math
import os
import shutil
import subprocess
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser_page_e2e as page

MENU_BAR_FILE = (37, 29)  # ファイル on a 640 x 480 screen
MENU_SAVE = (40, 67)  # 画像保存(BMP)
COMPOSED = "日本語"
SAVED = COMPOSED + ".bmp"
SCREENS = ("start.png", "menu.png", "dialog.png")
NATIVE_SCRIPT = """expect-window KavDispWClass
screenshot ../start.png
click %d %d
wait 300
screenshot ../menu.png
click %d %d
wait 300
expect-window KavFileDialog
screenshot ../dialog.png
key End
key Home shift
type %s
key Enter
expect-no-window KavFileDialog
quit
""" % (MENU_BAR_FILE + MENU_SAVE + (SAVED,))


def native_run(kavora, folder, picture, script, screens, screen="640x480"):
    """Plays the script natively on the picture, copied into the folder as
    in.bmp, on a screen of the size given (None: the default); the bytes of
    the screenshots named, which the script writes beside the folder."""
    os.makedirs(folder)
    shutil.copy(picture, os.path.join(folder, "in.bmp"))
    script_file = os.path.join(folder, "..", "native.txt")
    with open(script_file, "w", encoding="utf-8") as f:
        f.write(script)
    size = ["--screen", screen] if screen else []
    run = subprocess.run([kavora, "--headless", *size, "--input", script_file, "in.bmp"], cwd=folder,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        page.fail("native: the script ended with %d: %s" % (run.returncode, run.stderr))
    result = []
    for name in screens:
        with open(os.path.join(folder, "..", name), "rb") as f:
            result.append(f.read())
    return result


def native_screens(kavora, folder, picture):
    screens = native_run(kavora, folder, picture, NATIVE_SCRIPT, SCREENS)
    saved = os.path.join(folder, SAVED)
    if not os.path.exists(saved):
        page.fail("native: no " + SAVED)
    with open(saved, "rb") as f:
        screens.append(f.read())
    os.remove(saved)
    return screens


START_IN_PAGE = """
const [folder, picture, args, done] = [arguments[0], arguments[1], arguments[2], arguments[arguments.length - 1]];
kavora.ready.then(() => {
  kavora.writeFile(folder + '/in.bmp', new Uint8Array(picture));
  Module.FS.chdir(folder);
  kavora.run(args);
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


# An input method's composition on the element that takes the keyboard.
COMPOSE = """
const keys = document.getElementById('keys');
keys.dispatchEvent(new CompositionEvent('compositionstart', {data: ''}));
keys.dispatchEvent(new CompositionEvent('compositionupdate', {data: arguments[0]}));
keys.dispatchEvent(new CompositionEvent('compositionend', {data: arguments[0]}));
"""

# Waits until the page's disk has the file; its bytes, or null after the
# time given.
SAVED_FILE = """
const [path, seconds, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const until = Date.now() + 1000 * seconds;
const look = () => {
  try { done(Array.from(kavora.readFile(path))); return; } catch (e) {}
  if (Date.now() > until) { done(null); return; }
  setTimeout(look, 100);
};
look();
"""


def native_desktop(kavora, folder, picture):
    """The native start-up screen at the default screen size."""
    script = "expect-window KavDispWClass\nscreenshot ../desktop.png\nquit\n"
    return native_run(kavora, folder, picture, script, ("desktop.png",), screen=None)[0]


def start_in_page(browser, address, folder, picture, args):
    browser.get(address + "?test")
    started = browser.execute_async_script(START_IN_PAGE, folder, list(open(picture, "rb").read()), args)
    if started is not True:
        page.fail("the page did not start the program: %s" % started)


def screen_offset(browser, x, y):
    """The canvas and the offset from its centre of the screen pixel's
    centre, as ActionChains take them."""
    canvas = browser.find_element(By.ID, "screen")
    scale = browser.execute_script("const c = arguments[0]; return parseFloat(c.style.width) / c.width;", canvas)
    offset_x = math.floor((x + 0.5) * scale - canvas.size["width"] / 2)
    offset_y = math.floor((y + 0.5) * scale - canvas.size["height"] / 2)
    return canvas, offset_x, offset_y


def click_on_screen(browser, x, y):
    ActionChains(browser).move_to_element_with_offset(*screen_offset(browser, x, y)).click().perform()


def main():
    kavora, site, picture = sys.argv[1:4]
    with page.served_page(site) as (work, address, browser):
        folder = os.path.join(work, "run")
        start, menu, dialog, saved = native_screens(kavora, folder, picture)
        browser.set_window_size(1400, 1100)
        browser.set_script_timeout(180)
        desktop_folder = os.path.join(work, "desktop", "run")
        desktop = native_desktop(kavora, desktop_folder, picture)
        start_in_page(browser, address, desktop_folder, picture, ["in.bmp"])
        if not browser.execute_async_script(CANVAS_SHOWS, list(desktop), 60):
            page.fail("at the default screen size the canvas never showed the native desktop")
        start_in_page(browser, address, folder, picture, ["--screen", "640x480", "in.bmp"])
        if not browser.execute_async_script(CANVAS_SHOWS, list(start), 60):
            page.fail("the canvas never showed the native start-up screen")
        click_on_screen(browser, *MENU_BAR_FILE)
        if not browser.execute_async_script(CANVAS_SHOWS, list(menu), 30):
            page.fail("after the click the canvas never showed the native screen with the menu open")
        click_on_screen(browser, *MENU_SAVE)
        if not browser.execute_async_script(CANVAS_SHOWS, list(dialog), 30):
            page.fail("the canvas never showed the native file dialog")
        keys = browser.switch_to.active_element
        keys.send_keys(Keys.END)
        ActionChains(browser).key_down(Keys.SHIFT).send_keys(Keys.HOME).key_up(Keys.SHIFT).perform()
        browser.execute_script(COMPOSE, COMPOSED)
        keys.send_keys(".bmp" + Keys.ENTER)
        got = browser.execute_async_script(SAVED_FILE, folder + "/" + SAVED, 30)
        if got is None:
            page.fail("the page saved no " + SAVED)
        if bytes(got) != saved:
            page.fail("the page's " + SAVED + " differs from the native program's")
        offered = browser.execute_script(
            "return [kavora.savedFile, document.getElementById('download').disabled]")
        if offered != [folder + "/" + SAVED, False]:
            page.fail("the Download button does not offer the saved file: %s" % offered)
        print("browser_canvas_e2e: the canvas showed the native screens and the page saved the native bytes")


if __name__ == "__main__":
    main()
