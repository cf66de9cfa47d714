#!/usr/bin/env bash
# Installs what is needed, builds the game and its demo data, and starts the game on the demo
# data in a window (full screen scaled to the desktop; GORSIN_WINDOWED=1 keeps a window).
# Arguments are passed to cmake when configuring, e.g. -DCMAKE_BUILD_TYPE=Debug.
# It builds exactly two targets: gorsin and demo_data, the one target that makes the whole demo
# folder. GORSIN_BUILD_DIR names the build folder (default build), GORSIN_JOBS the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build=${GORSIN_BUILD_DIR:-build}
jobs=${GORSIN_JOBS:-$(nproc)}
# CMakeLists.txt uses ccache by itself when it is installed.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$jobs" --target gorsin demo_data
build=$(cd "$build" && pwd)

export GORSIN_BACKEND=${GORSIN_BACKEND:-sdl}
export GORSIN_DATA=$build/demo-data
exec "$build/bin/gorsin"
