#!/usr/bin/env bash
# The value path before and after the portable core, in one run: the same benchmark sources
# (bench/*.cpp) built three times, against the core as it was before the 128-bit helper (commit
# QUILLORN_BENCH_BEFORE), against the current core with its fast path (the default build) and
# against the current core with the portable path alone (QUILLORN_WIDE_FAST_PATH=OFF). The three
# programs run in turns, ROUNDS times, and each figure is the best CPU time per call of its
# rounds, so that a busy moment of the machine hits all three alike. Prints a Markdown table, and
# a second one of instructions per call counted by callgrind (bench/instructions_main.cpp), which
# do not move with the machine's load: where a time differs and the count does not, the code
# does the same work and the difference is where the machine put it.
#
#   bash bench/report.d/15-core-portable.sh            # 9 rounds
#   ROUNDS=15 bash bench/report.d/15-core-portable.sh
#
# An entry of scripts/speed-report too (its three builds sit beside the Release tree).
# targets:
#
# Needs the repository's history for the "before" build (a shallow clone gives two columns).
set -euo pipefail
root="${QUILLORN_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}"
work="${QUILLORN_BENCH_BUILD:-$root/build-bench}-portable"
before="${QUILLORN_BENCH_BEFORE:-33bdbf4f3820}"
rounds="${ROUNDS:-9}"
filter='^BM_(ToNumber_Odds|ToNumber_Wide|NumberToText|DivideHundredBy|SumQuotients|ComputeHedgeTexts)(/|$)'
mkdir -p "$work"

settings=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORN_BUILD_UI=OFF -DQUILLORN_BUILD_TESTS=OFF
          -DQUILLORN_BUILD_BENCH=ON)
build() {  # build NAME SOURCE [CMAKE ARGS...]: the benchmark program of one variant
  local name="$1" source="$2"
  shift 2
  cmake -S "$source" -B "$work/$name" "${settings[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/$name" --target quillorn_bench_core quillorn_bench_instructions -j2 \
      >>"$work/$name.log" 2>&1 ||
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
echo "### The value path before and after the 128-bit helper"
echo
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

# Instructions per call: callgrind's total for COUNT and 2 * COUNT calls; the difference over COUNT
# leaves start-up and exit out.
count=2000
instructions() {  # instructions VARIANT STEP [TEXT]
  local program="$work/$1/bench/quillorn_bench_instructions" totals=()
  shift
  for n in "$count" "$((2 * count))"; do
    totals+=("$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$@" "$n" 2>&1 |
                sed -n 's/.*Collected : \([0-9]*\).*/\1/p')")
  done
  awk -v a="${totals[0]}" -v b="${totals[1]}" -v n="$count" 'BEGIN { printf "%.0f", (b - a) / n }'
}
steps=("to_number|2.10" "to_number|3.4" "to_number|1.95" "to_number|2.6276141592332265"
       "to_number|  12abc" "to_number|123456789012345678901234" "to_number|1.7976931348623157e308"
       "to_number|2.2250738585072014e-308" "to_number|4.9406564584124654e-324"
       "number_to_text|" "divide|" "sum|" "hedge_texts|")
echo
echo "Instructions per call (callgrind; the same for every run of the same build):"
echo
header="| Step |"
rule="|---|"
for v in "${variants[@]}"; do header+=" $v |"; rule+="---|"; done
echo "$header"
echo "$rule"
for entry in "${steps[@]}"; do
  step="${entry%%|*}" text="${entry#*|}"
  case "$step" in
    to_number) line="| \`ToNumber(\"$text\")\` |" ;;
    number_to_text) line="| \`NumberToText\` (six figures in turn) |" ;;
    divide) line="| \`DivideHundredBy\` |" ;;
    sum) line="| \`SumQuotients\` |" ;;
    hedge_texts) line="| \`ComputeHedgeTexts\` |" ;;
  esac
  for v in "${variants[@]}"; do
    if [ -n "$text" ]; then line+=" $(instructions "$v" "$step" "$text") |"; else line+=" $(instructions "$v" "$step") |"; fi
  done
  echo "$line"
done
