# Bash helpers for the measuring scripts: private Xvfb servers, windows, and stopping what they
# started. Sourced by side-by-side.sh and depth-cost.sh, which set `work` (a folder of their
# own) before using them; every process started is in `pids` until it is stopped.

pids=()

# stop PID: SIGTERM, then SIGKILL when the program still runs after 10 s. The game and the
# floor program end within a tick of SIGTERM, the game even during its game-over pause, and the
# wait ends as soon as they do: the 10 s only bound a program that hangs, with room for a
# sanitizer build's exit on a busy machine.
stop() {
  kill -TERM "$1" 2>/dev/null
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 1
}

# stop_all: stops every process started and not stopped yet.
stop_all() {
  local pid
  for pid in "${pids[@]}"; do
    stop "$pid"
  done
  pids=()
}

# start_xvfb NAME WxHxDEPTH: an X server on a display number of its own choosing, written to
# $work/NAME.display once it takes clients; its output in $work/NAME.xvfb.log.
start_xvfb() {
  env -u LD_PRELOAD Xvfb -displayfd 5 -screen 0 "$2" -nolisten tcp -noreset \
    5>"$work/$1.display" >"$work/$1.xvfb.log" 2>&1 &
  pids+=($!)
}

# display_of NAME: ":N" once the server NAME answers; fails after 10 s.
display_of() {
  local n
  for _ in $(seq 100); do
    n=$(head -n 1 "$work/$1.display" 2>/dev/null)
    if [ -n "$n" ] && DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
      echo ":$n"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# find_window DISPLAY CAPTION [PID]: the window's id once it is there; fails after 30 s, or
# as soon as the process PID has ended.
find_window() {
  local id
  for _ in $(seq 300); do
    id=$(DISPLAY=$1 xdotool search --name "^$2\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ -z "${3:-}" ] || kill -0 "$3" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
