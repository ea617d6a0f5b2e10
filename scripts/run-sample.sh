#!/usr/bin/env bash
# Builds what an export needs (the host and the modules, no tests) and runs
# the main job: exports the sample building samples/house.json to an IFC4
# file (Reference View) in build/out/ (VK_BUILD_DIR/out/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VK_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" vkhost_and_modules
out="$build_dir/out"
mkdir -p "$out"
"$build_dir/bin/vkhost" export "$root/samples/house.json" --option FileVersion=9 --output "$out/house"
