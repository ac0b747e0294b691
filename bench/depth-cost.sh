#!/usr/bin/env bash
# Measures what the release game costs on its title screen at a given screen size and depth:
# its CPU, resident memory, threads, and the time from launch to its first shown frames.
set -uo pipefail

usage() {
  cat <<'EOF'
usage: bench/depth-cost.sh [options] WxHxDEPTH… [-- GAME STAMPS_LIBRARY]

Runs the game on an Xvfb screen of its own at each WxHxDEPTH (e.g. 800x600x24 1920x1080x30),
one after the other, and prints one line a run. Without the two paths,
build/release/quorvane and build/release/bench/libframe_stamps.so are used (build them first;
this script builds nothing).

  --runs N      runs at each screen (default 1)
  --warm-up S   seconds between the window appearing and the measure (default 3)
  --window S    seconds the measure lasts (default 10)

CPU is utime + stime from /proc/PID/stat over the window's wall time, in percent of one core;
RSS (VmRSS) and threads (Threads) are read from /proc/PID/status at the window's end. Start-up
is from just before the launch to the first frame shown (the black window the game opens
with) and to the second (the first frame the game drew), as the frame-stamp library saw them.
The game gets SDL_AUDIODRIVER=dummy unless SDL_AUDIODRIVER is set.
EOF
}

runs=1
warm_up=3
window=10
screens=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --warm-up) warm_up=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    --) shift; break ;;
    --*) usage >&2; exit 2 ;;
    *) screens+=("$1"); shift ;;
  esac
done
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 2 ]; then
  game=$1 stamps=$2
elif [ $# -eq 0 ]; then
  game=$here/build/release/quorvane
  stamps=$here/build/release/bench/libframe_stamps.so
else
  usage >&2
  exit 2
fi
[ ${#screens[@]} -gt 0 ] || { usage >&2; exit 2; }
for screen in "${screens[@]}"; do
  [[ $screen =~ ^[0-9]+x[0-9]+x[0-9]+$ ]] ||
    { echo "depth-cost: $screen is not WxHxDEPTH" >&2; exit 2; }
done
for f in "$game" "$stamps"; do
  [ -f "$f" ] || { echo "depth-cost: $f is missing; build the release first" >&2; exit 2; }
done
game=$(realpath "$game") stamps=$(realpath "$stamps")
for tool in Xvfb xdotool awk getconf realpath; do
  command -v "$tool" >/dev/null || { echo "depth-cost: $tool is missing" >&2; exit 2; }
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ticks=$(getconf CLK_TCK)

. "$(dirname "$0")/bench-lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/depth-cost.XXXXXX") || exit 2
trap 'stop_all; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# cpu_ticks PID: utime + stime, in clock ticks (the fields after the name in parentheses).
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat") || return 1
  awk '{ print $12 + $13 }' <<<"${stat##*) }"
}

# status_field PID NAME: the number on NAME's line in /proc/PID/status.
status_field() {
  awk -v name="$2:" '$1 == name { print $2 }' "/proc/$1/status"
}

# run_once WxHxDEPTH: prints "screen cpu% rss_MiB threads first_ms drawn_ms fps", or fails.
run_once() {
  local screen=$1
  rm -f "$work/game.display" "$work/game.stamps"
  start_xvfb game "$screen"
  local display
  display=$(display_of game) ||
    { echo "depth-cost: Xvfb did not start" >&2; cat "$work/game.xvfb.log" >&2; return 1; }

  local launched=$EPOCHREALTIME
  DISPLAY=$display LD_PRELOAD=$stamps FRAME_STAMPS=$work/game.stamps "$game" \
    >"$work/game.log" 2>&1 &
  local game_pid=$!
  pids+=("$game_pid")
  find_window "$display" Form1 "$game_pid" >/dev/null ||
    { echo "depth-cost: no game window at $screen" >&2; cat "$work/game.log" >&2; return 1; }

  sleep "$warm_up"
  local from=$EPOCHREALTIME cpu_from
  cpu_from=$(cpu_ticks "$game_pid") || return 1
  sleep "$window"
  local to=$EPOCHREALTIME cpu_to rss threads
  cpu_to=$(cpu_ticks "$game_pid") || return 1
  rss=$(status_field "$game_pid" VmRSS)
  threads=$(status_field "$game_pid" Threads)
  stop "$game_pid" || { echo "depth-cost: the game did not end on SIGTERM" >&2; return 1; }
  stop_all
  [ -s "$work/game.stamps" ] || { echo "depth-cost: the game wrote no frame stamps" >&2; return 1; }

  # The stamps are monotonic; the header gives the real-time clock's offset to them.
  awk -v screen="$screen" -v launched="$launched" -v from="$from" -v to="$to" \
    -v cpu="$((cpu_to - cpu_from))" -v ticks="$ticks" -v rss="$rss" -v threads="$threads" '
    NR == 1 {
      for (i = 1; i < NF; i++) if ($i == "realtime_minus_monotonic_ns") offset = $(i + 1)
      start = launched * 1e9 - offset; lo = from * 1e9 - offset; hi = to * 1e9 - offset
      next
    }
    NR == 2 { first = $1 }
    NR == 3 { drawn = $1 }
    $1 >= lo && $1 <= hi { if (n++ == 0) t0 = $1; t1 = $1 }
    END {
      printf "%-12s %7.2f %8.1f %8d %9.1f %9.1f %7.2f\n", screen,
        100 * cpu / ticks / (to - from), rss / 1024, threads, (first - start) / 1e6,
        (drawn - start) / 1e6, (n > 1 ? (n - 1) * 1e9 / (t1 - t0) : 0)
    }' "$work/game.stamps"
}

echo "Game: $game"
echo "$runs run(s) a screen; $warm_up s warm-up; $window-s window on the title screen"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %7s %8s %8s %9s %9s %7s\n' screen 'CPU%' 'RSS MiB' threads 'first ms' 'drawn ms' fps
status=0
for screen in "${screens[@]}"; do
  for _ in $(seq "$runs"); do
    run_once "$screen" || { status=1; stop_all; }
  done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
