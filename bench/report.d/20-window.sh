# The window: cold start to the first paint and peak memory against a bare Qt window, and one click.
# targets: quillorn_bench_start quillorn_start_probe quillorn_start_floor quillorn_bench_click
set -euo pipefail
source "$QUILLORN_ROOT/scripts/lib/report.sh"
build=$QUILLORN_BENCH_BUILD
runs=100
rounds=3

echo "### The window"
echo
echo "Cold start under Xvfb (\`bench/ui/run_start_bench.sh BUILD $runs\`): the program (its own"
echo "\`RunProgram\`) and a bare Qt window with one label showing the first piece of the foot note"
echo "(so both load the same Chinese font), both built and linked with the same flags, started in"
echo "turn $runs times each; from exec to the first painted window, and the peak resident memory"
echo "(the window closes once the work queued at its first paint is done). $rounds rounds in a row,"
echo "then one more with the programs and the X server all on one core (\`taskset\`), where the"
echo "program's font read-ahead has no second core to run on:"
echo
echo "| Round | First paint, median | Bare window | Ratio | Peak memory, median | Bare window | Ratio |"
echo "|---|---|---|---|---|---|---|"
for round in $(seq "$rounds") one-core; do
  if [ "$round" = one-core ]; then
    out=$(taskset -c "$QUILLORN_BENCH_CPU" \
      bash "$QUILLORN_ROOT/bench/ui/run_start_bench.sh" "$build" "$runs" 2>/dev/null)
    round="one core"
  else
    out=$(bash "$QUILLORN_ROOT/bench/ui/run_start_bench.sh" "$build" "$runs" 2>/dev/null)
  fi
  awk -v round="$round" '
    $1 == "quillorn" { qt = $5; qm = $(NF - 1) }
    $1 == "floor" { ft = $5; fm = $(NF - 1) }
    $1 == "ratio" { rt = $4; sub(/,$/, "", rt); rm = $7 }
    END {
      printf "| %s | %s ms | %s ms | %s | %.1f MiB | %.1f MiB | %s |\n", round, qt, ft, rt,
             qm / 1024, fm / 1024, rm
    }' <<<"$out"
done

echo
click=$(QT_QPA_PLATFORM=offscreen pinned "$build/bench/ui/quillorn_bench_click" -median 5 2>/dev/null)
awk '
  /^RESULT/ { test = $3; sub(/^.*::/, "", test); sub(/\(\):$/, "", test) }
  /per iteration/ { if ($2 == "msecs") us[test] = $1 * 1000; else if ($2 == "usecs") us[test] = $1 }
  END {
    printf "One click (QBENCHMARK offscreen, median of 5): from the button'"'"'s click signal to the five texts\n"
    printf "in place %.1f µs; a whole mouse press and release through the application %.1f µs.\n",
           us["clickSignal"], us["mouseClick"]
  }' <<<"$click"
