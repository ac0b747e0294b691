#!/bin/sh
# End-to-end on a server whose mode really changes (xorg-run-test.sh with xorg-dummy.conf): the
# game switches the display to its own mode, and however it ends, the desktop's mode is back at
# once. Usage: display-mode.sh QUORVANE
set -u
. "$(dirname "$0")/e2e-lib.sh"
binary=$1

# The modes xorg-dummy.conf gives the screen: the one it starts in, and the game's own.
desktop_mode=1024x768@60.00
game_mode=800x600@75.00
# The goal for every way of ending: the desktop's mode back within this many ms of the request.
mode_goal_ms=500
# A game that still runs this long after the request is taken for hung and killed.
hang_ms=3000
# How long the display may take to switch once the game's window is there.
switch_ms=5000
poll=0.02

now_ms() {
  date +%s%3N
}

# current_mode: the screen's mode in force as WIDTHxHEIGHT@RATE, from xrandr's line marked '*'.
current_mode() {
  xrandr --current 2>/dev/null | awk '/\*/ {
    for (i = 2; i <= NF; i++) if ($i ~ /\*/) { rate = $i; sub(/[*+]+$/, "", rate) }
    print $1 "@" rate
    exit
  }'
}

# wait_for_mode MODE MS: succeeds once the screen is in MODE, fails when MS ms have passed.
wait_for_mode() {
  deadline=$(($(now_ms) + $2))
  while [ "$(current_mode)" != "$1" ]; do
    [ "$(now_ms)" -lt $deadline ] || return 1
    sleep $poll
  done
}

# reset_mode: the desktop's mode put back by hand after a run that left the display in another,
# so that the runs after it still tell something.
reset_mode() {
  [ "$(current_mode)" = "$desktop_mode" ] || xrandr -s "${desktop_mode%@*}"
}

# stop_game: the game killed, wherever it is stuck, and the desktop's mode back.
stop_game() {
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=
  reset_mode
}

# The ways of ending the game; each sets request_at, in ms, as it makes its request.
request_escape() {
  request_at=$(now_ms)
  press_escape
}
request_sigterm() {
  request_at=$(now_ms)
  kill -TERM "$game_pid"
}
request_sigint() {
  request_at=$(now_ms)
  kill -INT "$game_pid"
}
# Another program destroys the game's window under it: an X error for the game.
request_window_destroyed() {
  window=$(wait_for_window) || return 1
  request_at=$(now_ms)
  xdotool windowclose "$window"
}

# check_stderr LABEL RULE: what the game said on standard error is what RULE allows: "nothing",
# or "one" line starting with "quorvane:".
check_stderr() {
  lines=$(grep -c '' "$work/stderr")
  first=$(head -n 1 "$work/stderr")
  case $2 in
    nothing)
      [ "$lines" -eq 0 ] || fail "$1: $lines lines on standard error, the first: $first" ;;
    one)
      case $lines:$first in
        1:quorvane:*) ;;
        *) fail "$1: $lines lines on standard error, not one starting with \"quorvane:\";" \
            "the first: $first" ;;
      esac ;;
  esac
}

# run_once LABEL REQUEST STATUS END_MS STDERR: one game, from its start to its end by REQUEST;
# sets mode_ms, end_ms and hung.
run_once() {
  before=$(current_mode)
  if [ "$before" != "$desktop_mode" ]; then
    fail "$1: the display is at $before before the game starts, not $desktop_mode"
    reset_mode
  fi
  mode_ms=
  end_ms=
  hung=
  start_game "$binary"
  if ! wait_for_window >/dev/null; then
    fail "$1: no window captioned Form1 appeared"
    stop_game
    return
  fi
  if ! wait_for_mode "$game_mode" $switch_ms; then
    fail "$1: the display is at $(current_mode), not $game_mode, with the game's window up"
    stop_game
    return
  fi
  # Some ticks of the title screen first.
  sleep 0.3
  if ! "request_$2"; then
    fail "$1: the request could not be made"
    stop_game
    return
  fi

  while :; do
    if [ -z "$mode_ms" ] && [ "$(current_mode)" = "$desktop_mode" ]; then
      mode_ms=$(($(now_ms) - request_at))
    fi
    if [ -z "$end_ms" ] && ! kill -0 "$game_pid" 2>/dev/null; then
      end_ms=$(($(now_ms) - request_at))
    fi
    [ -z "$mode_ms" ] || [ -z "$end_ms" ] || break
    [ $(($(now_ms) - request_at)) -lt $hang_ms ] || break
    sleep $poll
  done

  if [ -z "$end_ms" ]; then
    hung=yes
    echo "$1: hung, the display at $(current_mode) ${hang_ms} ms after the request"
    fail "$1: the game still runs ${hang_ms} ms after the request"
    stop_game
    return
  fi
  wait "$game_pid"
  status=$?
  game_pid=
  echo "$1: mode back after ${mode_ms:-(never)} ms, ended after $end_ms ms, status $status"
  if [ -z "$mode_ms" ]; then
    fail "$1: the display stays at $(current_mode) after the game ended"
    reset_mode
  elif [ "$mode_ms" -gt $mode_goal_ms ]; then
    fail "$1: the desktop's mode came back after $mode_ms ms, over $mode_goal_ms ms"
  fi
  [ "$end_ms" -le "$4" ] || fail "$1: the game ended after $end_ms ms, over $4 ms"
  [ "$status" -eq "$3" ] || fail "$1: status $status, not $3"
  check_stderr "$1" "$5"
}

# run_request REQUEST RUNS STATUS END_MS STDERR: RUNS games ended by REQUEST, each with the
# desktop's mode back within mode_goal_ms, ended within END_MS with STATUS, having said STDERR on
# standard error; the first failing run's standard error is shown whole.
run_request() {
  run=1
  passed=0
  hangs=0
  restored=0
  shown=
  while [ "$run" -le "$2" ]; do
    label=$1
    [ "$2" -eq 1 ] || label="$1 run $run"
    failures_before=$failures
    run_once "$label" "$1" "$3" "$4" "$5"
    [ -z "$hung" ] || hangs=$((hangs + 1))
    [ -z "$mode_ms" ] || restored=$((restored + 1))
    if [ "$failures" -eq "$failures_before" ]; then
      passed=$((passed + 1))
    elif [ -z "$shown" ]; then
      shown=yes
      echo "--- $label, the game's standard error:" >&2
      cat "$work/stderr" >&2
      echo "---" >&2
    fi
    run=$((run + 1))
  done
  echo "$1: $passed of $2 runs passed; hung $hangs times; the game put the mode back in" \
    "$restored"
}

# request                runs  status  end goal (ms)  standard error
run_request escape           1      0           1500  nothing
run_request sigterm          1      0           1500  nothing
run_request sigint           1      0           1500  nothing
# A hang here comes only now and then: enough runs to catch one.
run_request window_destroyed 20     1           1000  one

[ $failures -eq 0 ] || exit 1
echo "display mode checks passed"
