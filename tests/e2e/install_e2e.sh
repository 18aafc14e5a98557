#!/usr/bin/env bash
# End-to-end: `cmake --install` into a temporary DESTDIR writes only below
# the prefix; the installed programs run with the source and build folders
# hidden (a private mount over them); a C client built with the installed
# pkg-config flags links the installed libraries and calls them; C
# programs built the same way take part in the installed editor's session
# (1 MiB written by one and read back by another that registered nothing,
# a HUETAB request from one reaching the window of another, the XSHARE
# example); the
# installed converters turn a BMP into a JPEG and back; the installed
# editor starts the installed server; a copy of the installed tree shows
# that the editor looks for the programs it starts in its helper folder
# before its own folder; the three programs print the libraries' version
# and fail, saying so, when it cannot be written;
# the installed manual pages format without a warning and the installed
# completion files complete options, operations, subcommands and command
# names. With KAVORA_DESKTOP_FILE_VALIDATE naming
# desktop-file-validate, the installed desktop entry must pass it; with
# KAVORA_APPSTREAMCLI naming appstreamcli, the installed AppStream metadata
# must pass its validation without the network. Where
# private mounts are not allowed (or KAVORA_E2E_NO_UNSHARE is set), the
# installed files are checked not to name either folder instead. No installed
# program or library has an empty or relative RUNPATH entry.
#   install_e2e.sh BUILD_DIR SOURCE_DIR C_COMPILER "C_FLAGS" LIBRARIES...
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
cc=$3
read -r -a cflags <<<"$4"
shift 4
libraries=("$@")
work=$(mktemp -d)
trap '[[ -n ${KEEP_E2E_WORK:-} ]] || rm -rf "$work"' EXIT
fail() {
  echo "e2e: $*" >&2
  exit 1
}

root=$work/root
prefix=/usr
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
installed=$root$prefix
"$source/tests/runpath_check.sh" "$installed" || fail "an installed program or library searches the current folder"

# Nothing outside the prefix: every path below DESTDIR is the prefix, one
# of its parents, or below it.
outside=$(find "$root" -mindepth 1 | while read -r path; do
  case $installed/ in "$path"/*) continue ;; esac
  case $path in "$installed"/*) continue ;; esac
  echo "$path"
done)
[[ -z $outside ]] || fail "written outside the prefix: $outside"

if [[ -n ${KAVORA_DESKTOP_FILE_VALIDATE:-} ]]; then
  "$KAVORA_DESKTOP_FILE_VALIDATE" "$installed/share/applications/kavora.desktop" ||
    fail "desktop-file-validate refuses the installed desktop entry"
fi
grep -qx 'MimeType=image/bmp;image/x-bmp;image/x-ms-bmp;' "$installed/share/applications/kavora.desktop" ||
  fail "the desktop entry does not take the BMP media types"
metainfo=$(find "$installed/share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
[[ $(wc -w <<<"$metainfo") -eq 1 ]] || fail "not one AppStream metadata file in share/metainfo: $metainfo"
grep -q '<launchable type="desktop-id">kavora.desktop</launchable>' "$metainfo" ||
  fail "the AppStream metadata does not launch kavora.desktop"
grep -q '<image>https://.*/docs/editor.png</image>' "$metainfo" || fail "the AppStream metadata has no screenshot"
if [[ -n ${KAVORA_APPSTREAMCLI:-} ]]; then
  "$KAVORA_APPSTREAMCLI" validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli refuses the installed AppStream metadata: $(cat "$work/appstream.log")"
fi

libdir=$(dirname "$(find "$installed" -name 'libhuetab.so' | head -n1)")
[[ -d $libdir ]] || fail "no libhuetab.so installed"
for path in bin/kavora bin/kavora-batch bin/kavora-send share/applications/kavora.desktop \
  share/icons/hicolor/32x32/apps/kavora.png share/icons/hicolor/128x128/apps/kavora.png \
  share/doc/kavora/README.md share/man/man1/kavora.1 share/man/man1/kavora-batch.1 share/man/man1/kavora-send.1 \
  share/bash-completion/completions/kavora share/bash-completion/completions/kavora-batch \
  share/bash-completion/completions/kavora-send share/locale/en/LC_MESSAGES/kavora.mo; do
  [[ -f $installed/$path ]] || fail "$path is not installed"
done
for helper in XSHARESET.EXE JPG2BMP.BAT BMP2JPG.BAT; do
  [[ -x $installed/libexec/kavora/$helper ]] || fail "libexec/kavora/$helper is not installed as a program"
done
for library in "${libraries[@]}"; do
  [[ -f $installed/include/kavora/$library.h ]] || fail "include/kavora/$library.h is not installed"
  [[ -f $libdir/pkgconfig/$library.pc ]] || fail "$library.pc is not installed"
  soname=$(readelf -d "$libdir/lib$library.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [[ $soname == lib$library.so.[0-9]* && -e $libdir/$soname ]] || fail "lib$library.so has no versioned SONAME ($soname)"
  grep -q "^prefix=$prefix\$" "$libdir/pkgconfig/$library.pc" || fail "$library.pc does not name the prefix $prefix"
done

# The session library, its header and the editor's protocol header.
for header in session editor; do
  [[ -f $installed/include/kavora/$header.h ]] || fail "include/kavora/$header.h is not installed"
done
[[ -f $libdir/pkgconfig/kavora-session.pc ]] || fail "kavora-session.pc is not installed"
[[ -e $libdir/libkavora-session.so.1 ]] || fail "libkavora-session.so.1 is not installed"

# The clients, with what pkg-config says for the installed tree (the
# sysroot puts DESTDIR before the prefix's folders).
build_client() { # NAME SOURCE PACKAGES...
  local name=$1 file=$2 flags
  shift 2
  flags=$(PKG_CONFIG_PATH=$libdir/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root pkg-config --cflags --libs "$@") ||
    fail "pkg-config does not know $*"
  # shellcheck disable=SC2086
  "$cc" -std=c99 -Wall -Wextra -Werror -pedantic "${cflags[@]}" "$file" $flags -o "$work/$name" ||
    fail "$name does not build with: $flags"
}
build_client client "$source/tests/e2e/installed_client.c" "${libraries[@]}"
build_client session-client "$source/tests/e2e/installed_session_client.c" xshare huetab kavora-session
build_client xshare-example "$source/tools/xshare-example/main.c" xshare kavora-session
build_client huetab-peer "$source/tools/huetab-peer-example/main.c" huetab kavora-session

version=$(PKG_CONFIG_PATH=$libdir/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root pkg-config --modversion huetab)
[[ $version == $(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --modversion xshare) ]] ||
  fail "the libraries' versions differ"
for page in kavora kavora-batch kavora-send; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$installed/share/man/man1/$page.1" 2>&1 >"$work/$page.txt") ||
    fail "man -l $page.1 failed: $warnings"
  [[ -z $warnings ]] || fail "man -l $page.1 warns: $warnings"
  grep -q "kavora $version" "$work/$page.txt" || fail "$page(1) does not name version $version"
done

# A copy of the installed tree whose helper folder and bin folder each hold
# a stand-in server that notes which one ran.
cp -a "$installed" "$work/copy"
plant() {
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\necho "%s" >> "%s"\n' "$2" "$work/server-ran" >"$1"
  chmod 755 "$1"
}
plant "$work/copy/libexec/kavora/XSHARESET.EXE" helper-folder
plant "$work/copy/bin/XSHARESET.EXE" bin-folder
mkdir -m 700 "$work/run"

# A small picture for the installed converters: 2 x 2, 24 bits.
python3 - "$work/in.bmp" <<'PY'
import struct, sys
rows = b"".join(bytes([40 * x + 10 * y, 200, 90, 160, 30 * y, 250]) + b"\0\0" for x, y in [(0, 0), (0, 1)])
header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + rows)
PY

# Loads a completion file in a new shell, checks that it completes the
# program, and prints what it offers for the last word.
#   complete.sh FILE PROGRAM WORDS...
cat >"$work/complete.sh" <<'COMPLETE'
source "$1" && complete -p "$2" >/dev/null || exit 1
shift
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
function=$(complete -p "$1" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
"$function" "$1" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
echo "${COMPREPLY[*]}"
COMPLETE

# What runs with the source and build folders hidden.
cat >"$work/hidden.sh" <<STEPS
set -euo pipefail
cd "$work"
"$installed/bin/kavora" --headless --screenshot "$work/shot.png"
[[ -s "$work/shot.png" ]] || { echo "no screenshot from the installed editor" >&2; exit 1; }
"$installed/bin/kavora-batch" --help | grep -q '^usage: kavora-batch'
"$installed/bin/kavora-send" --help | grep -q 'kavora-send'
# The English interface from the installed catalog, which the installed
# programs find beside themselves: a catalog put in its place is the one read.
"$installed/bin/kavora-send" --lang en commands | grep -qx \$'11\\tload-bmp\\tOpen image (BMP)' ||
  { echo "the installed kavora-send shows no English menu text" >&2; exit 1; }
printf 'msgid ""\\nmsgstr "Content-Type: text/plain; charset=UTF-8\\\\n"\\n\\nmsgid "画像読込(BMP)"\\nmsgstr "Installed catalog"\\n' >"$work/marker.po"
msgfmt -o "$installed/share/locale/en/LC_MESSAGES/kavora.mo" "$work/marker.po"
"$installed/bin/kavora-send" --lang en commands | grep -qx \$'11\\tload-bmp\\tInstalled catalog' ||
  { echo "the installed kavora-send does not read the installed catalog" >&2; exit 1; }
for program in kavora kavora-batch kavora-send; do
  [[ \$("$installed/bin/\$program" --version) == "\$program $version" ]] ||
    { echo "\$program --version does not say \$program $version" >&2; exit 1; }
done
# Output that cannot reach its reader fails the run and says so.
for program in kavora kavora-batch kavora-send; do
  if "$installed/bin/\$program" --version >/dev/full 2>"$work/full.err"; then
    echo "\$program --version into a full disk exits 0" >&2; exit 1
  fi
  grep -q "^\$program: cannot write the output: " "$work/full.err" ||
    { echo "\$program does not say its output was lost" >&2; exit 1; }
done
# The installed completion files, each loaded by itself in a new shell,
# complete what the installed programs name.
completes() { PATH="$installed/bin:\$PATH" bash "$work/complete.sh" "$installed/share/bash-completion/completions/\$1" "\$@"; }
[[ \$(completes kavora-batch mirror-) == "mirror-x mirror-y" ]] || { echo "kavora-batch completion: operations" >&2; exit 1; }
[[ \$(completes kavora-batch --in) == "--in-place" ]] || { echo "kavora-batch completion: options" >&2; exit 1; }
[[ \$(completes kavora-send comm) == "commands command" ]] || { echo "kavora-send completion: subcommands" >&2; exit 1; }
[[ \$(completes kavora-send command inv) == "invert" ]] || { echo "kavora-send completion: command names" >&2; exit 1; }
[[ \$(completes kavora --head) == "--headless" ]] || { echo "kavora completion: options" >&2; exit 1; }
LD_LIBRARY_PATH="$libdir" "$work/client"
"$installed/libexec/kavora/BMP2JPG.BAT" "$work/out.jpg" "$work/in.bmp"
"$installed/libexec/kavora/JPG2BMP.BAT" "$work/back.bmp" "$work/out.jpg"
[[ \$(head -c 2 "$work/back.bmp") == BM ]] || { echo "the installed converters gave no BMP" >&2; exit 1; }
# The installed kavora-batch writes a PNG and reads it back: the same pixel rows.
"$installed/bin/kavora-batch" "$work/in.bmp" "$work/inverted.png" invert
"$installed/bin/kavora-batch" "$work/inverted.png" "$work/again.bmp" invert
cmp <(tail -c +55 "$work/in.bmp") <(tail -c +55 "$work/again.bmp") ||
  { echo "the installed kavora-batch changed the picture through PNG" >&2; exit 1; }
# The installed editor starts the installed server, which joins its
# session with its window class; then the editor is told to end.
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data"
"$installed/bin/kavora" --headless --serve --session install-real --screen 640x480 &
for _ in \$(seq 100); do
  "$installed/bin/kavora-send" --session install-real list 2>/dev/null | grep -q XShareClass && break
  sleep 0.1
done
"$installed/bin/kavora-send" --session install-real list | grep -q XShareClass ||
  { echo "the installed editor did not start the installed server" >&2; kill \$!; exit 1; }
# Outside programs in the session: 1 MiB through the server, read back by
# a second program that registered nothing; a HUETAB request from one
# program to the window of another; the XSHARE example.
export KAVORA_SESSION=install-real LD_LIBRARY_PATH="$libdir"
block=\$("$work/session-client" write)
"$work/session-client" read "\$block" || { echo "the second program did not read the 1 MiB back" >&2; exit 1; }
"$work/huetab-peer" >"$work/peer.out" &
peer=\$!
for _ in \$(seq 100); do grep -q ready "$work/peer.out" && break; sleep 0.05; done
"$work/session-client" setwin
wait \$peer || { echo "the peer's window did not receive D_CFUNCSETWIN: \$(cat "$work/peer.out")" >&2; exit 1; }
[[ \$(tail -n 2 "$work/peer.out") == "40 6 7"\$'\\n'"41 5" ]] ||
  { echo "the peer's window received: \$(cat "$work/peer.out")" >&2; exit 1; }
"$work/xshare-example" | grep -q '^text     shared through XSHARESET.EXE' ||
  { echo "the XSHARE example did not round-trip" >&2; exit 1; }
unset KAVORA_SESSION LD_LIBRARY_PATH
"$installed/bin/kavora-send" --session install-real command 99
wait

# The copy serves until the stand-in has left its note, then is told to end.
"$work/copy/bin/kavora" --headless --serve --session install-e2e --screen 640x480 &
for _ in \$(seq 100); do [[ -s "$work/server-ran" ]] && break; sleep 0.1; done
"$installed/bin/kavora-send" --session install-e2e command 99
wait
STEPS
if [[ -z ${KAVORA_E2E_NO_UNSHARE:-} ]] && unshare --mount --map-root-user true 2>/dev/null; then
  unshare --mount --map-root-user bash -c \
    "mount -t tmpfs tmpfs '$build' && mount -t tmpfs tmpfs '$source' &&
     [[ ! -e '$build/CMakeCache.txt' && ! -e '$source/CMakeLists.txt' ]] && bash '$work/hidden.sh'" ||
    fail "the installed programs did not run without the build folder"
else
  # No private mounts in this sandbox: the installed files must at least
  # name neither folder (for programs and libraries, where they look for
  # libraries; debug builds keep source names for their reports), and the
  # steps run with both in place.
  echo "e2e: no private mount here (unshare); the folders are checked by name" >&2
  named=$(find "$installed" -type f | while read -r file; do
    if [[ $(head -c 4 "$file") == $'\x7fELF' ]]; then
      readelf -d "$file" | grep -qF -e "$build" -e "$source" && echo "$file"
    else
      grep -qF -e "$build" -e "$source" "$file" && echo "$file"
    fi
  done || true)
  [[ -z $named ]] || fail "installed files name the build or source folder: $named"
  bash "$work/hidden.sh" || fail "the installed programs did not run"
fi
[[ $(cat "$work/server-ran" 2>/dev/null) == helper-folder ]] ||
  fail "the installed editor did not start the server from its helper folder (ran: $(cat "$work/server-ran" 2>/dev/null))"
echo "e2e: installed under $prefix, runs without the build folder, clients link ${libraries[*]} kavora-session and reach the session"
