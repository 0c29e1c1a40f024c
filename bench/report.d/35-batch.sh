# quillorn-batch: rows per second against a std::from_chars floor, and its peak memory.
# targets: quillorn-batch quillorn_batch_make_rows quillorn_batch_floor
set -euo pipefail
echo "### quillorn-batch"
echo
bash "$QUILLORN_ROOT/bench/batch/run_batch_bench.sh" "$QUILLORN_BENCH_BUILD" 3
