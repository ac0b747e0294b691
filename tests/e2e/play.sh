#!/bin/sh
# End-to-end: Enter starts a game with its counts and the man in place, Right held moves him
# a pixel every 10-ms tick, and Esc ends the game with status 0. Usage: play.sh QUORVANE PLAYER_BMP
set -u
. "$(dirname "$0")/e2e-lib.sh"

# leftmost_red FILE GEOMETRY: the first column of the area holding the shirt's pure red, or -1.
leftmost_red() {
  convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- |
    awk -F'[,:]' 'NR > 1 && / #FF0000 / { if (min == "" || $1 < min) min = $1 } END { print (min == "" ? -1 : min) }'
}

start_game "$1"
player_bmp=$2
await_window
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5

xdotool key --window "$window" Return
sleep 0.4
shot="$work/playing.png"
shoot "$shot"

# The counts at the top left, in white.
white=$(count_colour "$shot" 100x17+10+10 FFFFFF)
[ "$white" -ge 20 ] || fail "only $white white pixels where \"Points : 0\" stands"
white=$(count_colour "$shot" 100x17+10+27 FFFFFF)
[ "$white" -ge 20 ] || fail "only $white white pixels where \"Lives : 3\" stands"
# The counts' widths match a fresh game: "Points : 0" is as wide as a one-digit score.
points_right=$(convert "$shot" -crop 200x16+10+10 +repage -alpha off -depth 8 txt:- |
  awk -F'[,:]' 'NR > 1 && / #FFFFFF / { if ($1 > max) max = $1 } END { print max + 0 }')
[ "$points_right" -ge 60 ] && [ "$points_right" -le 90 ] ||
  fail "the points text ends at column $((points_right + 10)), not as \"Points : 0\" would"

# The man stands at (50, 478): every non-black pixel of his picture is on the screen there.
convert "$player_bmp" -alpha off -depth 8 txt:- |
  awk -F'[,: ]+' 'NR > 1 && $0 !~ / #000000 / { print $1, $2, $0 }' |
  sed 's/.* \(#[0-9A-F]\{6\}\) .*/&/' >"$work/man.txt"
convert "$shot" -crop 18x29+50+478 +repage -alpha off -depth 8 txt:- >"$work/there.txt"
mismatches=0
while read -r x y rest; do
  want=$(echo "$rest" | grep -o '#[0-9A-F]\{6\}' | head -n 1)
  got=$(grep "^$x,$y:" "$work/there.txt" | grep -o '#[0-9A-F]\{6\}' | head -n 1)
  [ "$want" = "$got" ] || mismatches=$((mismatches + 1))
done <"$work/man.txt"
[ "$mismatches" -eq 0 ] || fail "$mismatches pixels of the man differ at (50, 478)"

# Right held for about two seconds: a pixel a tick, so about a hundred a second. The pace is
# read from the screenshots that still show the man: the first wave of blocks is dense, and
# where he loses his lives on the way, the next game (after the game-over screen) is tried.
picture_red=$(leftmost_red "$player_bmp" 18x29+0+0)
before=$(leftmost_red "$shot" 800x29+0+478)
[ "$((before - picture_red))" -eq 50 ] || fail "the man starts at x $((before - picture_red)), not 50"

# hold_right: holds Right for up to three screenshots; sets moved and held (ms) from the last
# one that shows the man, moved -1 when none does.
hold_right() {
  start=$(now_ms)
  xdotool keydown --window "$window" Right
  moved=-1
  held=0
  for step in 1 2 3; do
    sleep 0.4
    shoot "$shot"
    at=$(now_ms)
    x=$(leftmost_red "$shot" 800x29+0+478)
    [ "$x" -ge 0 ] || break
    moved=$((x - before))
    held=$((at - start))
  done
  xdotool keyup --window "$window" Right
}

hold_right
for retry in 1 2; do
  [ "$moved" -lt 100 ] || break
  echo "the man was seen only $moved pixels on; a new game after the game-over screen"
  sleep 7
  xdotool key --window "$window" Return
  sleep 0.4
  shoot "$shot"
  before=$(leftmost_red "$shot" 800x29+0+478)
  [ "$before" -ge 0 ] || break
  hold_right
done
echo "the man moved $moved pixels in $held ms of Right"
if [ "$moved" -lt 0 ]; then
  fail "the man was not seen moving right"
else
  expected=$((held / 10))
  [ "$moved" -ge $((expected * 6 / 10)) ] && [ "$moved" -le $((expected + 10)) ] ||
    fail "the man moved $moved pixels in $held ms, not about $expected"
fi

# Esc ends the game cleanly.
quit_with_escape

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
