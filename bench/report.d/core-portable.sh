#!/usr/bin/env bash
# The value path before and after the portable core, in one run: the same benchmark sources
# (bench/*.cpp) built three times, against the core as it was before the 128-bit helper (commit
# QUILLORN_BENCH_BEFORE), against the current core with its fast path (the default build) and
# against the current core with the portable path alone (QUILLORN_WIDE_FAST_PATH=OFF). The three
# programs run in turns, ROUNDS times, and each figure is the best CPU time per call of its
# rounds, so that a busy moment of the machine hits all three alike. Prints a Markdown table.
#
#   bash bench/report.d/core-portable.sh            # 5 rounds
#   ROUNDS=9 bash bench/report.d/core-portable.sh
#
# Needs the repository's history for the "before" build (a shallow clone gives two columns).
set -euo pipefail
root="${QUILLORN_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
work="${QUILLORN_BENCH_BUILD:-$root/build-bench-portable}"
before="${QUILLORN_BENCH_BEFORE:-33bdbf4f3820}"
rounds="${ROUNDS:-5}"
filter='^BM_(ToNumber_Odds|ToNumber_Wide|NumberToText|DivideHundredBy|SumQuotients|ComputeHedgeTexts)(/|$)'
mkdir -p "$work"

settings=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORN_BUILD_UI=OFF -DQUILLORN_BUILD_TESTS=OFF
          -DQUILLORN_BUILD_BENCH=ON)
build() {  # build NAME SOURCE [CMAKE ARGS...]: the benchmark program of one variant
  local name="$1" source="$2"
  shift 2
  cmake -S "$source" -B "$work/$name" "${settings[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/$name" --target quillorn_bench_core -j2 >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; return 1; }
}

variants=()
if git -C "$root" cat-file -e "$before^{commit}" 2>/dev/null; then
  # The old core with today's benchmark sources: they use only the public headers, unchanged.
  rm -rf "$work/before-src"
  mkdir -p "$work/before-src"
  git -C "$root" archive "$before" | tar -x -C "$work/before-src"
  rm -rf "$work/before-src/bench"
  cp -r "$root/bench" "$work/before-src/bench"
  build before "$work/before-src"
  variants+=(before)
else
  echo "note: commit $before is not in this clone; no 'before' column" >&2
fi
build fast "$root"
build portable "$root" -DQUILLORN_WIDE_FAST_PATH=OFF
variants+=(fast portable)

# name -> best CPU time (ns) per variant
declare -A best
names=()
for ((round = 1; round <= rounds; ++round)); do
  for v in "${variants[@]}"; do
    while IFS=, read -r name cpu unit; do
      case "$unit" in ns) ;; us) cpu=$(awk -v t="$cpu" 'BEGIN { print t * 1000 }') ;; *) continue ;; esac
      key="$v|$name"
      if [ -z "${best[$key]:-}" ]; then
        [ "$v" = "${variants[0]}" ] && [ "$round" = 1 ] && names+=("$name")
        best[$key]="$cpu"
      else
        best[$key]=$(awk -v a="${best[$key]}" -v b="$cpu" 'BEGIN { print (b < a) ? b : a }')
      fi
    done < <("$work/$v/bench/quillorn_bench_core" --benchmark_filter="$filter" \
               --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null |
             awk -F, 'NR > 1 { gsub(/"/, "", $1); gsub(/"/, "", $8); print $1 ($8 != "" ? " \"" $8 "\"" : "") "," $4 "," $5 }')
  done
done

cpu_model=$(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | sed 's/.*: //' || uname -m)
echo "Value path, CPU time per call, best of $rounds rounds; $(date -u '+%Y-%m-%d %H:%M UTC'),"
echo "$(nproc) cores, $cpu_model, $(uname -m), load average $(cut -d' ' -f1-3 /proc/loadavg)."
echo
header="| Benchmark |"
rule="|---|"
for v in "${variants[@]}"; do
  case "$v" in
    before) header+=" before ($before) |" ;;
    fast) header+=" now, fast path |" ;;
    portable) header+=" now, portable path |" ;;
  esac
  rule+="---|"
done
[ "${variants[0]}" = before ] && { header+=" fast / before |"; rule+="---|"; }
echo "$header"
echo "$rule"
for name in "${names[@]}"; do
  line="| \`$name\` |"
  for v in "${variants[@]}"; do
    line+=" $(awk -v t="${best[$v|$name]:-0}" 'BEGIN { printf "%.1f ns", t }') |"
  done
  if [ "${variants[0]}" = before ]; then
    line+=" $(awk -v a="${best[fast|$name]}" -v b="${best[before|$name]}" 'BEGIN { printf "%.2f", a / b }') |"
  fi
  echo "$line"
done
