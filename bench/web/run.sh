#!/usr/bin/env bash
# run.sh [RUNS] [FIREFOX_RUNS]: the page's speed in headless Chromium and Firefox
# (bench/web/bench.py), as a markdown section: cold load to the first paint against a bare page
# with one label (RUNS loads of each, default 41, a fresh profile each; on this machine's
# network and on a phone's; FIREFOX_RUNS in Firefox, default 11), the time until a click
# computes, the bytes of a first visit, and one click.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site="$root/build-web/bench-site"
bash "$root/scripts/build-web" "$site" >&2
/usr/bin/python3 "$root/bench/web/bench.py" "$site" "$root/bench/web/bare" "${1:-41}" "${2:-11}"
