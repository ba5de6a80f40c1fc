#!/usr/bin/env bash
# Builds the .deb in the release build folder and checks what it holds: both programs, both
# manual pages, computed library dependencies, and programs that run from the package.
set -euo pipefail
build=${1:-build/release}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rectangles_*.deb)
echo "package: $(basename "$deb")"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/rectangles ./usr/bin/rectangles_check ./usr/share/man/man1/rectangles.1 \
            ./usr/share/man/man1/rectangles_check.1; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
[[ $(dpkg-deb -f "$deb" Package) == rectangles ]] || { echo "wrong package name"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libc6 <<<"$depends" || { echo "no computed dependency on libc6: '$depends'"; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
"$unpacked/usr/bin/rectangles_check" >/dev/null
grep -q "head->rect.x == 1" "$unpacked/usr/bin/rectangles_check" ||
  { echo "the packaged rectangles_check lost its checks"; exit 1; }
printf 'create 10,10+5,3\ndone\n' | "$unpacked/usr/bin/rectangles" | grep -q "^01 |          xxxxx "
echo "package holds both programs and manual pages; depends on: $depends"
