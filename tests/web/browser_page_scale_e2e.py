"""The web page as a visitor sees it, in headless Chromium at several
device pixel ratios and window sizes: the page started without a query
shows the whole screen of the editor in the window below its bar (the
default 1024 x 768 where the window holds it), each screen pixel a square
of a whole number of device pixels, the largest that fits, so the browser's
own picture of the page holds the canvas's pixels unblurred.
  browser_page_scale_e2e.py SITE"""
import base64
import sys

import browser_page_e2e as page

# Device pixel ratio and window size; ratios that are not whole numbers are
# those where CSS pixels would blur or unevenly widen the screen's pixels.
CASES = ((1, (1400, 1000)), (1.25, (1366, 768)), (1.5, (1400, 1000)), (2, (1280, 900)), (1, (900, 700)))
DEFAULT_SCREEN = [1024, 768]

# Once the program has drawn its desktop: the window's room (beside the
# scroll bar), the canvas's place and size in CSS pixels, and the screen's
# size.
PLACED = """
const done = arguments[arguments.length - 1];
const canvas = document.getElementById('screen');
const look = () => {
  if (kavora.firstFrame === undefined) { setTimeout(look, 100); return; }
  setTimeout(() => {
    const r = canvas.getBoundingClientRect();
    const bar = document.getElementById('bar').getBoundingClientRect();
    const view = document.documentElement;
    done({ratio: devicePixelRatio, view: [view.clientWidth, view.clientHeight], bar: bar.bottom,
          rect: [r.left, r.top, r.width, r.height], screen: [canvas.width, canvas.height]});
  }, 1500);
};
look();
"""

# Whether the page's picture (a PNG in device pixels) shows each pixel of
# the canvas as a k x k square from the device pixel (left, top); the first
# pixel that differs otherwise.
SHOWN_SHARP = """
const [png, k, left, top, done] = arguments;
const canvas = document.getElementById('screen');
const screen = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
createImageBitmap(new Blob([new Uint8Array(png)], {type: 'image/png'})).then((bitmap) => {
  const picture = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  picture.drawImage(bitmap, 0, 0);
  const shown = picture.getImageData(0, 0, bitmap.width, bitmap.height).data;
  for (let y = 0; y < canvas.height * k; ++y) {
    for (let x = 0; x < canvas.width * k; ++x) {
      const want = 4 * (Math.floor(y / k) * canvas.width + Math.floor(x / k));
      const at = 4 * ((top + y) * bitmap.width + left + x);
      for (let c = 0; c < 3; ++c) {
        if (shown[at + c] !== screen[want + c]) { done([Math.floor(x / k), Math.floor(y / k)]); return; }
      }
    }
  }
  done(true);
});
"""


def check(site, ratio, window):
    label = "at ratio %s in a %d x %d window" % (ratio, *window)
    with page.served_page(site, ("--force-device-scale-factor=%s" % ratio,)) as (_, address, browser):
        browser.set_window_size(*window)
        browser.set_script_timeout(120)
        browser.get(address)
        placed = browser.execute_async_script(PLACED)
        left, top, width, height = placed["rect"]
        view_width, view_height = placed["view"]
        screen = placed["screen"]
        k = round(width * ratio / screen[0])
        if abs(width * ratio - k * screen[0]) > 0.01 or abs(height * ratio - k * screen[1]) > 0.01:
            page.fail("%s a screen pixel is not a whole number of device pixels: %s" % (label, placed))
        room = (view_width * ratio, (view_height - placed["bar"]) * ratio)
        if left < 0 or left + width > view_width or top < placed["bar"] or top + height > view_height:
            page.fail("%s the screen does not lie whole in the window below the bar: %s" % (label, placed))
        if (k + 1) * screen[0] <= room[0] and (k + 1) * screen[1] <= room[1]:
            page.fail("%s the screen could be shown larger than %d device pixels a pixel: %s" % (label, k, placed))
        fits_default = all(room[i] >= DEFAULT_SCREEN[i] * max(1, round(ratio)) for i in range(2))
        if fits_default and screen != DEFAULT_SCREEN:
            page.fail("%s the window holds the default screen but the page made it %s" % (label, screen))
        picture = base64.b64decode(browser.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"])
        sharp = browser.execute_async_script(SHOWN_SHARP, list(picture), k, round(left * ratio), round(top * ratio))
        if sharp is not True:
            page.fail("%s the page shows the screen's pixel %s blurred or misplaced" % (label, sharp))


def main():
    site = sys.argv[1]
    for ratio, window in CASES:
        check(site, ratio, window)
    print("browser_page_scale_e2e: the whole screen shows sharp at every ratio and window size")


if __name__ == "__main__":
    main()
