#!/bin/sh
# The pictures built into the game are the generator's own: drawing them again gives the same files.
# Usage: pictures-match-generator.sh MAKE_PICTURES ASSETS_FOLDER
set -eu
out=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-pictures.XXXXXX")
trap 'rm -rf "$out"' EXIT
"$1" "$out"
status=0
for drawn in "$out"/*.bmp; do
  name=$(basename "$drawn")
  if ! cmp -s "$drawn" "$2/$name"; then
    echo "FAIL: $name differs from what make_pictures draws" >&2
    status=1
  fi
done
[ "$(ls "$out"/*.bmp | wc -l)" -eq "$(ls "$2"/*.bmp | wc -l)" ] ||
  { echo "FAIL: assets/ and make_pictures hold different sets of pictures" >&2; status=1; }
[ $status -eq 0 ] && echo "PASS: $(ls "$out"/*.bmp | wc -l) pictures match"
exit $status
