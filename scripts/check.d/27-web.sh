# The page in a real headless Chromium: the site built by scripts/build-web and the same page
# with the tests' hooks, each served on localhost, driven through chromedriver and the DevTools
# protocol (tests/web/run.py): the window from its definition, painted from the page's markup
# with WebAssembly switched off, typing and clicks before the program has come, the markup and
# the definition checked against each other, the page's code page 936 table for every pair,
# every row of the example table typed key by key, Tab order, Enter and Space, read-only
# boxes, a long paste, characters outside code page 936, the band rule and the arrows, the
# accessibility tree, both fatal reports, a 360-pixel phone screen, and a reload with the server
# stopped; the file panel's downloads against quillorn-batch's output.
set -euo pipefail
root="$QUILLORN_ROOT"
export QUILLORN_WEB_BUILD="$QUILLORN_BUILD/web/cmake"
site="$QUILLORN_BUILD/web/site"
test_site="$QUILLORN_BUILD/web/test-site"
bash "$root/scripts/build-web" "$site"
QUILLORN_WEB_TEST_BUILD=1 bash "$root/scripts/build-web" "$test_site"
# The file panel's downloads are compared with the native quillorn-batch of step 10's build.
QUILLORN_BATCH="$QUILLORN_BUILD/batch/quillorn-batch" \
  /usr/bin/python3 "$root/tests/web/run.py" "$site" "$test_site"
echo "27-web: the page passed in Chromium"
