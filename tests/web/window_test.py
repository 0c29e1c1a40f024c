"""The window on the page as people get it, in each engine: built from its definition, keys and
focus as on the desktop, every row of the example table typed key by key, read-only boxes, the
band rule, the names a screen reader reads, the page's policy."""

import base64
import hashlib
import re
import urllib.request

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page
from page import (BOX, BUTTON, EXAMPLES, GEOMETRY, INPUTS, NAMES, NOTE, OUTPUTS, TAB_ORDER,
                  COUNT_CLICKS, accessible_names, box, chord, click_at, focused, keys, open_page,
                  shift_tab, type_row, values)


# The height of one line of the window's font, as the window measures it.
LINE_HEIGHT = ("const p = document.createElement('span'); p.className = 'probe';"
               "p.textContent = '\u6982\u7387Ag'; document.querySelector('.window').append(p);"
               "const h = Math.ceil(p.getBoundingClientRect().height); p.remove(); return h;")


class Page(page.OneBrowser):
    """The page as people get it, in one browser."""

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
        self.assertEqual(d.execute_script(
            "return typeof Module._quillorn_test_box_text + typeof Module._main;"),
            'undefinedfunction', 'the tests\' hooks are not in the site')
        # The tab's icon from the markup, the further one linked once the window was painted;
        # each by its content's name.
        icons = d.execute_script(
            "return [...document.querySelectorAll(\"link[rel='icon']\")].map(l => new URL(l.href).pathname);")
        self.assertEqual(len(icons), 2, icons)
        self.assertRegex(icons[0], r'^/icons/quillorn\.[0-9a-f]{12}\.svg$')
        self.assertRegex(icons[1], r'^/icons/quillorn-32\.[0-9a-f]{12}\.png$')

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
            " const s = getComputedStyle(i); const r = i.getBoundingClientRect();"
            " const f = b.getBoundingClientRect(); return [s.textAlign, s.color, s.backgroundColor,"
            " getComputedStyle(b).boxShadow !== 'none', r.top - f.top, r.height, r.left - f.left,"
            " r.width]; });")
        line = self.driver.execute_script(LINE_HEIGHT)
        for style in styles:
            self.assertEqual(style[:4], ['center', 'rgb(0, 0, 0)', 'rgb(255, 255, 255)', True])
            # The text line where the window layer put it, as high as one line of the window's
            # font, between equal bands (its size scaled by 3/4: to a layout unit, 1/64 px).
            self.assertEqual([round(v * 32) / 32 for v in style[4:]],
                             [2 + (28 - line) // 2, line, 2, 76])

    def test_boxes_shown_at_12_pixels_never_zoom_a_phone_on_focus(self):
        d = self.driver
        # iOS Safari zooms into an input whose text is under 16 px as it takes the focus.
        fonts = d.execute_script(
            "const w = getComputedStyle(document.querySelector('.window')).fontSize;"
            "return [w, ...[...document.querySelectorAll('.box input')].map(i => {"
            " const s = getComputedStyle(i); return [s.fontSize, s.transform,"
            " parseFloat(s.fontSize) * new DOMMatrix(s.transform).a]; })];")
        self.assertEqual(fonts[0], '12px')
        self.assertEqual(fonts[1:], [['16px', 'matrix(0.75, 0, 0, 0.75, 0, 0)', 12]] * 11)
        # A person can still zoom the page by hand.
        viewport = d.execute_script("return document.querySelector('meta[name=viewport]').content;")
        self.assertEqual(viewport, 'width=device-width, initial-scale=1')

    def test_tab_into_a_box_selects_its_whole_text_and_typing_replaces_it(self):
        d = self.driver
        type_row(d, EXAMPLES[1][0])
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        selection = ('const i = document.activeElement;'
                     'return [i.value, i.selectionStart, i.selectionEnd];')
        box(d, 1).click()
        keys(d, Keys.END)
        keys(d, Keys.TAB)
        self.assertEqual(d.execute_script(selection), ['3.20', 0, 4])
        keys(d, '9')
        self.assertEqual(values(d, [2]), ['9'], 'typing after Tab replaces the text')
        shift_tab(d)
        self.assertEqual(d.execute_script(selection), ['2.10', 0, 4])
        shift_tab(d)
        self.assertEqual((focused(d), d.execute_script(selection)), (BOX[11], ['28.57', 0, 5]),
                         'a read-only box too')
        for _ in range(4):
            keys(d, Keys.TAB)
        self.assertEqual((focused(d), d.execute_script(selection)), (BOX[4], ['93.1%', 0, 5]))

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
        # The window's own part of the tree (the file panel beside it has controls of its own),
        # as each engine's accessibility layer computes it: Chromium's tree, Firefox's own
        # search by role and name, WebKit's computed role and label of each control.
        window = d.find_element(By.CSS_SELECTOR, '.window')
        expected = {'textbox': [NAMES[n] for n in sorted(NAMES)], 'button': ['理论对冲']}
        for role, names in expected.items():
            with self.subTest(role=role):
                self.assertEqual(accessible_names(d, window, role), names)

    @page.only_in(['chromium', 'firefox'], 'WebKitWebDriver hands out no browser log; the policy '
                  'itself is checked here by test_no_other_host_no_inline_script_strict_policy')
    def test_no_error_or_policy_violation_on_the_console(self):
        d = self.driver
        # The page of setUp loaded whole first: a load cut short by leaving the page is no error.
        page.panel_ready(d)
        d.get_log('browser')
        open_page(d, self.server.url)
        type_row(d, EXAMPLES[1][0])
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        page.panel_ready(d)
        severe = [e for e in d.get_log('browser') if e['level'] == 'SEVERE']
        self.assertEqual(severe, [], 'no policy violation or error on the console')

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
        # What the first paint needs is inline: one style and one script, each allowed by its
        # hash alone.
        inline = d.execute_script(
            "return [[...document.querySelectorAll('style')].map(s => s.textContent),"
            " [...document.scripts].filter(s => !s.src).map(s => s.textContent)];")
        self.assertEqual([len(inline[0]), len(inline[1])], [1, 1])
        # No style attribute and no handler in the markup, which no hash could allow.
        with urllib.request.urlopen(self.server.url, timeout=10) as served:
            markup = served.read().decode('utf-8')
        self.assertIsNone(re.search(r'\s(style|on[a-z]+)\s*=', markup))

        def allowed(text):
            return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()
        directives = dict((d.split(' ', 1) + [''])[:2] for d in policy.split('; '))
        self.assertEqual(directives['default-src'], "'none'")
        self.assertEqual(directives['script-src'], "'self' 'wasm-unsafe-eval' " + allowed(inline[1][0]))
        self.assertEqual(directives['style-src'], "'self' " + allowed(inline[0][0]))
        self.assertNotIn('unsafe-inline', policy)
        self.assertNotIn('unsafe-hashes', policy)
        self.assertNotIn("'unsafe-eval'", policy)
