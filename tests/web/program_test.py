"""The page built with the tests' hooks: a box read the way the program reads it (a long paste,
the code page 936 cases, the pasted texts every front-end pastes), a written text's view, and
both fatal reports, in each engine."""

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import page
from page import (OUTPUTS, box, box_bytes, chord, insert_text, keys, open_page, set_clipboard,
                  type_row, values)
from page import focused as focused_index


class TestBuild(page.OneBrowser):
    """The page with the tests' hooks: the program's own reading of a box, and the fatal reports."""
    test_build = True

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
                if not insert_text(d, text) or values(d, [1]) != [text]:
                    d.execute_script(
                        'arguments[0].value = String.fromCharCode(...arguments[1]);', box(d, 1),
                        [int(units[i:i + 4], 16) for i in range(0, len(units), 4)])
                self.assertEqual(box_bytes(d, 1).hex(), cp936)

    def test_paste_cases(self):
        """The pasted texts every front-end pastes (tests/ui/paste_cases.h), each with Ctrl+V over
        the whole of the box, then the click; a read-only box takes no paste."""
        d = self.driver
        open_page(d, self.server.url)
        header, *cases = d.execute_script(
            'return UTF8ToString(Module._quillorn_test_paste_cases());').split('\n')
        paste_box, *row = header.split('\t')
        paste_box = int(paste_box)

        def unhex(units):
            return bytes.fromhex(units).decode('utf-16-be', 'surrogatepass')

        # The row typed once: each paste below replaces the whole of its box's text.
        type_row(d, row)
        for case in cases:
            what, pasted, kept, *shown = case.split('\t')
            with self.subTest(what):
                set_clipboard(d, unhex(pasted))
                box(d, paste_box).click()
                chord(d, Keys.CONTROL, 'a')
                chord(d, Keys.CONTROL, 'v')
                got = values(d, [paste_box])[0]
                kept = unhex(kept)
                self.assertTrue(got == kept, '%d units %r..., expected %d units %r...'
                                % (len(got), got[:12], len(kept), kept[:12]))
                d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
                self.assertEqual(values(d, OUTPUTS), shown)
        before = values(d, [4])
        set_clipboard(d, '\n2.5')
        box(d, 4).click()
        chord(d, Keys.CONTROL, 'a')
        chord(d, Keys.CONTROL, 'v')
        self.assertEqual(values(d, [4]), before)

    def test_written_text_shows_its_start(self):
        """A result wider than its box shows its start, as a Windows edit box does after a write:
        the caret before the first character and the view scrolled to the start, whether the box
        showed its end before and whether it has the focus."""
        d = self.driver
        open_page(d, self.server.url)
        wide = '3.333333333333e+301%'
        view = ("const i = arguments[0]; return [i.value, i.selectionStart, i.selectionEnd,"
                " i.scrollLeft, i.scrollWidth > i.clientWidth];")
        type_row(d, ['1e300'] * 6)
        button = d.find_element(By.CSS_SELECTOR, "[data-control='4']")
        button.click()
        for focused in (False, True):
            with self.subTest(focused=focused):
                # The person looks at the end of the last result: the arrows scroll a read-only
                # box (smoothly: until the scroll stands still).
                box(d, 4).click()
                keys(d, *[Keys.ARROW_RIGHT] * 20)
                # WebKit moves no caret in a read-only box: there the view goes to the end as the
                # arrows take it in the other engines.
                d.execute_script('const i = arguments[0];'
                                 ' if (i.scrollLeft === 0) i.scrollLeft = i.scrollWidth;', box(d, 4))
                scrolled = []
                browser.wait_for(lambda: scrolled.append(
                    d.execute_script(view, box(d, 4))[3]) or scrolled[-5:] == [scrolled[-1]] * 5,
                    what='the scroll to stand still')
                self.assertGreater(scrolled[-1], 0)
                if focused:  # a click that leaves the focus in the box
                    d.execute_script('arguments[0].click();', button)
                    self.assertEqual(focused_index(d), page.BOX[4])
                else:
                    button.click()
                self.assertEqual(d.execute_script(view, box(d, 4)), [wide, 0, 0, 0, True])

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
