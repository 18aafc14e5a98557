#!/usr/bin/env bash
# Builds the editor for a web page into build/web/: scripts/build-web.sh
# The site (index.html, kavora.js, kavora.wasm, the worker script and
# kavora.data, the page's disk with the fonts, their configuration and the
# sample picture) needs only a static server that sends the headers
# Cross-Origin-Opener-Policy: same-origin and
# Cross-Origin-Embedder-Policy: require-corp (threads need them).
# The C libraries are built once into build/web-deps and kept. Builds run
# KAVORA_WEB_JOBS jobs at once (the number of cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
export KAVORA_WEB_JOBS=${KAVORA_WEB_JOBS:-$(nproc)}
scripts/install-deps.sh --web
scripts/build-web-deps.sh build/web-deps/prefix

# The sample picture as the native build draws it (the same bytes).
cmake --preset release >/dev/null
cmake --build --preset release -j "$KAVORA_WEB_JOBS" --target kavora_sample >/dev/null

# The page's disk: the fonts fontconfig finds natively, the machine's
# fontconfig rules (links resolved), and the sample picture.
disk=build/web-disk
rm -rf "$disk"
mkdir -p "$disk/etc" "$disk/data"
cp -rL /etc/fonts "$disk/etc/fonts"
fc-list --format '%{file}\n' | sort -u | while read -r font; do
  mkdir -p "$disk$(dirname "$font")"
  cp -L "$font" "$disk$font"
done
cp build/release/sample/kavora_sample.bmp "$disk/data/kavora_sample.bmp"

# fontconfig's caches of those fonts, written by the wasm fontconfig itself
# (its cache layout is the page's, not the machine's) into the page's cache
# folder: the page then reads no font at start-up.
deps=build/web-deps/prefix
tool=build/web-font-cache
mkdir -p "$tool" "$disk/var/cache/fontconfig"
NODE_PATH=/usr/share/nodejs emcc -O1 -pthread -I"$deps/include" scripts/web-font-cache.c \
  "$deps"/lib/{libfontconfig,libfreetype,libpng16,libz,libexpat}.a -sNODERAWFS -o "$tool/web-font-cache.js"
cat >"$tool/fonts.conf" <<CONFIG
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$PWD/$disk/var/cache/fontconfig</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
</fontconfig>
CONFIG
node --no-experimental-fetch "$tool/web-font-cache.js" "$PWD/$tool/fonts.conf"

# Configured afresh each time: the C libraries' prefix may have been built
# again since (its folders are in the cache); unchanged files are not
# compiled again.
cmake --preset web --fresh -DKAVORA_WEB_DISK="$PWD/$disk" >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build --preset web -j "$KAVORA_WEB_JOBS"
# The operations' tests for node (the web_ops_tests and web_ysh_cube_tests
# ctests of the native tree).
NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j "$KAVORA_WEB_JOBS" --target ops_tests ysh_cube_tests

site=build/web
mkdir -p "$site"
for file in kavora.js kavora.wasm kavora.worker.js kavora.data; do
  cp build/web-build/app/$file "$site/$file"
done
cp platform/backend/web_page/index.html platform/backend/web_page/kavora-page.js "$site/"
echo "build-web: the page is in $site"
