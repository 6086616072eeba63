#!/usr/bin/env bash
# Renders the report of a metric and a feet project, in English and in Chinese, with headless
# Chromium (tools/quillet/render-report.sh) and checks that each page renders: the screenshot is a
# PNG of the asked size that is not blank, and the page carries the language's headings and the
# project's stations. Usage: render-report-test.sh QUILLET SOURCE_DIR WORK_DIR
set -euo pipefail
quillet="$1"
source="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"

# PNG width and height from the IHDR chunk (bytes 17-24, big-endian).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

fail() { echo "render-report-test: $*" >&2; exit 1; }

check() {
  local name="$1" project="$2" lang="$3" heading="$4" station="$5"
  local out="$work/$name-$lang"
  "$quillet" demo --project "$project" --lang "$lang" --out "$out" >/dev/null
  grep -q "$heading" "$out/index.html" || fail "$name $lang: the page lacks \"$heading\""
  grep -q "$station" "$out/index.html" || fail "$name $lang: the page lacks the station $station"
  "$source/tools/quillet/render-report.sh" "$out/index.html" "$out/page.png" 1400 3000 >/dev/null
  [ -s "$out/page.png" ] || fail "$name $lang: no screenshot"
  [ "$(png_size "$out/page.png")" = "1400x3000" ] || fail "$name $lang: screenshot of $(png_size "$out/page.png")"
  # A blank page compresses to a few kilobytes; drawings, tables and text take far more.
  local bytes
  bytes=$(stat -c %s "$out/page.png")
  [ "$bytes" -gt 100000 ] || fail "$name $lang: the screenshot looks blank ($bytes bytes)"
  echo "$name $lang: $out/page.png ($bytes bytes)"
}

check metric "$source/examples/hill-road.json" en "Horizontal curve table" "K0+700.965"
check metric "$source/examples/hill-road.json" zh "直线、曲线及转角表" "K0+700.965"
check feet "$source/tests/data/feet-road/feet-road.json" en "Point codes and cell texts" "21+03.72"
check feet "$source/tests/data/feet-road/feet-road.json" zh "曲线主点桩号" "21+03.72"
# The section drawings of the Chinese report carry its words and the project's unit; at 20+50 the
# grade line stands at 100 + 2 % x 50 = 101 ft.
grep -q "中桩高程 101.000 ft" "$work/feet-zh/sections/section-20+50.00.svg" || fail "feet zh: section drawing not in Chinese feet"
