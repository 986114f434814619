#!/usr/bin/env bash
# Installs what is missing, builds and starts BassClefora.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/scripts/setup.sh"
exec "${BC_BUILD_DIR:-$ROOT/build}/bin/BassClefora" "$@"
