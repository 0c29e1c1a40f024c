"""The file panel when things go wrong: a write that fails, a header of fewer than six columns, a
read that fails part way, a save dialog cancelled, a file dropped beside the panel, leaving the
page during a run, a header name holding a NUL, and records too long for the worker's memory.

The browser's save dialog, which Chromium alone has (the panel offers saving as it goes nowhere
else), is stood in for by a script in the page that answers as the dialog and the file it opens
would; the tests that need it run in Chromium alone."""
import base64
import os
import re
import shutil
import tempfile

from selenium.webdriver.common.by import By

import browser
import page
from file_test import Panel, generated_rows, native
from page import open_page

# The save dialog and the file it opens, as the page sees them: `saving.plan` says what goes
# wrong (cancel: the dialog is closed; failWrite: the write of that number fails; failClose: the
# closing fails; reason: the message), `saving.log` what the panel called, `saving.bytes` what it
# wrote.
SAVE_DIALOG = """
window.saving = {plan: arguments[0], log: [], bytes: []};
window.showSaveFilePicker = async (options) => {
  const s = window.saving;
  s.log.push('dialog ' + options.suggestedName);
  if (s.plan.cancel) throw new DOMException('The user aborted a request.', 'AbortError');
  return {name: options.suggestedName, createWritable: async () => {
    let writes = 0;
    return {
      write: async (piece) => {
        ++writes;
        s.log.push('write');
        if (writes === s.plan.failWrite) throw new DOMException(s.plan.reason, 'QuotaExceededError');
        s.bytes.push(new Uint8Array(piece));
      },
      close: async () => {
        s.log.push('close');
        if (s.plan.failClose) throw new DOMException(s.plan.reason, 'NotFoundError');
      },
      abort: async () => { s.log.push('abort'); },
    };
  }};
};"""

# What the stand-in was called for, the writes counted apart, and (arguments[0] true) the bytes
# written, in base64.
SAVED = """
const s = window.saving; let text = '';
if (arguments[0]) for (const piece of s.bytes)
  for (let i = 0; i < piece.length; i += 8192) text += String.fromCharCode.apply(null, piece.subarray(i, i + 8192));
return [s.log.filter(e => e !== 'write'), s.log.filter(e => e === 'write').length, btoa(text)];"""

# A File of the bytes arguments[0] (base64) arguments[1] times over in memory, then the file
# chosen in an extra file control, dropped on the panel as arguments[2].
DROP_PARTS = """
const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));
const file = new File([...Array(arguments[1]).fill(bytes), document.getElementById('second-part').files[0]],
                      arguments[2]);
const data = new DataTransfer(); data.items.add(file);
const panel = document.querySelector('.files');
for (const type of ['dragover', 'drop'])
  panel.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));"""

PANEL_STATE = """
const q = (css) => document.querySelector('.files ' + css);
return {summary: q('.summary').textContent, running: !q('.progress').hidden,
        run: !q('button[name=run]').disabled, file: !q('input[type=file]').disabled,
        download: q('.download').hidden ? null : [q('.download').textContent, q('.download').getAttribute('download')]};"""


SAVE_ONLY = ('only Chromium has a save dialog (showSaveFilePicker), and elsewhere the panel offers no '
             'saving as it goes; the download stands in there (a partial result\'s name is tested in '
             'every engine with records too long for the worker)')


class PanelFaults(page.OneBrowser):
    """Each test starts on a freshly loaded page."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.work = tempfile.mkdtemp(prefix='quillorn-faults-')
        cls.panel = Panel(cls.driver)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        open_page(self.driver, self.server.url)
        self.panel.ready()

    def file(self, name, content):
        path = os.path.join(self.work, name)
        with open(path, 'wb') as f:
            f.write(content)
        return path

    def state(self):
        return self.driver.execute_script(PANEL_STATE)

    def wait_idle(self, seconds=60):
        browser.wait_for(lambda: not self.state()['running'] and self.state()['run'], seconds,
                         'the run to end')
        return self.state()

    def saving(self, **plan):
        """The stand-in for the save dialog, and 边算边存入文件 ticked."""
        self.driver.execute_script(SAVE_DIALOG, plan)
        self.panel.tick('input[name=save]', True)

    def saved(self, with_bytes=False):
        log, writes, data = self.driver.execute_script(SAVED, with_bytes)
        return log, writes, base64.b64decode(data)

    @page.only_in(['chromium'], SAVE_ONLY)
    def test_a_failed_write_is_reported_and_the_panel_is_ready_again(self):
        path = self.file('saved.csv', generated_rows(130000))
        expected = native(path)[1]
        self.assertGreater(len(expected), 8 << 20, 'the result comes in pieces')
        cases = [
            ('the disk full at the first write', dict(failWrite=1, reason='No space left.'),
             ['dialog saved.out.csv', 'abort'], 1),
            ('the file removed at the second write', dict(failWrite=2, reason='The file is gone.'),
             ['dialog saved.out.csv', 'abort'], 2),
            ('the file removed before it is closed', dict(failClose=True, reason='The file is gone.'),
             ['dialog saved.out.csv', 'close', 'abort'], None),
        ]
        for what, plan, calls, writes in cases:
            with self.subTest(what):
                self.setUp()
                self.panel.choose(path)
                self.saving(**plan)
                self.panel.find('button[name=run]').click()
                state = self.wait_idle()
                self.assertEqual(state, {'summary': '无法写入 saved.out.csv：' + plan['reason'], 'running': False,
                                         'run': True, 'file': True, 'download': None})
                log, count, written = self.saved(writes is None)
                self.assertEqual(log, calls)
                if writes is None:
                    self.assertTrue(written == expected, 'every piece written before the close')
                else:
                    self.assertEqual(count, writes, 'no write after a failed one')
                # The next run, into a download, is quillorn-batch's output.
                self.panel.tick('input[name=save]', False)
                self.assertEqual(self.panel.run_and_download(path)[0], expected)

    def test_header_of_fewer_than_six_columns_chooses_nothing_by_itself(self):
        path = self.file('three.csv', b'Home,Draw,Away\n2.10,3.20,3.50\n1.95,3.40,3.60\n')
        self.panel.choose(path, header=True)
        self.panel.pick('select[name=mode]', 'names')
        lists = "return [...document.querySelectorAll('.files select[name=column]')]"
        texts = lists + ".map((s) => [...s.options].map((o) => o.textContent));"
        browser.wait_for(lambda: self.driver.execute_script(texts)[0][-1] == '3: Away', what='the header names')
        chosen = lists + ".map((s) => s.selectedOptions[0].textContent);"
        self.assertEqual(self.driver.execute_script(chosen), ['（未选）'] * 6)
        missing = self.panel.find('.columns .missing')
        self.assertEqual(self.driver.execute_script(texts)[0], ['（未选）', '1: Home', '2: Draw', '3: Away'])
        self.assertEqual(missing.text, '首行只有 3 列：请为 概率1、概率2、概率3、概率4、概率5、概率6 各选一列')
        self.assertFalse(self.panel.find('button[name=run]').is_enabled())
        # Chosen one by one, a column may well be chosen twice; the run waits for all six.
        for i, column in enumerate([1, 2, 3, 3, 2]):
            self.panel.pick('.columns label:nth-child(%d) select' % (i + 1), str(column - 1))
        self.assertEqual(missing.text, '首行只有 3 列：请为 概率6 各选一列')
        self.assertFalse(self.panel.find('button[name=run]').is_enabled())
        self.panel.pick('.columns label:nth-child(6) select', '0')
        self.assertFalse(missing.is_displayed())
        output, summary, messages = self.panel.run_and_download(path)
        self.assertEqual((output, messages), native(path, header=True, columns='1,2,3,3,2,1')[1:])
        self.assertTrue(summary.startswith('正确 2 条，有误 0 条'), summary)

    @page.only_in(['chromium', 'firefox'], "WebKitGTK's worker reads a chosen file as it was when the run "
                  'began (emptied on the disk during the run, it is read whole; before, the read fails at '
                  'once): no test can make it fail part way; a result cut short by records too long for the '
                  'worker, which the panel names alike, stands in there')
    def test_a_read_that_fails_part_way_is_not_saved_as_a_whole(self):
        rows, times = generated_rows(20000), 80
        expected = native(self.file('good.csv', rows * times))[1].splitlines(keepends=True)
        # Written as it goes where there is a save dialog.
        for saving in (False, True) if page.ENGINE == 'chromium' else (False,):
            with self.subTest(saving=saving):
                self.setUp()
                self.panel.tick('input[name=header]', False)
                self.driver.execute_script(
                    "const i = document.createElement('input'); i.type = 'file'; i.id = 'second-part';"
                    "document.body.append(i);")
                more = generated_rows(1000)
                second = self.file('second.csv', more)
                self.driver.find_element(By.ID, 'second-part').send_keys(second)
                self.driver.execute_script(DROP_PARTS, base64.b64encode(rows).decode(), times, 'day.csv')
                if saving:
                    self.saving()
                # Once the first part is being read, the second is emptied on the disk: the
                # browser fails on it, or ends the file early, when the run gets there.
                self.panel.find('button[name=run]').click()
                browser.wait_for(lambda: self.panel.find('.rate').text != '', 20, 'the run under way')
                open(second, 'wb').close()
                state = self.wait_idle()
                # The records the browser handed over before the failure (it may drop some of
                # the first part's last bytes), each whole.
                match = re.fullmatch(r'正确 (\d+) 条，有误 0 条，未完成，用时 [0-9.]+ 秒', state['summary'])
                self.assertIsNotNone(match, state['summary'])
                records = int(match.group(1))
                self.assertTrue(0 < records <= 20000 * times, records)
                messages = self.driver.execute_script(
                    "return [...document.querySelectorAll('.files .messages li')].map(li => li.textContent);")
                self.assertEqual(len(messages), 1)
                self.assertTrue(messages[0].startswith('day.csv:%d: cannot be read: ' % records), messages)
                if page.ENGINE == 'firefox':  # it ends the file early; Chromium fails on the changed part
                    self.assertEqual(messages[0], 'day.csv:%d: cannot be read: only %d of its %d bytes could be '
                                     'read (was it changed on the disk?)' % (records, len(rows) * times,
                                                                             len(rows) * times + len(more)), messages)
                if saving:
                    self.assertEqual(self.saved()[0], ['dialog day.out.csv', 'abort'])
                    self.assertEqual(state['download'], ['未完成，未存入 day.out.csv', None])
                else:
                    self.assertEqual(state['download'], ['下载 day.partial.out.csv', 'day.partial.out.csv'])
                    with open(self.panel.download('day.partial.out.csv'), 'rb') as f:
                        output = f.read()
                    self.assertTrue(output == b''.join(expected[:records]), 'the records read before the failure')

    @page.only_in(['chromium'], SAVE_ONLY)
    def test_cancelling_the_save_dialog_keeps_the_last_result(self):
        path = self.file('kept.csv', generated_rows(1000))
        self.panel.choose(path)
        output, summary, _ = self.panel.run_and_download(path)
        self.assertEqual(output, native(path)[1])
        before = self.state()
        self.saving(cancel=True)
        self.panel.find('button[name=run]').click()
        browser.wait_for(lambda: self.driver.execute_script('return window.saving.log;') == ['dialog kept.out.csv'],
                         what='the dialog')
        self.assertEqual(self.state(), before)
        with open(self.panel.download('kept.out.csv'), 'rb') as f:
            self.assertEqual(f.read(), output)

    def test_a_file_dropped_beside_the_panel_is_not_opened_and_leaving_a_run_asks_first(self):
        # The browser opens a dropped file unless the page cancels the drop.
        cancelled = self.driver.execute_script(
            "const data = new DataTransfer(); data.items.add(new File(['a'], 'beside.csv'));"
            "return [document.body, document.querySelector('.window'), document.querySelector('.files h2')]"
            " .map(target => ['dragover', 'drop'].map(type => !target.dispatchEvent(new DragEvent(type,"
            "  {dataTransfer: data, bubbles: true, cancelable: true}))));")
        self.assertEqual(cancelled, [[True, True]] * 3)
        self.assertEqual(self.panel.find('.chosen').text, 'beside.csv')  # the panel's own drop
        leaving = "const e = new Event('beforeunload', {cancelable: true}); window.dispatchEvent(e); return e.defaultPrevented;"
        self.assertFalse(self.driver.execute_script(leaving))
        path = self.file('long.csv', generated_rows(100000) * 5)
        self.panel.choose(path)
        self.panel.find('button[name=run]').click()
        self.assertTrue(self.state()['running'])
        self.assertTrue(self.driver.execute_script(leaving), 'leaving during a run asks first')
        self.wait_idle(120)
        self.assertFalse(self.driver.execute_script(leaving))

    def test_column_names_reach_the_worker_as_field_numbers(self):
        # A NUL in a name, a comma, a quote, digits alone, and a name held twice.
        path = self.file('names.csv', b'a\x00b,"c,d","e""f",7,g,g\n2.10,3.20,3.50,1.95,3.40,3.60\n')
        self.panel.choose(path, header=True)
        numbers = self.panel.choose_columns(['a\x00b', 'c,d', 'e"f', '7', 'g', 'g'])
        self.assertEqual(numbers, [1, 2, 3, 4, 5, 5])
        output, summary, messages = self.panel.run_and_download(path)
        self.assertEqual((output, messages), native(path, header=True, columns='1,2,3,4,5,5')[1:])
        self.assertTrue(summary.startswith('正确 1 条，有误 0 条'), summary)


class RecordsTooLongForTheWorker(page.OneBrowser):
    """A file whose records never end (a quote never closed in 320 MB, which ran the worker's
    memory of 2 GB out, or line ends of CR alone in 80 MB) ends with a message after the records
    before it."""

    def test_quote_never_closed_and_line_ends_of_cr_alone(self):
        work = tempfile.mkdtemp(prefix='quillorn-long-')
        try:
            panel = Panel(self.driver)
            before = b'Match,1,X,2,1,X,2\n' + generated_rows(1000)
            path = os.path.join(work, 'long.csv')
            expected = native(self.file_in(work, 'before.csv', before), header=True)[1]
            message = ('long.csv:1002: a record of more than 64 MB begins on this line (a quote never closed, '
                       'or line ends of CR alone?); the rest of the input is not read')
            for what, rest in [('a quote never closed', b'"open,' + b'r,2.10,3.20,3.50,1.95,3.40,3.60\n' * 10000000),
                               ('line ends of CR alone', b'r,2.10,3.20,3.50,1.95,3.40,3.60\r' * 2500000)]:
                with self.subTest(what):
                    with open(path, 'wb') as f:
                        f.write(before)
                        f.write(rest)
                    open_page(self.driver, self.server.url)
                    panel.choose(path, header=True)
                    output, summary, messages = panel.run_and_download(path, 120, partial=True)
                    self.assertEqual(output, expected)
                    self.assertEqual(messages, [message])
                    self.assertTrue(summary.startswith('正确 1000 条，有误 0 条，未完成，'), summary)
            # A header of that kind is not read for its names either.
            with open(path, 'wb') as f:
                f.write(b'r,2.10,3.20,3.50,1.95,3.40,3.60\r' * 2200000)
            open_page(self.driver, self.server.url)
            panel.choose(path, header=True)
            browser.wait_for(lambda: panel.find('.summary').text != '', 20, 'the header read')
            self.assertEqual(panel.find('.summary').text, '无法读取列名：' + message.replace(':1002:', ':1:'))
        finally:
            shutil.rmtree(work, ignore_errors=True)

    @staticmethod
    def file_in(folder, name, content):
        path = os.path.join(folder, name)
        with open(path, 'wb') as f:
            f.write(content)
        return path


# The private storage's folder of results: {page folder: {file: size}}.
RESULT_FILES = """
const done = arguments[arguments.length - 1];
(async () => {
  const out = {};
  const root = await navigator.storage.getDirectory();
  let results;
  try { results = await root.getDirectoryHandle('quillorn-results'); } catch (error) { return out; }
  for await (const [name, folder] of results.entries()) {
    out[name] = {};
    for await (const [file, handle] of folder.entries()) out[name][file] = (await handle.getFile()).size;
  }
  return out;
})().then(done, (error) => done(String(error)));"""


class ResultsOnTheDisk(page.OneBrowser):
    """A result is written into the origin's private storage as it comes, and downloaded from
    there: its size costs no process's memory, in any engine. Each page keeps its last result
    alone, and a page that starts removes the results of pages that are gone."""

    @page.only_in(['chromium', 'firefox'], "WebKitGTK has no origin private file system (its Storage API and "
                  "File System features are off, and an automation session's storage holds none): the "
                  "result comes in pieces there, as each download test of the panel shows")
    def test_results_kept_in_the_private_storage_one_per_page(self):
        work = tempfile.mkdtemp(prefix='quillorn-results-')
        try:
            panel = Panel(self.driver)
            path = os.path.join(work, 'day.csv')
            with open(path, 'wb') as f:
                f.write(generated_rows(1000))
            expected = native(path)[1]
            open_page(self.driver, self.server.url)
            # The folder of a page that is gone, left behind.
            self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.storage.getDirectory().then((r) => r.getDirectoryHandle('quillorn-results', {create: true}))"
                ".then((r) => r.getDirectoryHandle('gone', {create: true}))"
                ".then((f) => f.getFileHandle('result-1.csv', {create: true})).then(() => done());")
            for run in (1, 2):
                panel.choose(path)
                self.assertEqual(panel.run_and_download(path)[0], expected)
                files = self.driver.execute_async_script(RESULT_FILES)
                mine = [name for name in files if name != 'gone']
                self.assertEqual(len(mine), 1, files)
                self.assertEqual(files[mine[0]], {'result-%d.csv' % run: len(expected)})
                self.assertTrue(self.driver.execute_script(
                    "return document.querySelector('.files .download').href;").startswith('blob:'))
            # A second page removes the folder of the page that is gone, and not the first
            # page's, which is still there.
            first = self.driver.current_window_handle
            self.driver.switch_to.new_window('tab')
            open_page(self.driver, self.server.url)
            browser.wait_for(lambda: 'gone' not in self.driver.execute_async_script(RESULT_FILES), 20,
                             'the folder of the page that is gone removed')
            self.assertEqual(self.driver.execute_async_script(RESULT_FILES), {mine[0]: {'result-2.csv': len(expected)}})
            # Once the first page is gone, its folder goes when the next page starts.
            second = self.driver.current_window_handle
            self.driver.switch_to.window(first)
            self.driver.close()
            self.driver.switch_to.window(second)
            browser.wait_for(self.reloaded_and_empty, 20, "the first page's folder removed")
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def reloaded_and_empty(self):
        """Whether a page loaded now finds no folder left (or removes the last one soon)."""
        open_page(self.driver, self.server.url)
        try:
            browser.wait_for(lambda: self.driver.execute_async_script(RESULT_FILES) == {}, 2)
            return True
        except AssertionError:
            return False

    @page.only_in(['chromium'], "only Chromium lets a test set a site's storage quota (DevTools); "
                  'nothing stands in for it elsewhere')
    def test_a_result_with_no_room_left_is_reported(self):
        work = tempfile.mkdtemp(prefix='quillorn-full-')
        try:
            panel = Panel(self.driver)
            path = os.path.join(work, 'day.csv')
            with open(path, 'wb') as f:
                f.write(generated_rows(100000))
            open_page(self.driver, self.server.url)
            self.driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin',
                                        {'origin': self.server.url.rstrip('/'), 'quotaSize': 1 << 20})
            try:
                panel.choose(path)
                panel.find('button[name=run]').click()
                browser.wait_for(lambda: panel.find('.summary').text.startswith('无法存放结果：'), 60,
                                 'the failure reported')
                self.assertEqual(panel.find('.summary').text, "无法存放结果：Failed to execute 'write' on "
                                 "'FileSystemSyncAccessHandle': No space available for this operation")
                self.assertTrue(panel.find('.download').get_attribute('hidden') is not None)
                self.assertEqual(self.driver.execute_async_script(RESULT_FILES).popitem()[1], {})
            finally:
                self.driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin', {'origin': self.server.url.rstrip('/')})
            self.assertEqual(panel.run_and_download(path)[0], native(path)[1])
        finally:
            shutil.rmtree(work, ignore_errors=True)
