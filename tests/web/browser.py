"""The browsers of the page's tests and benchmark, each on a fresh profile, and a local server for
a site folder. The network stays closed; nothing leaves this machine.

    driver = browser.start('chromium' | 'firefox' | 'webkit', width, height)

Every driver has selenium's WebDriver surface (get, execute_script and execute_async_script,
find_element(s), an element's click, send_keys, size and rect, ActionChains, screenshots) and
two more attributes: `engine`, its engine's name, and `downloads`, the folder its downloads
land in. quit() removes the profile and the downloads.

- Chromium: Debian's chromium, headless, through chromedriver (and its DevTools protocol where
  a test needs what only Chromium has).
- Firefox: Debian's firefox-esr, headless, over WebDriver BiDi (tests/web/bidi.py).
- WebKit: WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, on a private virtual X
  server (MiniBrowser has no headless mode); its window is never narrower than about 450 px."""
import atexit
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.options import ArgOptions
from selenium.webdriver.remote.remote_connection import RemoteConnection

import bidi

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ENGINES = ('chromium', 'firefox', 'webkit')
CHROMIUM = os.environ.get('QUILLORN_CHROMIUM', '/usr/bin/chromium')
CHROMEDRIVER = os.environ.get('QUILLORN_CHROMEDRIVER', '/usr/bin/chromedriver')
WEBKITDRIVER = os.environ.get('QUILLORN_WEBKITDRIVER', '/usr/bin/WebKitWebDriver')
MINIBROWSER = os.environ.get('QUILLORN_MINIBROWSER',
                             '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser')
FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--disable-default-apps', '--disable-extensions', '--no-default-browser-check',
         '--lang=zh-CN']

# A command to chromedriver or WebKitWebDriver that gets no answer fails instead of hanging.
RemoteConnection.set_timeout(300)


class Server:
    """The site served on localhost, as `bash scripts/serve-web` serves it."""

    def __init__(self, folder, port=0, log=None, max_age=None, hold=None, policy=None):
        """`log`: a file that gets a line "METHOD PATH BODY-BYTES" for each request; `max_age`:
        the seconds a browser may keep each answer without asking again (none: it always asks);
        `hold`: a shell pattern of paths ('/quillorn.*.wasm') served only once release() is
        called; `policy`: a Content-Security-Policy header on every answer, beside the page's
        own."""
        self.folder = folder
        environment = dict(os.environ, **({'QUILLORN_SERVE_LOG': log} if log else {}),
                           **({'QUILLORN_SERVE_HOLD': hold} if hold else {}),
                           **({'QUILLORN_SERVE_POLICY': policy} if policy else {}))
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, 'scripts', 'lib', 'serve_web.py'), folder,
             str(port)] + ([str(max_age)] if max_age is not None else []),
            stdout=subprocess.PIPE, text=True, env=environment)
        self.port = int(self.process.stdout.readline())
        self.url = 'http://localhost:%d/' % self.port

    def release(self):
        """Answers the held requests, and every later one at once."""
        with urllib.request.urlopen(self.url + 'release-held', timeout=10):
            pass

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(10)
        self.process.stdout.close()


def _with_cleanup(driver, engine, work, downloads):
    """Gives `driver` its engine's name and downloads folder; quit() also removes `work`."""
    driver.engine = engine
    driver.downloads = downloads
    original_quit = driver.quit

    def quit_and_clean():
        try:
            original_quit()
        finally:
            shutil.rmtree(work, ignore_errors=True)

    driver.quit = quit_and_clean
    return driver


def chromium(width=1024, height=768, extra=(), eager=False):
    """Headless Chromium; `extra`: more command-line flags."""
    options = webdriver.ChromeOptions()
    if eager:
        options.page_load_strategy = 'eager'
    options.binary_location = CHROMIUM
    work = tempfile.mkdtemp(prefix='quillorn-chromium-')
    downloads = os.path.join(work, 'downloads')
    os.mkdir(downloads)
    for flag in FLAGS + ['--user-data-dir=' + os.path.join(work, 'profile'),
                         '--window-size=%d,%d' % (width, height)] + list(extra):
        options.add_argument(flag)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                               {'behavior': 'allow', 'downloadPath': downloads})
    except Exception:  # noqa: BLE001 - an app window (--app) may have closed itself already
        pass
    return _with_cleanup(driver, 'chromium', work, downloads)


def firefox(width=1024, height=768, eager=False):
    """Headless Firefox over WebDriver BiDi."""
    work = tempfile.mkdtemp(prefix='quillorn-firefox-')
    profile, downloads = os.path.join(work, 'profile'), os.path.join(work, 'downloads')
    os.mkdir(profile)
    os.mkdir(downloads)
    try:
        driver = bidi.firefox(profile, downloads, width, height, os.path.join(work, 'firefox.log'),
                              eager)
    except BaseException:
        shutil.rmtree(work, ignore_errors=True)
        raise
    return _with_cleanup(driver, 'firefox', work, downloads)


_display = None


def virtual_display():
    """A virtual X server of this process's own (started on first use, stopped at exit)."""
    global _display
    if _display is None:
        read, write = os.pipe()
        process = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1024x24',
                                    '-nolisten', 'tcp', '-noreset'], pass_fds=(write,),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError('Xvfb did not start')
        atexit.register(lambda: (process.terminate(), process.wait(10)))
        _display = ':' + number
    return _display


def _free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def webkit(width=1024, height=768, eager=False):
    """WebKitGTK's MiniBrowser through WebKitWebDriver; its home, caches and downloads folder
    of its own."""
    work = tempfile.mkdtemp(prefix='quillorn-webkit-')
    downloads = os.path.join(work, 'downloads')
    config = os.path.join(work, 'config')
    os.makedirs(downloads)
    os.makedirs(config)
    with open(os.path.join(config, 'user-dirs.dirs'), 'w', encoding='utf-8') as f:
        f.write('XDG_DOWNLOAD_DIR="%s"\n' % downloads)
    environment = dict(os.environ, DISPLAY=virtual_display(), HOME=work, XDG_CONFIG_HOME=config,
                       XDG_CACHE_HOME=os.path.join(work, 'cache'),
                       XDG_DATA_HOME=os.path.join(work, 'data'), LANGUAGE='zh_CN')
    port = _free_port()
    with open(os.path.join(work, 'webkitdriver.log'), 'wb') as log:
        service = subprocess.Popen([WEBKITDRIVER, '--port=%d' % port], env=environment,
                                   stdout=log, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 30
    while True:
        try:
            socket.create_connection(('127.0.0.1', port), 1).close()
            break
        except OSError:
            if service.poll() is not None or time.monotonic() > deadline:
                service.kill()
                shutil.rmtree(work, ignore_errors=True)
                raise RuntimeError('WebKitWebDriver did not start')
            time.sleep(0.05)
    options = ArgOptions()
    if eager:
        # WebKitWebDriver under 'eager' now and then waited for good on a page whose module the
        # server held back; under 'none' get() returns at once and the test waits for what it needs.
        options.page_load_strategy = 'none'
    # Only this: the capabilities selenium's own WebKitGTK class adds are refused.
    options.set_capability('webkitgtk:browserOptions', {'binary': MINIBROWSER, 'args': ['--automation']})
    try:
        driver = webdriver.Remote('http://127.0.0.1:%d' % port, options=options)
    except BaseException:
        service.kill()
        shutil.rmtree(work, ignore_errors=True)
        raise
    driver._is_remote = False  # the files are on this machine: a file input takes their paths
    driver.set_window_size(width, height)
    original_quit = driver.quit

    def quit_and_stop():
        try:
            original_quit()
        finally:
            service.terminate()
            try:
                service.wait(10)
            except subprocess.TimeoutExpired:
                service.kill()

    driver.quit = quit_and_stop
    return _with_cleanup(driver, 'webkit', work, downloads)


def start(engine, width=1024, height=768, eager=False):
    """A browser of `engine` showing a page of about `width` x `height` pixels; `eager`: get()
    does not wait for what the page still loads (it may return before the document is parsed:
    page.wait_for_markup)."""
    return {'chromium': chromium, 'firefox': firefox, 'webkit': webkit}[engine](width, height,
                                                                                eager=eager)


def set_viewport(driver, width, height, scale=1, mobile=False):
    """The page's viewport as a screen of `width` x `height` CSS pixels shows it, `scale` device
    pixels to one (Chromium and Firefox; WebKit's window is as wide as MiniBrowser lets it be
    and keeps its scale); `mobile`: as a phone (Chromium)."""
    if driver.engine == 'chromium':
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
    elif driver.engine == 'firefox':
        driver.set_viewport(width, height, scale)
    else:
        driver.set_window_size(width, height)


def wait_for(condition, seconds=10, what='a condition'):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError('timed out waiting for ' + what)
