#!/bin/sh
# End-to-end: the real game on the X server shows its title screen at the screen's top-left,
# black around it, and Esc ends it with status 0. Usage: title-screen.sh QUORVANE
set -u
. "$(dirname "$0")/e2e-lib.sh"

start_game "$1"
await_window
set -- $(screen_size)
width=$1
height=$2
echo "window $window on a ${width}x${height} screen"

# The title screen comes with the first ticks.
shot="$work/shot.png"
tries=0
while :; do
  shoot "$shot"
  if is_sky $(pixel "$shot" 5 5); then
    break
  fi
  tries=$((tries + 1))
  if [ $tries -ge 60 ]; then
    fail "the sky never showed at 5,5: $(pixel "$shot" 5 5)"
    break
  fi
  sleep 0.25
done
# A few more ticks, so that the texts are surely drawn.
sleep 0.5
shoot "$shot"
cp "$shot" "${E2E_KEEP_SHOT:-/dev/null}" 2>/dev/null

# The background: sky at the top, grass along the bottom.
is_sky $(pixel "$shot" 5 5) || fail "sky pixel 5,5 is $(pixel "$shot" 5 5)"
is_sky $(pixel "$shot" 795 5) || fail "sky pixel 795,5 is $(pixel "$shot" 795 5)"
bad=$(count_not_grass "$shot" 800x40+0+540)
[ "$bad" -eq 0 ] || fail "$bad pixels of rows 540..579 are not grass green"

# The title texts: white title, four yellow lines.
white=$(count_colour "$shot" 160x45+300+30 FFFFFF)
[ "$white" -ge 20 ] || fail "only $white white pixels where Quorvane stands"
for y in 150 180 210 240; do
  yellow=$(count_colour "$shot" "140x20+320+$y" FFFF00)
  [ "$yellow" -ge 10 ] || fail "only $yellow yellow pixels in the line at y $y"
done

# Away from the texts the sky is untouched: pure blue, no white or yellow in it.
for area in 280x480+0+0 300x480+500+0 800x200+0+300; do
  red=$(channel_max "$shot" "$area" R)
  green=$(channel_max "$shot" "$area" G)
  [ "$red" -eq 0 ] && [ "$green" -eq 0 ] || fail "sky area $area has red $red, green $green"
done

# Where the screen is larger than the frame, the rest is black.
if [ "$width" -gt 801 ]; then
  rest=$(channel_max "$shot" "$((width - 801))x${height}+801+0" RGB)
  [ "$rest" -eq 0 ] || fail "right of x 801 is not black (max $rest)"
fi
if [ "$height" -gt 601 ]; then
  rest=$(channel_max "$shot" "${width}x$((height - 601))+0+601" RGB)
  [ "$rest" -eq 0 ] || fail "below y 601 is not black (max $rest)"
fi

# Esc on the title screen ends the game.
quit_with_escape

if [ $failures -ne 0 ]; then
  echo "--- the game's standard error:" >&2
  cat "$work/stderr" >&2
  exit 1
fi
echo "title screen checks passed"
