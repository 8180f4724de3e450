#!/usr/bin/env bash
# `cmake --install` of a built tree into a scratch prefix lays out the game, its menu entry
# (which desktop-file-validate accepts) and its hicolor icons; the installed game, started in a
# virtual display, shows that icon on its window.
#   tests/desktop/install_check.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: tests/desktop/install_check.sh BUILD_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/pocket-acres" ] || fail "no bin/pocket-acres under the prefix"
entry=$prefix/share/applications/pocket-acres.desktop
[ -f "$entry" ] || fail "no share/applications/pocket-acres.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx 'Exec=pocket-acres' "$entry" || fail "the entry does not start pocket-acres"
grep -qx 'Icon=pocket-acres' "$entry" || fail "the entry does not name the icon"
for s in 48 128 256; do
  icon=$prefix/share/icons/hicolor/${s}x${s}/apps/pocket-acres.png
  [ -f "$icon" ] || fail "no hicolor ${s}x${s} icon"
  python3 - "$icon" "$s" <<'PY' || fail "$icon is no ${s}x${s} PNG"
import struct, sys
head = open(sys.argv[1], 'rb').read(24)
assert head[:8] == b'\x89PNG\r\n\x1a\n' and head[12:16] == b'IHDR'
assert struct.unpack('>II', head[16:24]) == (int(sys.argv[2]),) * 2
PY
done

# The installed game's window carries the icon (_NET_WM_ICON, 64 x 64, as xprop describes it).
# The game is ended by its own id once the property has been read.
mkdir -p "$scratch/save"
icon=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" --save-dir "$2" >/dev/null 2>&1 &
  game=$!
  wid=$(timeout 60 xdotool search --sync --name "^Pocket Acres$" | head -n 1) || true
  if [ -n "$wid" ]; then xprop -id "$wid" _NET_WM_ICON | head -n 2; fi
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
' _ "$prefix/bin/pocket-acres" "$scratch/save")
case "$icon" in
  *"Icon (64 x 64)"*) ;;
  *) fail "the window shows no 64 x 64 icon (xprop: ${icon:-no window})" ;;
esac
echo "install check: bin/pocket-acres, the desktop entry and the hicolor icons; the window shows the icon"
