#!/usr/bin/env bash
# Builds the C libraries the editor draws with (zlib, libpng, expat,
# FreeType, fontconfig) for WebAssembly with threads, from the Debian source
# packages of the very versions the native build links, into a private
# prefix: scripts/build-web-deps.sh PREFIX
# The sources come through apt with a source list derived from the
# machine's own (deb lines turned into deb-src) in a private folder under
# the prefix's parent; /etc is left untouched. A library already installed
# in the prefix is kept while the native libraries' versions stay those the
# prefix was built from; when one changes, all are built again.
set -euo pipefail
prefix=$(realpath -m "$1")
work=$(dirname "$prefix")/work
apt_dir=$(dirname "$prefix")/apt
mkdir -p "$prefix" "$work" "$apt_dir"/parts "$apt_dir"/lists/partial "$apt_dir"/cache/archives/partial

# The source package and version of the native runtime library each wasm
# build stands in for.
native_source() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1"
}

# The sources the prefix was built from, and its path (its pkg-config files
# name it); when they are no longer the native ones or the prefix has moved,
# the libraries and the work folder (sources, their builds) are dropped.
built_from=$prefix/built-from
wanted_sources=$(
  echo "$prefix"
  for library in zlib1g libpng16-16 libexpat1 libfreetype6 libfontconfig1; do
    native_source "$library" && echo
  done
)
if [[ -f $built_from && $(cat "$built_from") != "$wanted_sources" ]]; then
  echo "build-web-deps: the native libraries changed or the prefix moved; building them again" >&2
  rm -f "$prefix"/lib/{libz,libpng16,libexpat,libfreetype,libfontconfig}.a
  rm -rf "$work"
  mkdir -p "$work"
fi

apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir"/parts
  -o Dir::State::Lists="$apt_dir"/lists -o Dir::Cache="$apt_dir"/cache -o Debug::NoLocking=1)

source_lists_ready=0
prepare_source_lists() {
  ((source_lists_ready)) && return
  local parts=(/etc/apt/sources.list.d/*.sources)
  if [[ -e ${parts[0]} ]]; then
    for part in "${parts[@]}"; do
      sed -E 's/^Types:.*/Types: deb-src/' "$part" >"$apt_dir/parts/$(basename "$part")"
    done
  fi
  if [[ -f /etc/apt/sources.list ]]; then
    sed -nE 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir"/parts/machine.list
  fi
  apt-get "${apt_private[@]}" update -qq
  source_lists_ready=1
}

# Unpacks (with Debian's patches applied) the source package of a native
# library into $work and prints the folder.
unpacked_source() {
  local wanted
  wanted=$(native_source "$1")
  local name=${wanted%%=*}
  local download=$work/download-$name
  if ! compgen -G "$download/*.dsc" >/dev/null; then
    prepare_source_lists
    mkdir -p "$download"
    # The archive keeps only the newest security update of a release: where
    # the machine's library is older, the newest source of the same
    # upstream version is taken, and said.
    if ! (cd "$download" && apt-get "${apt_private[@]}" source --download-only -qq "$wanted" >&2 2>/dev/null); then
      echo "build-web-deps: $wanted is no longer in the archive; taking its newest update" >&2
      (cd "$download" && apt-get "${apt_private[@]}" source --download-only -qq "$name" >&2)
    fi
  fi
  local dsc
  dsc=$(compgen -G "$download/*.dsc")
  local folder=$work/$(basename "$dsc" .dsc)
  [[ -d $folder ]] || dpkg-source --no-check -x "$dsc" "$folder" >&2
  echo "$folder"
}

# emcc's JavaScript tools need Debian's node modules (node-acorn), wherever
# the node on PATH comes from.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export CFLAGS="-O2 -pthread -ffp-contract=off"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib -pthread"
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
jobs=${KAVORA_WEB_JOBS:-$(nproc)}

# Configures, builds and installs with autotools for the wasm target;
# KAVORA_INSTALL_ARGUMENTS go to make install.
autotools_build() {
  local folder=$1
  shift
  # Newer config.sub and config.guess, which know the wasm target, as
  # Debian's own builds refresh them (dh_update_autotools_config).
  find "$folder" -name config.sub -exec cp /usr/share/misc/config.sub {} \;
  find "$folder" -name config.guess -exec cp /usr/share/misc/config.guess {} \;
  (cd "$folder" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-shared --enable-static "$@" >configure.out &&
    emmake make -j "$jobs" >make.out && emmake make install ${install_arguments:-} >install.out)
}

if [[ ! -f $prefix/lib/libz.a ]]; then
  folder=$(unpacked_source zlib1g)
  (cd "$folder" && emconfigure ./configure --static --prefix="$prefix" >configure.out &&
    emmake make -j "$jobs" libz.a >make.out && emmake make install >install.out)
fi
if [[ ! -f $prefix/lib/libpng16.a ]]; then
  autotools_build "$(unpacked_source libpng16-16)" --disable-hardware-optimizations --without-binconfigs
fi
# Expat's source package is its repository tree: its configure script is
# generated first, as Debian's build does.
if [[ ! -f $prefix/lib/libexpat.a ]]; then
  folder=$(unpacked_source libexpat1)/expat
  [[ -x $folder/configure ]] || (cd "$folder" && autoreconf -fi >autoreconf.out 2>&1)
  autotools_build "$folder" --without-docbook --without-examples --without-tests --without-xmlwf \
    --without-getrandom --without-sys-getrandom
fi
if [[ ! -f $prefix/lib/libfreetype.a ]]; then
  autotools_build "$(unpacked_source libfreetype6)" --with-zlib=yes --with-png=yes --with-bzip2=no \
    --with-brotli=no --with-harfbuzz=no
fi
# The page finds the configuration in /etc/fonts of its own disk; the
# installation puts those files beside the prefix instead.
if [[ ! -f $prefix/lib/libfontconfig.a ]]; then
  install_arguments="sysconfdir=$prefix/etc localstatedir=$prefix/var" autotools_build "$(unpacked_source libfontconfig1)" --disable-docs --disable-cache-build \
    --with-default-fonts=/usr/share/fonts --sysconfdir=/etc --localstatedir=/var \
    --with-cache-dir=/var/cache/fontconfig
fi
echo "$wanted_sources" >"$built_from"
