#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: its content
# list, its dependencies, lintian, and that the program and tools unpacked
# from it run and find their templates under share/tavrix-mri.
#   tools/check-package/check-package.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }
mkdir -m 700 "$work/run" && export XDG_RUNTIME_DIR="$work/run"

# A package of its own, so parallel runs never read each other's files.
"${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(ls "$work"/out/tavrix-mri_*.deb 2>/dev/null | head -n1)"
[ -n "$deb" ] || fail "no tavrix-mri_*.deb made"
version="$(dpkg-deb -f "$deb" Version)"
arch="$(dpkg-deb -f "$deb" Architecture)"
[ "$(basename "$deb")" = "tavrix-mri_${version}_${arch}.deb" ] || fail "unexpected file name $(basename "$deb")"
echo "built $(basename "$deb")"

# The content list: what must be there, and nothing of the build's own.
# (names may hold blanks: "Reprint AssessSlip.rpt")
dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//; s| -> .*||; s|^\./|/|; s|/$||' >"$work/list"
need=(/usr/bin/tavrix-mri /usr/bin/tavrix-sql /usr/bin/tavrix-report
      /usr/share/applications/tavrix-mri.desktop
      /usr/share/icons/hicolor/scalable/apps/tavrix-mri.svg
      /usr/share/man/man1/tavrix-mri.1.gz /usr/share/man/man1/tavrix-sql.1.gz
      /usr/share/man/man1/tavrix-report.1.gz
      /usr/share/doc/tavrix-mri/copyright /usr/share/doc/tavrix-mri/changelog.gz
      /usr/share/doc/tavrix-mri/deploy.md /usr/share/doc/tavrix-mri/user-guide.md
      /usr/bin/tavrix-worklist /usr/lib/systemd/system/tavrix-worklist.service
      /usr/share/man/man1/tavrix-worklist.1.gz /usr/share/doc/tavrix-mri/worklist.conf.example)
for size in 16 32 48 64 128 256; do
  need+=("/usr/share/icons/hicolor/${size}x${size}/apps/tavrix-mri.png")
done
# Every picture the guide shows is there beside it.
for f in $(grep -o 'images/[^)]*\.png' "$source_dir/docs/user-guide.md" | sort -u); do
  need+=("/usr/share/doc/tavrix-mri/$f")
done
for f in "$source_dir"/Report/*.rpt; do need+=("/usr/share/tavrix-mri/Report/$(basename "$f")"); done
for f in "$source_dir"/Report/ProgramFolder/*; do need+=("/usr/share/tavrix-mri/$(basename "$f")"); done
for path in "${need[@]}"; do
  grep -qxF "$path" "$work/list" || fail "missing from the package: $path"
done
if grep -E 'tavrix-screens|/tst_|bench_|\.ttf$|/lib/.*\.a$|ProgramFolder' "$work/list"; then
  fail "the package carries files of the build (above)"
fi

# Dependencies found by dpkg-shlibdeps, and the fonts the templates name.
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libqt6printsupport6 libsqlite3-0 libc6 fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# The unpacked tree: no build folder beside the programs, no display.
dpkg-deb -x "$deb" "$work/root"
bin="$work/root/usr/bin"
got="$(env -u DISPLAY -u QT_QPA_PLATFORM "$bin/tavrix-mri" --version)"
[ "$got" = "tavrix-mri $version" ] || fail "tavrix-mri --version says \"$got\""
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/tavrix-mri" --help | grep -q -- '--version' || fail "tavrix-mri --help"
[ "$("$bin/tavrix-sql" --version)" = "tavrix-sql $version" ] || fail "tavrix-sql --version"
[ "$("$bin/tavrix-report" --version)" = "tavrix-report $version" ] || fail "tavrix-report --version"
[ "$("$bin/tavrix-worklist" --version)" = "tavrix-worklist $version" ] || fail "tavrix-worklist --version"
"$bin/tavrix-sql" --create-demo "$work/demo.db" >/dev/null
# A template by name: found only under the unpacked share/tavrix-mri.
(cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=offscreen "$bin/tavrix-report" demo.db Sample.rpt --user E0101 \
  --value '' --param 'PreparedBy=ANA SANTIAGO' --param AsOf=03/22/2025 --pdf sample.pdf) >/dev/null ||
  fail "tavrix-report from the package cannot render Sample.rpt"
if command -v pdftotext >/dev/null; then
  text="$(pdftotext "$work/sample.pdf" -)"
  grep -q 'MRI RATE SCHEDULE BY ROOM' <<<"$text" || fail "the rendered sample is not the sample"
fi

# Debian's own checks: no errors.
if command -v desktop-file-validate >/dev/null; then
  hints="$(desktop-file-validate "$work/root/usr/share/applications/tavrix-mri.desktop" 2>&1)" ||
    fail "the desktop entry: $hints"
  [ -z "$hints" ] || fail "the desktop entry: $hints"
fi
# The man pages as man reads them: no warnings of the formatter.
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)" || true
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
if command -v lintian >/dev/null; then
  lintian -I --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }
  # Built with Debian's hardening flags: lintian names any that are missing.
  if grep -E 'hardening-' "$work/lintian.log"; then fail "lintian finds hardening flags missing (above)"; fi
else
  fail "lintian is not installed (./setup.sh installs it)"
fi
echo "package ok: $(wc -l <"$work/list") entries"
