#!/usr/bin/env bash
# Builds the project and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
"$root/build/bin/vkhost" --help
