#!/usr/bin/env python3
"""Checks the interface's catalogs against the sources:
  check_catalogs.py ROOT XGETTEXT MSGFMT MSGCMP DIRS...
- every po/LANG.po passes msgfmt --check;
- every text the sources mark (Tr, N_) has a translation in every po/LANG.po;
- every Japanese string literal of the sources is marked or listed in
  po/untranslated.txt (a new Japanese text cannot miss the catalogs).
Exits 1 with the reasons on standard error."""
import pathlib
import re
import subprocess
import sys
import tempfile

JAPANESE = re.compile("[\u3000-\u9fff\uff00-\uffef]")


def msgids(pot_text):
    ids = set()
    for entry in re.findall(r'^msgid ((?:".*"\n)+)', pot_text, re.M):
        text = "".join(re.findall(r'^"(.*)"$', entry, re.M))
        ids.add(text.encode().decode("unicode_escape").encode("latin-1").decode())
    ids.discard("")
    return ids


def extract(xgettext, root, sources, marked):
    options = ["--keyword=Tr", "--keyword=N_"] if marked else ["--extract-all"]
    with tempfile.NamedTemporaryFile(suffix=".pot") as pot:
        subprocess.run([xgettext, "--language=C++", "--from-code=UTF-8", "--force-po", "-o", pot.name, *options,
                        *sources], cwd=root, check=True, stderr=subprocess.DEVNULL)
        return pathlib.Path(pot.name).read_text(encoding="utf-8")


def main():
    root, xgettext, msgfmt, msgcmp, *dirs = sys.argv[1:]
    root = pathlib.Path(root)
    sources = sorted(str(p.relative_to(root)) for d in dirs for p in (root / d).rglob("*")
                     if p.suffix in (".cpp", ".h"))
    failures = []
    marked_pot = extract(xgettext, root, sources, True)
    catalogs = sorted((root / "po").glob("*.po"))
    if not catalogs:
        failures.append("no po/LANG.po")
    with tempfile.NamedTemporaryFile("w", suffix=".pot", encoding="utf-8") as pot:
        pot.write(marked_pot)
        pot.flush()
        for po in catalogs:
            check = subprocess.run([msgfmt, "--check", "-o", "/dev/null", str(po)], capture_output=True, text=True)
            if check.returncode != 0:
                failures.append(f"{po.name}: msgfmt --check fails:\n{check.stderr}")
            compare = subprocess.run([msgcmp, str(po), pot.name], capture_output=True, text=True)
            if compare.returncode != 0:
                failures.append(f"{po.name}: texts without a translation:\n{compare.stderr}")
    listed = {line for line in (root / "po" / "untranslated.txt").read_text(encoding="utf-8").splitlines()
              if line and not line.startswith("#")}
    unmarked = sorted(t for t in msgids(extract(xgettext, root, sources, False)) - msgids(marked_pot) - listed
                      if JAPANESE.search(t))
    if unmarked:
        failures.append("Japanese texts neither marked with Tr/N_ nor listed in po/untranslated.txt:\n" +
                        "\n".join(f"  {t!r}" for t in unmarked))
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
