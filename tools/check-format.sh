#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it with the project's .clang-format.
# `tools/check-format.sh --fix` formats them instead. The formatter is pinned to clang-format 14 (Debian package
# clang-format-14), since another version formats the same file differently; files run in parallel, QUIBB_JOBS at a
# time (every core unless set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/jobs.sh
formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
    echo "$formatter not found: the format check is pinned to clang-format 14 (Debian package clang-format-14;" \
        "tools/ensure-deps.sh installs it)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | grep -v '^build')
existing=()
for f in "${files[@]}"; do
    [[ -f "$f" ]] && existing+=("$f")
done
((${#existing[@]} > 0)) || exit 0
if [[ "${1:-}" == "--fix" ]]; then
    printf '%s\0' "${existing[@]}" | xargs -0 -P "$jobs" -n 16 "$formatter" -i
    exit 0
fi
# Each worker prints the files of its batch that are not formatted; a batch's own failure is its files' failure.
bad=$(printf '%s\0' "${existing[@]}" | xargs -0 -P "$jobs" -n 16 sh -c '
    formatter="$1"; shift
    for f; do "$formatter" --dry-run -Werror "$f" >/dev/null 2>&1 || printf "%s\n" "$f"; done' sh "$formatter" |
    sort)
if [[ -n "$bad" ]]; then
    echo "Not formatted with .clang-format (run tools/check-format.sh --fix):" >&2
    sed 's/^/  /' <<<"$bad" >&2
    exit 1
fi
