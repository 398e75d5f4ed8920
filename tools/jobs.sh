# Sourced by ./check, ./play and the tools: sets `jobs`, the number of parallel build and test jobs, from
# QUIBB_JOBS (a positive whole number), else every core of the machine.
jobs="${QUIBB_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "QUIBB_JOBS must be a positive whole number, not '$jobs'" >&2
    exit 2
fi
