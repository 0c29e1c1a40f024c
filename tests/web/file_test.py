"""The file panel under the window: a CSV file chosen on the page, computed in the page's worker
and downloaded, is byte for byte what quillorn-batch writes for the same file and options, and
the panel lists quillorn-batch's own messages. QUILLORN_BATCH names the native quillorn-batch."""
import base64
import filecmp
import os
import json
import random
import re
import shutil
import subprocess
import tempfile
import unittest

from selenium.webdriver.common.by import By

import browser
import page
from page import EXAMPLES, compute_row, open_page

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
    """The file panel of the page in `driver`, its downloads in `folder`."""

    def __init__(self, driver, folder):
        self.driver = driver
        self.downloads = os.path.join(folder, 'downloads')
        os.makedirs(self.downloads, exist_ok=True)
        driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                               {'behavior': 'allow', 'downloadPath': self.downloads})

    def ready(self):
        """Waits for the panel, which the page loads once the window is painted."""
        browser.wait_for(lambda: self.driver.execute_script(
            "return document.querySelector('.files') !== null;"), what='the file panel')

    def find(self, css):
        self.ready()
        return self.driver.find_element(By.CSS_SELECTOR, '.files ' + css)

    def set_control(self, css, value):
        self.ready()
        self.driver.execute_script(
            "const c = document.querySelector('.files ' + arguments[0]);"
            "if (c.type === 'checkbox') c.checked = arguments[1]; else c.value = arguments[1];"
            "c.dispatchEvent(new Event('change'));", css, value)

    def choose(self, path, separator=',', encoding='utf-8', header=False):
        self.set_control('select[name=separator]', separator)
        self.set_control('select[name=encoding]', encoding)
        self.set_control('input[name=header]', header)
        chooser = self.find('input[type=file]')
        self.driver.execute_script("arguments[0].value = '';", chooser)
        chooser.send_keys(path)

    def choose_columns(self, names):
        """按列名, with the six lists set to `names` (the first field of each name) once the header's
        names are in them: the six field numbers chosen."""
        self.set_control('select[name=mode]', 'names')
        pick = ("const wanted = arguments[0]; const lists = [...document.querySelectorAll("
                "'.files select[name=column]')]; const found = lists.map((s, i) =>"
                " [...s.options].find(o => o.textContent.endsWith(': ' + wanted[i])));"
                "if (found.some(o => !o)) return false;"
                "lists.forEach((s, i) => { s.value = found[i].value; });"
                "return found.map(o => Number(o.value) + 1);")
        return browser.wait_for(lambda: self.driver.execute_script(pick, names), what='the header names')

    def download(self, name, seconds=60):
        """Clicks the download link, which must offer `name`: the downloaded file's path."""
        for old in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, old))
        link = self.find('.download')
        assert link.get_attribute('download') == name, link.get_attribute('download')
        link.click()
        target = os.path.join(self.downloads, name)
        browser.wait_for(lambda: os.path.exists(target) and not any(
            n.endswith('.crdownload') for n in os.listdir(self.downloads)), seconds, 'the download')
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
        cls.panel = Panel(cls.driver, cls.work)
        open_page(cls.driver, cls.server.url)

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

    def test_result_written_to_a_file_as_it_goes(self):
        # The browser's save dialog answered by a file of the origin's private storage.
        path = self.file('saved.csv', generated_rows(100000))
        self.panel.choose(path)
        self.driver.execute_script(
            "window.showSaveFilePicker = async (o) => (await navigator.storage.getDirectory())"
            "  .getFileHandle(o.suggestedName, {create: true});")
        self.panel.set_control('input[name=save]', True)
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
            self.panel.set_control('input[name=save]', False)
        self.assertEqual(base64.b64decode(saved), native(path)[1])

    def test_a_file_dropped_on_the_panel(self):
        content = generated_rows(1000)
        path = self.file('dropped.csv', content)
        for css, value in [('select[name=separator]', ','), ('select[name=encoding]', 'utf-8'),
                           ('input[name=header]', False)]:
            self.panel.set_control(css, value)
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

    def test_nothing_is_sent_and_it_works_without_the_network(self):
        work = tempfile.mkdtemp(prefix='quillorn-offline-')
        log = os.path.join(work, 'requests.log')
        server = browser.Server(page.SITE, log=log)
        netlog = os.path.join(work, 'netlog.json')
        driver = browser.chromium(extra=['--log-net-log=' + netlog])
        example = os.path.join(browser.ROOT, 'docs', 'batch-example.csv')
        expected = native(example, header=True)[1]
        try:
            panel = Panel(driver, work)
            open_page(driver, server.url)
            page.open_kept(driver, server.url)
            panel.choose(example, header=True)
            self.assertEqual(panel.run_and_download(example)[0], expected)
            site = {'/'} | {'/' + os.path.relpath(os.path.join(folder, name), page.SITE)
                            for folder, _, names in os.walk(page.SITE) for name in names}
            with open(log, encoding='utf-8') as f:
                requests = f.read().splitlines()
            for line in requests:
                method, path, body = line.split(' ')
                self.assertEqual((method, body), ('GET', '0'), line)
                self.assertIn(path.split('?')[0], site, line)
            self.assertEqual(panel.run_and_download(example)[0], expected)
            with open(log, encoding='utf-8') as f:
                self.assertEqual(f.read().splitlines(), requests, 'a second run asks for nothing')
            server.stop()
            open_page(driver, server.url)
            panel.choose(example, header=True)
            self.assertEqual(panel.run_and_download(example)[0], expected)
            driver.quit()
            # The browser's own record of every request, the worker's included: of those a page
            # or a worker makes (the browser's own update and account checks aside), none went to
            # another host.
            with open(netlog, encoding='utf-8') as f:
                requests = [e['params'] for e in json.load(f)['events']
                            if e.get('params', {}).get('traffic_annotation') in PAGE_REQUESTS]
            # From the page's own first request on (before it the browser opens its start page).
            first = next(i for i, r in enumerate(requests) if r['url'].startswith(server.url))
            urls = {r['url'] for r in requests[first:]}
            self.assertEqual(len([u for u in urls if re.fullmatch(
                re.escape(server.url) + r'quillorn-batch-worker\.[0-9a-f]{12}\.wasm', u)]), 1, urls)
            self.assertEqual({u for u in urls if not u.startswith(server.url)}, set())
        finally:
            try:
                driver.quit()
            except Exception:  # noqa: BLE001 - quit already once above
                pass
            server.stop()
            shutil.rmtree(work, ignore_errors=True)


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
        driver = browser.chromium()
        try:
            panel = Panel(driver, work)
            open_page(driver, server.url)
            panel.choose(os.path.join(browser.ROOT, 'docs', 'batch-example.csv'))
            panel.find('button[name=run]').click()
            browser.wait_for(lambda: panel.find('.summary').text.startswith('计算失败：'), 20,
                             'the failure reported')
            self.assertTrue(panel.find('.progress').get_attribute('hidden') is not None)
            self.assertTrue(panel.find('button[name=run]').is_enabled())
            self.assertEqual(compute_row(driver, EXAMPLES[1][0]), EXAMPLES[1][1])
        finally:
            driver.quit()
            server.stop()
            shutil.rmtree(work, ignore_errors=True)
