"""The page's speed in headless Chromium, as a markdown section:

- cold load to the first paint of the window (the first contentful paint: the page paints
  nothing before the window is built), against a bare page with one label, interleaved in one
  run, each load in a fresh browser with a fresh profile (nothing cached), medians of RUNS;
- the bytes a first visit transfers, each file compressed with gzip -9 as a static host
  serves it: the files the page loads, and the whole site the service worker keeps;
- one click: from the button's click event to the five texts in place, the mean of a batch of
  clicks on the example row, median of batches.

    python3 bench/web/bench.py SITE BARE [RUNS]"""
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
import browser  # noqa: E402
from page import EXAMPLES, open_page, type_row  # noqa: E402

FIRST_PAINT = ("const p = performance.getEntriesByName('first-contentful-paint')[0];"
               "return p ? p.startTime : null;")


def cold_load(url):
    driver = browser.chromium()
    try:
        driver.get(url)
        return browser.wait_for(lambda: driver.execute_script(FIRST_PAINT), 20, 'the first paint')
    finally:
        driver.quit()


def gz(path):
    with open(path, 'rb') as f:
        return len(gzip.compress(f.read(), 9))


def main():
    site, bare, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 21
    page_server, bare_server = browser.Server(site), browser.Server(bare)
    try:
        cold_load(page_server.url)  # the disk cache of the system, not the browser's
        cold_load(bare_server.url)
        window, label = [], []
        for _ in range(runs):
            window.append(cold_load(page_server.url))
            label.append(cold_load(bare_server.url))

        driver = browser.chromium()
        try:
            open_page(driver, page_server.url)
            loaded = driver.execute_script(
                "return [location.pathname].concat(performance.getEntriesByType('resource')"
                ".map(e => new URL(e.name).pathname));")
            type_row(driver, EXAMPLES[1][0])
            batches = driver.execute_script(
                "const b = document.querySelector(\"[data-control='4']\"); const out = [];"
                "for (let k = 0; k < 21; ++k) { const t0 = performance.now();"
                " for (let i = 0; i < 2000; ++i) b.click();"
                " out.push((performance.now() - t0) * 1000 / 2000); } return out;")
            check = driver.execute_script(
                "return [3, 8, 9, 10, 11].map(i => document.querySelector(`[data-control='${i}'] input`).value);")
            assert check == EXAMPLES[1][1], check
        finally:
            driver.quit()
    finally:
        page_server.stop()
        bare_server.stop()

    files = sorted(set('index.html' if p.endswith('/') else p.lstrip('/') for p in loaded))
    page_bytes = sum(gz(os.path.join(site, f)) for f in files if os.path.exists(os.path.join(site, f)))
    all_files = sorted(os.path.relpath(os.path.join(d, f), site)
                       for d, _, names in os.walk(site) for f in names)
    site_bytes = sum(gz(os.path.join(site, f)) for f in all_files)
    raw_bytes = sum(os.path.getsize(os.path.join(site, f)) for f in all_files)
    mw, ml = statistics.median(window), statistics.median(label)
    click = statistics.median(batches)

    print('### The page in Chromium')
    print()
    print('Printed by `bash bench/web/run.sh` on %s, Chromium %s, headless, on %s (%d cores, load '
          'average %s, shared with other work).' % (
              time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime()), chromium_version(), cpu(),
              os.cpu_count(), '%.2f' % os.getloadavg()[0]))
    print()
    print('| Measure | Quillorn | Bare page, one label | Ratio | Goal |')
    print('|---|---|---|---|---|')
    print('| Cold load to first paint, median of %d (fresh profile each) | %.1f ms | %.1f ms | %.2f× | ≤ 1.10× |'
          % (runs, mw, ml, mw / ml, ))
    print('| Bytes of a first visit, gzip -9 (%s) | %.1f KB | | | ≤ 100 KB |'
          % (', '.join(files), page_bytes / 1000))
    print('| The whole site the service worker keeps, gzip -9 (%d files; %.1f KB uncompressed) | %.1f KB | | | |'
          % (len(all_files), raw_bytes / 1000, site_bytes / 1000))
    print('| One click, button event to the five texts in place (mean of 2000, median of 21 batches) | %.1f µs | | | < 50 µs |'
          % click)
    print()
    print('Cold loads, ms (Quillorn): ' + ' '.join('%.0f' % v for v in window))
    print('Cold loads, ms (bare page): ' + ' '.join('%.0f' % v for v in label))


def chromium_version():
    import subprocess
    out = subprocess.run([browser.CHROMIUM, '--version'], capture_output=True, text=True).stdout
    return out.split()[1] if len(out.split()) > 1 else '?'


def cpu():
    with open('/proc/cpuinfo') as f:
        for line in f:
            if line.startswith('model name'):
                return line.split(':', 1)[1].strip()
    return '?'


if __name__ == '__main__':
    main()
