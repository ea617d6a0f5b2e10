#!/usr/bin/env bash
# Builds the project and runs the main job: exports the sample building
# samples/house.json to an IFC4 file (Reference View) in build/out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
out="$root/build/out"
mkdir -p "$out"
"$root/build/bin/vkhost" export "$root/samples/house.json" --option FileVersion=9 --output "$out/house"
echo "The IFC4 file of the sample house is $out/house.ifc"
