#!/usr/bin/python3
"""The editor's web page as a visitor meets it: what is downloaded (every
file of build/web, raw and gzip-compressed), and the time from navigation
start to the first desktop drawn on the canvas (the page's
kavora.firstFrame, in ms since navigation start), in Debian's Chromium
headless, the site served on 127.0.0.1.

  bench/web/page_start.py [--loads N]
    --loads N  page loads per case (at least 5); the median is printed

Two cases, load after load in turn: a first visit (the browser's cache off,
so every file is fetched and the wasm compiled) and a return visit (files
and compiled code from the browser's cache). Run after scripts/build-web.sh.
"""
import argparse
import gzip
import os
import statistics
import sys
import time

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_page_e2e as browser_page  # noqa: E402  (the tests' served page and headless Chromium)

SITE = os.path.join(ROOT, "build", "web")
TIMEOUT_S = 60


def print_sizes():
    print("%-20s %12s %12s" % ("file", "bytes", "gzip -6"))
    total = [0, 0]
    for name in sorted(os.listdir(SITE)):
        data = open(os.path.join(SITE, name), "rb").read()
        packed = len(gzip.compress(data, compresslevel=6))
        total = [total[0] + len(data), total[1] + packed]
        print("%-20s %12d %12d" % (name, len(data), packed))
    print("%-20s %12d %12d  (%.1f MB, %.1f MB)" % ("all", total[0], total[1], total[0] / 1e6, total[1] / 1e6))


def first_frame_ms(browser, address):
    """Loads the page and waits for its first drawn frame."""
    browser.get("about:blank")
    browser.get(address)
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        frame = browser.execute_script("return window.kavora && window.kavora.firstFrame;")
        if frame is not None:
            return frame
        time.sleep(0.01)
    raise SystemExit("page_start: no frame was drawn within %d s" % TIMEOUT_S)


def main():
    parser = argparse.ArgumentParser(description="the web page's download size and time to its first frame")
    parser.add_argument("--loads", type=int, default=7)
    loads = max(5, parser.parse_args().loads)
    if not os.path.isfile(os.path.join(SITE, "kavora.wasm")):
        raise SystemExit("page_start: no page in build/web: run scripts/build-web.sh first")
    print_sizes()
    times = {"first visit": [], "return visit": []}
    with browser_page.served_page(SITE) as (_, address, browser):
        for _ in range(loads):
            for case in times:
                browser.execute_cdp_cmd("Network.enable", {})
                browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": case == "first visit"})
                times[case].append(first_frame_ms(browser, address))
    print("\nnavigation start to the first frame on the canvas, %d loads each:" % loads)
    for case, values in times.items():
        print("  %-13s median %7.0f ms  (%s)" % (case, statistics.median(values),
                                                 ", ".join("%.0f" % v for v in values)))


if __name__ == "__main__":
    main()
