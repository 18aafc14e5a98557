"""The README's nginx site for the web page works: Debian's nginx, given
the README's server block (its port and folder changed to a free port and
the built site) inside the http block Debian's nginx.conf has, serves every
file of the site with the two headers the page's threads need and the
types the browser wants (the wasm file as application/wasm, the scripts as
JavaScript, the page as HTML), and the page served so runs its program in
headless Chromium, cross-origin isolated.
  browser_nginx_site_e2e.py SITE README"""
import os
import pwd
import re
import socket
import subprocess
import sys
import time
import urllib.request

import browser_page_e2e as page

NGINX = "/usr/sbin/nginx"
HEADERS = {"Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp"}
TYPES = {".wasm": ("application/wasm",), ".js": ("application/javascript", "text/javascript"),
         ".html": ("text/html",)}

# What Debian's nginx.conf gives a site: the types of mime.types, and the
# server block from the README; nginx's own files in the work folder.
CONFIG = """daemon off;
{user}pid {work}/nginx.pid;
error_log {work}/error.log;
events {{}}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path {work}/body;
    proxy_temp_path {work}/proxy;
    fastcgi_temp_path {work}/fastcgi;
    uwsgi_temp_path {work}/uwsgi;
    scgi_temp_path {work}/scgi;
{server}
}}
"""

RUN = """
const done = arguments[arguments.length - 1];
kavora.ready.then(() => kavora.run(['--version']))
  .then((code) => done([crossOriginIsolated, code, kavora.output]))
  .catch((e) => done(String(e)));
"""


def readme_server_block(readme):
    blocks = re.findall(r"^```nginx\n((?:.*\n)*?)```$", open(readme, encoding="utf-8").read(), re.M)
    if len(blocks) != 1:
        page.fail("the README has %d nginx blocks, not one" % len(blocks))
    return blocks[0]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def nginx_starter(readme):
    """A server start for served_page: nginx with the README's site."""
    def start(site, work):
        port = free_port()
        server = readme_server_block(readme)
        server, listens = re.subn(r"^(\s*)listen\s+[^;]+;", r"\g<1>listen 127.0.0.1:%d;" % port, server, flags=re.M)
        server, roots = re.subn(r"^(\s*)root\s+[^;]+;", lambda m: m.group(1) + "root " + site + ";", server,
                                flags=re.M)
        if (listens, roots) != (1, 1):
            page.fail("the README's nginx block has %d listen and %d root lines, not one each" % (listens, roots))
        # Run as root, nginx would hand its work to a user that may not read
        # the site.
        user = "user %s;\n" % pwd.getpwuid(os.geteuid()).pw_name if os.geteuid() == 0 else ""
        config = os.path.join(work, "nginx.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(CONFIG.format(user=user, work=work, server=server))
        process = subprocess.Popen([NGINX, "-p", work, "-c", config], stderr=subprocess.DEVNULL)
        until = time.monotonic() + 20
        while time.monotonic() < until and process.poll() is None:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                return process, "http://127.0.0.1:%d/" % port
            except OSError:
                time.sleep(0.1)
        process.kill()
        log = open(os.path.join(work, "error.log"), encoding="utf-8", errors="replace").read()
        page.fail("nginx did not serve the README's site: %s" % log)
    return start


def check_files(site, address):
    for name in sorted(os.listdir(site)):
        with urllib.request.urlopen(address + name) as reply:
            body = reply.read()
            wrong = {h: reply.headers.get(h) for h, v in HEADERS.items() if reply.headers.get(h) != v}
            kind = (reply.headers.get("Content-Type") or "").split(";")[0].strip()
        if wrong:
            page.fail("nginx sends %s with the headers %s" % (name, wrong))
        wanted = TYPES.get(os.path.splitext(name)[1])
        if wanted and kind not in wanted:
            page.fail("nginx sends %s as %r, not %s" % (name, kind, " or ".join(wanted)))
        with open(os.path.join(site, name), "rb") as f:
            if body != f.read():
                page.fail("nginx sends other bytes than %s" % name)


def main():
    site, readme = sys.argv[1:3]
    if not os.access(NGINX, os.X_OK):
        page.fail("no " + NGINX + ": Debian's nginx is not installed")
    site = os.path.realpath(site)
    with page.served_page(site, server_start=nginx_starter(readme)) as (_, address, browser):
        check_files(site, address)
        browser.set_script_timeout(120)
        browser.get(address + "?test")
        ran = browser.execute_async_script(RUN)
        if not isinstance(ran, list) or ran[:2] != [True, 0] or not ran[2].startswith("kavora "):
            page.fail("the page served by nginx did not run its program cross-origin isolated: %r" % (ran,))
        print("browser_nginx_site_e2e: the README's nginx site serves the page and its program runs")


if __name__ == "__main__":
    main()
