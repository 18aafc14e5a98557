"""What needs other programs in the web page, in headless Chromium: a page
runs no processes and opens no sockets, so the editor has no session for
other programs. Asked to serve (--serve) it ends with exit code 1 and says
why, as the native program does when its session cannot be made; the
page's help text says which commands are not available there, and that
the two libraries are linked into the page.
  browser_no_programs_e2e.py SITE"""
import sys

import browser_page_e2e as page

SERVE = """
const done = arguments[arguments.length - 1];
kavora.ready.then(() => kavora.run(['--headless', '--serve', '/data/kavora_sample.bmp']))
  .then((code) => done([code, kavora.output]))
  .catch((e) => done(String(e)));
"""

SAID = "kavora: no session for other programs: the page serves no other programs\n"
HELP_NAMES = ("JPEG の変換プログラム", "共有メモリのサーバ", "セッションの橋渡し", "使えません",
              "HUETAB と XSHARE はページに静的に組み込まれています")


def main():
    site = sys.argv[1]
    with page.served_page(site) as (_, address, browser):
        browser.set_script_timeout(120)
        browser.get(address + "?test")
        ended = browser.execute_async_script(SERVE)
        if ended != [1, SAID]:
            page.fail("asked to serve, the page's program gave %r, not exit code 1 with %r" % (ended, SAID))
        help_text = browser.find_element("id", "help").text
        missing = [name for name in HELP_NAMES if name not in help_text]
        if missing:
            page.fail("the page's help text does not say %s: %r" % (", ".join(missing), help_text))
        print("browser_no_programs_e2e: the page serves no other programs and says so")


if __name__ == "__main__":
    main()
