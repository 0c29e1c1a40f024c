"""The file panel when things go wrong: a write that fails, a header of fewer than six columns, a
read that fails part way, a save dialog cancelled, a file dropped beside the panel, leaving the
page during a run, a header name holding a NUL, and records too long for the worker's memory.

The browser's save dialog (Chromium's alone) is stood in for by a script in the page that
answers as the dialog and the file it opens would: the same calls, in every engine."""
import base64
import os
import shutil
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.select import Select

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

# What the stand-in was called for, the writes counted apart, and the bytes written (base64).
SAVED = """
const s = window.saving; let text = '';
for (const piece of s.bytes)
  for (let i = 0; i < piece.length; i += 8192) text += String.fromCharCode.apply(null, piece.subarray(i, i + 8192));
return [s.log.filter(e => e !== 'write'), s.log.filter(e => e === 'write').length, btoa(text)];"""

# A File whose first part lies in memory and whose second is the file chosen in an extra file
# control, dropped on the panel as `name`.
DROP_PARTS = """
const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));
const file = new File([bytes, document.getElementById('second-part').files[0]], arguments[1]);
const data = new DataTransfer(); data.items.add(file);
const panel = document.querySelector('.files');
for (const type of ['dragover', 'drop'])
  panel.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));"""

PANEL_STATE = """
const q = (css) => document.querySelector('.files ' + css);
return {summary: q('.summary').textContent, running: !q('.progress').hidden,
        run: !q('button[name=run]').disabled, file: !q('input[type=file]').disabled,
        download: q('.download').hidden ? null : [q('.download').textContent, q('.download').getAttribute('download')]};"""


class PanelFaults(page.OneBrowser):
    """Each test starts on a freshly loaded page."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.work = tempfile.mkdtemp(prefix='quillorn-faults-')
        cls.panel = Panel(cls.driver, cls.work)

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
        self.driver.execute_script(SAVE_DIALOG, plan)
        self.panel.set_control('input[name=save]', True)

    def saved(self):
        log, writes, data = self.driver.execute_script(SAVED)
        return log, writes, base64.b64decode(data)

    def test_header_of_fewer_than_six_columns_chooses_nothing_by_itself(self):
        path = self.file('three.csv', b'Home,Draw,Away\n2.10,3.20,3.50\n1.95,3.40,3.60\n')
        self.panel.choose(path, header=True)
        self.panel.set_control('select[name=mode]', 'names')
        lists = [Select(s) for s in self.driver.find_elements(By.CSS_SELECTOR, '.files select[name=column]')]
        browser.wait_for(lambda: lists[0].options[-1].text == '3: Away', what='the header names')
        self.assertEqual([s.first_selected_option.text for s in lists], ['（未选）'] * 6)
        missing = self.panel.find('.columns .missing')
        self.assertEqual([o.text for o in lists[0].options], ['（未选）', '1: Home', '2: Draw', '3: Away'])
        self.assertEqual(missing.text, '首行只有 3 列：请为 概率1、概率2、概率3、概率4、概率5、概率6 各选一列')
        self.assertFalse(self.panel.find('button[name=run]').is_enabled())
        # Chosen one by one, a column may well be chosen twice; the run waits for all six.
        for n, select in zip([1, 2, 3, 3, 2], lists):
            select.select_by_index(n)
        self.assertEqual(missing.text, '首行只有 3 列：请为 概率6 各选一列')
        self.assertFalse(self.panel.find('button[name=run]').is_enabled())
        lists[5].select_by_index(1)
        self.assertFalse(missing.is_displayed())
        output, summary, messages = self.panel.run_and_download(path)
        self.assertEqual((output, messages), native(path, header=True, columns='1,2,3,3,2,1')[1:])
        self.assertTrue(summary.startswith('正确 2 条，有误 0 条'), summary)

    def test_column_names_reach_the_worker_as_field_numbers(self):
        # A NUL in a name, a comma, a quote, digits alone, and a name held twice.
        path = self.file('names.csv', b'a\x00b,"c,d","e""f",7,g,g\n2.10,3.20,3.50,1.95,3.40,3.60\n')
        self.panel.choose(path, header=True)
        numbers = self.panel.choose_columns(['a\x00b', 'c,d', 'e"f', '7', 'g', 'g'])
        self.assertEqual(numbers, [1, 2, 3, 4, 5, 5])
        output, summary, messages = self.panel.run_and_download(path)
        self.assertEqual((output, messages), native(path, header=True, columns='1,2,3,4,5,5')[1:])
        self.assertTrue(summary.startswith('正确 1 条，有误 0 条'), summary)
