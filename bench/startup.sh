#!/usr/bin/env bash
# Start-up benchmark under a private Xvfb display; prints the medians of 9 repetitions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KERTAPOS_BUILD_DIR:-$root/build}
cmake --build "$build" -j 2 --target bench_startup >/dev/null
# Qt wants a private runtime folder; without one every started program warns.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_startup" \
  --benchmark_repetitions=9 --benchmark_report_aggregates_only=true "$@"
