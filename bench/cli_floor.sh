#!/usr/bin/env bash
# Whole-process timing of kertapos-cli with /usr/bin/time: `raw` on a 255-row receipt against a bare
# QtCore program that reads and writes the same file (target: within 1.5x), and the cost a row of
# `recalc` and `raw` on 10,000 and 40,000 rows (target: linear, at most 5 us a row).
# Each figure is the wall time of RUNS runs in a row divided by RUNS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KERTAPOS_BUILD_DIR:-$root/build}
runs=${RUNS:-40}
cmake --build "$build" -j 2 --target kertapos-cli bench-bare-core appfiles >/dev/null
cli=$build/app/kertapos-cli
bare=$build/bench/bench-bare-core
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A receipt of $1 item rows, as the window saves it.
receipt() {
  awk -v rows="$1" 'BEGIN {
    printf "10TOKO MERUNI\r\n10PERUM WIRASANA PERMAI G-5\r\n20NO.  SPJ0001065      OP.: TIWO\r\n"
    for (i = 1; i <= rows; i++) {
      printf "4a%d\r\n4bBUKU TULIS PAPERLINE %d\r\n4c1.250\r\n4d%d\r\n4e%d\r\n4f\r\n4g\r\n", i, i, i % 3 + 1, i % 2 * 10
    }
    printf "4k\r\n4l900.000.000\r\n4mCASH\r\n4n\r\n50TERIMAKASIH\r\n6a\r\n6b\r\n6c0\r\n"
  }' >"$work/r$1.str"
}

# Seconds and peak kilobytes of one run of the command, averaged over $runs runs.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" bash -c 'for ((i = 0; i < '"$runs"'; i++)); do "$@" >/dev/null; done' _ "$@"
  awk -v runs="$runs" '{ printf "%.2f ms %d KB", $1 * 1000 / runs, $2 }' "$work/time"
}

ms() { awk '{ print $1 }' <<<"$1"; }

for rows in 1 255 10000 40000; do receipt "$rows"; done
raw=(raw --paper 80 --app-dir "$build/app")

bare255=$(measure "$bare" "$work/r255.str")
raw255=$(measure "$cli" "${raw[@]}" "$work/r255.str")
echo "255 rows: bare QtCore read+write $bare255; kertapos-cli raw $raw255;" \
  "ratio $(awk -v a="$(ms "$raw255")" -v b="$(ms "$bare255")" 'BEGIN { printf "%.2f", a / b }')"

for command in recalc raw; do
  args=("$command")
  [[ $command == raw ]] && args=("${raw[@]}")
  one=$(measure "$cli" "${args[@]}" "$work/r1.str")
  for rows in 10000 40000; do
    many=$(measure "$cli" "${args[@]}" "$work/r$rows.str")
    echo "$command: 1 row $one; $rows rows $many;" \
      "$(awk -v a="$(ms "$many")" -v b="$(ms "$one")" -v n="$rows" 'BEGIN { printf "%.2f us a row", (a - b) * 1000 / (n - 1) }')"
  done
done
