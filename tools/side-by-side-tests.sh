#!/usr/bin/env bash
# Runs two copies of every test program (and of the headless run of the game) at the same time, round after round,
# to show that tests never share a file, a folder or a port. Every copy gets the same private temporary directory,
# which must be empty again after each round: a test that leaves anything behind fails the run.
# Usage: tools/side-by-side-tests.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 20)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="${1:-build}"
rounds="${2:-20}"
export QUIBB_SETTINGS="$PWD/tests/data/test-settings.json"
shopt -s nullglob
programs=("$build"/tests/quibb_*_tests)
((${#programs[@]} > 0)) || { echo "no test programs in $build/tests; build first" >&2; exit 1; }
commands=()
for program in "${programs[@]}"; do commands+=("$program --gtest_brief=1"); done
[[ -x "$build/quibb" ]] &&
    commands+=("tests/with-temp-folder.sh $build/quibb --headless --seconds 2 --data-dir {tmp}/data")

tmp="$(mktemp -d --tmpdir quibb-side-by-side-XXXXXX)"
logs="$(mktemp -d --tmpdir quibb-side-by-side-logs-XXXXXX)"
trap 'rm -rf "$tmp" "$logs"' EXIT
failed=0
for ((round = 1; round <= rounds; ++round)); do
    for command in "${commands[@]}"; do
        TMPDIR="$tmp" $command >"$logs/a" 2>&1 & a=$!
        TMPDIR="$tmp" $command >"$logs/b" 2>&1 & b=$!
        for pid in "$a" "$b"; do
            if ! wait "$pid"; then
                echo "round $round: $command failed beside a second copy:" >&2
                tail -n 30 "$logs/a" "$logs/b" >&2
                failed=1
            fi
        done
    done
    if [[ -n "$(ls -A "$tmp")" ]]; then
        echo "round $round: left behind in the temporary directory:" >&2
        ls -A "$tmp" >&2
        failed=1
        rm -rf "${tmp:?}"/*
    fi
    ((failed == 0)) || exit 1
done
echo "side by side: ${#commands[@]} programs, two copies at once, $rounds rounds: all passed"
