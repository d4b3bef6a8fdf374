#!/usr/bin/env bash
# Lays out every C++ source of the project by .clang-format.   --check: change nothing, exit 1 on any file that differs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mode=(-i)
if [[ "${1:-}" == "--check" ]]; then mode=(--dry-run --Werror); fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 50 -P "$(nproc)" clang-format --style=file "${mode[@]}"
