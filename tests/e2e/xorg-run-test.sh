#!/bin/sh
# Runs a command on a private Xorg server, whose display mode really changes: xorg-run-test.sh
# CONFIG command [args...]. The server (the dummy video driver, as CONFIG sets it up) needs no
# graphics card, VT or input device. Picks a free display number, waits until the server
# answers, runs the command with DISPLAY set and the server's process id in XSERVER_PID, stops
# the server and exits with the command's status.
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 CONFIG command [args...]" >&2
  exit 2
fi
config=$1
shift
if [ ! -r "$config" ]; then
  echo "xorg-run-test: cannot read $config" >&2
  exit 2
fi

# The server itself, not the wrapper that /usr/bin/Xorg hands over to where Xorg.wrap is installed
# (it lets only the console's user start a server).
xorg=/usr/lib/xorg/Xorg
[ -x "$xorg" ] || xorg=$(command -v Xorg) || {
  echo "xorg-run-test: no Xorg server (Debian: xserver-xorg-core)" >&2
  exit 2
}

. "$(dirname "$0")/../x-server-lib.sh"

workdir=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-xorg.XXXXXX") || exit 2
cleanup() {
  stop_server
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Everything the server reads and writes stays in the work folder, named relative to it, as a
# server not started by root takes no other paths. Its own xorg.conf.d is one that says nothing,
# so the machine's /etc/X11/xorg.conf.d is not read (the one under /usr/share/X11 always is: it
# holds only input classes, which the config's AutoAddDevices false leaves unused).
cp "$config" "$workdir/xorg.conf" || exit 2
mkdir "$workdir/xorg.conf.d" || exit 2
echo "# Nothing: the test's own xorg.conf says it all." >"$workdir/xorg.conf.d/00-nothing.conf"

# The server and the X tools are not ours: keep the sanitizers' settings away from them.
# -sharevts and -novtswitch: stay on whatever VT is active (or none) and never switch, so that
# the machine's console is left alone; without -keeptty the server does not ask logind for a
# session either.
start_server() {
  (cd "$workdir" && exec env -u LD_PRELOAD "$xorg" ":$1" -config xorg.conf \
    -configdir xorg.conf.d -logfile xorg.log -noreset -nolisten tcp -sharevts -novtswitch) \
    >"$workdir/xorg.out" 2>&1 &
  server_pid=$!
  await_server "$1" 150
}

# show_log: what the server said, for a server that would not start or ended early.
show_log() {
  echo "--- Xorg's standard error:" >&2
  cat "$workdir/xorg.out" >&2 2>/dev/null
  echo "--- Xorg's log:" >&2
  cat "$workdir/xorg.log" >&2 2>/dev/null
}

# A server that fails for its own reasons fails again on the next number: a few tries cover
# losing a race, and then its log says why.
if ! start_on_free_display 5; then
  echo "xorg-run-test: cannot start Xorg" >&2
  show_log
  exit 2
fi

DISPLAY=":$number" XSERVER_PID=$server_pid "$@"
status=$?
if ! kill -0 "$server_pid" 2>/dev/null; then
  echo "xorg-run-test: the X server ended while the command ran" >&2
  show_log
  [ $status -ne 0 ] || status=1
fi
exit $status
