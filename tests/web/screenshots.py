"""docs/screenshot-web.png and docs/screenshot-web-phone.png: the page after one calculation and
the example file computed in its file panel, in headless Chromium, on a desktop screen and on a
phone screen 360 pixels wide.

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
        panel = browser.wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, '.files'),
                                 what='the file panel')[0]
        driver.execute_script("document.querySelector('.files input[name=header]').checked = true;")
        panel.find_element(By.CSS_SELECTOR, 'input[type=file]').send_keys(
            os.path.join(browser.ROOT, 'docs', 'batch-example.csv'))
        panel.find_element(By.CSS_SELECTOR, 'button[name=run]').click()
        browser.wait_for(lambda: panel.find_element(By.CSS_SELECTOR, '.download').is_displayed(),
                         what='the result')
        driver.find_element(By.CSS_SELECTOR, "[data-control='0'] input").click()  # caret back
        driver.save_screenshot(path)
    finally:
        driver.quit()
        server.stop()
    print('screenshot: ' + path)


if __name__ == '__main__':
    site, docs = sys.argv[1], sys.argv[2]
    shoot(site, os.path.join(docs, 'screenshot-web.png'), 640, 700, False)
    shoot(site, os.path.join(docs, 'screenshot-web-phone.png'), 360, 720, True)
