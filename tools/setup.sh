#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures the
# build in build/. Sourced by ./run and ./test: ./run then builds the program alone
# (build_program), ./test everything (build_all) and then the sanitizer build (build_sanitized).
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6sql6-sqlite libgl-dev
  libkainjow-mustache-dev mdbtools-dev
  sqlite3 libsqlite3-dev poppler-utils fonts-liberation2 libfontconfig-dev
  ccache clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The compiler cache keys on paths relative to the checkout, so a second clone or worktree of
# the project reuses what the first compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > /dev/null

# The program and the files beside it (the target program), with the build's progress in per
# cent of what that target needs; no test or benchmark is compiled.
build_program() {
  echo "Building the program in build/app/ (the tests are built by ./test)"
  cmake --build build -j"$(nproc)" --target program
}

# Everything in build/: the program, every test and benchmark.
build_all() {
  cmake --build build -j"$(nproc)"
}

# The sanitizer build of ./test in build-asan/: clang, whose libFuzzer drives the fuzz targets,
# Debug, AddressSanitizer and UndefinedBehaviorSanitizer; the benchmarks are left out.
build_sanitized() {
  CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > /dev/null
  cmake --build build-asan -j"$(nproc)"
}
