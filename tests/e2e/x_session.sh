# Shared by the end-to-end scripts (source it): a virtual X server, the
# program's window, real X input and clean-up.
#   start_x_server; start_program ARGS...; wait_program_window; click X Y ...
work=$(mktemp -d)
app=""
xvfb=""
wid=""

cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  exit 1
}

# Xvfb on a free display number; DISPLAY is set for what follows.
start_x_server() {
  local n display=""
  for n in $(seq 50 99); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
  done
  [[ -n $display ]] || fail "no free X display"
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
}

# Starts the program on the SDL backend with the arguments.
start_program() {
  SDL_VIDEODRIVER=x11 "$@" >"$work/program.log" 2>&1 &
  app=$!
}

# Waits for the native window titled KAVORA; its id in wid.
wait_program_window() {
  for _ in $(seq 100); do
    wid=$(xdotool search --name '^KAVORA$' 2>/dev/null | head -n1 || true)
    [[ -n $wid ]] && break
    sleep 0.1
  done
  [[ -n $wid ]] || fail "the kavora window did not appear: $(cat "$work/program.log")"
  sleep 0.5
}

move() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.2
}

click() {
  move "$1" "$2"
  xdotool click 1
  sleep 0.3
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
