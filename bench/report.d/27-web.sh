# The page in headless Chromium and Firefox: cold load to the first paint against a bare page
# with one label, on this machine's network and on a phone's, the time until a click computes,
# the bytes of a first visit and of the whole site, one click. It builds the site with
# emscripten itself.
# targets:
set -euo pipefail
bash "$QUILLORN_ROOT/bench/web/run.sh" 41 11 2>/dev/null
