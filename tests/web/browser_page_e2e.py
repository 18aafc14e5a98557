"""The web page in Debian's Chromium, headless, served on 127.0.0.1 with the
page's headers: with ?test it loads and starts nothing until kavora.run;
the end-to-end input script played through kavora.run must give the
native program's saved file and screenshot, byte for byte.
  browser_page_e2e.py NATIVE_KAVORA SITE PICTURE SCRIPT"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "scripts", "serve-web.py")


def fail(message):
    print(os.path.basename(sys.argv[0]) + ": " + message, file=sys.stderr)
    sys.exit(1)


def start_server(site, work):
    """The page's own server on a free port: the process and the address."""
    server = subprocess.Popen([sys.executable, SERVER, site, "0"], stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().strip()
    if not address:
        server.wait()
        fail("the page's server did not start (exit code %s)" % server.returncode)
    return server, address


def start_browser(profile, arguments=()):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--disable-quic", "--disable-dev-shm-usage",
                     "--user-data-dir=" + profile, *arguments):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


@contextlib.contextmanager
def served_page(site, browser_arguments=(), server_start=start_server):
    """A work folder, the site served on 127.0.0.1 (by the page's own server
    unless another start is given, called with the site and the folder) and
    a headless browser (with the further command line arguments given)
    whose profile is in the work folder; all ended and removed on leaving."""
    work = tempfile.mkdtemp()
    server = browser = None
    try:
        server, address = server_start(site, work)
        browser = start_browser(os.path.join(work, "profile"), browser_arguments)
        yield work, address, browser
    finally:
        if browser is not None:
            browser.quit()
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


def play_native(kavora, folder, picture, script):
    os.makedirs(folder)
    shutil.copy(picture, os.path.join(folder, "in.bmp"))
    shutil.copy(script, os.path.join(folder, "script.txt"))
    run = subprocess.run([kavora, "--headless", "--screen", "640x480", "--input", folder + "/script.txt", "in.bmp"],
                         cwd=folder, capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        fail("native: the script ended with %d: %s" % (run.returncode, run.stderr))
    return [open(os.path.join(folder, name), "rb").read() for name in ("out.bmp", "shot.png")]


# Plays the script in the page, in a folder of the same path as the native
# run's, and returns the exit code, the output and the two files.
PLAY_IN_PAGE = """
const [folder, picture, script, done] = [arguments[0], arguments[1], arguments[2], arguments[arguments.length - 1]];
const bytes = (list) => new Uint8Array(list);
kavora.ready.then(() => {
  if (kavora.exitCode !== undefined) { done({error: 'the page ran the program before kavora.run'}); return; }
  kavora.writeFile(folder + '/in.bmp', bytes(picture));
  kavora.writeFile(folder + '/script.txt', bytes(script));
  Module.FS.chdir(folder);
  return kavora.run(['--headless', '--screen', '640x480', '--input', folder + '/script.txt', 'in.bmp']);
}).then((code) => {
  if (code === undefined) return;
  const read = (name) => { try { return Array.from(kavora.readFile(folder + '/' + name)); } catch (e) { return null; } };
  done({code: code, exitCode: kavora.exitCode, output: kavora.output, out: read('out.bmp'), shot: read('shot.png')});
}).catch((e) => done({error: String(e)}));
"""


def main():
    kavora, site, picture, script = sys.argv[1:5]
    with served_page(site) as (work, address, browser):
        folder = os.path.join(work, "run")
        native_out, native_shot = play_native(kavora, folder, picture, script)
        browser.set_script_timeout(180)
        browser.get(address + "?test")
        page = browser.execute_async_script(PLAY_IN_PAGE, folder, list(open(picture, "rb").read()),
                                            list(open(script, "rb").read()))
        if "error" in page:
            fail(page["error"])
        if page["code"] != 0 or page["exitCode"] != 0:
            fail("the page's run ended with %s: %s" % (page["code"], page["output"]))
        if page["out"] is None or bytes(page["out"]) != native_out:
            fail("the saved files differ between native and the page")
        if page["shot"] is None or bytes(page["shot"]) != native_shot:
            fail("the screenshots differ between native and the page")
        print("browser_page_e2e: the page in Chromium saved and showed the native program's bytes")


if __name__ == "__main__":
    main()
