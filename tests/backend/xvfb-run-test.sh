#!/bin/sh
# Runs a command on a private Xvfb server: xvfb-run-test.sh WxHxD command [args...]
# Picks a free display number, waits until the server answers, runs the command with DISPLAY
# set and the server's process id in XSERVER_PID, stops the server and exits with the command's
# status.
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 WIDTHxHEIGHTxDEPTH command [args...]" >&2
  exit 2
fi
geometry=$1
shift

workdir=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-xvfb.XXXXXX") || exit 2
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    # A server the command left stopped (SIGSTOP) takes its SIGTERM only once it runs again.
    kill -CONT "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb and the X tools are not ours: keep the sanitizers' settings away from them.
start_server() {
  env -u LD_PRELOAD Xvfb ":$1" -screen 0 "$geometry" -nolisten tcp -noreset \
    >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  tries=0
  while [ $tries -lt 100 ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      wait "$xvfb_pid" 2>/dev/null
      xvfb_pid=
      return 1 # lost the race for this number, or the server failed
    fi
    if xdpyinfo -display ":$1" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  return 1
}

number=$(( 100 + $$ % 400 ))
attempts=0
while :; do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    if start_server "$number"; then
      break
    fi
  fi
  attempts=$((attempts + 1))
  if [ $attempts -ge 50 ]; then
    echo "xvfb-run-test: cannot start Xvfb" >&2
    cat "$workdir/xvfb.log" >&2 2>/dev/null
    exit 2
  fi
  number=$(( 100 + (number - 99) % 400 ))
done

DISPLAY=":$number" XSERVER_PID=$xvfb_pid "$@"
status=$?
exit $status
