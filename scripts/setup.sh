#!/usr/bin/env bash
# Installs the Debian packages the project needs: what building and playing need, and with
# --test what the tests and benchmarks add (--fuzz: the fuzzer's compiler too; --web: emscripten
# and what the browser build and its test need, then the web libraries, built once into a cache;
# --godot: Godot 3, which `make bench-godot` draws the places' copies with).
# As root it runs apt-get (its progress shows); otherwise it prints the apt-get lines to run as
# root and stops. --dry-run prints what it would run and runs nothing.
# ZENTAVO_SETUP_INSTALLED="pkg ..." stands in for dpkg's list of installed packages (for tests).
set -euo pipefail

with_test=0 with_fuzz=0 with_web=0 with_godot=0 dry_run=0
for arg in "$@"; do
  case "$arg" in
    --test) with_test=1 ;;
    --fuzz) with_test=1 with_fuzz=1 ;;
    --web) with_web=1 ;;
    --godot) with_test=1 with_godot=1 ;;
    --dry-run) dry_run=1 ;;
    *) echo "setup: unknown option $arg (known: --test, --fuzz, --web, --godot, --dry-run)" >&2; exit 2 ;;
  esac
done

installed() {
  if [ -n "${ZENTAVO_SETUP_INSTALLED+set}" ]; then
    [[ " $ZENTAVO_SETUP_INSTALLED " == *" $1 "* ]]
  else
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
  fi
}

# Building and playing.
packages=(
  build-essential cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libcli11-dev libsndfile1-dev
  fonts-dejavu-core
)
# Any libcurl development package will do; installing the OpenSSL one would remove another.
if installed libcurl4-gnutls-dev; then
  packages+=(libcurl4-gnutls-dev)
elif installed libcurl4-nss-dev; then
  packages+=(libcurl4-nss-dev)
else
  packages+=(libcurl4-openssl-dev)
fi
# Tests and benchmarks: GoogleTest, Google Benchmark, a virtual display for the window tests,
# an HTTP server library for the cross-promotion tests, clang-format for make test's format check,
# lld, which relinks the test programs after a change in a fraction of the default linker's time,
# clang, which builds the game a second time (code only GCC accepts fails there), and python3,
# which runs the content generators in tools/ for the test that regenerating changes nothing.
if [ $with_test -eq 1 ]; then
  packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth libcpp-httplib-dev clang-format lld clang python3)
fi
if [ $with_fuzz -eq 1 ]; then
  packages+=(libclang-rt-14-dev)
fi
# The GL comparison: Godot 3 draws each place's exported copy (bench/godot).
if [ $with_godot -eq 1 ]; then
  packages+=(godot3)
fi

# The browser build: emscripten, the packages that unpack Debian's sources, chromium for its test;
# Node and npm unless some Node is there already (NodeSource's nodejs carries its own npm).
if [ $with_web -eq 1 ]; then
  packages+=(emscripten dpkg-dev chromium fonts-dejavu-core)
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  install_line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these Debian packages are missing: ${missing[*]}"
    echo "setup: install them as root (with sudo, or in a root shell from su -), then run make again:"
    echo "  apt-get update && $install_line"
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  if [ $dry_run -eq 1 ]; then
    echo "apt-get update"
    echo "$install_line"
    exit 0
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The libraries of the browser build, from Debian's sources (scripts/web-deps.sh; once, cached).
if [ $with_web -eq 1 ] && [ $dry_run -eq 0 ]; then
  bash "$(dirname "$0")/web-deps.sh" >/dev/null
fi
