#!/usr/bin/env bash
# quillorn-batch's speed and memory, printed as a markdown table with the date and the machine.
#
#   bench/batch/run_batch_bench.sh [BUILD] [RUNS]    # BUILD: a Release build folder (default
#                                                    # build-release), RUNS: best of (default 3)
#
# For 1,000, 100,000 and 1,000,000 generated typical rows (quillorn_batch_make_rows) it runs
# quillorn-batch --threads 1 and --threads 2 FILE >/dev/null and the floor quillorn_batch_floor FILE (reading the same file
# and converting its six numbers per row with std::from_chars), each RUNS times, and reports
# the least wall time (and that run's CPU time) as rows per second, their ratio, and the peak
# resident memory of the batch, all from /usr/bin/time.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-release}
runs=${2:-3}
batch="$build/batch/quillorn-batch"
make_rows="$build/bench/batch/quillorn_batch_make_rows"
floor="$build/bench/batch/quillorn_batch_floor"
for p in "$batch" "$make_rows" "$floor"; do
  [ -x "$p" ] || { echo "run_batch_bench: $p is missing; build $build first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "run_batch_bench: /usr/bin/time is needed (apt-get install time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure RUNS COMMAND...: "WALL CPU RSS" of the run with the least wall time (seconds, from the
# shell's microsecond clock around the run; CPU is user + system of that run, the steadier figure
# on a shared machine, but the batch computes on two threads, so its CPU time exceeds its wall
# time on an idle one), RSS the largest peak resident memory of all runs in kB, from /usr/bin/time.
measure() {
  local n=$1
  shift
  for _ in $(seq "$n"); do
    local start=$EPOCHREALTIME
    /usr/bin/time -f '%U %S %M' -o "$work/time.txt" "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo "$start $end $(cat "$work/time.txt")"
  done | awk '{ $1 = $2 - $1; $2 = ""; $0 = $0; $1 = $1 }
              { if (best == "" || $1 < best) { best = $1; cpu = $2 + $3 }
                if ($4 > rss) rss = $4 }
              END { printf "%s %.2f %d\n", best, cpu, rss }'
}

echo "quillorn-batch on $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load average $(cut -d' ' -f1-3 /proc/loadavg), least wall time of $runs runs"
echo
echo "| Rows | --threads | File | quillorn-batch wall (CPU) | Rows per second (per CPU second) | from_chars floor wall (CPU) | Floor rows per second (per CPU second) | Ratio, wall (CPU) | Peak memory |"
echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for rows in 1000 100000 1000000; do
  file="$work/rows-$rows.csv"
  "$make_rows" "$rows" >"$file"
  size=$(stat -c %s "$file")
  read -r wall_f cpu_f _ < <(measure "$runs" "$floor" "$file")
  for threads in 1 2; do
    read -r wall_b cpu_b rss_b < <(measure "$runs" "$batch" --threads "$threads" "$file")
    awk -v rows="$rows" -v threads="$threads" -v size="$size" -v wb="$wall_b" -v cb="$cpu_b" -v wf="$wall_f" -v cf="$cpu_f" \
        -v rss="$rss_b" 'function rate(t) { return t > 0 ? sprintf("%.0f", rows / t) : "-" }
      function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
      BEGIN {
        printf "| %d | %d | %.1f MB | %.3f s (%.2f s) | %s (%s) | %.3f s (%.2f s) | %s (%s) | %s (%s) | %.1f MB |\n",
          rows, threads, size / 1e6, wb, cb, rate(wb), rate(cb), wf, cf, rate(wf), rate(cf), ratio(wb, wf),
          ratio(cb, cf), rss / 1024 }'
    echo "$wall_b" >"$work/wall-$rows-$threads"
  done
done
awk -v one="$(cat "$work/wall-1000000-1")" -v two="$(cat "$work/wall-1000000-2")" \
  'BEGIN { printf "\n1,000,000 rows: two threads %.2f× as fast as one (wall time).\n", one / two }' 
