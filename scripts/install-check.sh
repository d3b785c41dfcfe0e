#!/usr/bin/env bash
# Installs a build as a family would get it and plays it from there:
#   scripts/install-check.sh [BUILD_DIR]     (default: build, already built)
# 1. `cmake --install` into a temporary prefix, moved elsewhere afterwards (a relocated
#    prefix), the desktop entry and the AppStream file validated;
# 2. the Debian package built with CPack, its contents listed, lintian's findings printed;
# 3. the package unpacked into a throw-away root, and the installed runner plays a whole game
#    from the installed assets, with every picture and sound found.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$(cd "${1:-build}" && pwd)
app=com.quillmoor.Pebblebrook
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== install: cmake --install into a temporary prefix =="
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/pebblebrook >/dev/null
mv "$work/stage/opt/pebblebrook" "$work/moved"
prefix="$work/moved"
for f in bin/pebblebrook-headless share/pebblebrook/assets/hand.png share/applications/$app.desktop \
         share/metainfo/$app.metainfo.xml share/icons/hicolor/512x512/apps/$app.png \
         share/man/man6/pebblebrook.6.gz share/pebblebrook/screenshots/menu.png; do
  [ -e "$prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
[ -e "$prefix/bin/pebblebrook" ] || echo "install: no desktop game in this build (built without SDL)"
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"

# plays SCRIPT with the runner under ROOT, from a folder of its own, and checks that nothing
# the game asked for was missing.
play_installed() {
  local runner=$1 script=$2 out=$3
  mkdir -p "$out"
  (cd "$out" && "$runner" --script "$repo/scripts/play/$script" --trace trace.jsonl --shots . \
      --auto-host --no-draw >stdout.txt 2>stderr.txt) || { echo "install: $script failed"; cat "$out/stderr.txt"; exit 1; }
  if grep -q -E 'no asset directory|cannot (open|read|load)|missing' "$out/stderr.txt" "$out/trace.jsonl"; then
    echo "install: $script played with missing assets:"
    grep -E 'no asset directory|cannot (open|read|load)|missing' "$out/stderr.txt" "$out/trace.jsonl" | head -n 5
    exit 1
  fi
}
play_installed "$prefix/bin/pebblebrook-headless" menu.txt "$work/play-prefix"
echo "install: the relocated prefix plays menu.txt from its own assets"

echo "== package: CPack DEB =="
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/pebblebrook_*.deb | head -n 1)
dpkg-deb --info "$deb" | sed -n '/Package:/,/Description:/p'
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, $(dpkg-deb -c "$deb" | grep -vc '/$') files"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed -E 's#^\./usr/share/pebblebrook/assets/.*#./usr/share/pebblebrook/assets/...#' | uniq
if command -v lintian >/dev/null; then
  echo "lintian:"
  lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'root privileges' | sed 's/^/  /' || true
fi

echo "== package: unpacked into a throw-away root, one whole game played =="
dpkg-deb -x "$deb" "$work/unpacked"
play_installed "$work/unpacked/usr/bin/pebblebrook-headless" game-hand.txt "$work/play-deb"
grep -q '"ev":"scene","name":"SavePhotoScene"' "$work/play-deb/trace.jsonl" ||
  { echo "install: the packaged game did not reach the photo"; exit 1; }
echo "install: the packaged runner played game-hand.txt to the photo from the packaged assets"
