#!/usr/bin/env bash
# End-to-end: --scale auto on a HiDPI X display (Xvfb at 192 dpi) zooms the
# native window by 2, and takes the density from where desktops put it, in
# this order: Xft.dpi of the X resources, GDK_SCALE, QT_SCALE_FACTOR, the
# display's physical size. --verbose says which it took.
#   display_scale_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$1
here=$(cd "$(dirname "$0")" && pwd)
xvfb_screen=2600x2000x24
xvfb_dpi=192
source "$here/x_session.sh"
start_x_server
cd "$work"

resources() {  # resources TEXT: the X resources of the display ("" for none)
  if [[ -n $1 ]]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$1"
  else
    xprop -root -remove RESOURCE_MANAGER
  fi
}

# expect_scale WANT REASON [VAR=VALUE...]: a start that ends at once says it
# chose WANT for REASON.
expect_scale() {
  local want=$1 reason=$2
  shift 2
  local status=0
  env -u GDK_SCALE -u QT_SCALE_FACTOR "$@" SDL_VIDEODRIVER=x11 timeout 30 "$kavora" --screen 640x480 --verbose \
    --screenshot shot.png 2>"$work/err" || status=$?
  [[ $status -eq 0 ]] || fail "$* ended with $status: $(cat "$work/err")"
  grep -qF "kavora: scale $want (--scale auto: $reason;" "$work/err" ||
    fail "with $* and resources '$(xprop -root RESOURCE_MANAGER)' wanted scale $want ($reason): $(cat "$work/err")"
}

resources "Xft.dpi: 192"
expect_scale 2 "192 dpi from Xft.dpi of the X resources"
# The X resources come first: a desktop set to an ordinary density wins.
resources $'Xft.antialias: 1\nXft.dpi:\t96'
expect_scale 1 "96 dpi from Xft.dpi of the X resources" GDK_SCALE=3
resources ""
expect_scale 3 "288 dpi from GDK_SCALE" GDK_SCALE=3 QT_SCALE_FACTOR=2
expect_scale 2 "192 dpi from QT_SCALE_FACTOR" QT_SCALE_FACTOR=2
expect_scale 2 "192 dpi from the display's physical size"
# Never larger than the display: 640 x 480 five times is wider than 2600.
expect_scale 4 "480 dpi from GDK_SCALE" GDK_SCALE=5

# The window itself: twice the virtual screen.
resources "Xft.dpi: 192"
start_program "$kavora" --screen 640x480
wait_program_window
geometry=$(xdotool getwindowgeometry --shell "$wid")
[[ $geometry == *WIDTH=1280*HEIGHT=960* ]] || fail "the window on a 192 dpi display is not 1280x960: $geometry"
echo "e2e: --scale auto follows Xft.dpi, GDK_SCALE, QT_SCALE_FACTOR and the physical size"
