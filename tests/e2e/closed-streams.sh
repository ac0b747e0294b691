#!/bin/bash
# End-to-end: started the way some launchers start programs, the game still runs and Esc ends
# it with status 0. Usage: closed-streams.sh QUORVANE CASE, CASE one of
#   stderr-closed  standard error closed, and no audio device to complain of
#   all-closed     standard input, output and error closed, and no audio device
#   broken-pipe    standard error a pipe whose reader has gone, and no audio device
set -u
. "$(dirname "$0")/e2e-lib.sh"

export SDL_AUDIODRIVER=no-such-audio-driver
case $2 in
  stderr-closed)
    "$1" 2>&- &
    game_pid=$!
    ;;
  all-closed)
    "$1" <&- >&- 2>&- &
    game_pid=$!
    ;;
  broken-pipe)
    mkfifo "$work/pipe"
    # The reader opens the pipe and goes at once: every write to it fails.
    (exec 3<"$work/pipe") &
    "$1" 2>"$work/pipe" &
    game_pid=$!
    ;;
  *)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac

await_window
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
quit_with_escape
[ $failures -eq 0 ] || exit 1
echo "PASS: $2"
