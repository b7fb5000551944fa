#!/usr/bin/env bash
# Builds the Debian package into a folder of its own, lists its files and dependencies, and runs
# the packaged program unpacked, as it runs once installed.
# Usage: package_test.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1
build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(echo "$out"/tallywick_*.deb)
[ -f "$deb" ] || { echo "FAILED: no package in $out" >&2; exit 1; }

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/tallywick ./usr/share/tallywick/StdLib.tlw ./usr/share/tallywick/Help.htm \
    ./usr/share/tallywick/examples/spiral.tlw ./usr/share/applications/org.example.Tallywick.desktop \
    ./usr/share/metainfo/org.example.Tallywick.metainfo.xml ./usr/share/mime/packages/tallywick.xml \
    ./usr/share/man/man1/tallywick.1.gz \
    ./usr/share/icons/hicolor/48x48/apps/org.example.Tallywick.png \
    ./usr/share/icons/hicolor/scalable/apps/org.example.Tallywick.svg; do
  grep -qxF "$file" <<<"$contents" || { echo "FAILED: $file not in the package" >&2; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  grep -q "$library" <<<"$depends" || { echo "FAILED: no $library in '$depends'" >&2; exit 1; }
done

dpkg-deb --extract "$deb" "$out/root"
result=$(echo 'Round(Pi * 100)' | "$out/root/usr/bin/tallywick" --batch - | head -1)
[ "$result" = 314 ] || { echo "FAILED: the packaged program gave '$result'" >&2; exit 1; }
echo "$(basename "$deb"): Depends: $depends"
