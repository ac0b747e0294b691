#!/bin/sh
# Every C++ file of the project is formatted as .clang-format says. Usage: check-format.sh SOURCE_DIR
set -eu
cd "$1"
files=$(find game services platform tests bench tools -name '*.cpp' -o -name '*.h' | sort)
if clang-format --dry-run --Werror $files; then
  echo "PASS: $(echo "$files" | wc -l) files formatted"
else
  echo "FAIL: run clang-format -i on the files above" >&2
  exit 1
fi
