#!/usr/bin/env bash
# Formats every C++ file of the tree with the one .clang-format. With
# --check it changes nothing and fails when a file is not formatted; other
# major versions of clang-format format a little differently, so without
# version 14 the check is skipped (exit code 77).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

format=""
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q 'version 14\.'; then
        format="$candidate"
        break
    fi
done
if [ -z "$format" ]; then
    echo "clang-format 14 not found" >&2
    exit 77
fi

mode=(-i)
if [ "${1:-}" = "--check" ]; then
    mode=(--dry-run --Werror)
fi
find libs app tools tests bench -name '*.cpp' -o -name '*.h' | sort | xargs -r "$format" "${mode[@]}"
