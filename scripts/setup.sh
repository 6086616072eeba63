#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the tool need. Idempotent: when
# everything is there it installs nothing. Extra groups: --bench (GEOS for the peer comparison),
# --fuzz (clang and its sanitizer runtime), --render (Chromium for the report screenshot, with a
# CJK font for the Chinese cell texts), --lint (clang-tidy and clang-format for the CI's checks).
set -euo pipefail

# python3-ezdxf: the independent DXF reader that the export tests read their drawings back with.
packages=(cmake make g++ pkg-config qtbase5-dev libboost-dev libgtest-dev libgmock-dev python3-ezdxf)
for arg in "$@"; do
  case "$arg" in
    --bench) packages+=(libbenchmark-dev libgeos-dev) ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --render) packages+=(chromium fonts-wqy-microhei) ;;
    --lint) packages+=(clang-tidy clang-format) ;;
    *) echo "setup.sh: unknown option $arg (known: --bench --fuzz --render --lint)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "setup.sh: these packages are missing: ${missing[*]}" >&2
  echo "setup.sh: run as root:  $cmd" >&2
  exit 1
fi
echo "setup.sh: installing ${missing[*]}" >&2
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
