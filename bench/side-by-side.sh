#!/usr/bin/env bash
# Runs the game and the floor program side by side, each on its own Xvfb screen, and prints
# for each the CPU and the pace of their shown frames on the title and the playing screen.
set -uo pipefail

usage() {
  cat <<'EOF'
usage: bench/side-by-side.sh [options] [GAME FLOOR STAMPS_LIBRARY]

Without the three paths, build/release/quorvane, build/release/bench/floor and
build/release/bench/libframe_stamps.so are used (build them first; this script builds nothing).

  --runs N        runs at each screen size (default 3)
  --sizes "WxH…"  screen sizes, each run at 24 bits a pixel (default "800x600 1920x1080")
  --warm-up S     seconds between both windows appearing and the first measure (default 3)
  --window S      seconds each measure lasts (default 5)
  --tries N       tries for a run whose windows hold a pause over 1 s (default 3)
  --keep DIR      keep each run's frame stamps in DIR

Both programs get SDL_AUDIODRIVER=dummy unless SDL_AUDIODRIVER is set.
EOF
}

runs=3
sizes="800x600 1920x1080"
warm_up=3
window=5
tries=3
keep=
settle=1 # seconds between Enter and the playing screen's measure
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --warm-up) warm_up=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --tries) tries=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    --*) usage >&2; exit 2 ;;
    *) break ;;
  esac
done
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 3 ]; then
  game=$1 floor=$2 stamps=$3
elif [ $# -eq 0 ]; then
  game=$here/build/release/quorvane
  floor=$here/build/release/bench/floor
  stamps=$here/build/release/bench/libframe_stamps.so
else
  usage >&2
  exit 2
fi
for f in "$game" "$floor" "$stamps"; do
  [ -f "$f" ] || { echo "side-by-side: $f is missing; build the release first" >&2; exit 2; }
done
game=$(realpath "$game") floor=$(realpath "$floor") stamps=$(realpath "$stamps")
for tool in Xvfb xdotool awk sort realpath; do
  command -v "$tool" >/dev/null || { echo "side-by-side: $tool is missing" >&2; exit 2; }
done
[ -z "$keep" ] || mkdir -p "$keep" || exit 2
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A program built with AddressSanitizer would refuse the stamp library loaded before its runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

. "$(dirname "$0")/bench-lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/side-by-side.XXXXXX") || exit 2
trap 'stop_all; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# window_stats FILE FROM TO CHECK_FROM: "CPU% fps p50 p99 max worst" for the frames FILE stamps
# between two marks (seconds of the real-time clock, as $EPOCHREALTIME gives them). CPU is the
# process's CPU time between the window's first and last frame over the time between them, in
# percent of one core; the intervals (ms) are those between frames both inside the window.
# worst is the longest interval (ms) that ends after CHECK_FROM and starts before TO, so that
# a pause just before the window counts too.
window_stats() {
  awk -v from="$2" -v to="$3" -v check="$4" -v list="$work/intervals" '
    NR == 1 {
      for (i = 1; i < NF; i++) if ($i == "realtime_minus_monotonic_ns") offset = $(i + 1)
      lo = from * 1e9 - offset; hi = to * 1e9 - offset; checkLo = check * 1e9 - offset
      printf "" > list
      next
    }
    {
      t = $1; c = $2
      if (seen && t > checkLo && last < hi && (t - last) / 1e6 > worst) worst = (t - last) / 1e6
      if (t >= lo && t <= hi) {
        if (n == 0) { t0 = t; c0 = c }
        else printf "%.6f\n", (t - last) / 1e6 > list
        n++; t1 = t; c1 = c
      }
      seen = 1; last = t
    }
    END {
      close(list)
      if (n < 2) { print "none"; exit }
      printf "%.6f %.6f %.6f\n", 100 * (c1 - c0) / (t1 - t0), (n - 1) * 1e9 / (t1 - t0), worst
    }' "$1" >"$work/summary"
  local cpu fps worst
  read -r cpu fps worst <"$work/summary"
  [ "$cpu" != none ] || { echo "none"; return; }
  sort -g "$work/intervals" | awk -v cpu="$cpu" -v fps="$fps" -v worst="$worst" '
    { v[++n] = $1 }
    function rank(p,  r) { r = int(p * n); if (r < p * n) r++; return v[r < 1 ? 1 : r] }
    END { printf "%.2f %.2f %.3f %.3f %.3f %.1f\n", cpu, fps, rank(0.5), rank(0.99), v[n], worst }'
}

# run_once SIZE NAME: one run at one size; appends "SIZE SCREEN PROGRAM CPU FPS P50 P99 MAX
# WORST" lines to $work/NAME.rows. Fails when a program or a server cannot be started or stopped.
run_once() {
  local size=$1 rows=$work/$2.rows
  rm -f "$work"/*.display "$work"/*.stamps "$rows"
  start_xvfb game "${size}x24"
  start_xvfb floor "${size}x24"
  local game_display floor_display
  game_display=$(display_of game) && floor_display=$(display_of floor) || {
    echo "side-by-side: Xvfb did not start" >&2; cat "$work"/*.xvfb.log >&2; return 1
  }
  DISPLAY=$game_display LD_PRELOAD=$stamps FRAME_STAMPS=$work/game.stamps \
    "$game" >"$work/game.log" 2>&1 &
  local game_pid=$!
  DISPLAY=$floor_display LD_PRELOAD=$stamps FRAME_STAMPS=$work/floor.stamps \
    "$floor" >"$work/floor.log" 2>&1 &
  local floor_pid=$!
  pids+=("$game_pid" "$floor_pid")
  local game_window
  if ! game_window=$(find_window "$game_display" Form1) ||
    ! find_window "$floor_display" floor >/dev/null; then
    echo "side-by-side: a window did not appear" >&2
    cat "$work/game.log" "$work/floor.log" >&2
    stop_all
    return 1
  fi
  sleep "$warm_up"
  local title_from=$EPOCHREALTIME
  sleep "$window"
  local title_to=$EPOCHREALTIME
  DISPLAY=$game_display timeout 5 xdotool windowfocus --sync "$game_window" 2>/dev/null ||
    DISPLAY=$game_display xdotool windowfocus "$game_window"
  local enter=$EPOCHREALTIME
  DISPLAY=$game_display xdotool key --window "$game_window" Return
  sleep "$settle"
  local playing_from=$EPOCHREALTIME
  sleep "$window"
  local playing_to=$EPOCHREALTIME
  local stopped=0
  stop "$game_pid" || stopped=1
  stop "$floor_pid" || stopped=1
  stop_all
  if [ $stopped -ne 0 ] || [ ! -s "$work/game.stamps" ] || [ ! -s "$work/floor.stamps" ]; then
    echo "side-by-side: a program did not end on SIGTERM or wrote no stamps" >&2
    return 1
  fi
  [ -z "$keep" ] || cp "$work/game.stamps" "$keep/$2.game.stamps"
  [ -z "$keep" ] || cp "$work/floor.stamps" "$keep/$2.floor.stamps"
  local program
  for program in game floor; do
    echo "$size title $program $(window_stats "$work/$program.stamps" \
      "$title_from" "$title_to" "$title_from")" >>"$rows"
  done
  for program in game floor; do
    echo "$size playing $program $(window_stats "$work/$program.stamps" \
      "$playing_from" "$playing_to" "$enter")" >>"$rows"
  done
}

header() {
  printf '%-10s %-7s %-8s %-6s %7s %7s %8s %8s %8s %11s\n' size run screen prog 'CPU%' fps \
    'p50 ms' 'p99 ms' 'max ms' 'game/floor'
}
# print_rows RUN < rows: one line a program, the CPU ratio beside the game.
print_rows() {
  awk -v run="$1" '
    { key = $1 " " $2; line[NR] = $0; if ($3 == "floor") floorCpu[key] = $4 }
    END {
      for (i = 1; i <= NR; i++) {
        split(line[i], f, " ")
        key = f[1] " " f[2]
        ratio = (f[3] == "game" && floorCpu[key] > 0) ? sprintf("%.2f", f[4] / floorCpu[key]) : ""
        printf "%-10s %-7s %-8s %-6s %7.2f %7.2f %8.3f %8.3f %8.3f %11s\n",
          f[1], run, f[2], f[3], f[4], f[5], f[6], f[7], f[8], ratio
      }
    }'
}

echo "Game:  $game"
echo "Floor: $floor"
echo "$runs runs a size; $warm_up s warm-up; $window-s windows, the playing one $settle s after Enter"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
header
: >"$work/all.rows"
for size in $sizes; do
  for run in $(seq "$runs"); do
    kept=
    for try in $(seq "$tries"); do
      name=$size-run$run-try$try
      if ! run_once "$size" "$name"; then
        echo "$size run $run try $try: failed, see above" >&2
        continue
      fi
      if grep -q ' none$\| none ' "$work/$name.rows"; then
        echo "$size run $run try $try: a window holds fewer than two frames; run again"
        continue
      fi
      worst=$(awk '$9 > 1000 { printf "%s %s %.0f ms; ", $3, $2, $9 }' "$work/$name.rows")
      if [ -n "$worst" ]; then
        echo "$size run $run try $try discarded, frames paused over 1 s (${worst%; }):" \
          "on the playing screen, a game over"
        continue
      fi
      kept=$name
      break
    done
    if [ -z "$kept" ]; then
      echo "$size run $run: no try without a pause; left out of the medians"
      continue
    fi
    print_rows "$run" <"$work/$kept.rows"
    cat "$work/$kept.rows" >>"$work/all.rows"
  done
done

echo
echo "Medians over the runs kept:"
header
awk '
  function median(list,  v, n, i, j, x) {
    n = split(list, v, " ")
    for (i = 2; i <= n; i++) {
      x = v[i] + 0
      for (j = i - 1; j >= 1 && v[j] + 0 > x; j--) v[j + 1] = v[j]
      v[j + 1] = x
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  {
    key = $1 " " $2 " " $3
    if (!(key in count)) order[++keys] = key
    count[key]++
    for (c = 4; c <= 8; c++) column[key, c] = column[key, c] " " $c
    if ($3 == "floor") floorCpu[$1 " " $2 " " count[key]] = $4
    else gameCpu[$1 " " $2 " " count[key]] = $4
  }
  END {
    if (keys == 0) print "(no run kept)"
    for (i = 1; i <= keys; i++) {
      split(order[i], f, " ")
      ratio = ""
      if (f[3] == "game") {
        list = ""
        for (r = 1; r <= count[order[i]]; r++) {
          k = f[1] " " f[2] " " r
          if (floorCpu[k] > 0) list = list " " gameCpu[k] / floorCpu[k]
        }
        if (list != "") ratio = sprintf("%.2f", median(list))
      }
      printf "%-10s %-7s %-8s %-6s %7.2f %7.2f %8.3f %8.3f %8.3f %11s\n", f[1], "median", f[2],
        f[3], median(column[order[i], 4]), median(column[order[i], 5]), median(column[order[i], 6]),
        median(column[order[i], 7]), median(column[order[i], 8]), ratio
    }
  }' "$work/all.rows"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
