#!/usr/bin/env bash
# Makes the user guide's pictures in a scratch folder and checks that every
# picture the guide shows is made, save those of screens this build does not
# have yet (the tool names them), so a renamed command or screen cannot leave
# the guide with a picture nobody can remake.
#   check-guide.sh TAVRIX_SCREENS USER_GUIDE
set -euo pipefail
tool="${1:?usage: $0 TAVRIX_SCREENS USER_GUIDE}"
guide="${2:?usage: $0 TAVRIX_SCREENS USER_GUIDE}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run" && export XDG_RUNTIME_DIR="$work/run"

"$tool" "$work/images" >"$work/log" 2>"$work/err" || { cat "$work/log" "$work/err"; exit 1; }
if [ -s "$work/err" ]; then
  echo "tavrix-screens complained:"; cat "$work/err"; exit 1
fi
later="$(sed -n 's/^not in this build yet: //p' "$work/log")"
status=0
for picture in $(grep -o 'images/[A-Za-z0-9_-]*\.png' "$guide" | sort -u); do
  name="$(basename "$picture" .png)"
  [ -f "$work/images/$name.png" ] && continue
  pending=""
  for entry in $later; do
    case "$name" in "$entry" | "$entry"-*) pending=yes ;; esac
  done
  [ -n "$pending" ] && continue
  echo "the guide shows $picture, which tavrix-screens does not make"
  status=1
done
[ "$status" -eq 0 ] && echo "every picture of the guide is made ($(ls "$work/images" | wc -l) pictures)"
exit "$status"
