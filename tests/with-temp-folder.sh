#!/usr/bin/env bash
# Runs a command with a folder of its own: every "{tmp}" in its arguments becomes a fresh folder made by mkdtemp
# (mktemp -d), which is removed when the command ends, so two runs at once never share it. Exits as the command did.
set -euo pipefail
dir="$(mktemp -d --tmpdir quibb-run-XXXXXX)"
trap 'rm -rf "$dir"' EXIT
args=()
for arg in "$@"; do args+=("${arg//\{tmp\}/$dir}"); done
"${args[@]}"
