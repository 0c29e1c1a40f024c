"""What the page's tests share: the sites under test, the window's expected shape and texts, the
example table, and the moves of a person at the keyboard and the mouse."""
import os
import re
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser

# The folders of scripts/build-web: the site people get, and the same page built with the
# tests' hooks (QUILLORN_WEB_TEST_BUILD=1); the engine the tests run in. Set by run.py.
SITE = TEST_SITE = None
ENGINE = 'chromium'

# Creation index of each box (编辑框n) and of the button: the button is the fifth control.
BOX = {n: n - 1 if n <= 4 else n for n in range(1, 12)}
BUTTON = 4
TAB_ORDER = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]
INPUTS = [1, 2, 3, 5, 6, 7]
OUTPUTS = [4, 8, 9, 10, 11]

# The example table: the six odds (编辑框1-3, 5-7) and the five texts a click writes (编辑框4, 8-11).
EXAMPLES = [
    (['', '', '', '', '', ''], ['0%', '0%', '1.#INF', '1.#INF', '1.#INF']),
    (['2.10', '3.20', '3.50', '1.95', '3.40', '3.60'], ['93.1%', '92.2%', '51.28', '31.25', '28.57']),
    (['3', '3', '3', '2', '4', '4'], ['100%', '100%', '50', '33.33', '33.33']),
    (['2.5', '3.4', '2.6276141592332265', '800', '32', '64'],
     ['93%', '2077.9%', '0.13', '29.41', '38.06']),
    (['2', '', '2', 'abc', '2', '2'], ['0%', '0%', '1.#INF', '1.#INF', '50']),
    (['0', '-0', '2', '1', '-2', '-2'], ['-1.#IND%', '1.#INF%', '100', '-1.#INF', '50']),
    (['-2', '-2', '-2', '-2', '-4', '-4'], ['-66.7%', '-100%', '-50', '-50', '-50']),
    (['1e300', '1e300', '1e300', '1e308', '1e308', '1e308'],
     ['3.333333333333e+301%', '1.#INF%', '0', '0', '0']),
    (['-1e400', '-1e400', '-1e400', '1e-307', '1e400', '1e400'],
     ['-1.#INF%', '0%', '1.#INF', '0', '0']),
    (['２．５', ' 3.2abc', '2,5', '1.5625', '3.125', '3.125'], ['82.5%', '78.1%', '64', '31.25', '50']),
]

# The controls at their stored places and sizes (left, top, width, height), by creation index.
GEOMETRY = [
    (64, 40, 80, 32), (160, 40, 80, 32), (256, 40, 80, 32), (368, 40, 80, 32),
    (360, 176, 104, 40),
    (64, 112, 80, 32), (160, 112, 80, 32), (256, 112, 80, 32), (368, 112, 80, 32),
    (64, 184, 80, 32), (160, 184, 80, 32), (256, 184, 80, 32),
    (72, 8, 64, 24), (168, 8, 64, 24), (264, 8, 64, 24), (72, 80, 64, 24), (168, 80, 64, 24),
    (264, 80, 64, 24), (376, 8, 64, 24), (376, 80, 64, 24), (8, 48, 48, 24), (8, 120, 48, 24),
    (8, 184, 56, 24), (72, 152, 64, 24), (168, 152, 64, 24), (264, 152, 64, 24),
    (16, 240, 448, 72),
]
NAMES = {1: '1组 概率1', 2: '1组 概率2', 3: '1组 概率3', 4: '1组 返还概率1',
         5: '2组 概率4', 6: '2组 概率5', 7: '2组 概率6', 8: '2组 返还概率2',
         9: '对冲 结果1', 10: '对冲 结果2', 11: '对冲 结果3'}
NOTE = ('注意：输入数据必须符合以下规定【概率1＞概率4 ，概率2 概率3 ＞概率5 概率6】    '
        '软件参考来源：Varendt老师系列视频：教你足球彩票对冲100%套利【仅供娱乐】    '
        '禁止使用本软件进行非法活动，本软件仅进行算法数据测试，不负任何法律责任')

FOCUSED = ("const c = document.activeElement && document.activeElement.closest('[data-control]');"
           "return c ? Number(c.dataset.control) : -1;")
VALUES = "return arguments[0].map(i => document.querySelector(`[data-control='${i}'] input`).value);"
COUNT_CLICKS = ("window.clicks = 0; document.querySelector(`[data-control='4']`)"
                ".addEventListener('click', () => ++window.clicks, true);")


# True once the program has adopted the window the page's markup shows.
READY = "document.querySelector('.window[data-ready]') !== null"


def open_page(driver, url):
    driver.get(url)
    browser.wait_for(lambda: driver.execute_script(
        'return ' + READY + " && document.activeElement.tagName === 'INPUT';"),
        what='the window adopted by its program, the focus in a box')


def open_early(driver, url):
    """Loads `url` in a browser started with eager=True: returns once the window's markup and its
    early script are on the page and the boxes' text fields in their boxes, whether or not the
    program has come."""
    driver.get(url)
    browser.wait_for(lambda: driver.execute_script(
        "return !!window.QuillornEarly && !!document.querySelector('#screen > .window')"
        " && !document.querySelector('#screen > .window > .box > template');"),
        what="the window's markup")


# Resolves once the service worker has stored the site and is the one that will take a load.
SITE_KEPT = ("const done = arguments[arguments.length - 1];"
             "navigator.serviceWorker.ready.then((r) => { const w = r.active;"
             " if (w.state === 'activated') done(true);"
             " else w.addEventListener('statechange', () => { if (w.state === 'activated') done(true); }); });")


def open_kept(driver, url):
    """After a first visit, waits for the service worker to keep the site and loads the page
    again, now from the store (the worker takes a page at its load, never in the middle)."""
    driver.execute_async_script(SITE_KEPT)
    open_page(driver, url)
    assert driver.execute_script('return navigator.serviceWorker.controller !== null;')


def release_version(site):
    """The version of the release in the site folder `site`, as its service worker names it."""
    with open(os.path.join(site, 'service-worker.js'), encoding='utf-8') as f:
        return re.search(r"const VERSION = '([0-9a-f]+)';", f.read()).group(1)


def box(driver, n):
    return driver.find_element(By.CSS_SELECTOR, "[data-control='%d'] input" % BOX[n])


def values(driver, boxes):
    return driver.execute_script(VALUES, [BOX[n] for n in boxes])


def focused(driver):
    return driver.execute_script(FOCUSED)


def keys(driver, *sequence):
    ActionChains(driver).send_keys(*sequence).perform()


def shift_tab(driver):
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()


def chord(driver, key, letter):
    ActionChains(driver).key_down(key).send_keys(letter).key_up(key).perform()


def type_row(driver, odds):
    """Types six odds key by key from 编辑框1, moving on with Tab (past 编辑框4 and the button)."""
    moves = [Keys.TAB, Keys.TAB, Keys.TAB * 3, Keys.TAB, Keys.TAB, '']
    for text, move in zip(odds, moves):
        for character in text:
            keys(driver, character)
        if move:
            keys(driver, move)


def compute_row(driver, odds):
    """Types six odds as type_row does and clicks 理论对冲: the five output texts."""
    type_row(driver, odds)
    driver.find_element(By.CSS_SELECTOR, "[data-control='%d']" % BUTTON).click()
    return values(driver, OUTPUTS)


def click_at(driver, element, x, y):
    """A pointer press at (x, y) of `element`'s own pixels from its top-left corner."""
    width, height = element.size['width'], element.size['height']
    ActionChains(driver).move_to_element_with_offset(
        element, x - width // 2, y - height // 2).click().perform()


def panel_ready(driver):
    """Waits for the file panel, which the page loads once the window is painted."""
    return browser.wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, '.files'),
                            what='the file panel')[0]


def accessible_names(driver, root, role):
    """The names of the controls of `role` under the element `root`, in the page's order, as the
    engine's accessibility layer has them."""
    if driver.engine == 'chromium':
        document = driver.execute_cdp_cmd('DOM.getDocument', {})['root']['nodeId']
        node = driver.execute_cdp_cmd('DOM.querySelector', {'nodeId': document, 'selector': '.window'})
        nodes = driver.execute_cdp_cmd('Accessibility.queryAXTree',
                                       {'nodeId': node['nodeId'], 'role': role})['nodes']
        return [n.get('name', {}).get('value') for n in nodes if not n.get('ignored')]
    if driver.engine == 'webkit':
        return [e.accessible_name for e in root.find_elements(By.CSS_SELECTOR, '*')
                if e.aria_role == role]
    # Firefox finds nodes by role, and by role and name: each node's name is the one that finds
    # that node alone.
    executor = driver.command_executor

    def locate(value):
        return [n['sharedId'] for n in executor.send('browsingContext.locateNodes', {
            'context': executor.context, 'locator': {'type': 'accessibility', 'value': value},
            'startNodes': [{'sharedId': root.id}]})['nodes']]
    names = []
    for node in locate({'role': role}):
        label = driver.execute_script(
            "return arguments[0].getAttribute('aria-label') || arguments[0].textContent;",
            {'element-6066-11e4-a52e-4f735466cecf': node})
        names.append(label if locate({'role': role, 'name': label}) == [node] else None)
    return names


def insert_text(driver, text):
    """`text` typed into the focused control as a keyboard or an input method gives it: through
    Chromium's own text input, elsewhere one key action per character. False where the engine
    refused it (U+0000, a lone half of a surrogate pair)."""
    try:
        if driver.engine == 'chromium':
            driver.execute_cdp_cmd('Input.insertText', {'text': text})
        else:
            ActionChains(driver).send_keys(*text).perform()
        return True
    except Exception:  # noqa: BLE001 - no key or protocol message carries that character
        return False


def set_clipboard(driver, text):
    """Puts `text` on the clipboard exactly (a textarea would turn each CR into an LF): the next
    copy's handler gives the browser the text, and Ctrl+C copies."""
    driver.execute_script(
        "const text = arguments[0];"
        "document.addEventListener('copy', e => { e.clipboardData.setData('text/plain', text);"
        " e.preventDefault(); window.copied = true; }, {once: true, capture: true});"
        "window.copied = false;", text)
    chord(driver, Keys.CONTROL, 'c')
    browser.wait_for(lambda: driver.execute_script('return window.copied;'), what='the copy')


def box_bytes(driver, n):
    """What GetControlText gives for 编辑框n (test build only), as bytes."""
    return bytes.fromhex(driver.execute_script(
        'return UTF8ToString(Module._quillorn_test_box_text(arguments[0]));', n))


def only_in(engines, reason):
    """Runs the test in `engines` alone; elsewhere it is skipped with `reason`."""
    def decorate(test):
        def run(self, *arguments, **named):
            if ENGINE not in engines:
                self.skipTest(reason)
            return test(self, *arguments, **named)
        run.__name__, run.__doc__ = test.__name__, test.__doc__
        return run
    return decorate


class OneBrowser(unittest.TestCase):
    """The tests of a class share one server of the site and one browser of the engine under
    test."""
    test_build = False  # True: the page built with the tests' hooks

    @classmethod
    def setUpClass(cls):
        cls.server = browser.Server(TEST_SITE if cls.test_build else SITE)
        try:
            cls.driver = browser.start(ENGINE)
        except BaseException:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            cls.driver.quit()
        finally:
            cls.server.stop()
