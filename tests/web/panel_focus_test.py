"""The window's key, pointer and focus rules on the window's own controls, the browser's own
conventions on the rest of the page (the file panel), in each engine: the panel's lists open
with the mouse, Tab moves through the panel, Esc there closes no window, and the focus that
comes back into the window from the panel goes where the window remembers it, as a desktop
window's does when it is activated again."""
import os

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import page
from file_test import Panel
from page import BOX, box, click_at, focused, keys, open_page, shift_tab, values

EXAMPLE = os.path.join(browser.ROOT, 'docs', 'batch-example.csv')

# Where the focus is: a control of the window by its index, or the panel's control by its name.
WHERE = ("const e = document.activeElement; const c = e && e.closest('[data-control]');"
         "if (c) return Number(c.dataset.control);"
         "return e && e.closest('.files') ? e.name || e.localName : e ? e.localName : null;")


def where(driver):
    return driver.execute_script(WHERE)


class PanelAndWindow(page.OneBrowser):

    def setUp(self):
        open_page(self.driver, self.server.url)
        self.panel = Panel(self.driver)

    def test_lists_open_with_the_mouse_and_tab_moves_through_the_panel(self):
        d, panel = self.driver, self.panel
        panel.choose(EXAMPLE, header=True)  # every list picked with the mouse and arrow keys
        panel.pick('select[name=mode]', 'names')
        self.assertEqual(d.execute_script(
            "return document.querySelector('.files select[name=separator]').value;"), ',')
        panel.pick('select[name=separator]', ';')
        # Back to the comma: under ';' the header is one column, and the run waits for the six
        # to be chosen (its button is then passed over).
        panel.pick('select[name=separator]', ',')
        browser.wait_for(lambda: panel.find('button[name=run]').is_enabled(), what='the header read again')
        self.assertEqual(where(d), 'separator')
        seen = []
        for _ in range(10):
            keys(d, Keys.TAB)
            seen.append(where(d))
        self.assertEqual(seen, ['encoding', 'header', 'mode'] + ['column'] * 6 + ['run'])
        for _ in range(10):
            shift_tab(d)
        self.assertEqual(where(d), 'separator')
        shift_tab(d)
        self.assertEqual(where(d), 'file', 'Shift+Tab in the panel stays in the panel')
        # The arrow keys and the space bar are the panel's controls' own.
        panel.pick('select[name=encoding]', 'gbk')
        keys(d, Keys.TAB)
        self.assertEqual(where(d), 'header')
        keys(d, Keys.SPACE)
        self.assertEqual(panel.find('input[name=header]').is_selected(), False)
        self.assertEqual(values(d, [1]), [''], 'the window saw none of it')

    def test_escape_in_the_panel_leaves_the_window_and_the_panel_as_they_are(self):
        d, panel = self.driver, self.panel
        panel.pick('select[name=encoding]', 'gbk')
        keys(d, Keys.ESCAPE)
        self.assertEqual(where(d), 'encoding')
        self.assertEqual(d.execute_script(
            "return document.querySelector('.files select[name=encoding]').value;"), 'gbk')
        self.assertEqual(len(d.find_elements(By.CSS_SELECTOR, '.window')), 1)

    def test_focus_comes_back_from_the_panel_where_the_window_had_it(self):
        d, panel = self.driver, self.panel
        for _ in range(6):
            keys(d, Keys.TAB)
        keys(d, '2.5')
        self.assertEqual(focused(d), BOX[6])
        panel.pick('select[name=separator]', ',')
        self.assertEqual(where(d), 'separator')
        # Back by the keyboard, through the browser's own order: the window is activated and
        # gives the focus to 编辑框6, not to the box the browser's order reaches first.
        shift_tab(d)
        self.assertEqual(where(d), 'file')
        shift_tab(d)
        self.assertEqual(focused(d), BOX[6])
        # Back by a click on a label of the window: the same.
        panel.pick('select[name=separator]', ',')
        click_at(d, d.find_element(By.CSS_SELECTOR, "[data-control='12']"), 30, 12)
        self.assertEqual(focused(d), BOX[6])
        # A click on a box's text line: that box.
        panel.pick('select[name=separator]', ',')
        frame = d.find_element(By.CSS_SELECTOR, "[data-control='%d']" % BOX[2])
        click_at(d, frame, 40, 16)
        self.assertEqual(focused(d), BOX[2])
        # Tab from 编辑框11 and Shift+Tab from 编辑框1 keep to the window's own wrap.
        box(d, 1).click()
        shift_tab(d)
        self.assertEqual(focused(d), BOX[11])
        keys(d, Keys.TAB)
        self.assertEqual(focused(d), BOX[1])
        self.assertEqual(values(d, [6]), ['2.5'])

    @page.only_in(['chromium'], "only Chromium's --app opens the page in an app's own window, "
                  'where Esc closes it; in a tab Esc in the panel is tested in every engine '
                  '(test_escape_in_the_panel_leaves_the_window_and_the_panel_as_they_are)')
    def test_escape_in_the_panel_does_not_close_the_app_window(self):
        driver = browser.chromium(extra=['--app=' + self.server.url])
        try:
            browser.wait_for(lambda: driver.execute_script(
                "const w = document.querySelector('.window');"
                "return w && w.style.visibility === '' && document.activeElement.tagName === 'INPUT';"),
                what='the window in the app window')
            panel = Panel(driver)
            panel.pick('select[name=encoding]', 'gbk')
            panel.find('select[name=encoding]').click()  # the list open again: Esc closes it
            keys(driver, Keys.ESCAPE)
            keys(driver, Keys.ESCAPE)
            self.assertEqual(where(driver), 'encoding')
            self.assertEqual(panel.value('select[name=encoding]'), 'gbk')
            self.assertEqual(len(driver.find_elements(By.CSS_SELECTOR, '.window')), 1)
            self.assertEqual(len(driver.window_handles), 1, 'the app window is still open')
        finally:
            driver.quit()


class WindowKeys(page.OneBrowser):
    """Every engine's key events as the same window key: by the key's name, and by its code or
    legacy key code where the engine leaves the name "Unidentified" (WebKitGTK's Shift+Tab)."""

    # (the event's fields, where the focus goes from 编辑框1, whether the browser must not act)
    CASES = [
        ({'key': 'Tab', 'code': 'Tab', 'keyCode': 9}, BOX[2], True),
        ({'key': 'Tab', 'code': 'Tab', 'keyCode': 9, 'shiftKey': True}, BOX[11], True),
        ({'key': 'Unidentified', 'code': 'Tab', 'keyCode': 9, 'shiftKey': True}, BOX[11], True),
        ({'key': 'Unidentified', 'code': 'Tab', 'keyCode': 9}, BOX[2], True),
        ({'key': 'Unidentified', 'code': '', 'keyCode': 9}, BOX[2], True),
        ({'key': 'Unidentified', 'code': 'Tab', 'keyCode': 9, 'ctrlKey': True}, BOX[1], False),
        ({'key': 'Unidentified', 'code': 'KeyA', 'keyCode': 65}, BOX[1], False),
        ({'key': 'a', 'code': 'Tab', 'keyCode': 9}, BOX[1], False),
        ({'key': 'Escape', 'code': 'Escape', 'keyCode': 27}, BOX[1], True),
        ({'key': 'Esc', 'code': '', 'keyCode': 27}, BOX[1], True),
        ({'key': 'Unidentified', 'code': 'Escape', 'keyCode': 27}, BOX[1], True),
        ({'key': 'Unidentified', 'code': 'Escape', 'keyCode': 27, 'shiftKey': True}, BOX[1], False),
    ]

    def test_key_events_of_every_engine_map_to_the_same_window_key(self):
        d = self.driver
        for fields, focus, taken in self.CASES:
            with self.subTest(fields=fields):
                open_page(d, self.server.url)
                prevented = d.execute_script(
                    "const f = arguments[0]; const e = new KeyboardEvent('keydown', Object.assign("
                    "{bubbles: true, cancelable: true}, f));"
                    "Object.defineProperty(e, 'keyCode', {value: f.keyCode});"
                    "document.activeElement.dispatchEvent(e); return e.defaultPrevented;", fields)
                self.assertEqual((focused(d), prevented), (focus, taken))
