#!/usr/bin/env bash
# Builds the .deb in the release build folder and checks it as a packager would: lintian finds
# no error or warning, the package holds both programs, their manual pages, the copyright and
# the changelog, its Depends are what dpkg-shlibdeps computes for the programs it holds and are
# installed here, and the programs and pages work from the unpacked package.
set -euo pipefail
build=${1:-build/release}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rectangles_*.deb)
echo "package: $(basename "$deb")"
fail() { echo "package check: $*"; exit 1; }

lintian --pedantic -I --fail-on error,warning "$deb" 2>/dev/null || fail "lintian: $(lintian --pedantic -I "$deb" 2>&1)"
echo "lintian --pedantic -I: no error, no warning"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/rectangles ./usr/bin/rectangles_check ./usr/share/man/man1/rectangles.1.gz \
            ./usr/share/man/man1/rectangles_check.1.gz ./usr/share/doc/rectangles/copyright \
            ./usr/share/doc/rectangles/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || fail "missing from the package: $path"
done
[[ $(dpkg-deb -f "$deb" Package) == rectangles ]] || fail "wrong package name"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# The Depends line is the one dpkg-shlibdeps computes for the packaged programs, and every
# package it names is installed, so the programs below run with what the package asks for.
depends=$(dpkg-deb -f "$deb" Depends)
mkdir "$scratch/debian" && touch "$scratch/debian/control"
computed=$(cd "$scratch" && dpkg-shlibdeps -O -e root/usr/bin/rectangles -e root/usr/bin/rectangles_check 2>/dev/null)
[[ "shlibs:Depends=$depends" == "$computed" ]] || fail "Depends '$depends', computed '$computed'"
grep -q libedit <<<"$depends" || fail "no dependency on libedit's runtime: '$depends'"
for package in $(tr ',' '\n' <<<"$depends" | sed 's/(.*//'); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    fail "$package, which the package depends on, is not installed"
done

"$root/usr/bin/rectangles_check" | grep -qx "All tests passed." || fail "rectangles_check failed"
grep -q "head->rect.x == 1" "$root/usr/bin/rectangles_check" || fail "rectangles_check lost its checks"
printf 'create 10,10+5,3\ndone\n' | "$root/usr/bin/rectangles" | grep -q "^01 |          xxxxx " ||
  fail "rectangles did not draw the table"
for page in rectangles rectangles_check; do
  [[ $(man -M "$root/usr/share/man" -w "$page") == "$root/usr/share/man/man1/$page.1.gz" ]] ||
    fail "man does not find the installed page of $page"
  man -M "$root/usr/share/man" "$page" 2>/dev/null | grep -q "^SYNOPSIS" || fail "man $page shows no page"
done
echo "package holds both programs, pages, copyright and changelog; depends on: $depends"
