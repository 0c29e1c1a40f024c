"""The file panel under the window, in each engine: a CSV file chosen on the page, computed in the
page's worker and downloaded, is byte for byte what quillorn-batch writes for the same file and
options, and the panel lists quillorn-batch's own messages. QUILLORN_BATCH names the native
quillorn-batch."""
import base64
import filecmp
import os
import json
import random
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import page
from page import EXAMPLES, compute_row, keys, open_page

DATA = os.path.join(browser.ROOT, 'tests', 'batch', 'data')

# The traffic annotations of Chromium's network log under which a page and its workers fetch:
# navigations, Blink's resource loader (scripts, WebAssembly, fetch and XMLHttpRequest of pages
# and workers alike), favicons and service worker scripts.
PAGE_REQUESTS = {63171670, 101845102, 112189210, 21498113}

# The bad-input cases of quillorn-batch's own tests, each the whole of a file, with its encoding.
BAD_INPUTS = [
    (b'ok,3,3,3,2,4,4\nshort,1,2\nok,3,3,3,2,4,4\n', 'utf-8'),
    (b'one\n', 'utf-8'),
    (b'3,3,3,2,4\n', 'utf-8'),
    (b'ok,3,3,3,2,4,4\n"open,1,2,3,4,5,6\r\nnext,1,2,3,4,5,6\n', 'utf-8'),
    (b'"a""b\nx,3,3,3,2,4,4\n', 'utf-8'),
    (b'x,\xff,3,3,2,4,4\n', 'utf-8'),
    (b'"a\nb",x\xc3,3,3,2,4,4\n', 'utf-8'),
    (b'\xc0\xaf,3,3,3,2,4,4\n', 'utf-8'),
    (b'\xed\xa0\x80,3,3,3,2,4,4\n', 'utf-8'),
    (b'\xb1\xc8,3,3,3,2,4,\x81\n', 'gbk'),
    (b'\x81\x20,3,3,3,2,4,4\n', 'gbk'),
    (b'\xff,3,3,3,2,4,4\n', 'gbk'),
]


def generated_rows(count, seed=18):
    """`count` typical rows: a match name and six odds of two decimals, now and then a text a
    person might paste instead."""
    rng = random.Random(seed)
    odd = ['', 'abc', '２．５', '1e400', '-0', ' 3.2abc']
    lines = []
    for n in range(count):
        odds = ['%.2f' % rng.uniform(1.01, 15) for _ in range(6)]
        if n % 97 == 0:
            odds[n % 6] = odd[n % len(odd)]
        lines.append('match %d,%s\n' % (n, ','.join(odds)))
    return ''.join(lines).encode('utf-8')


class Panel:
    """The file panel of the page in `driver`, driven as a person does: the mouse opens a list and
    the arrow keys pick in it, the mouse ticks a box and follows the download link. Downloads
    land in the driver's own folder."""

    def __init__(self, driver):
        self.driver = driver
        self.downloads = driver.downloads

    def ready(self):
        """Waits for the panel, which the page loads once the window is painted."""
        page.panel_ready(self.driver)

    def find(self, css):
        self.ready()
        return self.driver.find_element(By.CSS_SELECTOR, '.files ' + css)

    def focused(self, element):
        return self.driver.execute_script('return document.activeElement === arguments[0];', element)

    def pick(self, css, value):
        """A click on the list `css` (it opens and takes the focus), then the arrow keys to the
        entry `value`: Chromium's open list takes them, and Enter closes it on the entry; the
        list of a headless Firefox takes no key, so a second click closes it first; WebKit's
        list, outside the page's view, leaves them to the select."""
        d = self.driver
        select = self.find(css)
        index, target = d.execute_script(
            'const s = arguments[0];'
            'return [s.selectedIndex, [...s.options].findIndex(o => o.value === arguments[1])];',
            select, value)
        assert target >= 0, (css, value)
        select.click()
        assert self.focused(select), css + ' took no focus from a click'
        if d.engine == 'firefox':
            select.click()
        steps = [Keys.DOWN if target > index else Keys.UP] * abs(target - index)
        if d.engine == 'chromium':
            steps.append(Keys.ENTER)
        if steps:
            keys(d, *steps)
        browser.wait_for(lambda: d.execute_script('return arguments[0].value;', select) == value,
                         what='%s at %r' % (css, value))

    def tick(self, css, checked):
        """A click on the box `css` where it is not as wanted."""
        box = self.find(css)
        if box.is_selected() != checked:
            box.click()
        assert box.is_selected() == checked, css

    def value(self, css):
        return self.driver.execute_script('return arguments[0].value;', self.find(css))

    def choose(self, path, separator=',', encoding='utf-8', header=False):
        """The options, each list picked where it shows another, and the file."""
        for css, value in (('select[name=separator]', separator), ('select[name=encoding]', encoding)):
            if self.value(css) != value:
                self.pick(css, value)
        self.tick('input[name=header]', header)
        chooser = self.find('input[type=file]')
        # The browser's file dialog is out of reach: the chooser gets the path as it would. It
        # is emptied first, so that the same file chosen again is a new choice.
        self.driver.execute_script("arguments[0].value = '';", chooser)
        chooser.send_keys(path)

    def choose_columns(self, names):
        """按列名, then in each of the six lists the field of the header named as in `names`:
        the six field numbers chosen."""
        self.pick('select[name=mode]', 'names')
        lists = self.driver.find_elements(By.CSS_SELECTOR, '.files select[name=column]')
        numbers = []
        for n, (select, name) in enumerate(zip(lists, names)):
            value = browser.wait_for(lambda: self.driver.execute_script(
                'const o = [...arguments[0].options].find(o => o.textContent.endsWith(": " + arguments[1]));'
                'return o ? o.value : null;', select, name), what='the header name ' + name)
            numbers.append(int(value) + 1)
            self.pick('.columns label:nth-child(%d) select' % (n + 1), value)
        return numbers

    def download(self, name, seconds=60):
        """Clicks the download link, which must offer `name`: the downloaded file's path once it
        is whole (the engine's partial file gone, its size the same a moment later)."""
        for old in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, old))
        link = self.find('.download')
        assert link.get_attribute('download') == name, link.get_attribute('download')
        link.click()
        target = os.path.join(self.downloads, name)
        sizes = []

        def whole():
            if sorted(os.listdir(self.downloads)) != [name]:
                return False
            sizes.append(os.path.getsize(target))
            time.sleep(0.2)
            return len(sizes) > 1 and sizes[-1] == sizes[-2] == os.path.getsize(target)
        browser.wait_for(whole, seconds, 'the download')
        return target

    def run_and_download(self, path, seconds=60, partial=False):
        """Clicks 计算, waits for the end, downloads the result (named as a partial one where
        `partial`): (bytes, summary, messages)."""
        self.find('button[name=run]').click()
        browser.wait_for(lambda: self.driver.execute_script(
            "return !document.querySelector('.files .download').hidden &&"
            " !document.querySelector('.files button[name=run]').disabled;"), seconds, 'the result')
        stem, extension = os.path.splitext(os.path.basename(path))
        name = stem + ('.partial.out' if partial else '.out') + extension
        with open(self.download(name, seconds), 'rb') as f:
            output = f.read()
        summary = self.find('.summary').text
        messages = self.driver.execute_script(
            "return [...document.querySelectorAll('.files .messages li')].map(li => li.textContent);")
        return output, summary, messages



def native(path, separator=',', encoding='utf-8', header=False, columns=None):
    """quillorn-batch on the same file, named as the page names it: (status, out, messages)."""
    arguments = [os.environ['QUILLORN_BATCH'], '--separator', {'\t': 'tab'}.get(separator, separator),
                 '--encoding', encoding]
    if header:
        arguments.append('--header')
    if columns:
        arguments += ['--columns', columns]
    run = subprocess.run(arguments + [os.path.basename(path)], cwd=os.path.dirname(path),
                         capture_output=True, check=False)
    return run.returncode, run.stdout, run.stderr.decode('utf-8').splitlines()


class FilePanel(page.OneBrowser):
    """Each test chooses its file through the page and clicks the download link."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.work = tempfile.mkdtemp(prefix='quillorn-files-')
        try:
            cls.panel = Panel(cls.driver)
            open_page(cls.driver, cls.server.url)
        except BaseException:
            cls.tearDownClass()  # unittest calls it only after a set-up that succeeded
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.work, ignore_errors=True)

    def file(self, name, content):
        path = os.path.join(self.work, name)
        with open(path, 'wb') as f:
            f.write(content)
        return path

    def assert_same(self, path, **options):
        self.panel.choose(path, **{k: v for k, v in options.items() if k != 'columns'})
        if options.get('columns'):
            self.panel.choose_columns(options['columns'].split(','))
        output, summary, messages = self.panel.run_and_download(path)
        status, out, errors = native(path, **options)
        self.assertEqual(output, out, path)
        self.assertEqual(messages, errors, path)
        # The summary tells the exit status: 未完成 for 2, bad records for 1.
        self.assertEqual('未完成' in summary, status == 2, summary)
        self.assertEqual('有误 0 条' in summary, status != 1, summary)
        return status, summary

    def test_example_file(self):
        status, summary = self.assert_same(os.path.join(browser.ROOT, 'docs', 'batch-example.csv'),
                                           header=True)
        self.assertEqual(status, 1)
        self.assertTrue(summary.startswith('正确 3 条，有误 1 条，用时 '), summary)

    def test_every_bad_input_case_of_the_batch_tests(self):
        for n, (content, encoding) in enumerate(BAD_INPUTS):
            with self.subTest(content=content):
                path = self.file('bad-%d.csv' % n, content)
                status, summary = self.assert_same(path, encoding=encoding)
                self.assertEqual(status, 1)
                self.assertIn('有误 1 条', summary)

    def test_several_bad_records_each_listed_apart(self):
        path = self.file('several-bad.csv', b'ok,3,3,3,2,4,4\nshort,1,2\none\nok,3,3,3,2,4,4\n"q",1\n')
        status, summary = self.assert_same(path)
        self.assertEqual(status, 1)
        self.assertIn('有误 3 条', summary)

    def test_gbk_file_and_a_utf8_byte_order_mark(self):
        self.assert_same(os.path.join(DATA, 'example-gbk.csv'), encoding='gbk', header=True)
        with open(os.path.join(DATA, 'example.csv'), 'rb') as f:
            path = self.file('bom.csv', b'\xef\xbb\xbf' + f.read().replace(b'\n', b'\r\n'))
        self.assert_same(path, header=True)

    def test_semicolons_and_tabs(self):
        with open(os.path.join(DATA, 'example.csv'), 'rb') as f:
            content = f.read()
        for separator in [';', '\t']:
            path = self.file('sep.csv', content.replace(b',', separator.encode()))
            self.assert_same(path, separator=separator, header=True)

    def test_generated_file_of_100000_rows(self):
        path = self.file('generated.csv', generated_rows(100000))
        status, summary = self.assert_same(path)
        self.assertEqual(status, 0)
        self.assertTrue(summary.startswith('正确 100000 条，有误 0 条'), summary)

    def test_six_columns_chosen_by_header_name(self):
        path = os.path.join(DATA, 'season.csv')
        chosen = 'B365H,B365D,B365A,PSH,PSD,PSA'
        status, _ = self.assert_same(path, header=True, columns=chosen)
        self.assertEqual(status, 0)
        with open(os.path.join(DATA, 'season.out.csv'), 'rb') as f:
            expected = f.read()
        with open(os.path.join(self.panel.downloads, 'season.out.csv'), 'rb') as f:
            self.assertEqual(f.read(), expected)
        # A name the header holds twice: the page goes by the field the list showed.
        with open(path, 'rb') as f:
            twice = self.file('twice.csv', f.read().replace(b'PSD', b'PSH', 1))
        self.panel.choose(twice, header=True)
        numbers = self.panel.choose_columns(chosen.replace('PSD', 'PSH').split(','))
        self.assertEqual(numbers, [25, 26, 27, 34, 34, 36])
        output, summary, messages = self.panel.run_and_download(twice)
        status, out, errors = native(twice, header=True, columns=','.join(map(str, numbers)))
        self.assertEqual((output, messages, status), (out, errors, 0))

    @page.only_in(['chromium'], 'only Chromium has a save dialog (showSaveFilePicker); Firefox '
                  'and WebKit are offered the download link (test_save_choice_only_with_a_save_dialog)')
    def test_result_written_to_a_file_as_it_goes(self):
        # The browser's save dialog answered by a file of the origin's private storage.
        path = self.file('saved.csv', generated_rows(100000))
        self.panel.choose(path)
        self.driver.execute_script(
            "window.showSaveFilePicker = async (o) => (await navigator.storage.getDirectory())"
            "  .getFileHandle(o.suggestedName, {create: true});")
        self.panel.tick('input[name=save]', True)
        try:
            self.panel.find('button[name=run]').click()
            # The last result stays on show until the file is chosen.
            browser.wait_for(lambda: self.driver.execute_script(
                "const link = document.querySelector('.files .download');"
                "return !link.hidden && !link.hasAttribute('href');"), 60, 'the end')
            self.assertEqual(self.panel.find('.download').text, '存入 saved.out.csv')
            saved = self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "(async () => { const f = await (await (await navigator.storage.getDirectory())"
                "  .getFileHandle('saved.out.csv')).getFile();"
                " const bytes = new Uint8Array(await f.arrayBuffer()); let text = '';"
                " for (let i = 0; i < bytes.length; i += 8192)"
                "  text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));"
                " return btoa(text); })().then(done);")
        finally:
            self.panel.tick('input[name=save]', False)
        self.assertEqual(base64.b64decode(saved), native(path)[1])

    def test_save_choice_only_with_a_save_dialog(self):
        has_dialog = self.driver.execute_script("return 'showSaveFilePicker' in window;")
        self.assertEqual(has_dialog, self.driver.engine == 'chromium')
        self.assertEqual(self.panel.find('input[name=save]').is_displayed(), has_dialog)

    def test_a_file_dropped_on_the_panel(self):
        content = generated_rows(1000)
        path = self.file('dropped.csv', content)
        self.panel.pick('select[name=separator]', ',')
        self.panel.pick('select[name=encoding]', 'utf-8')
        self.panel.tick('input[name=header]', False)
        self.driver.execute_script(
            "const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));"
            "const data = new DataTransfer(); data.items.add(new File([bytes], 'dropped.csv'));"
            "const panel = document.querySelector('.files');"
            "for (const type of ['dragover', 'drop'])"
            " panel.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));",
            base64.b64encode(content).decode())
        self.assertEqual(self.panel.find('.chosen').text, 'dropped.csv')
        output, _, messages = self.panel.run_and_download(path)
        self.assertEqual((output, messages), native(path)[1:])

    def test_window_answers_while_a_large_file_is_computed_and_the_progress_moves(self):
        path = self.file('large.csv', generated_rows(100000) * 25)
        self.panel.choose(path)
        self.driver.execute_script(
            "window.progressLog = [];"
            "const bar = document.querySelector('.files progress');"
            "const box = document.querySelector('.files .progress');"
            "new MutationObserver(() => window.progressLog.push([box.hidden, bar.value]))"
            " .observe(box, {attributes: true, subtree: true});")
        self.panel.find('button[name=run]').click()
        page.box(self.driver, 1).click()
        self.assertEqual(compute_row(self.driver, EXAMPLES[1][0]), EXAMPLES[1][1])
        self.assertTrue(self.driver.execute_script(
            "return !document.querySelector('.files .progress').hidden;"),
            'the file was still being computed when the window answered')
        browser.wait_for(lambda: self.driver.execute_script(
            "return document.querySelector('.files .progress').hidden;"), 120, 'the end')
        # The download is quillorn-batch's output here too.
        target = self.panel.download('large.out.csv', 120)
        with open(os.path.join(self.work, 'large.native.csv'), 'wb') as out:
            subprocess.run([os.environ['QUILLORN_BATCH'], path], stdout=out, check=True)
        self.assertTrue(filecmp.cmp(target, out.name, shallow=False))
        log = self.driver.execute_script('return window.progressLog;')
        moving = [value for hidden, value in log if not hidden and 0 < value < 100]
        self.assertGreaterEqual(len(set(moving)), 2, log)
        self.assertEqual(moving, sorted(moving))
        self.assertTrue(log[-1][0], 'the bar is gone at the end')
        self.assertTrue(self.panel.find('.summary').text.startswith('正确 2500000 条'))


class OfflineAndPrivate(unittest.TestCase):
    """The file never leaves the device: a run asks the network for nothing, and with the server
    gone after the first visit a file is still computed."""

    EXAMPLE = os.path.join(browser.ROOT, 'docs', 'batch-example.csv')

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix='quillorn-offline-')
        self.addCleanup(shutil.rmtree, self.work, True)
        self.log = os.path.join(self.work, 'requests.log')
        self.server = browser.Server(page.SITE, log=self.log)
        self.addCleanup(self.server.stop)

    def run_example(self, driver):
        """The example computed in the page's panel, its service worker in charge."""
        panel = Panel(driver)
        open_page(driver, self.server.url)
        page.open_kept(driver, self.server.url)
        panel.choose(self.EXAMPLE, header=True)
        return panel

    def test_nothing_is_sent_and_it_works_without_the_network(self):
        expected = native(self.EXAMPLE, header=True)[1]
        driver = browser.start(page.ENGINE)
        try:
            panel = self.run_example(driver)
            self.assertEqual(panel.run_and_download(self.EXAMPLE)[0], expected)
            site = {'/'} | {'/' + os.path.relpath(os.path.join(folder, name), page.SITE)
                            for folder, _, names in os.walk(page.SITE) for name in names}
            with open(self.log, encoding='utf-8') as f:
                requests = f.read().splitlines()
            for line in requests:
                method, path, body = line.split(' ')
                self.assertEqual((method, body), ('GET', '0'), line)
                self.assertIn(path.split('?')[0], site, line)
            # What the page itself asked for, as it counts: this host alone.
            hosts = driver.execute_script(
                "return performance.getEntries().filter(e => e.name.startsWith('http'))"
                ".map(e => new URL(e.name).origin);")
            self.assertEqual(set(hosts), {self.server.url.rstrip('/')})
            self.assertEqual(panel.run_and_download(self.EXAMPLE)[0], expected)
            with open(self.log, encoding='utf-8') as f:
                later = f.read().splitlines()
            # A second run asks for nothing (Firefox may check its service worker for an update).
            self.assertEqual(later[:len(requests)], requests)
            self.assertEqual(set(later[len(requests):]) - {'GET /service-worker.js 0'}, set(),
                             'a second run asks for nothing')
            self.server.stop()
            open_page(driver, self.server.url)
            panel.choose(self.EXAMPLE, header=True)
            self.assertEqual(panel.run_and_download(self.EXAMPLE)[0], expected)
        finally:
            driver.quit()

    @page.only_in(['chromium'], "only Chromium writes a network log of its own; in Firefox and "
                  "WebKit the server's log of requests and the page's own count of what it "
                  "fetched stand in (test_nothing_is_sent_and_it_works_without_the_network)")
    def test_no_request_to_another_host_in_the_browsers_network_log(self):
        netlog = os.path.join(self.work, 'netlog.json')
        driver = browser.chromium(extra=['--log-net-log=' + netlog])
        try:
            self.run_example(driver).run_and_download(self.EXAMPLE)
        finally:
            driver.quit()
        # The browser's own record of every request, the worker's included: of those a page or
        # a worker makes (the browser's own update and account checks aside), none went to
        # another host.
        with open(netlog, encoding='utf-8') as f:
            requests = [e['params'] for e in json.load(f)['events']
                        if e.get('params', {}).get('traffic_annotation') in PAGE_REQUESTS]
        # From the page's own first request on (before it the browser opens its start page).
        first = next(i for i, r in enumerate(requests) if r['url'].startswith(self.server.url))
        urls = {r['url'] for r in requests[first:]}
        self.assertEqual(len([u for u in urls if re.fullmatch(
            re.escape(self.server.url) + r'quillorn-batch-worker\.[0-9a-f]{12}\.wasm', u)]), 1, urls)
        self.assertEqual({u for u in urls if not u.startswith(self.server.url)}, set())


class WorkerFailure(unittest.TestCase):
    """A worker that cannot start (its WebAssembly missing) is reported, and the panel and the
    window stay usable."""

    def test_missing_webassembly_is_reported(self):
        work = tempfile.mkdtemp(prefix='quillorn-broken-')
        site = os.path.join(work, 'site')
        shutil.copytree(page.SITE, site)
        for name in os.listdir(site):
            if name.startswith('quillorn-batch-worker.') and name.endswith('.wasm'):
                os.remove(os.path.join(site, name))
        server = browser.Server(site)
        driver = browser.start(page.ENGINE)
        try:
            panel = Panel(driver)
            open_page(driver, server.url)
            panel.choose(os.path.join(browser.ROOT, 'docs', 'batch-example.csv'))
            panel.find('button[name=run]').click()
            browser.wait_for(lambda: panel.find('.summary').text.startswith('计算失败：'), 20,
                             'the failure reported')
            self.assertTrue(panel.find('.progress').get_attribute('hidden') is not None)
            self.assertTrue(panel.find('button[name=run]').is_enabled())
            page.box(driver, 1).click()
            self.assertEqual(compute_row(driver, EXAMPLES[1][0]), EXAMPLES[1][1])
        finally:
            driver.quit()
            server.stop()
            shutil.rmtree(work, ignore_errors=True)
