# The core: text to number, number to text and the calculation (Google Benchmark).
# targets: quillorn_bench_core
set -euo pipefail
source "$QUILLORN_ROOT/scripts/lib/report.sh"
repetitions=9
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
pinned "$QUILLORN_BENCH_BUILD/bench/quillorn_bench_core" --benchmark_repetitions=$repetitions \
  --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=csv \
  2>/dev/null >"$csv"

echo "### The core"
echo
echo "\`quillorn_bench_core\` (Google Benchmark) pinned to core $QUILLORN_BENCH_CPU, the median of"
echo "$repetitions repetitions run in random order across the benchmarks (so a busy moment of the"
echo "machine does not fall on one benchmark's repetitions alone); times are CPU time per call (the"
echo "benchmark's \"CPU\" column), and the wall-clock column beside it shows how much of the core"
echo "the benchmark had."
echo
awk -F, -v OFS=' | ' '
  function unq(s) { gsub(/"/, "", s); return s }
  function ns(t, unit) { if (unit == "us") t *= 1000; if (unit == "ms") t *= 1e6; return t }
  function show(t) {  # t in ns
    if (t >= 999.5e3) return sprintf("%.3g ms", t / 1e6)
    if (t >= 999.5) return sprintf("%.3g µs", t / 1e3)
    return sprintf("%.3g ns", t)
  }
  $1 ~ /_median"$/ {
    name = unq($1); sub(/_median$/, "", name)
    cpu[name] = ns($4, unq($5)); wall[name] = ns($3, unq($5)); label[name] = unq($8)
    order[++n] = name
  }
  END {
    print "Text to number, per call:"
    print ""
    print "| Text | `ToNumber` | `std::from_chars` | `strtod` | `ToNumber` ÷ `from_chars` | wall ÷ CPU |"
    print "|---|---|---|---|---|---|"
    for (i = 0; ("BM_ToNumber_Odds/" i) in cpu; ++i) {
      t = "BM_ToNumber_Odds/" i; f = "BM_FromChars_Odds/" i; s = "BM_Strtod_Odds/" i
      printf "| \"%s\" | %s | %s | %s | %.2f | %.1f |\n", label[t], show(cpu[t]), show(cpu[f]),
             show(cpu[s]), cpu[t] / cpu[f], wall[t] / cpu[t]
    }
    print ""
    print "Long texts (one pass, no allocation), `ToNumber` per text:"
    print ""
    print "| Text | 1 KiB | 1 MiB | 10 MiB |"
    print "|---|---|---|---|"
    split("0.000... 123456789... \"   ...1\"", kinds, " ")
    split("\"0.\" and zeros|digits|spaces then \"1\"", shown, "|")
    for (k = 0; k < 3; ++k) {
      line = "| " shown[k + 1]
      for (sz = 1; sz <= 3; ++sz) {
        bytes = sz == 1 ? 1024 : sz == 2 ? 1048576 : 10485760
        line = line " | " show(cpu["BM_ToNumber_LongText/" k "/" bytes])
      }
      print line " |"
    }
    print ""
    print "Number to text, per figure:"
    print ""
    print "| `FormatNumber` | `NumberToText` (with its block) | `snprintf(\"%.13g\")` | `std::to_chars(general, 13)` |"
    print "|---|---|---|---|"
    printf "| %s | %s | %s | %s |\n", show(cpu["BM_FormatNumber"]), show(cpu["BM_NumberToText"]),
           show(cpu["BM_Snprintf13g"]), show(cpu["BM_ToCharsGeneral13"])
    lo = ""; hi = ""
    for (i = 0; ("BM_FormatNumberEach/" i) in cpu; ++i) {
      c = cpu["BM_FormatNumberEach/" i]
      if (lo == "" || c < lo) lo = c
      if (hi == "" || c > hi) hi = c
    }
    if (lo != "") printf "\n`FormatNumber` on each of its %d sample figures: %s to %s.\n", i, show(lo), show(hi)
    print ""
    print "The calculation, per call:"
    print ""
    print "| `DivideHundredBy` | `SumQuotients` | `ReturnRate` | six texts to five texts (`ComputeHedgeTexts`, the click path) | six texts to five buffers (`FormatHedgeTexts`, quillorn-batch) |"
    print "|---|---|---|---|---|"
    printf "| %s | %s | %s | %s | %s |\n", show(cpu["BM_DivideHundredBy"]), show(cpu["BM_SumQuotients"]),
           show(cpu["BM_ReturnRate"]), show(cpu["BM_ComputeHedgeTexts"]), show(cpu["BM_FormatHedgeTexts"])
  }' "$csv"
