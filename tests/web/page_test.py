"""The page in a real headless Chromium: the window built from its definition, keys and focus as
on the desktop, every row of the example table typed key by key, read-only boxes, long pastes,
characters code page 936 cannot hold, the band rule, both fatal reports, the names a screen
reader reads, a 360-pixel phone screen, and a reload with the server gone.

    python3 tests/web/page_test.py SITE TEST_SITE [unittest options]

SITE is the folder of scripts/build-web; TEST_SITE the same page built with the tests' hooks
(QUILLORN_WEB_TEST_BUILD=1), for the fatal reports and for reading a box as the program does."""
import os
import sys
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402

SITE = TEST_SITE = None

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


def open_page(driver, url):
    driver.get(url)
    browser.wait_for(lambda: driver.execute_script(
        "const w = document.querySelector('.window');"
        "return w && w.style.visibility === '' && document.activeElement.tagName === 'INPUT';"),
        what='the window with the focus in a box')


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


def click_at(driver, element, x, y):
    """A pointer press at (x, y) of `element`'s own pixels from its top-left corner."""
    width, height = element.size['width'], element.size['height']
    ActionChains(driver).move_to_element_with_offset(
        element, x - width // 2, y - height // 2).click().perform()


def box_bytes(driver, n):
    """What GetControlText gives for 编辑框n (test build only), as bytes."""
    return bytes.fromhex(driver.execute_script(
        'return UTF8ToString(Module._quillorn_test_box_text(arguments[0]));', n))


class Page(unittest.TestCase):
    """The page as people get it, in one browser."""

    @classmethod
    def setUpClass(cls):
        cls.server = browser.Server(SITE)
        cls.driver = browser.chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        open_page(self.driver, self.server.url)

    def test_window_built_from_its_definition(self):
        d = self.driver
        self.assertEqual(d.title, 'Quillorn')
        client = d.execute_script(
            "const w = document.querySelector('.window'); return [w.offsetWidth, w.offsetHeight];")
        self.assertEqual(client, [483 - 2 * 8, 366 - 23 - 2 * 8], 'the client area at 96 DPI')
        self.assertEqual(focused(d), BOX[1], 'the focus starts in 编辑框1')
        shape = d.execute_script(
            "return [...document.querySelectorAll('[data-control]')].map(c => "
            "[Number(c.dataset.control), c.offsetLeft, c.offsetTop, c.offsetWidth, c.offsetHeight]);")
        self.assertEqual([tuple(s[1:]) for s in sorted(shape)], GEOMETRY)
        self.assertEqual(d.find_element(By.CSS_SELECTOR, "[data-control='4']").text, '理论对冲')
        labels = d.execute_script(
            "return [...document.querySelectorAll('.label')].map(l => l.textContent);")
        self.assertEqual(labels, ['概率1', '概率2', '概率3', '概率4', '概率5', '概率6', '返还概率1',
                                  '返还概率2', '1组', '2组', '对冲', '结果1', '结果2', '结果3', NOTE])
        read_only = d.execute_script(
            "return [...document.querySelectorAll('.box input')].map(i => i.readOnly);")
        self.assertEqual(read_only, [n in OUTPUTS for n in INPUTS[:3] + [4] + INPUTS[3:] + [8, 9, 10, 11]])
        icon = d.execute_script("return document.querySelector(\"link[rel='icon']\").href;")
        self.assertTrue(icon.endswith('icons/quillorn-32.png'), icon)

    def test_labels_one_line_clipped_centred_or_left(self):
        lines = self.driver.execute_script(
            "return [...document.querySelectorAll('.label')].map(l => { const s = l.firstChild;"
            " return [l.offsetWidth, l.offsetHeight, s.offsetLeft, s.offsetTop, s.offsetWidth,"
            " s.offsetHeight, getComputedStyle(l).overflow]; });")
        for i, (width, height, left, top, span_width, span_height, overflow) in enumerate(lines):
            self.assertEqual(overflow, 'hidden', 'label %d clips' % (i + 1))
            self.assertLess(span_height, 2 * 12, 'label %d is one line' % (i + 1))
            self.assertLessEqual(abs(top - (height - span_height) / 2), 1, 'centred in height')
            if i == 14:
                self.assertEqual(left, 0, '标签15 starts at its left edge')
                self.assertGreater(span_width, width, '标签15 runs past its area and is cut off')
            else:
                self.assertLessEqual(abs(left - (width - span_width) / 2), 1,
                                     'label %d centred' % (i + 1))

    def test_boxes_centred_sunken_and_outputs_never_greyed(self):
        styles = self.driver.execute_script(
            "return [...document.querySelectorAll('.box')].map(b => { const i = b.firstChild;"
            " const s = getComputedStyle(i); return [s.textAlign, s.color, s.backgroundColor,"
            " getComputedStyle(b).boxShadow !== 'none', i.offsetTop, i.offsetHeight,"
            " i.offsetLeft, i.offsetWidth]; });")
        for style in styles:
            self.assertEqual(style[:4], ['center', 'rgb(0, 0, 0)', 'rgb(255, 255, 255)', True])
            top, height = style[4], style[5]
            self.assertEqual(top, 2 + (28 - height) // 2, 'the line between equal bands')
            self.assertEqual(style[6:], [2, 76])

    def test_every_example_row_typed_key_by_key(self):
        d = self.driver
        for odds, expected in EXAMPLES:
            with self.subTest(odds=odds):
                open_page(d, self.server.url)
                type_row(d, odds)
                self.assertEqual(values(d, INPUTS), odds)
                self.assertEqual(values(d, OUTPUTS), [''] * 5, 'nothing computed while typing')
                d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
                self.assertEqual(values(d, OUTPUTS), expected)
                # Written as a desktop edit box is: the caret and the view at the start.
                views = d.execute_script(
                    "return arguments[0].map(i => { const b = document.querySelector("
                    "`[data-control='${i}'] input`); return [b.scrollLeft, b.selectionStart,"
                    " b.selectionEnd]; });", [BOX[n] for n in OUTPUTS])
                self.assertEqual(views, [[0, 0, 0]] * 5)

    def test_tab_and_shift_tab_wrap_through_the_twelve_stops(self):
        d = self.driver
        seen = []
        for _ in range(13):
            keys(d, Keys.TAB)
            seen.append(focused(d))
        self.assertEqual(seen, TAB_ORDER[1:] + TAB_ORDER[:2])
        seen = []
        for _ in range(13):
            shift_tab(d)
            seen.append(focused(d))
        self.assertEqual(seen, [0] + TAB_ORDER[::-1])
        self.assertEqual(d.execute_script(
            "return document.querySelector('.window').contains(document.activeElement);"), True)

    def test_enter_presses_nothing_space_and_click_compute_once(self):
        d = self.driver
        type_row(d, EXAMPLES[1][0])
        keys(d, Keys.ENTER)
        self.assertEqual(focused(d), BOX[7], 'Enter moves no focus')
        self.assertEqual(values(d, OUTPUTS), [''] * 5, 'Enter in a box presses nothing')
        d.execute_script(COUNT_CLICKS)
        box(d, 4).click()
        keys(d, Keys.TAB)
        self.assertEqual(focused(d), BUTTON)
        keys(d, Keys.ENTER)
        self.assertEqual(d.execute_script('return window.clicks;'), 0, 'Enter on the button')
        self.assertEqual(values(d, OUTPUTS), [''] * 5)
        self.assertEqual(focused(d), BUTTON)
        keys(d, Keys.SPACE)
        self.assertEqual(d.execute_script('return window.clicks;'), 1, 'Space: one click')
        self.assertEqual(values(d, OUTPUTS), EXAMPLES[1][1])
        d.execute_script(
            "document.querySelectorAll('.box input').forEach(i => { if (i.readOnly) i.value = ''; });")
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        self.assertEqual(d.execute_script('return window.clicks;'), 2, 'a click: one more')
        self.assertEqual(values(d, OUTPUTS), EXAMPLES[1][1])

    def test_focus_comes_back_where_it_was_when_the_page_is_activated_again(self):
        d = self.driver
        for _ in range(6):
            keys(d, Keys.TAB)
        self.assertEqual(focused(d), BOX[6])
        d.execute_script("window.dispatchEvent(new FocusEvent('blur'));"
                         "document.activeElement.blur();")
        self.assertEqual(focused(d), -1)
        d.execute_script("window.dispatchEvent(new FocusEvent('focus'));")
        self.assertEqual(focused(d), BOX[6], 'the remembered box')

    def test_escape_in_a_tab_does_nothing(self):
        d = self.driver
        keys(d, '2.1')
        keys(d, Keys.ESCAPE)
        self.assertEqual(d.execute_script("return document.querySelectorAll('.window').length;"), 1)
        self.assertEqual(focused(d), BOX[1])
        self.assertEqual(values(d, [1]), ['2.1'])

    def test_read_only_boxes_refuse_typing_and_paste_but_copy(self):
        d = self.driver
        type_row(d, EXAMPLES[1][0])
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        # Something to paste: copied from 编辑框1.
        box(d, 1).click()
        chord(d, Keys.CONTROL, 'a')
        chord(d, Keys.CONTROL, 'c')
        output = box(d, 4)
        output.click()
        self.assertEqual(focused(d), BOX[4], 'a read-only box takes the focus')
        keys(d, '7', Keys.BACKSPACE, Keys.DELETE)
        chord(d, Keys.CONTROL, 'v')
        self.assertEqual(values(d, [4]), ['93.1%'], 'typing and pasting change nothing')
        chord(d, Keys.CONTROL, 'a')
        self.assertEqual(d.execute_script(
            'const i = arguments[0]; return [i.selectionStart, i.selectionEnd];', output), [0, 5])
        chord(d, Keys.CONTROL, 'c')
        box(d, 2).click()
        chord(d, Keys.CONTROL, 'a')
        chord(d, Keys.CONTROL, 'v')
        self.assertEqual(values(d, [2]), ['93.1%'], 'the output box was copied')

    def test_band_rule_and_arrow_keys(self):
        d = self.driver
        keys(d, '2.5')
        frame = d.find_element(By.CSS_SELECTOR, "[data-control='%d']" % BOX[2])
        line = d.execute_script('return [arguments[0].offsetTop, arguments[0].offsetHeight];',
                                box(d, 2))
        for y in (3, line[0] - 1, line[0] + line[1], 29):
            click_at(d, frame, 40, y)
            self.assertEqual(focused(d), BOX[1], 'a click at y=%d of a band moves no focus' % y)
        caret = d.execute_script('return arguments[0].selectionStart;', box(d, 1))
        self.assertEqual(caret, 3, 'and places no caret')
        label = d.find_element(By.CSS_SELECTOR, "[data-control='12']")
        click_at(d, label, 30, 12)
        self.assertEqual(focused(d), BOX[1], 'a label takes no focus')
        click_at(d, frame, 40, line[0] + line[1] // 2)
        self.assertEqual(focused(d), BOX[2], 'a click on the line focuses the box')
        for key in (Keys.DOWN, Keys.UP, Keys.LEFT, Keys.RIGHT):
            keys(d, key)
            self.assertEqual(focused(d), BOX[2], 'an arrow key moves no focus')
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        for key in (Keys.DOWN, Keys.UP, Keys.LEFT, Keys.RIGHT):
            keys(d, key)
            self.assertEqual(focused(d), BUTTON, 'an arrow key on the button moves no focus')

    def test_accessible_names_in_the_accessibility_tree(self):
        d = self.driver
        tree = d.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        names = {}
        for node in tree:
            role = node.get('role', {}).get('value')
            name = node.get('name', {}).get('value')
            if role in ('textbox', 'button') and not node.get('ignored'):
                names.setdefault(role, []).append(name)
        self.assertEqual(names['textbox'], [NAMES[n] for n in sorted(NAMES)])
        self.assertEqual(names['button'], ['理论对冲'])

    def test_inputs_ask_for_a_keyboard_with_a_point(self):
        modes = self.driver.execute_script(
            "return [...document.querySelectorAll('.box input')].map(i => [i.inputMode, i.type]);")
        self.assertEqual(modes, [['text', 'text']] * 11)

    def test_no_other_host_no_inline_script_strict_policy(self):
        d = self.driver
        type_row(d, EXAMPLES[1][0])
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        hosts = d.execute_script(
            "return performance.getEntries().filter(e => e.name.startsWith('http'))"
            ".map(e => new URL(e.name).origin);")
        self.assertEqual(set(hosts), {self.server.url.rstrip('/')})
        policy = d.execute_script(
            "return document.querySelector(\"meta[http-equiv='Content-Security-Policy']\").content;")
        self.assertIn("default-src 'none'", policy)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval';", policy)
        self.assertNotIn('unsafe-inline', policy)
        self.assertNotIn("'unsafe-eval'", policy)
        self.assertEqual(d.execute_script(
            "return [...document.scripts].filter(s => !s.src).length;"), 0)
        severe = [e for e in d.get_log('browser') if e['level'] == 'SEVERE']
        self.assertEqual(severe, [], 'no policy violation or error on the console')


class TestBuild(unittest.TestCase):
    """The page with the tests' hooks: the program's own reading of a box, and the fatal reports."""

    @classmethod
    def setUpClass(cls):
        cls.server = browser.Server(TEST_SITE)
        cls.driver = browser.chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def test_hundred_thousand_character_paste_read_back_whole(self):
        d = self.driver
        open_page(d, self.server.url)
        text = '2.' + '5' * 99998
        d.execute_script(
            "const t = document.createElement('textarea'); t.id = 'clip'; t.value = arguments[0];"
            "document.body.appendChild(t); t.select();", text)
        chord(d, Keys.CONTROL, 'c')
        d.execute_script("document.getElementById('clip').remove();")
        box(d, 1).click()
        chord(d, Keys.CONTROL, 'v')
        self.assertEqual(values(d, [1]), [text])
        self.assertEqual(box_bytes(d, 1), text.encode('ascii'))
        for odds in ('3.20', '3.50'):
            keys(d, Keys.TAB)
            keys(d, odds)
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        self.assertEqual(values(d, [4]), ['101.1%'])

    def test_code_page_936_cases(self):
        d = self.driver
        open_page(d, self.server.url)
        cases = d.execute_script('return UTF8ToString(Module._quillorn_test_text_cases());')
        for case in cases.split(';'):
            units, cp936 = case.split(':')
            text = ''.join(chr(int(units[i:i + 4], 16)) for i in range(0, len(units), 4))
            if '\r' in text or '\n' in text:
                continue  # a one-line box holds no line break: the browser takes them out
            with self.subTest(text=units):
                # Typed as the keyboard or an input method gives it, where they can; set whole
                # where no key gives it (U+0000, lone halves of a pair).
                d.execute_script("arguments[0].value = '';", box(d, 1))
                box(d, 1).click()
                try:
                    d.execute_cdp_cmd('Input.insertText', {'text': text})
                except Exception:  # noqa: BLE001 - the protocol carries no lone half of a pair
                    pass
                if values(d, [1]) != [text]:
                    d.execute_script(
                        'arguments[0].value = String.fromCharCode(...arguments[1]);', box(d, 1),
                        [int(units[i:i + 4], 16) for i in range(0, len(units), 4)])
                self.assertEqual(box_bytes(d, 1).hex(), cp936)

    def test_written_text_shown_in_utf16(self):
        d = self.driver
        open_page(d, self.server.url)
        type_row(d, ['2.10', '3.20', '3.50', '1.95', '3.40', '3.60'])
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        self.assertEqual(box_bytes(d, 4), b'93.1%')

    def report(self):
        d = self.driver
        dialog = browser.wait_for(lambda: d.find_elements(By.CSS_SELECTOR, 'dialog[open]'),
                                  what='the report')[0]
        return d.execute_script(
            "const r = arguments[0]; return [r.querySelector('.caption').textContent,"
            " r.querySelector('.message').textContent, r.matches(':modal')];", dialog)

    def assert_no_more_input(self):
        d = self.driver
        d.find_element(By.CSS_SELECTOR, 'dialog[open] button').click()
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, 'dialog[open]'), [])
        window = d.find_elements(By.CSS_SELECTOR, '.window')
        if window:
            before = values(d, list(range(1, 12)))
            d.execute_script('arguments[0].focus();', box(d, 1))
            keys(d, '9', Keys.TAB, '9')
            d.execute_script("document.querySelector(\"[data-control='4']\").click();")
            self.assertEqual(values(d, list(range(1, 12))), before, 'the page takes no input')
            self.assertTrue(d.execute_script('return arguments[0].inert;', window[0]))
        else:
            self.assertEqual(d.find_elements(By.CSS_SELECTOR, '[data-control]'), [],
                             'nothing half-built stays on the page')

    def test_failed_allocation_report(self):
        d = self.driver
        open_page(d, self.server.url + '?fail=allocation')
        keys(d, '2.10')
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        self.assertEqual(self.report(), ['错误', '运行时出错!\r\n\r\n错误信息：分配 5 字节内存失败!\r\n', True])
        self.assertEqual(values(d, OUTPUTS), [''] * 5)
        self.assert_no_more_input()

    def test_failed_start_reports(self):
        d = self.driver
        for failure, message in (('definitions', '载入窗口模板数据段出错!'),
                                 ('window', '载入启动窗口失败'),
                                 ('control1', '载入启动窗口失败'),
                                 ('control27', '载入启动窗口失败')):
            with self.subTest(failure=failure):
                d.get(self.server.url + '?fail=' + failure)
                self.assertEqual(self.report(),
                                 ['错误', '运行时出错!\r\n\r\n错误信息：' + message + '\r\n', True])
                self.assert_no_more_input()


class InstalledApp(unittest.TestCase):
    """In an app's own window (display mode standalone) Esc closes the window, as on the desktop."""

    def test_escape_closes_the_app_window_shift_escape_does_not(self):
        server = browser.Server(SITE)
        driver = browser.chromium(extra=['--app=' + server.url])
        try:
            browser.wait_for(lambda: driver.execute_script(
                "const w = document.querySelector('.window');"
                "return w && w.style.visibility === '' && document.activeElement.tagName === 'INPUT';"),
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
        server = browser.Server(SITE)
        driver = browser.chromium(width=360, height=740)
        try:
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': 360, 'height': 740, 'deviceScaleFactor': 3, 'mobile': True})
            open_page(driver, server.url)
            page = driver.execute_script(
                'const e = document.documentElement; return [e.scrollWidth, e.clientWidth, innerWidth];')
            self.assertEqual(page, [360, 360, 360], 'no sideways scrolling')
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
            type_row(driver, EXAMPLES[1][0])
            driver.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
            self.assertEqual(values(driver, OUTPUTS), EXAMPLES[1][1])
        finally:
            driver.quit()
            server.stop()


class Offline(unittest.TestCase):
    """After the first visit the page opens and computes with the server gone."""

    def test_reload_with_the_server_stopped_still_computes(self):
        server = browser.Server(SITE)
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
            type_row(driver, EXAMPLES[3][0])
            driver.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
            self.assertEqual(values(driver, OUTPUTS), EXAMPLES[3][1])
            # Nothing typed is stored: the store holds the site's own files, nothing else.
            stored = driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "(async () => { const out = [];"
                " for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys())"
                "  out.push(new URL(r.url).pathname + new URL(r.url).search);"
                " return [out.sort(), localStorage.length, sessionStorage.length,"
                "  (await indexedDB.databases()).length]; })().then(done);")
            site_files = sorted('/' + os.path.relpath(os.path.join(folder, name), SITE)
                                for folder, _, names in os.walk(SITE) for name in names
                                if name != 'service-worker.js')  # the browser keeps it itself
            self.assertEqual(stored, [sorted(site_files + ['/']), 0, 0, 0])
        finally:
            driver.quit()
            server.stop()


if __name__ == '__main__':
    SITE, TEST_SITE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
