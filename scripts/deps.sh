#!/usr/bin/env bash
# Installs the Debian packages listed in deps/*.list that are not installed yet.
#   scripts/deps.sh [libraries|tests|all]
# libraries: every list but the *-test.list ones and ci.list; tests: all but ci.list (what
# ./fightcore needs); all (the default): everything, ci.list too (what .ci/run needs).
# Idempotent: when everything is present it only asks dpkg and returns. Everything it prints,
# apt's output included, goes to standard error, so it never mixes into a tool's result.
set -euo pipefail
exec 1>&2
root=$(cd "$(dirname "$0")/.." && pwd)
level=${1:-all}

lists=()
for list in "$root"/deps/*.list; do
  name=${list##*/}
  case "$level" in
    libraries) [[ "$name" == *-test.list || "$name" == test.list || "$name" == ci.list ]] && continue ;;
    tests) [[ "$name" == ci.list ]] && continue ;;
    all) ;;
    *) echo "usage: scripts/deps.sh [libraries|tests|all]"; exit 2 ;;
  esac
  lists+=("$list")
done

mapfile -t wanted < <(cat "${lists[@]}" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u)
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0

echo "fightcore: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "fightcore: need root or sudo to install packages"; exit 2; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists yet: fetch them before the first install.
# (FIGHTCORE_APT_LISTS names another lists folder, for the installer's own tests.)
if ! compgen -G "${FIGHTCORE_APT_LISTS:-/var/lib/apt/lists}/*_Packages" >/dev/null; then
  "${sudo[@]}" apt-get update
fi
if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
