"""Releases served one over another by a host that lets browsers keep its answers for a year
(Cache-Control: max-age): a page runs one release whole, its file panel and worker included, and
takes the new release at a later load; another app's store on the same host stays. Both
releases are built here from the same sources, told apart by a mark (QUILLORN_WEB_MARK)."""
import hashlib
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import browser
import page
from file_test import Panel, generated_rows, native
from page import open_kept, open_page

YEAR = 365 * 24 * 3600

# Records the scripts the page starts as workers (the panel starts its worker at its first run).
WATCH_WORKERS = """
window.workerScripts = [];
const Original = window.Worker;
window.Worker = function(url, options) {
  window.workerScripts.push(new URL(url, location.href).href);
  return new Original(url, options);
};"""

# The release the page was loaded with, and each file it and its worker loaded (path: SHA-256 of
# what the page is given for it). The service worker's own script, which the browser fetches to
# look for a new release (WebKit counts it among the page's), is not the page's.
LOADED = """
const done = arguments[arguments.length - 1];
(async () => {
  const urls = performance.getEntriesByType('resource').map((e) => e.name)
    .filter((url) => new URL(url).pathname !== '/service-worker.js');
  for (const script of window.workerScripts || []) {
    urls.push(script);
    const named = (await (await fetch(script)).text()).match(/"([^"\\/]*\\.wasm)"/);
    urls.push(new URL(named[1], script).href);
  }
  const files = {};
  for (const url of urls) {
    const digest = await crypto.subtle.digest('SHA-256', await (await fetch(url)).arrayBuffer());
    files[new URL(url).pathname] = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
  }
  return [document.querySelector('meta[name=quillorn-release]').content, files];
})().then(done, (error) => done(String(error)));"""

STORES = """
const done = arguments[arguments.length - 1];
(async () => {
  const other = await caches.match('/other-app/data');
  return [(await caches.keys()).sort(), other ? await other.text() : null];
})().then(done);"""


def build(folder, mark):
    subprocess.run(['bash', os.path.join(browser.ROOT, 'scripts', 'build-web'), folder],
                   env=dict(os.environ, QUILLORN_WEB_MARK=mark), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    digests = {}
    for where, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(where, name), 'rb') as f:
                digests['/' + os.path.relpath(os.path.join(where, name), folder)] = hashlib.sha256(f.read()).hexdigest()
    return digests


def serve(release, folder, stamp):
    """The host's folder replaced by `release` as a whole, each file dated `stamp`."""
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(release, folder, copy_function=shutil.copyfile)
    for where, _, names in os.walk(folder):
        for name in names:
            os.utime(os.path.join(where, name), (stamp, stamp))


class Releases(unittest.TestCase):

    def test_a_page_runs_one_release_whole_and_takes_a_new_one_at_a_later_load(self):
        work = tempfile.mkdtemp(prefix='quillorn-releases-')
        releases = {mark: build(os.path.join(work, mark), mark) for mark in ('A', 'B')}
        served = os.path.join(work, 'served')
        serve(os.path.join(work, 'A'), served, time.time() - 60)
        server = browser.Server(served, max_age=YEAR)
        driver = browser.start(page.ENGINE)
        csv = os.path.join(work, 'day.csv')
        with open(csv, 'wb') as f:
            f.write(generated_rows(1000))
        expected = native(csv)[1]
        panel = Panel(driver)

        def loaded(release):
            """Asserts that the page is `release` and that each file it and its worker loaded
            is that release's."""
            mark, files = driver.execute_async_script(LOADED)
            self.assertEqual(mark, release)
            self.assertEqual({path: releases[release].get(path) for path in files}, files)
            return files

        def run():
            driver.execute_script(WATCH_WORKERS)
            panel.choose(csv)
            self.assertEqual(panel.run_and_download(csv)[0], expected)

        def release_stores():
            return {name for name in driver.execute_async_script(STORES)[0] if name.startswith('quillorn-')}

        try:
            open_page(driver, server.url)
            driver.execute_async_script(
                "caches.open('other-app').then((c) => c.put('/other-app/data', new Response('kept')))"
                ".then(arguments[arguments.length - 1]);")
            open_kept(driver, server.url)
            loaded('A')
            # B goes on the host over A. The browser finds it and stores it beside A.
            serve(os.path.join(work, 'B'), served, time.time() + 60)
            driver.execute_async_script(
                "navigator.serviceWorker.getRegistration().then((r) => { window.releaseA = r.active; return r.update(); })"
                ".then(arguments[arguments.length - 1], arguments[arguments.length - 1]);")
            browser.wait_for(lambda: driver.execute_async_script(
                "navigator.serviceWorker.getRegistration().then((r) => arguments[0](r.installing === null &&"
                " (r.waiting !== null || r.active !== window.releaseA)));"), 30, 'release B stored')
            # The page loaded with A stays A: its worker, started only now, is A's.
            run()
            self.assertIn('/' + next(name for name in os.listdir(os.path.join(work, 'A'))
                                     if name.startswith('quillorn-batch-worker.') and name.endswith('.js')),
                          loaded('A'))
            # The next load is B, whole, its worker too.
            open_page(driver, server.url)
            run()
            loaded('B')
            version = {mark: 'quillorn-' + page.release_version(os.path.join(work, mark)) for mark in releases}
            self.assertEqual(driver.execute_async_script(STORES),
                             [sorted(['other-app', 'quillorn-newest', version['A'], version['B']]), 'kept'])
            # Once no page of A's worker is left, B's takes over, and A's store goes; the other
            # app's stays.
            def left_and_loaded_again():
                """Whether A's store has gone once the page was left for a blank one (replaced,
                so that no browser keeps it to come back to) and loaded again: a load that comes
                before B has taken over is one more page of A's worker."""
                driver.execute_script("location.replace('about:blank');")
                browser.wait_for(lambda: driver.execute_script('return location.href;') == 'about:blank')
                open_page(driver, server.url)
                return version['A'] not in release_stores()

            browser.wait_for(left_and_loaded_again, 30, "A's store deleted")
            self.assertEqual(driver.execute_async_script(STORES),
                             [sorted(['other-app', 'quillorn-newest', version['B']]), 'kept'])
            loaded('B')
        finally:
            driver.quit()
            server.stop()
            shutil.rmtree(work, ignore_errors=True)
