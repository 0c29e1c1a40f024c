# The page in headless Chromium: cold load to the first paint against a bare page with one
# label, the bytes of a first visit, one click. It builds the site with emscripten itself.
# targets:
set -euo pipefail
bash "$QUILLORN_ROOT/bench/web/run.sh" 21 2>/dev/null
