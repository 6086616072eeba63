#!/usr/bin/env bash
# Renders a report page (default quillet-out/index.html) to a PNG with headless Chromium
# (installed by scripts/setup.sh --render). Usage: render-report.sh [INDEX_HTML] [OUT_PNG] [WIDTH] [HEIGHT]
set -euo pipefail
page="${1:-quillet-out/index.html}"
png="${2:-${page%.html}.png}"
width="${3:-1400}"
height="${4:-6000}"
browser="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$browser" ]; then
  echo "render-report.sh: chromium is missing; run scripts/setup.sh --render" >&2
  exit 1
fi
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
       --disable-sync "--user-data-dir=$profile" "--window-size=$width,$height" "--screenshot=$png")
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
"$browser" "${flags[@]}" "file://$(realpath "$page")" >/dev/null 2>&1
echo "$png"
