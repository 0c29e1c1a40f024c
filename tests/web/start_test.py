"""The window before its program: painted from the page's markup with WebAssembly switched off;
typing, paste, Tab and the button before the program has come, kept and computed once when it
has; the markup and the program's definition checked against each other, either side changed;
and the code page 936 table the page makes from the browser's own decoder, pair by pair."""
import base64
import hashlib
import os
import re
import shutil
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import page
from page import (BOX, BUTTON, EXAMPLES, GEOMETRY, INPUTS, NOTE, OUTPUTS, chord, compute_row,
                  focused, keys, open_early, open_page, set_clipboard, shift_tab, type_row, values)

sys.path.insert(0, os.path.join(browser.ROOT, 'ui'))
import code_page_936_table  # noqa: E402

SHAPE = ("return [...document.querySelectorAll('[data-control]')].map(c => [Number(c.dataset.control),"
         " c.offsetLeft, c.offsetTop, c.offsetWidth, c.offsetHeight]);")
LABELS = "return [...document.querySelectorAll('.label')].map(l => l.textContent);"
FIRST_PAINT = "return performance.getEntriesByName('first-contentful-paint').length;"
# Counts what the program writes into 编辑框4: one write for each calculation.
COUNT_WRITES = (
    "const input = document.querySelector(\"[data-control='3'] input\"); window.writes = 0;"
    "const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');"
    "Object.defineProperty(input, 'value', {configurable: true, get() { return value.get.call(this); },"
    " set(v) { ++window.writes; value.set.call(this, v); }});")
REPORT = ("const r = document.querySelector('dialog[open]'); return r && [r.querySelector('.caption')"
          ".textContent, r.querySelector('.message').textContent];")
START_FAILED = ['错误', '运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n']


def ready(driver):
    return driver.execute_script('return ' + page.READY + ';')


class NoWebAssembly(unittest.TestCase):
    """The markup is the window: with WebAssembly switched off it is painted whole and takes
    typing and Tab; the figures wait for a program that never comes."""

    # A policy beside the page's own that allows scripts but no WebAssembly.
    NO_WEBASSEMBLY = "script-src 'self' 'unsafe-inline'"
    COMPILE = ("const done = arguments[arguments.length - 1];"
               "WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]))"
               ".then(() => done('compiled'), e => done(e.name));")

    def test_the_window_is_painted_and_takes_typing_without_webassembly(self):
        # WebKitGTK compiles WebAssembly whatever the policy says: there the server holds the
        # module back, and the program never comes.
        webkit = page.ENGINE == 'webkit'
        server = (browser.Server(page.SITE, hold='/quillorn.*.wasm') if webkit
                  else browser.Server(page.SITE, policy=self.NO_WEBASSEMBLY))
        driver = browser.start(page.ENGINE, eager=webkit)
        try:
            if webkit:
                open_early(driver, server.url)
            else:
                driver.get(server.url)
                self.assertEqual(driver.execute_async_script(self.COMPILE), 'CompileError')
            browser.wait_for(lambda: driver.execute_script(FIRST_PAINT), what='the first paint')
            self.assertEqual(driver.title, 'Quillorn')
            self.assertEqual([tuple(s[1:]) for s in sorted(driver.execute_script(SHAPE))], GEOMETRY)
            self.assertEqual(driver.execute_script(LABELS)[-1], NOTE)
            self.assertEqual(driver.find_element(By.CSS_SELECTOR, "[data-control='4']").text, '理论对冲')
            self.assertEqual(focused(driver), BOX[1], 'the focus starts in 编辑框1')
            type_row(driver, EXAMPLES[1][0])
            self.assertEqual(values(driver, INPUTS), EXAMPLES[1][0])
            self.assertEqual(focused(driver), BOX[7])
            shift_tab(driver)
            self.assertEqual(focused(driver), BOX[6])
            driver.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
            self.assertEqual(values(driver, OUTPUTS), [''] * 5, 'the figures wait')
            self.assertFalse(ready(driver))
        finally:
            driver.quit()
            server.stop()


class BeforeTheProgram(unittest.TestCase):
    """The module held back by the server: what the person does meanwhile is kept, and a click
    made then is computed once, when the program is there."""

    def start(self):
        self.server = browser.Server(page.SITE, hold='/quillorn.*.wasm')
        self.driver = browser.start(page.ENGINE, eager=True)
        open_early(self.driver, self.server.url)
        browser.wait_for(lambda: self.driver.execute_script(
            "return document.activeElement.matches(\"[data-control='0'] input\");"),
            what='the markup with the focus in 编辑框1')
        self.driver.execute_script(COUNT_WRITES)

    def tearDown(self):
        self.driver.quit()
        self.server.stop()

    def finish(self):
        """Lets the program come; the calculations it made once it was there."""
        d = self.driver
        self.assertFalse(ready(d), 'the program is held back')
        self.assertEqual(values(d, OUTPUTS), [''] * 5)
        self.server.release()
        browser.wait_for(lambda: ready(d), 20, 'the program')
        browser.wait_for(lambda: values(d, OUTPUTS) == EXAMPLES[1][1], what='the figures')
        time.sleep(0.2)  # a second calculation, if one were due, would have come by now
        return d.execute_script('return window.writes;')

    def test_a_click_before_the_program_is_computed_once_and_typing_and_paste_are_kept(self):
        self.start()
        d = self.driver
        # A paste waits for the program's rule: the line up to its first break, where the caret
        # stood.
        set_clipboard(d, EXAMPLES[1][0][5] + '\r\n9')
        page.box(d, 1).click()
        type_row(d, EXAMPLES[1][0][:5] + [''])
        chord(d, Keys.CONTROL, 'v')
        self.assertEqual(values(d, INPUTS), EXAMPLES[1][0][:5] + [''])
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        self.assertEqual(self.finish(), 1)
        self.assertEqual(values(d, INPUTS), EXAMPLES[1][0], 'nothing typed is lost')
        self.assertEqual(focused(d), BUTTON, 'the focus stays where the person put it')
        d.find_element(By.CSS_SELECTOR, "[data-control='4']").click()
        self.assertEqual(d.execute_script('return window.writes;'), 2, 'a click now: one more')

    def test_a_box_chosen_before_the_program_keeps_the_focus_when_it_comes(self):
        # Neither the page (the markup's autofocus, which WebKit applied late, over a focus
        # already given) nor the program's start may take the focus back to 编辑框1.
        self.server = browser.Server(page.SITE, hold='/quillorn.*.wasm')
        self.driver = d = browser.start(page.ENGINE, eager=True)
        open_early(d, self.server.url)
        d.find_element(By.CSS_SELECTOR, "[data-control='%d'] input" % BOX[3]).click()
        time.sleep(1)
        keys(d, '2')
        self.assertEqual((focused(d), values(d, INPUTS)), (BOX[3], ['', '', '2', '', '', '']))
        self.server.release()
        browser.wait_for(lambda: ready(d), 20, 'the program')
        time.sleep(0.5)
        keys(d, '5')
        self.assertEqual((focused(d), values(d, INPUTS)), (BOX[3], ['', '', '25', '', '', '']))

    def test_space_on_the_button_before_the_program_is_computed_once_enter_never(self):
        self.start()
        d = self.driver
        type_row(d, EXAMPLES[1][0])
        shift_tab(d)
        self.assertEqual(d.execute_script(
            'const i = document.activeElement; return [i.value, i.selectionStart, i.selectionEnd];'),
            [EXAMPLES[1][0][4], 0, 4], 'a box reached by Shift+Tab has its text selected')
        for _ in range(2):
            shift_tab(d)
        self.assertEqual(focused(d), BUTTON, 'Shift+Tab by the window\'s order')
        keys(d, Keys.ENTER)
        keys(d, Keys.SPACE)
        self.assertEqual(self.finish(), 1)
        self.assertEqual(values(d, INPUTS), EXAMPLES[1][0])
        keys(d, Keys.TAB)
        self.assertEqual(focused(d), BOX[5], 'the program takes Tab over')


def rehash_style(markup):
    """The page's policy allowing its inline style as it now is."""
    style = re.search(r'<style>(.*?)</style>', markup, re.S).group(1)
    allowed = "'sha256-%s'" % base64.b64encode(hashlib.sha256(style.encode()).digest()).decode()
    return re.sub(r"style-src 'self' '[^']*'", "style-src 'self' " + allowed, markup)


class AfterTheFirstFrame(unittest.TestCase):
    """The boxes' text fields and the program come once the window's first frame is on the
    screen; a page not shown paints no frame, and gets them at once."""

    # Notes when the program's script and the first text field join the page.
    NOTE_ARRIVALS = (
        "window.arrivals = {};"
        "new MutationObserver(() => {"
        " if (!arrivals.script && document.querySelector('script[src]')) arrivals.script = performance.now();"
        " if (!arrivals.box && document.querySelector('.box > input')) arrivals.box = performance.now();"
        "}).observe(document, {childList: true, subtree: true});")

    # The first frame never comes to the page's scripts: no paint entry, no frame, no fallback.
    NO_FRAME = ("window.requestAnimationFrame = () => 1;"
                "PerformanceObserver.prototype.observe = () => {};"
                "const wait = window.setTimeout;"
                "window.setTimeout = (f, ms, ...rest) => ms === 1000 ? 0 : wait(f, ms, ...rest);")

    def load(self, before, program=True):
        """Loads the page with `before` run ahead of the page's own scripts; waits for the
        program, or (program=False) for the markup and its early script."""
        self.server = browser.Server(page.SITE)
        self.addCleanup(self.server.stop)
        self.driver = browser.start(page.ENGINE)
        self.addCleanup(self.driver.quit)
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': before})
        if program:
            open_page(self.driver, self.server.url)
        else:
            self.driver.get(self.server.url)
            browser.wait_for(lambda: self.driver.execute_script('return !!window.QuillornEarly;'),
                             what="the window's early script")

    @page.only_in(['chromium'], 'the page is watched from its start through DevTools')
    def test_the_program_and_the_text_fields_come_after_the_first_paint(self):
        self.load(self.NOTE_ARRIVALS)
        paint, script, box, asked = self.driver.execute_script(
            "return [performance.getEntriesByName('first-contentful-paint')[0].startTime,"
            " arrivals.script, arrivals.box, performance.getEntriesByType('resource')"
            ".map(e => [new URL(e.name).pathname, e.startTime])];")
        self.assertLess(paint, script)
        self.assertLess(paint, box)
        # Nor any other file (the module, the manifest, the further icons) but the tab's icon,
        # which a browser asks for as a page loads (for /favicon.ico if the page names none).
        # The module once: the script's own fetch takes the one asked for beside it.
        self.assertEqual([name for name, start in asked if start <= paint
                          and not re.fullmatch(r'/icons/quillorn\.[0-9a-f]{12}\.svg', name)],
                         [], 'asked for before the first paint')
        modules = [name for name, _ in asked if re.fullmatch(r'/quillorn\.[0-9a-f]{12}\.wasm', name)]
        self.assertEqual(len(modules), 1, 'the module asked for once')
        self.assertEqual(compute_row(self.driver, EXAMPLES[1][0]), EXAMPLES[1][1])

    @page.only_in(['chromium'], 'a page not shown is made through DevTools (its visibility set to '
                  '"hidden" before the page\'s scripts run)')
    def test_a_page_not_shown_gets_its_text_fields_and_its_program_at_once(self):
        # No frame, no paint entry, and no fallback of a second: only the page's visibility can
        # start the program.
        self.load("Object.defineProperty(Document.prototype, 'visibilityState', {get: () => 'hidden'});"
                  + self.NO_FRAME)
        self.assertEqual(focused(self.driver), BOX[1], 'the focus starts in 编辑框1')
        self.assertEqual(compute_row(self.driver, EXAMPLES[1][0]), EXAMPLES[1][1])

    @page.only_in(['chromium'], 'the first frame is kept from the page\'s scripts through DevTools')
    def test_a_key_or_a_press_before_the_fields_are_placed_goes_where_it_would_after(self):
        self.load(self.NO_FRAME, program=False)
        d = self.driver
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, '.box > input'), [], 'no field yet')
        keys(d, Keys.TAB)  # the focus was on the first stop
        keys(d, '2')
        self.assertEqual((focused(d), values(d, INPUTS)), (BOX[2], ['', '2', '', '', '', '']))
        # A press before the fields: the box pressed takes the focus.
        d.get(self.server.url)
        browser.wait_for(lambda: d.execute_script('return !!window.QuillornEarly;'))
        page.click_at(d, d.find_element(By.CSS_SELECTOR, "[data-control='%d']" % BOX[3]), 40, 16)
        keys(d, '5')
        self.assertEqual((focused(d), values(d, INPUTS)), (BOX[3], ['', '', '5', '', '', '']))


class MarkupAgainstDefinition(page.OneBrowser):
    """The page's markup and the program's definition agree, or the start fails with its
    report and no window stays: one entry changed on either side."""
    test_build = True

    def assert_start_failed(self):
        d = self.driver
        self.assertEqual(browser.wait_for(lambda: d.execute_script(REPORT), what='the report'),
                         START_FAILED)
        self.assertEqual(d.find_elements(By.CSS_SELECTOR, '[data-control]'), [], 'no window stays')

    def test_a_definition_other_than_the_markups_fails_the_start(self):
        for failure in ('moved', 'relabelled'):
            with self.subTest(failure=failure):
                self.driver.get(self.server.url + '?fail=' + failure)
                self.assert_start_failed()

    def test_a_markup_other_than_the_definitions_fails_the_start(self):
        with open(os.path.join(page.TEST_SITE, 'index.html'), encoding='utf-8') as f:
            markup = f.read()
        changes = {
            'a label\'s text': lambda m: m.replace('<span>概率1</span>', '<span>概率7</span>'),
            'a box one pixel off': lambda m: rehash_style(m.replace(
                '[data-control="0"]{left:64px;', '[data-control="0"]{left:65px;')),
            'an output box not read-only': lambda m: m.replace('返还概率1" readonly>', '返还概率1">'),
            'a box\'s name': lambda m: m.replace('aria-label="1组 概率2"', 'aria-label="1组 概率5"'),
            'the button\'s caption': lambda m: m.replace('>理论对冲</button>', '>对冲</button>'),
            'a control missing': lambda m: re.sub(r'<div class="label" data-control="26">.*?</div>\n',
                                                  '', m),
            'a control more': lambda m: m.replace('\n</div></div>\n<script>',
                                                  '\n<div class="label" data-control="27">'
                                                  '<span>x</span></div>\n</div></div>\n<script>'),
            'another title': lambda m: m.replace('<title>Quillorn</title>', '<title>Q</title>'),
        }
        for what, change in changes.items():
            with self.subTest(change=what):
                changed = change(markup)
                self.assertNotEqual(changed, markup)
                folder = tempfile.mkdtemp(prefix='quillorn-site-')
                server = None
                try:
                    site = os.path.join(folder, 'site')
                    shutil.copytree(page.TEST_SITE, site)
                    with open(os.path.join(site, 'index.html'), 'w', encoding='utf-8') as f:
                        f.write(changed)
                    server = browser.Server(site)
                    self.driver.get(server.url)
                    self.assert_start_failed()
                finally:
                    if server:
                        server.stop()
                    shutil.rmtree(folder, ignore_errors=True)


class CodePage936Table(unittest.TestCase):
    """The page's converter table, made from the browser's GBK decoder and repaired where the
    web reads code page 936 otherwise, is the converter's own for every pair; made only when a
    text needs it; and read from the site where the browser's decoder cannot serve."""
    TABLE = "return UTF8ToString(Module._quillorn_test_code_page_936_pairs());"
    # The browser's GBK decoder replaced: gone altogether, or reading 0xB8C5 (概) otherwise.
    NO_DECODER = ("const Original = TextDecoder; window.TextDecoder = function(label, options) {"
                  " if (String(label).toLowerCase() === 'gbk') throw new RangeError('no gbk');"
                  " return new Original(label, options); };")
    OTHER_DECODER = ("const Original = TextDecoder; window.TextDecoder = function(label, options) {"
                     " const decoder = new Original(label, options); if (String(label).toLowerCase() !== 'gbk')"
                     " return decoder; return {decode: b => decoder.decode(b).replace('概', '\\u4e00')}; };")
    # Counts the readings of the whole table through the browser's decoder (47,880 bytes).
    COUNT_TABLES = ("window.tables = 0; const Original = TextDecoder;"
                    "window.TextDecoder = function(label, options) { const decoder = new Original(label, options);"
                    " return {decode(bytes, o) { if (bytes && bytes.byteLength === 126 * 190 * 2) ++window.tables;"
                    " return decoder.decode(bytes, o); }}; };")

    def setUp(self):
        self.log = tempfile.NamedTemporaryFile(prefix='quillorn-requests-', delete=False).name
        self.expected = ''.join('%04x' % unit for unit in code_page_936_table.table())

    def tearDown(self):
        os.unlink(self.log)

    def table_requests(self):
        with open(self.log, encoding='utf-8') as f:
            return [line for line in f if ' /code-page-936.bin ' in line]

    def assert_table(self, got):
        wrong = [i for i in range(0, len(self.expected), 4) if got[i:i + 4] != self.expected[i:i + 4]]
        self.assertEqual((len(got), wrong[:10]), (len(self.expected), []))

    def test_the_table_from_the_browsers_decoder_is_the_converters_for_every_pair(self):
        server = browser.Server(page.TEST_SITE, log=self.log)
        driver = browser.start(page.ENGINE)
        try:
            open_page(driver, server.url)
            self.assert_table(driver.execute_script(self.TABLE))
            self.assertEqual(self.table_requests(), [], 'the site\'s copy is not read')
        finally:
            driver.quit()
            server.stop()

    def test_where_the_browsers_decoder_cannot_serve_the_sites_copy_is_read(self):
        for what, decoder in (('no decoder', self.NO_DECODER), ('another reading', self.OTHER_DECODER)):
            with self.subTest(decoder=what):
                open(self.log, 'w').close()
                server = browser.Server(page.TEST_SITE, log=self.log)
                driver = browser.start(page.ENGINE)
                try:
                    open_page(driver, server.url)
                    driver.execute_script(decoder)
                    self.assert_table(driver.execute_script(self.TABLE))
                    self.assertEqual(len(self.table_requests()), 1)
                finally:
                    driver.quit()
                    server.stop()

    def test_without_the_decoder_and_the_sites_copy_the_program_reports_and_stops(self):
        folder = tempfile.mkdtemp(prefix='quillorn-site-')
        site = os.path.join(folder, 'site')
        shutil.copytree(page.TEST_SITE, site)
        os.remove(os.path.join(site, 'code-page-936.bin'))
        server = browser.Server(site)
        driver = browser.start(page.ENGINE)
        try:
            open_page(driver, server.url)
            driver.execute_script(self.OTHER_DECODER)
            try:
                driver.execute_script(self.TABLE)
            except Exception:  # noqa: BLE001 - the program ends inside the call
                pass
            self.assertEqual(browser.wait_for(lambda: driver.execute_script(REPORT), what='the report'),
                             ['错误', '运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n'])
        finally:
            driver.quit()
            server.stop()
            shutil.rmtree(folder, ignore_errors=True)

    def test_an_ascii_click_makes_no_table_a_full_width_one_the_same_figures(self):
        # Counted from before the program arrives: neither its start nor an ASCII click reads
        # the table; the first text that needs it does, once.
        server = browser.Server(page.SITE, hold='/quillorn.*.wasm')
        driver = browser.start(page.ENGINE, eager=True)
        try:
            open_early(driver, server.url)
            driver.execute_script(self.COUNT_TABLES)
            server.release()
            browser.wait_for(lambda: ready(driver), 20, 'the program')
            self.assertEqual(focused(driver), BOX[1])
            self.assertEqual(compute_row(driver, EXAMPLES[1][0]), EXAMPLES[1][1])
            self.assertEqual(driver.execute_script('return window.tables;'), 0)
            # Back in 编辑框1, its text selected: each box's new text replaces the old one.
            page.box(driver, 1).click()
            chord(driver, Keys.CONTROL, 'a')
            self.assertEqual(compute_row(driver, EXAMPLES[9][0]), EXAMPLES[9][1])
            self.assertEqual(driver.execute_script('return window.tables;'), 1)
        finally:
            driver.quit()
            server.stop()
