#!/usr/bin/env bash
# Installs the build into a staging folder, then runs the installed binary from another
# working folder, headless, through the splash into the main menu, and validates the
# desktop entry and the AppStream metadata.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/frosta_install_XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --strip >/dev/null
root="$work/stage/usr"
for f in bin/frostaville share/frostaville/splashLandQuillorb.csb \
         share/frostaville/fonts/DejaVu-fonts-LICENSE.txt \
         share/applications/com.quillorb.Frostaville.desktop \
         share/metainfo/com.quillorb.Frostaville.metainfo.xml \
         share/icons/hicolor/48x48/apps/com.quillorb.Frostaville.png \
         share/icons/hicolor/256x256/apps/com.quillorb.Frostaville.png \
         share/man/man6/frostaville.6.gz; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done

if readelf -S "$root/bin/frostaville" | grep -q '\.debug_'; then
  fail "the installed binary keeps its debug sections"
fi

desktop-file-validate "$root/share/applications/com.quillorb.Frostaville.desktop"
appstreamcli validate --no-net --explain "$root/share/metainfo/com.quillorb.Frostaville.metainfo.xml" >/dev/null

"$root/bin/frostaville" --version | grep -qx 'frostaville [0-9][0-9.]*' || fail "no --version"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
env -u FROSTAVILLE_ASSETS "$root/bin/frostaville" --headless --seconds 8 --trace trace.jsonl \
  --data-dir data --promo-server http://127.0.0.1:9 2>/dev/null || fail "the installed binary failed"
grep -q '"ev":"scene","name":"MainMenu"' trace.jsonl || fail "no main menu in the trace"
grep -q '"ev":"quit"' trace.jsonl || fail "the trace was not closed"
echo "check-install: installed, validated, and played into the main menu"
