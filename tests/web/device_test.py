"""The page as an installed app (Esc closes its window), on a 360-pixel phone screen, and with
the server gone after the first visit."""
import os
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import page
from page import EXAMPLES, chord, compute_row, keys, open_page


class InstalledApp(unittest.TestCase):
    """In an app's own window (display mode standalone) Esc closes the window, as on the desktop."""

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
    """A screen 360 pixels wide: the whole window in view, no sideways scrolling."""

    def test_whole_window_on_a_360_pixel_screen(self):
        server = browser.Server(page.SITE)
        driver = browser.chromium(width=360, height=740)
        try:
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': 360, 'height': 740, 'deviceScaleFactor': 3, 'mobile': True})
            open_page(driver, server.url)
            widths = driver.execute_script(
                'const e = document.documentElement; return [e.scrollWidth, e.clientWidth, innerWidth];')
            self.assertEqual(widths, [360, 360, 360], 'no sideways scrolling')
            rects = driver.execute_script(
                "return [...document.querySelectorAll('[data-control]')].map(c => {"
                " const r = c.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; });")
            self.assertEqual(len(rects), 27)
            for left, top, right, bottom in rects:
                self.assertGreaterEqual(left, 0)
                self.assertLessEqual(right, 360)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(bottom, 740)
            scale = driver.execute_script(
                "const w = document.querySelector('.window'); return w.getBoundingClientRect().width / w.offsetWidth;")
            self.assertAlmostEqual(scale, 360 / 467, places=3)
            self.assertEqual(compute_row(driver, EXAMPLES[1][0]), EXAMPLES[1][1])
        finally:
            driver.quit()
            server.stop()


class Offline(unittest.TestCase):
    """After the first visit the page opens and computes with the server gone."""

    def test_reload_with_the_server_stopped_still_computes(self):
        server = browser.Server(page.SITE)
        driver = browser.chromium()
        try:
            open_page(driver, server.url)
            browser.wait_for(lambda: driver.execute_script(
                'return navigator.serviceWorker.controller !== null;'), 20,
                'the service worker to take the page')
            manifest = driver.execute_cdp_cmd('Page.getAppManifest', {})
            self.assertTrue(manifest['url'].endswith('/manifest.webmanifest'))
            self.assertEqual(manifest['errors'], [])
            self.assertIn('"name": "Quillorn"', manifest['data'])
            installable = driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})
            self.assertEqual(installable['installabilityErrors'], [], 'a phone can install it')
            server.stop()
            open_page(driver, server.url)
            self.assertEqual(compute_row(driver, EXAMPLES[3][0]), EXAMPLES[3][1])
            # Nothing typed is stored: the store holds the site's own files, nothing else.
            stored = driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "(async () => { const out = [];"
                " for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys())"
                "  out.push(new URL(r.url).pathname + new URL(r.url).search);"
                " return [out.sort(), localStorage.length, sessionStorage.length,"
                "  (await indexedDB.databases()).length]; })().then(done);")
            site_files = sorted('/' + os.path.relpath(os.path.join(folder, name), page.SITE)
                                for folder, _, names in os.walk(page.SITE) for name in names
                                # The browser keeps the worker itself; the table is read
                                # only where the browser's decoder cannot serve.
                                if name not in ('service-worker.js', 'code-page-936.bin'))
            self.assertEqual(stored, [sorted(site_files + ['/']), 0, 0, 0])
        finally:
            driver.quit()
            server.stop()
