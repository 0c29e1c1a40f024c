"""The page's file panel in headless Chromium against native quillorn-batch, as a markdown section:

- rows per second on a generated file: the page (from the click on 计算 to the download link,
  measured in the page) against `quillorn-batch --threads 1 FILE >/dev/null` (wall time), the
  two in turn, each the best of RUNS;
- the peak resident memory of the page's process (the renderer that holds the page and its
  worker, VmHWM from /proc) for that file and for one of over 200 MB against a file of 1,000
  rows, each in a fresh browser.

    python3 bench/web/batch_bench.py SITE QUILLORN_BATCH MAKE_ROWS [ROWS] [RUNS]"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
import browser  # noqa: E402
from file_test import Panel  # noqa: E402
from page import open_page  # noqa: E402

LARGE_ROWS = 3300000

RUN = ("const done = arguments[arguments.length - 1];"
       "const link = document.querySelector('.files .download');"
       "const observer = new MutationObserver(() => { if (!link.hidden) {"
       " observer.disconnect(); done(performance.now() - start); } });"
       "observer.observe(link, {attributes: true});"
       "const start = performance.now(); document.querySelector('.files button[name=run]').click();")


def renderer_peaks(driver):
    """VmHWM in kB of each renderer process of the browser behind `driver` (the page's is the
    largest; the browser may keep a spare one)."""
    browser_pid = driver.service.process.pid  # chromedriver; the browser is its child
    peaks = []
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
        if (b'--type=renderer' in command and b'--top-chrome-webui' not in command
                and ancestor(int(pid), browser_pid)):
            peaks.append(int(status['VmHWM'].split()[0]))
    return peaks


def ancestor(pid, wanted):
    while pid > 1:
        if pid == wanted:
            return True
        with open('/proc/%d/status' % pid) as f:
            pid = int(next(line for line in f if line.startswith('PPid:')).split()[1])
    return False


class PageRuns:
    """The page in a fresh browser with `path` chosen in its file panel."""

    def __init__(self, url, path, work):
        self.driver = browser.chromium()
        self.driver.set_script_timeout(600)
        panel = Panel(self.driver)
        open_page(self.driver, url)
        panel.choose(path)

    def run(self):
        """Seconds from the click on 计算 to the download link."""
        return self.driver.execute_async_script(RUN) / 1000

    def peak(self):
        return max(renderer_peaks(self.driver))

    def quit(self):
        self.driver.quit()


def once(url, path, work):
    """(seconds, peak kB of the page's process) of one run in a fresh browser."""
    page = PageRuns(url, path, work)
    try:
        return page.run(), page.peak()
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
        small_seconds, small_peak = once(server.url, files[1000], work)
        # The page and the native program in turn, so that both meet the same machine.
        page = PageRuns(server.url, files[rows], work)
        try:
            page_times, native_times = [], []
            for _ in range(runs):
                native_times.append(native_run(batch, files[rows]))
                page_times.append(page.run())
            page_peak = page.peak()
        finally:
            page.quit()
        page_seconds, native_seconds = min(page_times), min(native_times)
        # A file of over 200 MB, once, for the memory alone.
        large = os.path.join(work, 'rows-large.csv')
        with open(large, 'wb') as f:
            subprocess.run([make_rows, str(LARGE_ROWS)], stdout=f, check=True)
        os.remove(files[rows])
        large_seconds, large_peak = once(server.url, large, work)
        large_size = os.path.getsize(large)
    finally:
        server.stop()
        subprocess.run(['rm', '-rf', work], check=False)
    print('The page\'s file panel on %s, %d cores, load average %s, best of %d runs in turn: the page in'
          ' headless Chromium (%s) from the click on 计算 to the download link, against native'
          ' `quillorn-batch --threads 1` on the same generated file; peak memory is the page\'s'
          ' process (its renderer, with the worker), each file in a fresh browser.' % (
              time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime()), os.cpu_count(),
              ' '.join(open('/proc/loadavg').read().split()[:3]), runs,
              subprocess.run([browser.CHROMIUM, '--version'], capture_output=True, text=True,
                             check=False).stdout.strip() or 'Chromium'))
    print()
    print('| Rows | Page | Page rows per second | Native | Native rows per second | Page ÷ native | Page\'s peak memory |')
    print('|---:|---:|---:|---:|---:|---:|---:|')
    print('| %d | %.3f s | - | - | - | - | %.1f MB |' % (1000, small_seconds, small_peak / 1024))
    print('| %d | %.2f s | %.0f | %.2f s | %.0f | %.2f | %.1f MB (%.2f× the 1,000-row run) |' % (
        rows, page_seconds, rows / page_seconds, native_seconds, rows / native_seconds,
        native_seconds / page_seconds, page_peak / 1024, page_peak / small_peak))
    print('| %d (%.0f MB) | %.2f s | %.0f | - | - | - | %.1f MB (%.2f× the 1,000-row run) |' % (
        LARGE_ROWS, large_size / 1e6, large_seconds, LARGE_ROWS / large_seconds, large_peak / 1024,
        large_peak / small_peak))


if __name__ == '__main__':
    main()
