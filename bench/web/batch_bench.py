"""The page's file panel against native quillorn-batch, as a markdown section:

- rows per second on a generated file: the page in headless Chromium (from the click on 计算 to
  the download link, measured in the page) against `quillorn-batch --threads 1 FILE >/dev/null`
  (wall time), the two in turn, each the best of RUNS;
- the peak resident memory (VmHWM from /proc) of the page's process (Chromium's renderer,
  Firefox's content process: each holds the page and its worker) and of the browser's own
  process, in Chromium and in Firefox, for that file (Chromium) and for one of over 200 MB
  against a file of 1,000 rows, each in a fresh browser.

    python3 bench/web/batch_bench.py SITE QUILLORN_BATCH MAKE_ROWS [ROWS] [RUNS]"""
import os
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
import browser  # noqa: E402
from page import open_page  # noqa: E402

LARGE_ROWS = 3300000

RUN = ("const done = arguments[arguments.length - 1];"
       "const link = document.querySelector('.files .download');"
       "const observer = new MutationObserver(() => { if (!link.hidden) {"
       " observer.disconnect(); done(performance.now() - start); } });"
       "observer.observe(link, {attributes: true});"
       "const start = performance.now(); document.querySelector('.files button[name=run]').click();")


def processes(root):
    """(command line, VmHWM in kB) of `root` and each process under it."""
    children, found = {}, {}
    for pid in os.listdir('/proc'):
        if not pid.isdigit():
            continue
        try:
            with open('/proc/%s/cmdline' % pid, 'rb') as f:
                command = f.read().replace(b'\0', b' ')
            with open('/proc/%s/status' % pid) as f:
                status = dict(line.split(':', 1) for line in f if ':' in line)
        except OSError:
            continue
        children.setdefault(int(status['PPid'].split()[0]), []).append(int(pid))
        if 'VmHWM' in status:
            found[int(pid)] = (command, int(status['VmHWM'].split()[0]))
    out, pending = [], [root]
    while pending:
        pid = pending.pop()
        if pid in found:
            out.append(found[pid])
        pending += children.get(pid, [])
    return out


def peaks(driver, engine):
    """The peak memory in kB of the page's process (the largest of its kind, as the browser may
    keep a spare one) and of the browser's own process behind `driver`."""
    if engine == 'chromium':
        found = processes(driver.service.process.pid)  # chromedriver; the browser is its child
        page = [kb for command, kb in found
                if b'--type=renderer' in command and b'--top-chrome-webui' not in command]
        own = [kb for command, kb in found if b'chromium' in command and b'--type=' not in command]
    else:
        found = processes(driver.command_executor.process.pid)
        page = [kb for command, kb in found if b'-contentproc' in command and b'-isForBrowser' in command]
        own = [kb for command, kb in found if b'-contentproc' not in command]
    return max(page), max(own)


class PageRuns:
    """The page in a fresh browser of `engine` with `path` chosen in its file panel."""

    def __init__(self, engine, url, path):
        self.engine = engine
        self.driver = browser.start(engine)
        self.driver.set_script_timeout(600)
        open_page(self.driver, url)
        chooser = browser.wait_for(lambda: self.driver.find_elements(
            By.CSS_SELECTOR, '.files input[type=file]'), what='the file panel')[0]
        chooser.send_keys(path)
        browser.wait_for(lambda: self.driver.execute_script(
            "return !document.querySelector('.files button[name=run]').disabled;"), what='the file chosen')

    def run(self):
        """Seconds from the click on 计算 to the download link."""
        return self.driver.execute_async_script(RUN) / 1000

    def peaks(self):
        return peaks(self.driver, self.engine)

    def quit(self):
        self.driver.quit()


def once(engine, url, path):
    """(seconds, (peak kB of the page's process, of the browser's)) of one run in a fresh browser."""
    page = PageRuns(engine, url, path)
    try:
        return page.run(), page.peaks()
    finally:
        page.quit()


def native_run(batch, path):
    start = time.perf_counter()
    with open(os.devnull, 'wb') as out:
        subprocess.run([batch, '--threads', '1', path], stdout=out, check=False)
    return time.perf_counter() - start


def main():
    site, batch, make_rows = sys.argv[1:4]
    rows = int(sys.argv[4]) if len(sys.argv) > 4 else 1000000
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    work = tempfile.mkdtemp(prefix='quillorn-web-batch-')
    server = browser.Server(site)
    try:
        files = {}
        for count in (1000, rows):
            files[count] = os.path.join(work, 'rows-%d.csv' % count)
            with open(files[count], 'wb') as f:
                subprocess.run([make_rows, str(count)], stdout=f, check=True)
        small_seconds, small_peak = once('chromium', server.url, files[1000])
        # The page and the native program in turn, so that both meet the same machine.
        page = PageRuns('chromium', server.url, files[rows])
        try:
            page_times, native_times = [], []
            for _ in range(runs):
                native_times.append(native_run(batch, files[rows]))
                page_times.append(page.run())
            page_peak = page.peaks()
        finally:
            page.quit()
        page_seconds, native_seconds = min(page_times), min(native_times)
        # A file of over 200 MB, once, for the memory alone.
        large = os.path.join(work, 'rows-large.csv')
        with open(large, 'wb') as f:
            subprocess.run([make_rows, str(LARGE_ROWS)], stdout=f, check=True)
        os.remove(files[rows])
        large_seconds, large_peak = once('chromium', server.url, large)
        large_size = os.path.getsize(large)
        # Firefox on the small and the large file, for the memory.
        firefox = [once('firefox', server.url, path) for path in (files[1000], large)]
    finally:
        server.stop()
        subprocess.run(['rm', '-rf', work], check=False)
    print('The page\'s file panel on %s, %d cores, load average %s, best of %d runs in turn: the page in'
          ' headless Chromium (%s) from the click on 计算 to the download link, against native'
          ' `quillorn-batch --threads 1` on the same generated file; peak memory of the page\'s process'
          ' (its renderer, with the worker) and of the browser\'s own process, each file in a fresh'
          ' browser.' % (
              time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime()), os.cpu_count(),
              ' '.join(open('/proc/loadavg').read().split()[:3]), runs,
              subprocess.run([browser.CHROMIUM, '--version'], capture_output=True, text=True,
                             check=False).stdout.strip() or 'Chromium'))
    print()
    print('| Rows | Page | Page rows per second | Native | Native rows per second | Page ÷ native |'
          ' Page\'s process, peak memory | Browser\'s process, peak memory |')
    print('|---:|---:|---:|---:|---:|---:|---:|---:|')
    print('| %d | %.3f s | - | - | - | - | %s |' % (1000, small_seconds, memory(small_peak)))
    print('| %d | %.2f s | %.0f | %.2f s | %.0f | %.2f | %s |' % (
        rows, page_seconds, rows / page_seconds, native_seconds, rows / native_seconds,
        native_seconds / page_seconds, memory(page_peak, small_peak)))
    print('| %d (%.0f MB) | %.2f s | %.0f | - | - | - | %s |' % (
        LARGE_ROWS, large_size / 1e6, large_seconds, LARGE_ROWS / large_seconds, memory(large_peak, small_peak)))
    print()
    print('The same page in headless Firefox (%s), each file in a fresh browser:' % (
        subprocess.run(['firefox-esr', '--version'], capture_output=True, text=True,
                       check=False).stdout.strip() or 'Firefox'))
    print()
    print('| Rows | Page | Page\'s process, peak memory | Browser\'s process, peak memory |')
    print('|---:|---:|---:|---:|')
    (small_seconds, small_peak), (large_seconds, large_peak) = firefox
    print('| %d | %.3f s | %s |' % (1000, small_seconds, memory(small_peak)))
    print('| %d (%.0f MB) | %.2f s | %s |' % (LARGE_ROWS, large_size / 1e6, large_seconds,
                                            memory(large_peak, small_peak)))


def memory(peaks, small=None):
    """Peaks in kB as table cells, each with its ratio to the 1,000-row run's (`small`)."""
    cells = []
    for kb, base in zip(peaks, small or peaks):
        cells.append('%.1f MB' % (kb / 1024) + (' (%.2f× the 1,000-row run)' % (kb / base) if small else ''))
    return ' | '.join(cells)


if __name__ == '__main__':
    main()
