#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed program there, out of reach of
# the build folder's StdLib.tlw; then checks the desktop files with the desktop's own validators.
# Usage: install_test.sh CMAKE BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
cmake=$1
build=$2
source=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
app=org.example.Tallywick
share=$prefix/share
data=$share/tallywick

fail() { echo "FAILED: $*" >&2; exit 1; }
expect() { # expect WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

for file in bin/tallywick share/tallywick/StdLib.tlw share/tallywick/Help.htm \
    share/tallywick/exploring.png \
    share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/mime/packages/tallywick.xml share/man/man1/tallywick.1.gz \
    share/icons/hicolor/scalable/apps/$app.svg; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 32 48 64 128 256; do
  expect "icon size" "$size x $size" \
    "$(file -b "$share/icons/hicolor/${size}x$size/apps/$app.png" | cut -d, -f2 | xargs)"
done
expect "examples" "$(cd "$source/examples" && ls ./*.tlw)" "$(cd "$data/examples" && ls ./*.tlw)"

# Pi and Line come from the installed standard library.
tallywick=$prefix/bin/tallywick
expect "--version" "Tallywick 2.1" "$("$tallywick" --version | cut -d' ' -f1,2)"
expect "library" 314 "$(echo 'Round(Pi * 100)' | "$tallywick" --batch - | head -1)"
expect "example" 0.739085133215161 "$("$tallywick" --batch "$data/examples/newton.tlw" | head -1)"

desktop-file-validate "$share/applications/$app.desktop"
appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" >/dev/null
update-mime-database "$share/mime"
grep -q 'type="text/x-tallywick"' "$share/mime/text/x-tallywick.xml" || fail "no MIME type"
expect "glob" "text/x-tallywick:*.tlw" "$(grep -v '^#' "$share/mime/globs")"
expect "man page warnings" "" "$(zcat "$share/man/man1/tallywick.1.gz" | groff -man -ww -z 2>&1)"
echo "installed and validated"
