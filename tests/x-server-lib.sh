# Shell helpers for running a command on a private X server: a free display number, waiting
# until the server answers, stopping it. Sourced by xvfb-run-test.sh and xorg-run-test.sh, which
# set `workdir` and define start_server NUMBER (starting the server in the background, its pid
# in server_pid, then `await_server NUMBER TENTHS`).

server_pid=

# stop_server: SIGTERM (and SIGCONT, for a server the command left stopped), then SIGKILL for a
# server still there after 5 s.
stop_server() {
  [ -n "$server_pid" ] || return 0
  kill "$server_pid" 2>/dev/null
  kill -CONT "$server_pid" 2>/dev/null
  tries=0
  while kill -0 "$server_pid" 2>/dev/null && [ $tries -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  kill -KILL "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null
  server_pid=
}

# await_server NUMBER TENTHS: the server started on :NUMBER answers within TENTHS tenths of a
# second; fails (with the server gone) when it ended first, having lost the race for the
# number or failed, or when it did not answer in time.
await_server() {
  tries=0
  while [ $tries -lt "$2" ]; do
    if ! kill -0 "$server_pid" 2>/dev/null; then
      wait "$server_pid" 2>/dev/null
      server_pid=
      return 1
    fi
    if xdpyinfo -display ":$1" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  stop_server
  return 1
}

# start_on_free_display FAILURES: starts the server on a display number from 100 to 499 that
# nobody uses and sets `number`; fails after FAILURES failed starts, or when all are taken.
start_on_free_display() {
  number=$((100 + $$ % 400))
  failures=0
  looked=0
  while [ $looked -lt 400 ]; do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
      start_server "$number" && return 0
      failures=$((failures + 1))
      [ $failures -lt "$1" ] || return 1
    fi
    number=$((100 + (number - 99) % 400))
    looked=$((looked + 1))
  done
  return 1
}
