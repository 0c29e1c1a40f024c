#!/usr/bin/env bash
# screenshot-web.sh [SITE]: docs/screenshot-web.png (a desktop screen) and
# docs/screenshot-web-phone.png (a phone screen 360 pixels wide), the page after one
# calculation in headless Chromium. Builds the site first when no folder is given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site="${1:-}"
if [ -z "$site" ]; then
  site="$root/build-web/site"
  bash "$root/scripts/build-web" "$site"
fi
mkdir -p "$root/docs"
/usr/bin/python3 "$root/tests/web/screenshots.py" "$site" "$root/docs"
