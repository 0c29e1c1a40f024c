# Helpers for the entries of bench/report.d (sourced).

# pinned COMMAND...: runs COMMAND on the core QUILLORN_BENCH_CPU when taskset is there.
pinned() {
  if command -v taskset >/dev/null 2>&1; then
    taskset -c "${QUILLORN_BENCH_CPU:-0}" "$@"
  else
    "$@"
  fi
}
