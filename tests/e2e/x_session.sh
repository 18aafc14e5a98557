# Shared by the end-to-end scripts (source it): a virtual X server, the
# program's window, real X input in virtual-screen coordinates (zoomed by
# $scale when the script sets it) and the clean-up, in the work folder of
# work_folder.sh.
#   start_x_server; start_program ARGS...; wait_program_window; click X Y ...
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
app=""
xvfb=""
wid=""
scale=${scale:-1}

cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n ${KEEP_E2E_LOG:-} && -f $work/program.log ]] && cp "$work/program.log" /tmp/kavora_e2e.log
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number; DISPLAY is set
# for what follows. A script may set xvfb_screen (WxHxDEPTH) and xvfb_dpi.
# The server keeps its root properties (X resources) between clients.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1600x1200x24}" -dpi "${xvfb_dpi:-96}" -noreset -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(head -n1 "$work/display")
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
  # Under the sanitizers the leak check stays off for these runs: SDL loads
  # native libraries with dlopen and unloads them, so what they keep cannot
  # be told apart (the headless tests check the program's own leaks).
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Starts the program on the SDL backend with the arguments.
start_program() {
  SDL_VIDEODRIVER=x11 "$@" >"$work/program.log" 2>&1 &
  app=$!
}

# Waits for the native window titled KAVORA (then " - " and the picture's
# name once one is open); its id in wid.
wait_program_window() {
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^KAVORA( - .+)?$' 2>/dev/null | head -n1 || true)
    [[ -n $wid ]] && break
    sleep 0.1
  done
  [[ -n $wid ]] || fail "the kavora window did not appear: $(cat "$work/program.log")"
  sleep 0.5
}

move() {
  xdotool mousemove --window "$wid" $(($1 * scale)) $(($2 * scale))
  sleep 0.2
}

click() {
  move "$1" "$2"
  xdotool click 1
  sleep 0.3
}

keys() {
  for key in "$@"; do
    xdotool key --window "$wid" "$key"
    sleep 0.15
  done
  sleep 0.3
}

# The colour of a virtual-screen pixel as "r g b". A dump that fails (the
# server busy with the window) is tried again, five times at most.
pixel() {
  for _ in $(seq 5); do
    xwd -silent -id "$wid" >"$work/shot.xwd" 2>"$work/xwd.log" && break
    sleep 0.1
  done
  python3 "$here/xwd_pixel.py" "$work/shot.xwd" $(($1 * scale)) $(($2 * scale))
}

# Waits up to five seconds for a pixel to take a colour (the program may be
# slow under load).
expect_pixel() {
  local x=$1 y=$2 want=$3 what=$4 got=""
  for _ in $(seq 25); do
    got=$(pixel "$x" "$y")
    [[ $got == "$want" ]] && return 0
    sleep 0.2
  done
  fail "$what: pixel $x,$y is $got, not $want"
}

# Waits for the program to end; fails unless its exit code is 0.
expect_clean_exit() {
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then fail "$1 did not end the program"; fi
  local status=0
  wait "$app" || status=$?
  app=""
  [[ $status -eq 0 ]] || fail "the program ended with exit code $status"
}
