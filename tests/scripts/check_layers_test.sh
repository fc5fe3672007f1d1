#!/usr/bin/env bash
# The include check against small made-up trees: it passes a tree that includes only downwards and
# reports an include of a higher layer, of a sibling page, a private header spread through another
# folder's header, and two parts that include each other.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# tree NAME FILE=INCLUDE ...: a tree of empty files, each including the ones named after it.
tree() {
  local root=$work/$1; shift
  mkdir -p "$root"
  for entry in "$@"; do
    local file=${entry%%=*} target=${entry#*=}
    mkdir -p "$root/$(dirname "$file")"
    touch "$root/$file"
    [ "$target" = "$entry" ] || echo "#include \"$target\"" >> "$root/$file"
  done
  for entry in "$@"; do
    local target=${entry#*=}
    [ "$target" = "$entry" ] || { mkdir -p "$root/$(dirname "$target")"; touch "$root/$target"; }
  done
}

# expect NAME STATUS TEXT: the check of tree NAME exits with STATUS and prints TEXT.
expect() {
  local out status
  out=$(python3 "$check" "$work/$1" 2>&1); status=$?
  if [ "$status" -ne "$2" ] || ! grep -qF -- "$3" <<<"$out"; then
    echo "FAIL $1: status $status, wanted $2 and \"$3\"; it printed:"; echo "$out"; failed=1
  fi
}

tree down plot/agraph.h=platform/canvas/canvas.h platform/canvas/canvas.h=platform/canvas/raster_p.h \
  platform/canvas/canvas.cpp=platform/canvas/canvas.h platform/pictures/vector.cpp=platform/canvas/raster_p.h
expect down 0 ""
tree up platform/numbers/text.h=platform/canvas/canvas.h
expect up 1 "platform/numbers/text.h:1: includes platform/canvas/canvas.h, which is in a higher layer"
tree sibling pages/plotter/page.cpp=pages/calculator/calculator.h
expect sibling 1 "which is in a sibling (pages/calculator above pages/plotter)"
tree private platform/pictures/vector.h=platform/canvas/raster_p.h
expect private 1 "a private header of platform/canvas, into a header"
tree loop platform/numbers/text.cpp=platform/numbers/advice.h platform/numbers/advice.cpp=platform/numbers/text.h
expect loop 1 "these parts include one another: platform/numbers/advice, platform/numbers/text"
tree stray stray/file.h=platform/numbers/text.h platform/numbers/text.h=elsewhere/thing.h
expect stray 2 "in no folder of the layer list"
exit $failed
