"""The page as an installed app (Esc closes its window), on a phone's narrow screen, and with the
server gone after the first visit, in each engine."""
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import page
from page import EXAMPLES, chord, compute_row, keys, open_kept, open_page


class InstalledApp(unittest.TestCase):
    """In an app's own window (display mode standalone) Esc closes the window, as on the desktop."""

    @page.only_in(['chromium'], "only Chromium's --app opens the page in an app's own window "
                  '(display mode standalone); in a tab Esc does nothing in every engine '
                  '(window_test: test_escape_in_a_tab_does_nothing)')
    def test_escape_closes_the_app_window_shift_escape_does_not(self):
        server = browser.Server(page.SITE)
        driver = browser.chromium(extra=['--app=' + server.url])
        try:
            browser.wait_for(lambda: driver.execute_script(
                'return ' + page.READY + " && document.activeElement.tagName === 'INPUT';"),
                what='the window in the app window')
            self.assertTrue(driver.execute_script(
                "return matchMedia('(display-mode: standalone)').matches;"))
            ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.ESCAPE).key_up(Keys.SHIFT).perform()
            chord(driver, Keys.CONTROL, Keys.ESCAPE)
            self.assertEqual(len(driver.find_elements(By.CSS_SELECTOR, '.window')), 1)
            keys(driver, Keys.ESCAPE)

            def closed():
                try:
                    return driver.window_handles == []
                except Exception:  # noqa: BLE001 - the session ends with its last window
                    return True
            browser.wait_for(closed, what='the app window to close')
        finally:
            try:
                driver.quit()
            except Exception:  # noqa: BLE001
                pass
            server.stop()


class Phone(unittest.TestCase):
    """A screen narrower than the window: the whole window in view, no sideways scrolling.
    Chromium and Firefox show a phone's 360 pixels at 3 device pixels each (Chromium as a mobile
    device); WebKit's MiniBrowser window is never narrower than about 450 pixels, which is still
    narrower than the window's 467."""

    def test_whole_window_on_a_narrow_screen(self):
        server = browser.Server(page.SITE)
        driver = browser.start(page.ENGINE, width=360, height=740)
        try:
            browser.set_viewport(driver, 360, 740, scale=3, mobile=True)
            open_page(driver, server.url)
            width, height = driver.execute_script('return [innerWidth, innerHeight];')
            if driver.engine != 'webkit':
                self.assertEqual([width, height], [360, 740])
            self.assertLess(width, 467, 'narrower than the window')
            widths = driver.execute_script(
                'const e = document.documentElement; return [e.scrollWidth, e.clientWidth, innerWidth];')
            self.assertEqual(widths, [width] * 3, 'no sideways scrolling')
            rects = driver.execute_script(
                "return [...document.querySelectorAll('[data-control]')].map(c => {"
                " const r = c.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; });")
            self.assertEqual(len(rects), 27)
            for left, top, right, bottom in rects:
                self.assertGreaterEqual(left, 0)
                self.assertLessEqual(right, width)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(bottom, height)
            scale = driver.execute_script(
                "const w = document.querySelector('.window'); return w.getBoundingClientRect().width / w.offsetWidth;")
            self.assertAlmostEqual(scale, width / 467, places=3)
            self.assertEqual(compute_row(driver, EXAMPLES[1][0]), EXAMPLES[1][1])
        finally:
            driver.quit()
            server.stop()


class Offline(unittest.TestCase):
    """After the first visit the page opens and computes with the server gone."""

    def test_reload_with_the_server_stopped_still_computes(self):
        server = browser.Server(page.SITE)
        driver = browser.start(page.ENGINE)
        try:
            open_page(driver, server.url)
            open_kept(driver, server.url)
            server.stop()
            open_page(driver, server.url)
            self.assertEqual(compute_row(driver, EXAMPLES[3][0]), EXAMPLES[3][1])
            # Nothing typed is stored: the release's store holds the site's own files, and the
            # other store the name of the newest release, nothing else.
            stored = driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "(async () => { const out = {};"
                " for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys())"
                "  .map((r) => new URL(r.url).pathname + new URL(r.url).search).sort();"
                " return [out, await (await caches.match('newest')).text(), localStorage.length,"
                "  sessionStorage.length, (await indexedDB.databases()).length]; })().then(done);")
            site_files = sorted('/' + os.path.relpath(os.path.join(folder, name), page.SITE)
                                for folder, _, names in os.walk(page.SITE) for name in names
                                # The browser keeps the worker itself; the table is read
                                # only where the browser's decoder cannot serve.
                                if name not in ('service-worker.js', 'code-page-936.bin'))
            release = 'quillorn-' + page.release_version(page.SITE)
            self.assertEqual(stored, [{release: sorted(site_files + ['/']), 'quillorn-newest': ['/newest']},
                                      release, 0, 0, 0])
        finally:
            driver.quit()
            server.stop()

    @page.only_in(['chromium'], "the manifest as parsed and the installability are read through "
                  "Chromium's DevTools protocol; Firefox and WebKit install no web app from it here")
    def test_manifest_makes_the_page_installable(self):
        server = browser.Server(page.SITE)
        driver = browser.start(page.ENGINE)
        try:
            open_page(driver, server.url)
            open_kept(driver, server.url)
            manifest = driver.execute_cdp_cmd('Page.getAppManifest', {})
            self.assertRegex(manifest['url'], r'/manifest\.[0-9a-f]{12}\.webmanifest$')
            self.assertEqual(manifest['errors'], [])
            self.assertIn('"name": "Quillorn"', manifest['data'])
            installable = driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})
            self.assertEqual(installable['installabilityErrors'], [], 'a phone can install it')
        finally:
            driver.quit()
            server.stop()
