#!/bin/sh
# End-to-end: when the desktop ends the game (SIGTERM, seen by SDL as a quit request) it closes
# cleanly with status 0. Usage: quit-signal.sh QUORVANE
set -u
. "$(dirname "$0")/e2e-lib.sh"

start_game "$1"
if ! wait_for_window >/dev/null; then
  fail "no window captioned Form1 appeared"
  cat "$work/stderr" >&2
  exit 1
fi
sleep 0.5
kill -TERM "$game_pid"
wait_for_exit 10
status=$?
[ $status -eq 0 ] || fail "the game ended with status $status after SIGTERM"
[ $failures -eq 0 ] || { cat "$work/stderr" >&2; exit 1; }
echo "quit request checks passed"
