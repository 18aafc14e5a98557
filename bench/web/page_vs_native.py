#!/usr/bin/python3
"""The project's image operations in the web page, in Debian's Chromium
headless, against the native build on the same machine: op_timings built
both ways (bench/web/op_timings_main.cpp), the same pictures at the same
sizes, with one thread and with one per hardware thread, every timed run of
an operation taking turns between the native program and the page, so that
both meet the same state of the machine.

  bench/web/page_vs_native.py [--runs N] [--only NAME]
    --runs N     best of N runs per side and row (at least 7)
    --only NAME  only the operation of that name (as the tables show it)

Run it after scripts/build-web.sh (which configures build/web-build); it
builds op_timings in build/release and build/web-build first. Prints one
table per size and thread setting (native ms, page ms, page / native, and
whether the page's result has the native bits), then the worst ratio with
threads and the worst overall. Exits 1 when a result differs between the
page and native, or between one thread and all threads.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_page_e2e as browser_page  # noqa: E402  (the tests' served page and headless Chromium)

SIZES = [(8192, 2560), (4096, 1280), (1024, 768)]
THREAD_SETTINGS = [(1, "one thread"), (0, "all threads")]
PAGE_FILES = ["index.html", "op-timings-page.js"]
PROGRAM_FILES = ["op_timings.js", "op_timings.wasm", "op_timings.worker.js"]


class BenchError(Exception):
    pass


class Native:
    """op_timings of build/release, one command line in, one answer line out."""

    name = "native"

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise BenchError("native op_timings ended")
        return answer.rstrip("\n")

    def close(self):
        self.process.stdin.close()
        self.process.wait()


class Page:
    """op_timings of build/web-build in the served page."""

    name = "page"

    def __init__(self, browser, address):
        self.browser = browser
        browser.set_script_timeout(600)
        browser.get(address)
        browser.execute_async_script("opTimings.ready.then(arguments[0]);")

    def ask(self, line):
        return self.browser.execute_async_script("opTimings.ask(arguments[0]).then(arguments[1]);", line)


def ask(side, line):
    answer = side.ask(line)
    if answer.startswith("error"):
        raise BenchError("%s: %s: %s" % (side.name, line, answer))
    return answer


def build_programs():
    """Builds op_timings natively and for the page; the native program's path
    and the web build's folder of it."""
    web_build = os.path.join(ROOT, "build", "web-build")
    if not os.path.isfile(os.path.join(web_build, "build.ninja")):
        raise BenchError("no web build: run scripts/build-web.sh first")
    environment = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    for command in (["cmake", "--preset", "release"],
                    ["cmake", "--build", "--preset", "release", "--target", "kavora_bench_op_timings"],
                    ["cmake", "--build", web_build, "--target", "kavora_bench_op_timings"]):
        subprocess.run(command, cwd=ROOT, env=environment, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(ROOT, "build", "release", "bench", "op_timings"), os.path.join(web_build, "bench")


def make_site(folder, program_folder):
    for name in PAGE_FILES:
        shutil.copy(os.path.join(ROOT, "bench", "web", "page", name), folder)
    for name in PROGRAM_FILES:
        shutil.copy(os.path.join(program_folder, name), folder)


def measure(sides, size, threads, runs, only):
    """Rows (name, native ms, page ms, native digest, page digest) at one size
    and thread setting, and each side's thread count."""
    counts = []
    for side in sides:
        ask(side, "size %d %d" % size)
        counts.append(int(ask(side, "threads %d" % threads).split()[1]))
    names = ask(sides[0], "names").split("\t")
    if ask(sides[1], "names").split("\t") != names:
        raise BenchError("the page and native have different operations")
    if only is not None:
        names = [name for name in names if name == only]
        if not names:
            raise BenchError("no operation of that name")
    rows = []
    for name in names:
        best = [float("inf")] * len(sides)
        for _ in range(runs):
            for i, side in enumerate(sides):
                best[i] = min(best[i], float(ask(side, "time " + name)))
        digests = [ask(side, "digest " + name) for side in sides]
        rows.append((name, best[0], best[1], digests[0], digests[1]))
    return rows, counts


def print_table(size, title, counts, rows):
    print("\n%d x %d, %s (native %d, page %d threads)" % (size[0], size[1], title, counts[0], counts[1]))
    print("  %-18s %11s %11s %8s  %s" % ("operation", "native ms", "page ms", "ratio", "same bits"))
    for name, native_ms, page_ms, native_digest, page_digest in rows:
        print("  %-18s %11.2f %11.2f %8.2f  %s" % (name, native_ms, page_ms, page_ms / native_ms,
                                                    "yes" if native_digest == page_digest else "NO"))


def faults(tables):
    """What differs: the page's bits from native's, or all threads' from one
    thread's."""
    found = []
    for (size, threads), (rows, _) in tables.items():
        for name, _, _, native_digest, page_digest in rows:
            if native_digest != page_digest:
                found.append("%s at %d x %d (threads %d): the page's result differs from native's" %
                             (name, size[0], size[1], threads))
        single = dict((row[0], row[3:]) for row in tables[(size, 1)][0])
        for row in rows:
            if single[row[0]] != row[3:]:
                found.append("%s at %d x %d: all threads' result differs from one thread's" % (row[0], *size))
    return found


def print_worst(label, tables, settings):
    rows = [(row[2] / row[1], row[0], size, threads) for (size, threads), (table, _) in tables.items()
            if threads in settings for row in table]
    ratio, name, size, threads = max(rows)
    print("worst ratio %s: %.2f (%s, %d x %d, %s)" % (label, ratio, name, size[0], size[1],
                                                      dict(THREAD_SETTINGS)[threads]))


def run(options):
    native_program, program_folder = build_programs()
    site = tempfile.mkdtemp()
    try:
        make_site(site, program_folder)
        with browser_page.served_page(site) as (_, address, browser):
            sides = [Native(native_program), Page(browser, address)]
            try:
                processor = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"],
                                           capture_output=True, text=True).stdout.strip()
                print("processor %s, %d hardware threads; Chromium %s (%s hardware threads); best of %d runs" %
                      (processor, os.cpu_count(), browser.capabilities.get("browserVersion", "?"),
                       browser.execute_script("return navigator.hardwareConcurrency;"), options.runs))
                tables = {}
                for size in SIZES:
                    for threads, title in THREAD_SETTINGS:
                        tables[(size, threads)] = measure(sides, size, threads, options.runs, options.only)
                        print_table(size, title, tables[(size, threads)][1], tables[(size, threads)][0])
                        sys.stdout.flush()
            finally:
                sides[0].close()
    finally:
        shutil.rmtree(site, ignore_errors=True)
    print()
    print_worst("with threads", tables, {0})
    print_worst("overall", tables, {0, 1})
    found = faults(tables)
    for fault in found:
        print("MISMATCH: " + fault)
    return 1 if found else 0


def main():
    parser = argparse.ArgumentParser(description="the project's operations in the web page against native")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--only")
    options = parser.parse_args()
    options.runs = max(7, options.runs)
    try:
        sys.exit(run(options))
    except (BenchError, subprocess.CalledProcessError) as error:
        print("page_vs_native: %s" % error, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
