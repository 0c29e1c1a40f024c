#!/usr/bin/env bash
# quillorn-batch's speed and memory, printed as a markdown table with the date and the machine.
#
#   bench/batch/run_batch_bench.sh [BUILD] [RUNS]    # BUILD: a Release build folder (default
#                                                    # build-release), RUNS: best of (default 3)
#
# For 1,000, 100,000 and 1,000,000 generated typical rows (quillorn_batch_make_rows) it runs
# quillorn-batch FILE >/dev/null and the floor quillorn_batch_floor FILE (reading the same file
# and converting its six numbers per row with std::from_chars), each RUNS times, and reports
# the least CPU time (and its wall time) as rows per CPU second, their ratio, and the peak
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

# measure RUNS COMMAND...: "WALL CPU RSS" of the run with the least CPU time (user + system,
# seconds; the machine may be shared, so CPU time is the steadier figure), RSS the largest peak
# resident memory of all runs in kB, from /usr/bin/time.
measure() {
  local n=$1
  shift
  for _ in $(seq "$n"); do
    /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$@" >/dev/null
    cat "$work/time.txt"
  done | awk '{ cpu = $2 + $3; if (best == "" || cpu < best) { best = cpu; wall = $1 }
                if ($4 > rss) rss = $4 }
              END { printf "%s %.2f %d\n", wall, best, rss }'
}

echo "quillorn-batch on $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load average $(cut -d' ' -f1-3 /proc/loadavg), least CPU time of $runs runs"
echo
echo "| Rows | File | quillorn-batch CPU (wall) | Rows per CPU second | from_chars floor CPU (wall) | Floor rows per CPU second | Ratio | Peak memory |"
echo "|---:|---:|---:|---:|---:|---:|---:|---:|"
for rows in 1000 100000 1000000; do
  file="$work/rows-$rows.csv"
  "$make_rows" "$rows" >"$file"
  size=$(stat -c %s "$file")
  read -r wall_b cpu_b rss_b < <(measure "$runs" "$batch" "$file")
  read -r wall_f cpu_f _ < <(measure "$runs" "$floor" "$file")
  awk -v rows="$rows" -v size="$size" -v wb="$wall_b" -v cb="$cpu_b" -v wf="$wall_f" -v cf="$cpu_f" \
      -v rss="$rss_b" 'function rate(t) { return t > 0 ? sprintf("%.0f", rows / t) : "(below 0.01 s)" }
    BEGIN {
      ratio = "-"
      if (cf > 0) ratio = sprintf("%.1f", cb / cf)
      printf "| %d | %.1f MB | %.2f s (%.2f s) | %s | %.2f s (%.2f s) | %s | %s | %.1f MB |\n",
        rows, size / 1e6, cb, wb, rate(cb), cf, wf, rate(cf), ratio, rss / 1024 }'
done
