# The page's file panel in headless Chromium against native quillorn-batch --threads 1 on the
# same generated file of 1,000,000 rows, and the peak memory of the page and of the browser in
# Chromium and Firefox against a file of 1,000.
# It builds the site with emscripten itself.
# targets: quillorn-batch quillorn_batch_make_rows
set -euo pipefail
echo "### The page's file panel"
echo
site="$QUILLORN_ROOT/build-web/bench-site"
bash "$QUILLORN_ROOT/scripts/build-web" "$site" >/dev/null 2>&1
/usr/bin/python3 "$QUILLORN_ROOT/bench/web/batch_bench.py" "$site" \
  "$QUILLORN_BENCH_BUILD/batch/quillorn-batch" "$QUILLORN_BENCH_BUILD/bench/batch/quillorn_batch_make_rows" 1000000 5
