#!/bin/bash
# End-to-end: on machines that are odd but real the game still ends as it must, or keeps its
# frame. Usage: odd-machine.sh QUORVANE CASE, CASE one of
#   stalled-sound     the sound output blocks for good (a pipe nobody reads): Esc takes the
#                     window off the screen within 0.5 s and ends the game within 1.5 s, status 0
#   window-destroyed  another program destroys the game's window: the game ends within 1 s with
#                     status 1 and one line of its own on standard error, no Xlib dump
#   server-stopped    the X server stops answering: SIGTERM still ends the game within 3 s,
#                     status 0
#   server-killed     the X server dies: the game ends within 1 s with status 1 and one line of
#                     its own
#   no-font           no font at all: one line, status 1, no window ever mapped and the
#                     display's size and depth as they were
#   resize-game-over  the window shrinks and grows back during the game-over pause: the whole
#                     last frame is on the screen again
set -u
. "$(dirname "$0")/e2e-lib.sh"

# Every wait is bounded: this long past a limit, a hang is reported instead of waited out.
patience_ms=5000

# when TOOK WAITED: "after TOOK ms", or how long it was waited for in vain (TOOK -1).
when() {
  if [ "$1" -ge 0 ]; then
    echo "after $1 ms"
  else
    echo "not within $2 ms"
  fi
}

# expect_end START LIMIT STATUS WHAT: the game ends within LIMIT ms of START (a now_ms), when
# WHAT happened, with exit status STATUS; prints how long it took.
expect_end() {
  poll_ms "$1" $(($2 + patience_ms)) game_ended
  echo "$4: process ended $(when "$took" $(($2 + patience_ms)))"
  if [ "$took" -lt 0 ] || [ "$took" -gt "$2" ]; then
    fail "the game did not end within $2 ms of $4"
    return 1
  fi
  if [ "$status" -ne "$3" ]; then
    fail "the game ended with status $status after $4, not $3"
    return 1
  fi
}

# focus_game: the game's window has the keyboard focus, so that its keys count.
focus_game() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# sound_stalled: a thread of the game sleeps in a write to a full pipe.
sound_stalled() {
  grep -qs 'pipe_write' /proc/"$game_pid"/task/*/wchan
}

# wchan_shown: the kernel tells where the game's threads sleep (it may hide it).
wchan_shown() {
  grep -qsv '^0$' /proc/"$game_pid"/task/*/wchan
}

stalled_sound() {
  mkfifo "$work/sound"
  # Held open for reading and writing, never read: the disk driver's writes fill it and block.
  exec 3<>"$work/sound"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound" start_game "$1"
  await_window
  focus_game
  # The pipe holds 64 KB, a third of a second of the device's silence.
  if ! poll_ms "$(now_ms)" "$patience_ms" sound_stalled; then
    if wchan_shown; then
      fail "the sound output never blocked on the full pipe"
      return
    fi
    echo "the kernel does not show where threads sleep; the pipe is surely full by now"
  fi
  sleep 0.3

  start=$(now_ms)
  xdotool key --window "$window" Escape
  poll_ms "$start" $((500 + patience_ms)) window_off_screen
  echo "Esc with the sound stalled: window off the screen $(when "$took" $((500 + patience_ms)))"
  if [ "$took" -lt 0 ] || [ "$took" -gt 500 ]; then
    fail "the window was not off the screen within 500 ms of Esc"
  fi
  expect_end "$start" 1500 0 "Esc with the sound stalled"
}

window_destroyed() {
  start_game "$1"
  await_window
  sleep 0.5
  start=$(now_ms)
  xdotool windowclose "$window"
  expect_end "$start" 1000 1 "its window destroyed by another program"
  one_line_from_game
  if grep -q 'X Error' "$work/stderr"; then
    fail "Xlib's error report reached standard error"
  fi
}

# need_server_pid: XSERVER_PID names the X server's process, or the test cannot run.
need_server_pid() {
  if [ -z "${XSERVER_PID:-}" ]; then
    echo "XSERVER_PID does not name the X server's process" >&2
    exit 2
  fi
}

server_stopped() {
  need_server_pid
  # The server runs again on every way out, or nothing could end the game and the server.
  trap 'kill -CONT "$XSERVER_PID" 2>/dev/null; cleanup' EXIT
  trap 'exit 130' INT TERM
  start_game "$1"
  await_window
  focus_game
  sleep 0.5
  xdotool key --window "$window" Return
  # A game's frames go to the server for a while, then it stops answering.
  sleep 0.5
  kill -STOP "$XSERVER_PID"
  sleep 0.2
  start=$(now_ms)
  kill -TERM "$game_pid"
  expect_end "$start" 3000 0 "SIGTERM with the server stopped"
  kill -CONT "$XSERVER_PID"
}

server_killed() {
  need_server_pid
  start_game "$1"
  await_window
  sleep 0.5
  start=$(now_ms)
  kill -KILL "$XSERVER_PID"
  expect_end "$start" 1000 1 "the X server's end"
  one_line_from_game
  grep -q '^quorvane: the connection to the X server was lost$' "$work/stderr" ||
    fail "the line does not say that the connection to the X server was lost"
}

# display_mode: the screen's size and depth as xdpyinfo tells them.
display_mode() {
  xdpyinfo | grep -E '^ *(dimensions|depth of root window):' | tr -s ' '
}

# map_count: how many MapNotify events the watcher on the root window has seen.
map_count() {
  grep -c '^MapNotify' "$work/xev.log"
}

probe_seen() {
  [ "$(map_count)" -ge 1 ]
}

no_font() {
  printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/fonts.conf"
  export FONTCONFIG_FILE="$work/fonts.conf"
  # fontconfig reads that file alone: no font folder, so no font at all.
  if [ -n "$(fc-list)" ]; then
    echo "fontconfig still finds fonts with FONTCONFIG_FILE=$FONTCONFIG_FILE" >&2
    exit 2
  fi
  before=$(display_mode)

  # Every window mapped on the screen is reported; a probe window shows the watcher listens.
  xev -root -event substructure >"$work/xev.log" 2>&1 &
  watcher=$!
  # The watcher may not be listening yet when the first probe is mapped: then another probe.
  for _ in 1 2 3 4 5; do
    xev -name probe >/dev/null 2>&1 &
    probe=$!
    poll_ms "$(now_ms)" 2000 probe_seen
    kill "$probe"
    wait "$probe" 2>/dev/null
    [ "$took" -lt 0 ] || break
  done
  if [ "$took" -lt 0 ]; then
    kill "$watcher"
    echo "xev never saw its probe window mapped" >&2
    exit 2
  fi
  maps=$(map_count)

  start=$(now_ms)
  start_game "$1"
  if expect_end "$start" "$patience_ms" 1 "start with no font" && one_line_from_game &&
    ! grep -qi 'font' "$work/stderr"; then
    fail "the game did not say that it found no font"
  fi
  # Whatever the server had to tell the watcher reaches it now.
  xdpyinfo >/dev/null
  sleep 0.3
  kill "$watcher"
  wait "$watcher" 2>/dev/null
  mapped=$(($(map_count) - maps))
  if [ "$mapped" -ne 0 ]; then
    fail "$mapped windows were mapped on the screen:"
    awk -v skip="$maps" '/^MapNotify/ && ++n > skip { print; getline; print }' \
      "$work/xev.log" >&2
  fi
  after=$(display_mode)
  [ "$after" = "$before" ] || fail "the display changed from \"$before\" to \"$after\""
}

# is_game_over FILE: the screenshot shows the game-over screen: the heading, "Game over" and
# the score in yellow, and none of the title's yellow lines below them.
is_game_over() {
  [ "$(count_colour "$1" 140x20+320+150 FFFF00)" -ge 10 ] &&
    [ "$(count_colour "$1" 140x20+320+180 FFFF00)" -ge 10 ] &&
    [ "$(count_colour "$1" 140x50+320+210 FFFF00)" -eq 0 ] &&
    [ "$(count_colour "$1" 160x45+300+30 FFFFFF)" -ge 20 ]
}

# is_title FILE: the screenshot shows the title screen (its third yellow line).
is_title() {
  [ "$(count_colour "$1" 140x20+320+210 FFFF00)" -ge 10 ]
}

# frame_counts FILE: yellow and white pixels of the 800 x 600 frame.
frame_counts() {
  echo "yellow $(count_colour "$1" 800x600+0+0 FFFF00)," \
    "white $(count_colour "$1" 800x600+0+0 FFFFFF)"
}

resize_game_over() {
  start_game "$1"
  await_window
  set -- $(screen_size)
  width=$1
  height=$2
  focus_game
  sleep 0.5
  xdotool key --window "$window" Return
  sleep 0.4
  shot="$work/shot.png"
  shoot "$shot"
  if is_title "$shot"; then
    fail "Enter did not start a game"
    return
  fi

  # The man stands where he starts until the red blocks have taken his three lives.
  start=$(now_ms)
  while :; do
    shoot "$shot"
    is_game_over "$shot" && break
    if [ $(($(now_ms) - start)) -ge 90000 ]; then
      fail "no game-over screen within 90 s of a game with the man standing"
      return
    fi
    if ! kill -0 "$game_pid" 2>/dev/null; then
      fail "the game ended during the game"
      return
    fi
    sleep 0.05
  done
  seen=$(now_ms)
  echo "game-over screen seen $((seen - start)) ms into the game"

  # Within the 6-s pause: the frame as it is, then as it is after the window shrank and grew.
  shoot "$work/before.png"
  xdotool windowsize "$window" 300 200
  sleep 0.3
  xdotool windowsize "$window" "$width" "$height"
  sleep 0.3
  shoot "$work/after.png"
  echo "screenshots taken within $(($(now_ms) - seen)) ms of seeing the game-over screen"
  if is_title "$work/after.png"; then
    fail "the pause was over before the second screenshot: the test was too slow"
    return
  fi
  for file in before after; do
    convert "$work/$file.png" -crop 800x600+0+0 +repage "$work/$file-frame.png"
    echo "$file: $(frame_counts "$work/$file-frame.png")"
  done
  differ=$(compare -metric AE "$work/before-frame.png" "$work/after-frame.png" null: 2>&1)
  echo "pixels that differ: $differ"
  [ "$differ" = 0 ] || fail "the frame after the window shrank and grew is not the frame before"
  is_game_over "$work/after.png" || fail "after the window shrank and grew, no game-over screen"

  # Esc during the pause acts on the title screen that follows it.
  quit_with_escape
}

case ${2:-} in
  stalled-sound) stalled_sound "$1" ;;
  window-destroyed) window_destroyed "$1" ;;
  server-stopped) server_stopped "$1" ;;
  server-killed) server_killed "$1" ;;
  no-font) no_font "$1" ;;
  resize-game-over) resize_game_over "$1" ;;
  *)
    echo "unknown case ${2:-}" >&2
    exit 2
    ;;
esac
if [ $failures -ne 0 ]; then
  if [ -s "$work/stderr" ]; then
    echo "--- the game's standard error:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
fi
echo "PASS: $2"
