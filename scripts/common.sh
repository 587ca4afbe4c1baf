# Shared by the scripts, which install what they lack and can be run from any folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs those of the named Debian packages that are missing, or says how to.
require() {
  local package missing=()
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian; going on in the hope that the equivalents of these are installed: $*" >&2
    return
  fi
  for package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq)
  if ((EUID != 0)); then
    if ! sudo -n true 2>/dev/null; then
      echo "Packages are missing. Install them with: sudo apt-get install ${missing[*]}" >&2
      exit 1
    fi
    apt=(sudo "${apt[@]}")
  fi
  echo "Installing ${missing[*]}" >&2
  "${apt[@]}" update >&2
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
}

require_compiler() { require g++ cmake ninja-build libcli11-dev nlohmann-json3-dev; }
require_test_tools() {
  require libgtest-dev libgmock-dev libbenchmark-dev python3 python3-numpy locales
  require_decimal_comma_locale
}

# A locale that writes numbers with a decimal comma, for the tests of numbers under a host's locale.
require_decimal_comma_locale() {
  locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$' && return 0
  local make=(localedef -i de_DE -f UTF-8 de_DE.UTF-8)
  if ((EUID != 0)); then
    if ! sudo -n true 2>/dev/null; then
      echo "The locale de_DE.UTF-8 is missing. Make it with: sudo ${make[*]}" >&2
      exit 1
    fi
    make=(sudo "${make[@]}")
  fi
  echo "Making the locale de_DE.UTF-8" >&2
  "${make[@]}"
}

# build PRESET [TARGET...]: says nothing unless it fails or standard error is a terminal.
build() {
  local preset=$1 log
  shift
  log=$(cmake -S "$root" --preset "$preset" 2>&1) || { echo "$log" >&2; exit 1; }
  if [[ -t 2 ]]; then
    ninja -C "$root/build/$preset" "$@" >&2
  else
    log=$(ninja -C "$root/build/$preset" --quiet "$@" 2>&1) || { echo "$log" >&2; exit 1; }
  fi
}
