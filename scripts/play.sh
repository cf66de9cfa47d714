#!/usr/bin/env bash
# Installs what is needed, builds the game and its demo data, and starts the game on the demo
# data in a window (full screen scaled to the desktop; GORSIN_WINDOWED=1 keeps a window).
# Arguments are passed to cmake when configuring, e.g. -DCMAKE_BUILD_TYPE=Debug.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build build -j "$(nproc)" --target gorsin demo_data

export GORSIN_BACKEND=${GORSIN_BACKEND:-sdl}
export GORSIN_DATA=$PWD/build/demo-data
exec build/bin/gorsin
