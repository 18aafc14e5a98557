"""Japanese text through an input method into the text panel of the web
page, in headless Chromium: a selection dragged and 機能４(ﾌｫﾝﾄ) → 凸合成
chosen on the canvas through real DOM mouse events open the panel
文字列入力; the browser's own input method events (composition start,
updates through kana to kanji, commit) on the element that takes the
keyboard put the text in its field, Enter confirms and a click on the font
dialog's OK stamps it. The canvas shows the native program's screens, byte
for byte, with the text typed (the panel's field), with the font dialog and
with the text stamped (the picture).
  browser_text_panel_e2e.py NATIVE_KAVORA SITE PICTURE"""
import os
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser_canvas_e2e as canvas
import browser_page_e2e as page

SELECTION = ((200, 150), (440, 260))  # most of the picture, on a 640 x 480 screen
MENU_BAR_FONT = (480, 29)  # 機能４(ﾌｫﾝﾄ)
MENU_RAISED = (470, 49)  # 凸合成
FONT_DIALOG_OK = (540, 123)
TEXT = "浮彫り"
# What the input method shows while the user types and converts.
COMPOSING = ("う", "うき", "うきぼ", "うきぼり", TEXT)
SCREENS = ("start.png", "typed.png", "font.png", "stamped.png")
NATIVE_SCRIPT = """expect-window KavDispWClass
screenshot ../start.png
drag %d %d %d %d
click %d %d
wait 300
click %d %d
expect-window KavPopupWClass 文字列入力
type %s
wait 300
screenshot ../typed.png
key Enter
expect-window KavFontDialog
wait 300
screenshot ../font.png
click %d %d
expect-no-window KavFontDialog
wait 300
screenshot ../stamped.png
quit
""" % (SELECTION[0] + SELECTION[1] + MENU_BAR_FONT + MENU_RAISED + (TEXT,) + FONT_DIALOG_OK)

# Notes the keyboard element's composition and input events.
RECORD_COMPOSITION = """
window.compositionSeen = [];
const keys = document.getElementById('keys');
for (const type of ['compositionstart', 'compositionupdate', 'compositionend']) {
  keys.addEventListener(type, (e) => window.compositionSeen.push([type, e.data]));
}
"""


def drag_on_screen(browser, start, end):
    ActionChains(browser).move_to_element_with_offset(*canvas.screen_offset(browser, *start)).click_and_hold() \
        .move_to_element_with_offset(*canvas.screen_offset(browser, *end)).release().perform()


def compose(browser, steps):
    """The browser's input method: a composition shown as each step, then
    the last one committed."""
    for text in steps:
        browser.execute_cdp_cmd("Input.imeSetComposition", {"text": text, "selectionStart": len(text),
                                                            "selectionEnd": len(text)})
    browser.execute_cdp_cmd("Input.insertText", {"text": steps[-1]})


def main():
    kavora, site, picture = sys.argv[1:4]
    with page.served_page(site) as (work, address, browser):
        folder = os.path.join(work, "run")
        start, typed, font, stamped = canvas.native_run(kavora, folder, picture, NATIVE_SCRIPT, SCREENS)
        browser.set_window_size(1400, 1100)
        browser.set_script_timeout(180)
        canvas.start_in_page(browser, address, folder, picture, ["--screen", "640x480", "in.bmp"])
        browser.execute_script(RECORD_COMPOSITION)
        if not browser.execute_async_script(canvas.CANVAS_SHOWS, list(start), 60):
            page.fail("the canvas never showed the native start-up screen")
        drag_on_screen(browser, *SELECTION)
        canvas.click_on_screen(browser, *MENU_BAR_FONT)
        canvas.click_on_screen(browser, *MENU_RAISED)
        compose(browser, COMPOSING)
        seen = browser.execute_script("return window.compositionSeen")
        wanted = [["compositionstart", ""]] + [["compositionupdate", text] for text in COMPOSING]
        if seen[:len(wanted)] != wanted or seen[-1] != ["compositionend", TEXT]:
            page.fail("the keyboard element did not get the input method's composition: %s" % seen)
        if not browser.execute_async_script(canvas.CANVAS_SHOWS, list(typed), 30):
            page.fail("the canvas never showed the native text panel with %s in its field" % TEXT)
        browser.find_element(By.ID, "keys").send_keys(Keys.ENTER)
        if not browser.execute_async_script(canvas.CANVAS_SHOWS, list(font), 30):
            page.fail("the canvas never showed the native font dialog")
        canvas.click_on_screen(browser, *FONT_DIALOG_OK)
        if not browser.execute_async_script(canvas.CANVAS_SHOWS, list(stamped), 30):
            page.fail("the canvas never showed the native picture with %s stamped" % TEXT)
        print("browser_text_panel_e2e: the composed text reached the panel and was stamped as natively")


if __name__ == "__main__":
    main()
