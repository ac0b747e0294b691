# Shell helpers for the end-to-end tests: starting the game, finding its window, reading the
# screen. Sourced by the test scripts.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A working folder removed on exit, and the game's process stopped if still running: asked
# first, killed when it does not end within 5 s (a game stuck in its sound output or on a
# server that does not answer would otherwise hold the test until CTest's timeout).
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-e2e.XXXXXX") || exit 2
game_pid=
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null
    tries=0
    while kill -0 "$game_pid" 2>/dev/null && [ $tries -lt 100 ]; do
      sleep 0.05
      tries=$((tries + 1))
    done
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# start_game BINARY: runs the game in the background, its standard error in $work/stderr.
start_game() {
  # A script's background job would start with SIGINT ignored, and the game leaves a signal it
  # was started with ignored alone; from a terminal the game gets it at its default, as here.
  env --default-signal=INT "$1" 2>"$work/stderr" &
  game_pid=$!
}

# wait_for_window: prints the game window's id once it is there; fails after 30 s or when the
# game has ended.
wait_for_window() {
  tries=0
  while [ $tries -lt 300 ]; do
    id=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}

# await_window: sets window to the game window's id once it is there; when none comes, fails,
# shows what the game said and ends the test.
await_window() {
  if ! window=$(wait_for_window); then
    fail "no window captioned Form1 appeared (the game ended or hangs)"
    [ -s "$work/stderr" ] && cat "$work/stderr" >&2
    exit 1
  fi
}

# press_escape: Esc in the game's window, once the window has the keyboard focus.
press_escape() {
  # Looked up again: SDL makes the window anew where it draws through OpenGL (at 30 bits).
  window=$(wait_for_window) || true
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
  xdotool key --window "$window" Escape
}

# quit_with_escape: Esc in the game's window ends the game with status 0 within 10 s.
quit_with_escape() {
  press_escape
  wait_for_exit 10
  status=$?
  case $status in
    0) ;;
    124) fail "the game still runs 10 s after Esc" ;;
    *) fail "the game ended with status $status after Esc" ;;
  esac
}

# wait_for_exit SECONDS: the game's exit status, or 124 when it still runs after that long.
wait_for_exit() {
  tries=0
  while kill -0 "$game_pid" 2>/dev/null; do
    if [ $tries -ge $(($1 * 10)) ]; then
      return 124
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  wait "$game_pid"
  status=$?
  game_pid=
  return $status
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# game_ended: true once the game's process has ended; sets status to its exit status.
game_ended() {
  if [ -n "$game_pid" ]; then
    kill -0 "$game_pid" 2>/dev/null && return 1
    wait "$game_pid"
    status=$?
    game_pid=
  fi
  return 0
}

# window_off_screen: no window captioned Form1 is viewable (unmapped or destroyed).
window_off_screen() {
  [ -z "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null)" ]
}

# poll_ms START PATIENCE COMMAND...: runs COMMAND every 20 ms until it succeeds; sets took to
# the ms from START (a now_ms) to then, or fails with took -1 once PATIENCE ms have passed.
poll_ms() {
  poll_start=$1
  poll_patience=$2
  shift 2
  while :; do
    if "$@"; then
      took=$(($(now_ms) - poll_start))
      return 0
    fi
    if [ $(($(now_ms) - poll_start)) -ge "$poll_patience" ]; then
      took=-1
      return 1
    fi
    sleep 0.02
  done
}

# one_line_from_game: the game's standard error is exactly one line that starts with
# "quorvane:"; otherwise fails (the caller shows what it was).
one_line_from_game() {
  lines=$(wc -l <"$work/stderr")
  if [ "$lines" -ne 1 ] || ! head -n 1 "$work/stderr" | grep -q '^quorvane:'; then
    fail "standard error is not one line starting with \"quorvane:\" but $lines lines"
    return 1
  fi
}

screen_size() {
  xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p'
}

# shoot FILE: the whole screen as a PNG.
shoot() {
  import -silent -window root "$1"
}

# pixel FILE X Y: "R G B" of one pixel, 0..255 each.
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -alpha off -depth 8 txt:- |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}

# count_colour FILE GEOMETRY HEX: how many pixels of the area (WxH+X+Y) have exactly that colour.
count_colour() {
  convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- | grep -ci " #$3 "
}

# channel_max FILE GEOMETRY CHANNEL: the largest value of R, G or B over the area, 0..255.
channel_max() {
  convert "$1" -crop "$2" +repage -alpha off -depth 8 -channel "$3" -separate \
    -format '%[fx:round(255*maxima)]' info:
}

# count_not_grass FILE GEOMETRY: pixels of the area whose green is not above red and blue.
count_not_grass() {
  convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && !($4 > $3 && $4 > $5) { n++ } END { print n + 0 }'
}

# is_sky R G B: pure blue, as the sky at the top of the background.
is_sky() {
  [ "$1" -eq 0 ] && [ "$2" -eq 0 ] && [ "$3" -ge 160 ] && [ "$3" -le 224 ]
}

# write_noise_wav FILE: a fifth of a second of loud noise, 8-bit mono at 8 kHz.
write_noise_wav() {
  # RIFF size 1636, fmt chunk of 16: PCM, 1 channel, 8000 Hz, 8000 bytes/s, align 1, 8 bits;
  # then 1600 bytes of data.
  printf 'RIFF\144\006\000\000WAVEfmt \020\000\000\000\001\000\001\000\100\037\000\000' >"$1"
  printf '\100\037\000\000\001\000\010\000data\100\006\000\000' >>"$1"
  head -c 1600 /dev/urandom >>"$1"
}

# has_sound FILE: the disk audio driver's output holds something other than silence.
has_sound() {
  [ -s "$1" ] && [ "$(tr -d '\000' <"$1" | head -c 1 | wc -c)" -eq 1 ]
}
