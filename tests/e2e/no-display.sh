#!/bin/sh
# End-to-end: without a display, or on one it cannot draw on, the game says so in one line and
# ends with a non-zero status. Usage: no-display.sh QUORVANE (under a display: that display)
set -u
. "$(dirname "$0")/e2e-lib.sh"

check() {
  label=$1
  shift
  "$@" >"$work/stdout" 2>"$work/stderr"
  status=$?
  lines=$(wc -l <"$work/stderr")
  [ $status -ne 0 ] || fail "$label: status 0"
  [ "$lines" -eq 1 ] || fail "$label: $lines lines on standard error"
  grep -q 'display' "$work/stderr" || fail "$label: the line does not speak of the display"
  [ ! -s "$work/stdout" ] || fail "$label: wrote to standard output"
  echo "$label: status $status, said: $(cat "$work/stderr")"
}

if [ -n "${DISPLAY:-}" ]; then
  # Run on a screen the game cannot draw on (8 bits a pixel): it says so and leaves at once,
  # with nothing of the display changed.
  before=$(xdpyinfo | grep -E 'dimensions|depth of root')
  check "a display it cannot draw on" "$1"
  grep -q 'cannot show the game' "$work/stderr" || fail "the line does not say why"
  after=$(xdpyinfo | grep -E 'dimensions|depth of root')
  [ "$before" = "$after" ] || fail "the display changed: $before / $after"
else
  check "DISPLAY unset" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1"
  check "no server at DISPLAY" env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4999 "$1"
  # Nothing at either, and libwayland has something of its own to say about it.
  check "no server at DISPLAY or WAYLAND_DISPLAY" env -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    DISPLAY=:4999 WAYLAND_DISPLAY=nonsense "$1"
fi

[ $failures -eq 0 ] || { cat "$work/stderr" >&2; exit 1; }
