"""Debian's Firefox driven over WebDriver BiDi (its built-in remote agent) through selenium's own
WebDriver class: the classic commands the page's tests use are carried out as BiDi commands on
one websocket, so the tests drive Firefox with the same calls as the other engines (get,
execute_script and execute_async_script, find_element(s), an element's click, send_keys, size,
rect and text, ActionChains, screenshots, the window's size, tabs opened, switched to and
closed, the browser's log).

    driver = bidi.firefox(profile_folder, width, height)
"""
import base64
import json
import os
import re
import signal
import subprocess
import time

import websocket
from selenium.common.exceptions import (JavascriptException, NoSuchElementException,
                                        TimeoutException, WebDriverException)
from selenium.webdriver.common.options import ArgOptions
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.webdriver import WebDriver

FIREFOX = os.environ.get('QUILLORN_FIREFOX', '/usr/bin/firefox-esr')
ELEMENT = 'element-6066-11e4-a52e-4f735466cecf'

# A quiet profile: no first-run pages, updates, reports or remote settings; downloads go to the
# profile's own folder without asking.
PREFERENCES = {
    'app.update.enabled': False,
    'app.normandy.enabled': False,
    'browser.shell.checkDefaultBrowser': False,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.aboutwelcome.enabled': False,
    'browser.download.folderList': 2,
    'browser.download.useDownloadDir': True,
    'browser.download.always_ask_before_handling_new_types': False,
    'browser.download.start_downloads_in_tmp_dir': False,
    'browser.download.alwaysOpenPanel': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'datareporting.healthreport.uploadEnabled': False,
    'toolkit.telemetry.enabled': False,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'extensions.update.enabled': False,
    'browser.safebrowsing.malware.enabled': False,
    'browser.safebrowsing.phishing.enabled': False,
    'services.settings.server': 'http://127.0.0.1:9/',
    'intl.accept_languages': 'zh-CN',
}

LEVELS = {'error': 'SEVERE', 'warn': 'WARNING', 'info': 'INFO', 'debug': 'DEBUG'}


def to_local(value):
    """A Python value (as selenium wraps it) as a BiDi LocalValue."""
    if value is None:
        return {'type': 'null'}
    if isinstance(value, bool):
        return {'type': 'boolean', 'value': value}
    if isinstance(value, (int, float)):
        return {'type': 'number', 'value': value}
    if isinstance(value, str):
        return {'type': 'string', 'value': value}
    if isinstance(value, (list, tuple)):
        return {'type': 'array', 'value': [to_local(v) for v in value]}
    if isinstance(value, dict) and ELEMENT in value:
        return {'sharedId': value[ELEMENT]}
    if isinstance(value, dict):
        return {'type': 'object', 'value': [[k, to_local(v)] for k, v in value.items()]}
    raise WebDriverException('cannot pass %r to the page' % (value,))


def from_remote(value):
    """A BiDi RemoteValue as selenium's wire value (an element as its reference)."""
    kind = value.get('type')
    if kind in ('undefined', 'null'):
        return None
    if kind == 'number':
        number = value['value']
        return {'NaN': float('nan'), '-0': -0.0, 'Infinity': float('inf'),
                '-Infinity': float('-inf')}.get(number, number) if isinstance(number, str) else number
    if kind in ('string', 'boolean', 'bigint'):
        return value['value']
    if kind in ('array', 'set', 'nodelist', 'htmlcollection'):
        return [from_remote(v) for v in value.get('value', [])]
    if kind in ('object', 'map'):
        return {(k if isinstance(k, str) else str(from_remote(k))): from_remote(v)
                for k, v in value.get('value', [])}
    if kind == 'node':
        return {ELEMENT: value['sharedId']}
    return None


class Executor:
    """Carries out selenium's classic commands over one BiDi session of a Firefox process."""

    def __init__(self, process, url, profile):
        self.process = process
        self.profile = profile
        self.socket = websocket.create_connection(url + '/session', timeout=60, suppress_origin=True)
        self.last_id = 0
        self.events = []
        self.log = []
        self.script_timeout = 30
        self.page_load = 'complete'  # or 'interactive': get() returns once the page is parsed
        self.context = None

    # One command and its answer; events that come first are kept.
    def send(self, method, params, seconds=60):
        self.last_id += 1
        self.socket.send(json.dumps({'id': self.last_id, 'method': method, 'params': params}))
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutException('%s: no answer in %d s' % (method, seconds))
            self.socket.settimeout(left)
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise TimeoutException('%s: no answer in %d s' % (method, seconds)) from None
            if message.get('type') == 'event':
                self.event(message)
            elif message.get('id') == self.last_id:
                if message.get('type') == 'error':
                    raise self.error(method, message)
                return message['result']

    def event(self, message):
        if message['method'] == 'log.entryAdded':
            entry = message['params']
            self.log.append({'level': LEVELS.get(entry.get('level'), 'INFO'),
                             'message': entry.get('text') or '', 'source': entry.get('type'),
                             'timestamp': entry.get('timestamp')})

    @staticmethod
    def error(method, message):
        text = '%s: %s: %s' % (method, message.get('error'), message.get('message'))
        if message.get('error') == 'no such node':
            return NoSuchElementException(text)
        return WebDriverException(text)

    def call(self, function, arguments, wait_for_promise=False, seconds=60):
        result = self.send('script.callFunction', {
            'functionDeclaration': function, 'arguments': [to_local(a) for a in arguments],
            'target': {'context': self.context}, 'awaitPromise': wait_for_promise,
            'resultOwnership': 'none'}, seconds)
        if result['type'] == 'exception':
            details = result['exceptionDetails']
            raise JavascriptException(details.get('text') or str(details))
        return from_remote(result['result'])

    def element_call(self, params, body, *arguments):
        """`body` run as a function of the element `params['id']` and `arguments`."""
        return self.call('function(e, ...a) {' + body + '}',
                         [{ELEMENT: params['id']}] + list(arguments))

    def find(self, params, many, within=None):
        if params['using'] != 'css selector':
            raise WebDriverException('only CSS selectors: ' + params['using'])
        locate = {'context': self.context, 'locator': {'type': 'css', 'value': params['value']}}
        if within:
            locate['startNodes'] = [{'sharedId': within}]
        nodes = self.send('browsingContext.locateNodes', locate)['nodes']
        found = [{ELEMENT: node['sharedId']} for node in nodes]
        if many:
            return found
        if not found:
            raise NoSuchElementException('no element for ' + params['value'])
        return found[0]

    def pointer_on(self, element_id):
        """A click of the left button in the middle of the element, scrolled into view first."""
        self.call('function(e) { e.scrollIntoView({block: "nearest", inline: "nearest"}); }',
                  [{ELEMENT: element_id}])
        self.send('input.performActions', {'context': self.context, 'actions': [{
            'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'}, 'actions': [
                {'type': 'pointerMove', 'x': 0, 'y': 0,
                 'origin': {'type': 'element', 'element': {'sharedId': element_id}}},
                {'type': 'pointerDown', 'button': 0}, {'type': 'pointerUp', 'button': 0}]}]})

    def actions(self, sources):
        for source in sources:
            for action in source.get('actions', []):
                origin = action.get('origin')
                if isinstance(origin, dict) and ELEMENT in origin:
                    action['origin'] = {'type': 'element', 'element': {'sharedId': origin[ELEMENT]}}
                for key in ('x', 'y'):
                    if isinstance(action.get(key), float):
                        action[key] = round(action[key])
        self.send('input.performActions', {'context': self.context, 'actions': sources})

    def send_keys(self, params):
        is_file = self.element_call(params, "return e.localName === 'input' && e.type === 'file';")
        if is_file:
            self.send('input.setFiles', {'context': self.context,
                                         'element': {'sharedId': params['id']},
                                         'files': params['text'].split('\n')})
            return
        self.element_call(params, 'if (document.activeElement !== e) { e.focus();'
                                  ' if (e.setSelectionRange) e.setSelectionRange(e.value.length, e.value.length); }')
        strokes = []
        for character in params['text']:
            strokes += [{'type': 'keyDown', 'value': character}, {'type': 'keyUp', 'value': character}]
        self.send('input.performActions', {'context': self.context, 'actions': [
            {'type': 'key', 'id': 'keyboard', 'actions': strokes}]})

    def execute(self, command, params):
        params = dict(params or {})
        params.pop('sessionId', None)
        value = None
        if command == Command.NEW_SESSION:
            self.send('session.new', {'capabilities': {}})
            first = self.send('browsingContext.getTree', {'maxDepth': 0})['contexts'][0]['context']
            # The tab Firefox opens at its start never has the focus; one opened now has it, as
            # the page in a browser window in front does.
            self.context = self.send('browsingContext.create', {'type': 'tab'})['context']
            self.send('browsingContext.close', {'context': first})
            self.send('session.subscribe', {'events': ['log.entryAdded']})
            value = {'sessionId': 'bidi', 'capabilities': {'browserName': 'firefox'}}
        elif command == Command.GET:
            self.send('browsingContext.navigate',
                      {'context': self.context, 'url': params['url'], 'wait': self.page_load}, 120)
        elif command == Command.GET_TITLE:
            value = self.call('function() { return document.title; }', [])
        elif command == Command.GET_CURRENT_URL:
            value = self.call('function() { return location.href; }', [])
        elif command == Command.W3C_EXECUTE_SCRIPT:
            value = self.call('function() {' + params['script'] + '\n}', params['args'])
        elif command == Command.W3C_EXECUTE_SCRIPT_ASYNC:
            timeout = int(self.script_timeout * 1000)
            value = self.call(
                'function() { const args = [...arguments]; return new Promise((done, fail) => {'
                ' const timer = setTimeout(() => fail(new Error("script timeout")), ' + str(timeout) + ');'
                ' args.push((v) => { clearTimeout(timer); done(v); });'
                ' (function() {' + params['script'] + '\n}).apply(null, args); }); }',
                params['args'], wait_for_promise=True, seconds=self.script_timeout + 30)
        elif command == Command.SET_TIMEOUTS:
            if 'script' in params:
                self.script_timeout = params['script'] / 1000
        elif command in (Command.FIND_ELEMENT, Command.FIND_ELEMENTS):
            value = self.find(params, command == Command.FIND_ELEMENTS)
        elif command in (Command.FIND_CHILD_ELEMENT, Command.FIND_CHILD_ELEMENTS):
            value = self.find(params, command == Command.FIND_CHILD_ELEMENTS, params['id'])
        elif command == Command.CLICK_ELEMENT:
            self.pointer_on(params['id'])
        elif command == Command.SEND_KEYS_TO_ELEMENT:
            self.send_keys(params)
        elif command == Command.CLEAR_ELEMENT:
            self.element_call(params, "e.value = ''; e.dispatchEvent(new Event('input', {bubbles: true}));"
                                      "e.dispatchEvent(new Event('change', {bubbles: true}));")
        elif command == Command.GET_ELEMENT_RECT:
            value = self.element_call(params, 'const r = e.getBoundingClientRect();'
                                              'return {x: r.left + scrollX, y: r.top + scrollY,'
                                              ' width: r.width, height: r.height};')
        elif command == Command.GET_ELEMENT_TEXT:
            value = self.element_call(params, 'return e.innerText;')
        elif command == Command.GET_ELEMENT_TAG_NAME:
            value = self.element_call(params, 'return e.localName;')
        elif command == Command.GET_ELEMENT_PROPERTY:
            value = self.element_call(params, 'return e[a[0]];', params['name'])
        elif command == Command.GET_ELEMENT_ATTRIBUTE:
            value = self.element_call(params, 'return e.getAttribute(a[0]);', params['name'])
        elif command == Command.IS_ELEMENT_ENABLED:
            value = self.element_call(params, 'return !e.disabled;')
        elif command == Command.IS_ELEMENT_SELECTED:
            value = self.element_call(params, 'return !!(e.checked || e.selected);')
        elif command == Command.W3C_ACTIONS:
            self.actions(params['actions'])
        elif command == Command.W3C_CLEAR_ACTIONS:
            self.send('input.releaseActions', {'context': self.context})
        elif command == Command.SCREENSHOT:
            value = self.send('browsingContext.captureScreenshot', {'context': self.context})['data']
        elif command == Command.SET_WINDOW_RECT:
            self.send('browsingContext.setViewport', {'context': self.context, 'viewport': {
                'width': params['width'], 'height': params['height']}})
        elif command == Command.W3C_GET_WINDOW_HANDLES:
            value = [c['context'] for c in self.send('browsingContext.getTree', {'maxDepth': 0})['contexts']]
        elif command == Command.W3C_GET_CURRENT_WINDOW_HANDLE:
            value = self.context
        elif command == Command.NEW_WINDOW:
            value = {'handle': self.send('browsingContext.create', {'type': 'tab'})['context'], 'type': 'tab'}
        elif command == Command.SWITCH_TO_WINDOW:
            self.context = params['handle']
        elif command == Command.CLOSE:
            self.send('browsingContext.close', {'context': self.context})
        elif command == Command.GET_LOG:
            value, self.log = self.log, []
        elif command == Command.QUIT:
            self.quit()
        else:
            raise WebDriverException('not carried over WebDriver BiDi here: ' + command)
        return {'status': 0, 'value': value}

    def close(self):
        pass  # selenium's quit() closes its connection here; quit() below has closed it

    def quit(self):
        try:
            self.send('browser.close', {}, 20)
        except Exception:  # noqa: BLE001 - the browser may close the socket first
            pass
        try:
            self.socket.close()
        finally:
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.send_signal(signal.SIGKILL)
                self.process.wait(10)


class Firefox(WebDriver):
    """selenium's WebDriver on the executor above. `set_viewport(width, height, scale)` sets the
    page's viewport and device pixel ratio, as a phone's screen would."""

    def __init__(self, executor):
        super().__init__(command_executor=executor, options=ArgOptions())
        self._is_remote = False  # files are on this machine: a file input takes their paths

    def set_viewport(self, width, height, scale=None):
        viewport = {'context': self.command_executor.context,
                    'viewport': {'width': width, 'height': height}}
        if scale:
            viewport['devicePixelRatio'] = scale
        self.command_executor.send('browsingContext.setViewport', viewport)

    def get_screenshot_as_base64(self):
        return self.execute(Command.SCREENSHOT)['value']

    def screenshot_png(self):
        return base64.b64decode(self.get_screenshot_as_base64())


def firefox(profile, downloads, width, height, log_file, eager=False):
    """A headless Firefox on the fresh profile folder `profile`, its downloads in `downloads`;
    `eager`: get() returns once the document is parsed."""
    preferences = dict(PREFERENCES, **{'browser.download.dir': downloads})
    with open(os.path.join(profile, 'user.js'), 'w', encoding='utf-8') as f:
        for name, value in preferences.items():
            f.write('user_pref(%s, %s);\n' % (json.dumps(name), json.dumps(value)))
    with open(log_file, 'wb') as log:
        process = subprocess.Popen(
            [FIREFOX, '--headless', '--no-remote', '--profile', profile,
             '--remote-debugging-port=0', 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=log, env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE='1'))
    deadline = time.monotonic() + 60
    url = None
    while url is None:
        with open(log_file, encoding='utf-8', errors='replace') as f:
            found = re.search(r'WebDriver BiDi listening on (ws://\S+)', f.read())
        if found:
            url = found.group(1)
        elif process.poll() is not None or time.monotonic() > deadline:
            process.kill()
            raise WebDriverException('Firefox did not start its remote agent (see %s)' % log_file)
        else:
            time.sleep(0.05)
    executor = Executor(process, url, profile)
    if eager:
        executor.page_load = 'interactive'
    driver = Firefox(executor)
    driver.set_viewport(width, height)
    return driver
