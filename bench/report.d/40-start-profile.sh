# Where the start-up goes beyond the bare window's: instructions counted by callgrind (which do
# not change with the machine's load) in one start of each, by library. Needs valgrind.
# targets: quillorn_start_probe quillorn_start_floor
set -euo pipefail
build=$QUILLORN_BENCH_BUILD
echo "### Where the start-up goes"
echo
if ! command -v valgrind >/dev/null 2>&1 || ! command -v callgrind_annotate >/dev/null 2>&1; then
  echo "(valgrind is not installed: no instruction counts.)"
  exit 0
fi
source "$QUILLORN_ROOT/scripts/lib/xvfb.sh"
start_xvfb 1024x768x24
work=$(mktemp -d)
trap 'rm -rf "$work"; kill "$XVFB_PID" 2>/dev/null || true' EXIT

# largest_differences UNIT: from lines "library program floor" on standard input, the markdown
# table of the eight libraries where program and floor differ most.
largest_differences() {
  awk -v unit="$1" '
    { d[$1] = $2 - $3; pl[$1] = $2; fl[$1] = $3 }
    END {
      print "| Library | Program | Bare window | Difference |"
      print "|---|---|---|---|"
      n = 0
      for (k in d) keys[++n] = k
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) {
        a = d[keys[i]]; b = d[keys[j]]; if (a < 0) a = -a; if (b < 0) b = -b
        if (b > a) { t = keys[i]; keys[i] = keys[j]; keys[j] = t }
      }
      for (i = 1; i <= n && i <= 8; ++i) {
        k = keys[i]
        printf "| %s | %.2f %s | %.2f %s | %+.2f %s |\n", k, pl[k], unit, fl[k], unit, d[k], unit
      }
    }'
}

# count NAME PROBE: one start under callgrind; the biggest output file is the probe's own process
# (the others are the children Qt's D-Bus start-up forks).
count() {
  QUILLORN_BENCH_T0_NS=0 valgrind --tool=callgrind --callgrind-out-file="$work/$1.%p" "$2" \
    >/dev/null 2>&1
  callgrind_annotate --threshold=100 "$(ls -S "$work/$1".* | head -n1)" 2>/dev/null >"$work/$1.txt"
  sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' "$work/$1.txt" | tr -d , >"$work/$1.total"
  sed -n 's/^ *\([0-9,]*\) .*\[\([^]]*\)\]$/\1 \2/p' "$work/$1.txt" | tr -d , |
    awk '{ sub(/.*\//, "", $2); sub(/\.so.*/, "", $2); sum[$2] += $1 }
         END { for (k in sum) print k, sum[k] }' | sort >"$work/$1.by-library"
}
count program "$build/bench/ui/quillorn_start_probe"
count floor "$build/bench/ui/quillorn_start_floor"
join -a1 -a2 -e 0 -o 0,1.2,2.2 "$work/program.by-library" "$work/floor.by-library" \
  >"$work/by-library"

p=$(cat "$work/program.total")
f=$(cat "$work/floor.total")
awk -v p="$p" -v f="$f" 'BEGIN {
  printf "One start of each under callgrind, up to the first paint and the work queued there: the\n"
  printf "program %.1f million instructions, the bare window %.1f million (ratio %.2f). Where they\n", p / 1e6, f / 1e6, p / f
  printf "differ most, by library:\n\n"
}'
awk '{ print $1, $2 / 1e6, $3 / 1e6 }' "$work/by-library" | largest_differences M

# The same by the clock: perf's software clock samples every thread of many starts of each
# (the kernel's work and the dynamic loader's included), summed by library, in milliseconds of
# processor time per start. The starts go in small batches, program and bare window in turn, so
# both meet the same machine. Needs perf (linux-perf) with permission to sample.
batches=10
per_batch=4
starts=$((batches * per_batch))
if command -v perf >/dev/null 2>&1 &&
   perf record -q -e cpu-clock -o "$work/check.perf" -- true >/dev/null 2>&1; then
  hz=10000
  # sample NAME PROBE: one batch under perf; adds "library milliseconds" lines to NAME.samples.
  sample() {
    perf record -q -e cpu-clock -F "$hz" -o "$work/$1.perf" -- bash -c \
      'for _ in $(seq "$1"); do QUILLORN_BENCH_T0_NS=0 "$0" >/dev/null 2>&1; done' "$2" \
      "$per_batch" >/dev/null 2>&1
    perf report -i "$work/$1.perf" --stdio --sort comm,dso -n 2>/dev/null |
      awk -v hz="$hz" -v n="$starts" '
        /^#/ || NF < 4 || $3 == "bash" || $3 == "seq" { next }
        { d = $NF; sub(/.*\//, "", d); sub(/\.so.*/, "", d); print d, $2 * 1000 / hz / n }' \
      >>"$work/$1.samples"
  }
  for _ in $(seq "$batches"); do
    sample program "$build/bench/ui/quillorn_start_probe"
    sample floor "$build/bench/ui/quillorn_start_floor"
  done
  for name in program floor; do
    awk '{ ms[$1] += $2 } END { for (k in ms) print k, ms[k] }' "$work/$name.samples" |
      sort >"$work/$name.clock"
  done
  echo
  join -a1 -a2 -e 0 -o 0,1.2,2.2 "$work/program.clock" "$work/floor.clock" >"$work/clock"
  awk -v n="$starts" -v b="$batches" '{ pt += $2; ft += $3 } END {
    printf "By the clock (perf, software clock at 10 kHz, %d starts of each in %d batches taken in\n", n, b
    printf "turn, every thread): the program %.1f ms of processor time per start, the bare window\n", pt
    printf "%.1f ms. Where they differ most:\n\n", ft
  }' "$work/clock"
  largest_differences ms <"$work/clock"
fi
