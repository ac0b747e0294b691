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

. "$(dirname "$0")/../x-server-lib.sh"

workdir=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-xvfb.XXXXXX") || exit 2
cleanup() {
  stop_server
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb and the X tools are not ours: keep the sanitizers' settings away from them.
start_server() {
  env -u LD_PRELOAD Xvfb ":$1" -screen 0 "$geometry" -nolisten tcp -noreset \
    >"$workdir/xvfb.log" 2>&1 &
  server_pid=$!
  await_server "$1" 100
}

if ! start_on_free_display 50; then
  echo "xvfb-run-test: cannot start Xvfb" >&2
  cat "$workdir/xvfb.log" >&2 2>/dev/null
  exit 2
fi

DISPLAY=":$number" XSERVER_PID=$server_pid "$@"
status=$?
exit $status
