#!/usr/bin/env bash
# Fails when the game declares a mutable static that is not a GameStatic: every such static must be put back by
# GameStatics::ResetAll when the main scene ends (see src/core/GameStatic.h). A static that lives with the app rather
# than the scene says so with "app-wide:" in a comment on its line.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
found=$(grep -nPr --include='*.h' --include='*.cpp' \
    '^\s*(?>static\s+(?:inline\s+)?(?:thread_local\s+)?|inline\s+static\s+)(?!constexpr\b|const\b|GameStatic<|void\b)[^()]*[;={]' \
    src/core src/record src/tickets src/services src/minigames src/meta | grep -v 'app-wide:' || true)
if [[ -n "$found" ]]; then
    echo "Mutable statics of the game must be GameStatic<T> (src/core/GameStatic.h), so a new main scene resets them:" >&2
    echo "$found" >&2
    exit 1
fi
