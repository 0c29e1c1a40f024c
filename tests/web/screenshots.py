"""docs/screenshot-web.png and docs/screenshot-web-phone.png: the page after one calculation in
headless Chromium, on a desktop screen and on a phone screen 360 pixels wide.

    python3 tests/web/screenshots.py SITE DOCS"""
import os
import sys

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402
from page import EXAMPLES, open_page, type_row  # noqa: E402


def shoot(site, path, width, height, phone):
    server = browser.Server(site)
    driver = browser.chromium(width=width, height=height)
    try:
        if phone:
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True})
        else:
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
        open_page(driver, server.url)
        type_row(driver, EXAMPLES[1][0])
        driver.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        driver.find_element(By.CSS_SELECTOR, "[data-control='0'] input").click()  # caret back
        driver.save_screenshot(path)
    finally:
        driver.quit()
        server.stop()
    print('screenshot: ' + path)


if __name__ == '__main__':
    site, docs = sys.argv[1], sys.argv[2]
    shoot(site, os.path.join(docs, 'screenshot-web.png'), 640, 420, False)
    shoot(site, os.path.join(docs, 'screenshot-web-phone.png'), 360, 640, True)
