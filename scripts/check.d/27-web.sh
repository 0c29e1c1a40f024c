# The page in three browser engines, each test of tests/web in turn in headless Chromium
# (chromedriver), headless Firefox ESR (WebDriver BiDi) and WebKitGTK's MiniBrowser
# (WebKitWebDriver on a private virtual X server): the site built by scripts/build-web and the
# same page with the tests' hooks, each served on localhost (tests/web/run.py). The window from
# its definition, painted from the page's markup with WebAssembly switched off, typing and clicks
# before the program has come, the markup and the definition checked against each other, the
# page's code page 936 table for every pair, every row of the example table typed key by key,
# Tab order and the keys of every engine, Enter and Space, read-only boxes, a long paste, the pasted texts, a written
# text's view at its start, characters outside code page 936, the band rule and the arrows,
# screen-reader names, both fatal reports, a narrow phone screen, and a reload with the server
# stopped; the file panel driven by mouse and keyboard, its downloads against quillorn-batch's
# output, its faults (failed writes and reads, a short header, records too long for the worker),
# its results in the private storage; two releases served one over the other (the tests build
# them too). The time each engine took is printed at the end.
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
echo "27-web: the page passed in Chromium, Firefox and WebKit"
