"""The page's speed, as a markdown section:

- cold load to the first paint, against a bare page with one label, the two interleaved in one
  run, each load in a fresh browser with a fresh profile (nothing cached), medians of RUNS. The
  browser starts on a blank page and is left a second to finish its own start-up before it is
  sent to the page, as a person's browser is running before they open a link: started together,
  the browser's start-up work overlaps the load, and on a 2-core machine single loads then
  spread several times wider than the difference being measured. Loads are made: in
  headless Chromium on this machine's own network, again with Chromium's network emulation at a
  phone's (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip), and in headless Firefox. The
  page's markup is the whole window, so its first contentful paint is the window's. On the
  same loads, the time until a click computes: until the program has adopted the window (a
  click made earlier is computed then);
- the bytes a first visit transfers, each file compressed with gzip -9 as a static host serves
  it: the files the page has asked for by the time a click computes, and the whole site the
  service worker keeps;
- one click: from the button's click event to the five texts in place, the mean of a batch of
  clicks on the example row, median of batches.

    python3 bench/web/bench.py SITE BARE [RUNS] [FIREFOX_RUNS]"""
import functools
import gzip
import math
import os
import random
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
import browser  # noqa: E402
import firefox  # noqa: E402
from page import EXAMPLES, open_page, type_row  # noqa: E402

FIRST_PAINT = ("const p = performance.getEntriesByName('first-contentful-paint')[0];"
               "return p ? p.startTime : null;")
# Notes the moment the program has the window, from the page's first script on.
NOTE_READY = ("new MutationObserver((changes, observer) => {"
              " if (document.querySelector('.window[data-ready]')) {"
              "  window.quillornReadyAt = performance.now(); observer.disconnect(); } })"
              ".observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});")
READY_AT = "return window.quillornReadyAt || null;"
# The files the page asked for before the program had the window, and the moment it had it.
ASKED = ("return [location.pathname].concat(performance.getEntriesByType('resource')"
         ".filter(e => e.startTime < window.quillornReadyAt).map(e => new URL(e.name).pathname));")
PHONE = {'offline': False, 'latency': 150, 'downloadThroughput': 1.6e6 / 8,
         'uploadThroughput': 750e3 / 8}


# The time a freshly started browser is left on its blank page before the load.
SETTLE_SECONDS = 1.0


def cold_load(url, phone=False, program=False):
    """The first paint of one load in a fresh Chromium, and the moment the program had the
    window (None for the bare page)."""
    driver = browser.chromium()
    try:
        driver.get('about:blank')
        time.sleep(SETTLE_SECONDS)
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': NOTE_READY})
        if phone:
            driver.execute_cdp_cmd('Network.enable', {})
            driver.execute_cdp_cmd('Network.emulateNetworkConditions', PHONE)
        driver.get(url)
        paint = browser.wait_for(lambda: driver.execute_script(FIRST_PAINT), 30, 'the first paint')
        ready = browser.wait_for(lambda: driver.execute_script(READY_AT), 30, 'the program') if program else None
        return paint, ready
    finally:
        driver.quit()


def cold_load_firefox(url):
    with firefox.Firefox() as f:
        time.sleep(SETTLE_SECONDS)  # it starts on about:blank
        f.navigate(url)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            paint = f.execute(FIRST_PAINT)
            if paint:
                return paint
            time.sleep(0.02)
        raise AssertionError('timed out waiting for the first paint in Firefox')


def gz(path):
    with open(path, 'rb') as f:
        return len(gzip.compress(f.read(), 9))


def interleaved(runs, load_page, load_bare):
    page, bare = [], []
    load_page()  # the disk cache of the system, not the browser's
    load_bare()
    for _ in range(runs):
        page.append(load_page())
        bare.append(load_bare())
    return page, bare


def ratio_interval(page, bare):
    """The 95% interval of median(page) / median(bare), from 2000 resamplings of the interleaved
    pairs (a fixed seed, so that the same loads always give the same interval)."""
    pick = random.Random(0)
    pairs = list(zip(page, bare))
    ratios = []
    for _ in range(2000):
        sample = [pick.choice(pairs) for _ in pairs]
        ratios.append(statistics.median(p for p, _ in sample) / statistics.median(b for _, b in sample))
    ratios.sort()
    return ratios[50], ratios[1949]


def step(values):
    """The largest step every value is a whole multiple of, in whole milliseconds (0: none)."""
    return functools.reduce(math.gcd, (int(round(v)) for v in values), 0)


def stored_by_the_service_worker(site):
    """The files the service worker keeps on a first visit (its list), and itself."""
    with open(os.path.join(site, 'service-worker.js'), encoding='utf-8') as f:
        listed = re.search(r'const FILES = \[(.*?)\];', f.read(), re.S).group(1)
    names = [n for n in re.findall(r"'([^']*)'", listed) if n != './']
    return sorted(names + ['service-worker.js'])


def main():
    site, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 41
    firefox_runs = int(sys.argv[4]) if len(sys.argv) > 4 else 11
    page_server, bare_server = browser.Server(site), browser.Server(bare)
    try:
        window, label = interleaved(runs, lambda: cold_load(page_server.url, program=True),
                                    lambda: cold_load(bare_server.url))
        phone, phone_label = interleaved(runs, lambda: cold_load(page_server.url, True, True),
                                         lambda: cold_load(bare_server.url, True))
        firefox_error = None if firefox.FIREFOX else 'not installed (firefox-esr)'
        if firefox.FIREFOX:
            try:
                in_firefox, in_firefox_label = interleaved(
                    firefox_runs, lambda: cold_load_firefox(page_server.url),
                    lambda: cold_load_firefox(bare_server.url))
            except Exception as error:  # noqa: BLE001 - Chromium's figures still stand
                firefox_error = 'failed: %s' % (error or type(error).__name__)

        driver = browser.chromium()
        try:
            driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': NOTE_READY})
            open_page(driver, page_server.url)
            browser.wait_for(lambda: driver.execute_script(READY_AT), 30, 'the program')
            asked = driver.execute_script(ASKED)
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

    files = sorted(set('index.html' if p.endswith('/') else p.lstrip('/') for p in asked))
    page_bytes = sum(gz(os.path.join(site, f)) for f in files)
    stored = stored_by_the_service_worker(site)
    site_bytes = sum(gz(os.path.join(site, f)) for f in stored)
    raw_bytes = sum(os.path.getsize(os.path.join(site, f)) for f in stored)
    click = statistics.median(batches)

    def median(values, i=None):
        return statistics.median(v if i is None else v[i] for v in values)

    def met(ratio, goal):
        return 'met' if ratio <= goal else 'not met'

    mw, ml = median(window, 0), median(label, 0)
    pw, pl = median(phone, 0), median(phone_label, 0)
    print('### The page in the browser')
    print()
    print('Printed by `bash bench/web/run.sh` on %s, Chromium %s and %s, headless, on %s (%d cores, '
          'load average %s, shared with other work).' % (
              time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime()), chromium_version(),
              firefox_version(), cpu(), os.cpu_count(), '%.2f' % os.getloadavg()[0]))
    print()
    print('| Measure | Quillorn | Bare page, one label | Ratio | Goal |')
    print('|---|---|---|---|---|')
    low, high = ratio_interval([v[0] for v in window], [v[0] for v in label])
    print('| Cold load to first paint, Chromium, median of %d (fresh profile each) | %.1f ms | %.1f ms | %.2f× (%.2f–%.2f) | ≤ 1.05×, %s |'
          % (runs, mw, ml, mw / ml, low, high, met(mw / ml, 1.05)))
    print('| The same, a phone\'s network (1.6 Mbit/s, 150 ms round trip) | %.1f ms | %.1f ms | %.2f× | ≤ 1.10×, %s |'
          % (pw, pl, pw / pl, met(pw / pl, 1.10)))
    if not firefox_error:
        fw, fl = median(in_firefox), median(in_firefox_label)
        print('| Cold load to first paint, Firefox, median of %d | %.1f ms | %.1f ms | %.2f× | |'
              % (firefox_runs, fw, fl, fw / fl))
    print('| Until a click computes (the program has the window), Chromium: own network, phone\'s network | %.1f ms, %.1f ms | | | |'
          % (median(window, 1), median(phone, 1)))
    print('| Bytes a first visit needs before a click computes, gzip -9 (%s) | %.1f KB | | | ≤ 50 KB, %s |'
          % (', '.join(files), page_bytes / 1000, met(page_bytes / 1000, 50)))
    print('| The whole site the service worker keeps, gzip -9 (%d files; %.1f KB uncompressed) | %.1f KB | | | ≤ 150 KB, %s |'
          % (len(stored), raw_bytes / 1000, site_bytes / 1000, met(site_bytes / 1000, 150)))
    print('| One click, button event to the five texts in place (mean of 2000, median of 21 batches) | %.1f µs | | | < 50 µs, %s |'
          % (click, 'met' if click < 50 else 'not met'))
    print()
    print('The page\'s window is in its markup, with its styles inline; the bare page fetches its one '
          'stylesheet as a file of its own, one more round trip before it paints (150 ms on the '
          'phone\'s network). Files asked for before a click computes: those the page had asked '
          'for when its program had the window.')
    print()
    quantum = step([v[0] for v in window + label])
    print('Each browser is started on a blank page and left %.0f s before the load, so that its own '
          'start-up is not measured with the page. In brackets: the 95%% interval of the ratio, '
          'from the pairs of loads resampled. Chromium gave every first paint here in steps of %d ms '
          '(%.1f%% of the bare page\'s median): a ratio of medians moves in steps of about that much.'
          % (SETTLE_SECONDS, quantum, 100 * quantum / ml if ml else 0))
    print()
    print('Cold loads, first paint, ms (Quillorn): ' + ' '.join('%.0f' % v[0] for v in window))
    print('Cold loads, first paint, ms (bare page): ' + ' '.join('%.0f' % v[0] for v in label))
    print('Phone\'s network, first paint, ms (Quillorn): ' + ' '.join('%.0f' % v[0] for v in phone))
    print('Phone\'s network, first paint, ms (bare page): ' + ' '.join('%.0f' % v[0] for v in phone_label))
    print('Phone\'s network, until a click computes, ms: ' + ' '.join('%.0f' % v[1] for v in phone))
    if not firefox_error:
        print('Firefox, first paint, ms (Quillorn): ' + ' '.join('%.0f' % v for v in in_firefox))
        print('Firefox, first paint, ms (bare page): ' + ' '.join('%.0f' % v for v in in_firefox_label))
    else:
        print('Firefox: not measured, %s.' % firefox_error)


def chromium_version():
    import subprocess
    out = subprocess.run([browser.CHROMIUM, '--version'], capture_output=True, text=True).stdout
    return out.split()[1] if len(out.split()) > 1 else '?'


def firefox_version():
    import subprocess
    if not firefox.FIREFOX:
        return 'no Firefox'
    out = subprocess.run([firefox.FIREFOX, '--version'], capture_output=True, text=True).stdout.split()
    return 'Firefox ' + (out[2] if len(out) > 2 else '?')


def cpu():
    with open('/proc/cpuinfo') as f:
        for line in f:
            if line.startswith('model name'):
                return line.split(':', 1)[1].strip()
    return '?'


if __name__ == '__main__':
    main()
