#!/usr/bin/env bash
# Checks a built .deb the way Debian would and plays it: desktop-file-validate, appstreamcli and lintian
# (no errors allowed; warnings are printed), then the package unpacked into a temporary root (dpkg -x)
# plays tests/smoke/smoke.txt from another folder, finding its assets from the installed layout and its
# fonts from Debian's font packages.
#   check-package.sh DEB
set -euo pipefail
deb=$(readlink -f "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d /tmp/doubletake-root.XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

desktop-file-validate "$root/usr/share/applications/doubletake.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# Lintian tags: E errors, W warnings, I/P hints.
tags=$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)
[ -n "$tags" ] && echo "$tags"
if echo "$tags" | grep -q '^E: '; then
  echo "check-package: lintian reports errors" >&2
  exit 1
fi
for size in 16 32 48 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/doubletake.png" ] || { echo "no ${size}px icon" >&2; exit 1; }
done
SMOKE_SHOTS=${SMOKE_SHOTS:-} "$repo/tests/smoke/run-smoke.sh" "$root/usr/games/doubletake"
echo "check-package: $(basename "$deb") validated and played from $root"
