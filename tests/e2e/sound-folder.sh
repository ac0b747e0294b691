#!/bin/bash
# End-to-end: the game finds its sounds beside itself, whatever its folder is called. The
# binary is copied into an oddly named folder with the three sounds, played with SDL's disk
# audio driver, and the man is walked through the falling blocks until a catch is heard.
# Usage: sound-folder.sh QUORVANE CASE, CASE "backslash" or "non-ascii"
set -u
. "$(dirname "$0")/e2e-lib.sh"

case $2 in
  backslash) folder="$work/back\\slash" ;;
  non-ascii) folder="$work/$(printf 's\303\266nd\303\244')" ;;  # UTF-8 letters
  *)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
mkdir -p "$folder"
cp "$1" "$folder/quorvane"
for sound in jokedrum blip fart; do
  write_noise_wav "$folder/$sound.wav"
done
out="$work/heard.raw"

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" "$folder/quorvane" 2>"$work/stderr" &
game_pid=$!
await_window
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
has_sound "$out" && fail "sound before any catch"
xdotool key --window "$window" Return

# Right and Left by turns, two seconds each, until a catch is heard.
heard=no
for key in Right Left Right Left Right; do
  xdotool keydown --window "$window" "$key"
  sleep 2
  xdotool keyup --window "$window" "$key"
  if has_sound "$out"; then
    heard=yes
    break
  fi
done
[ "$heard" = yes ] || fail "no catch sound was heard from $(basename "$folder")"

quit_with_escape
if [ -s "$work/stderr" ]; then
  fail "the game said: $(cat "$work/stderr")"
fi
[ $failures -eq 0 ] || exit 1
echo "PASS: sounds heard from $(basename "$folder")"
