"""Headless Chromium for the page's tests and benchmark: a local server for a site folder, and a
fresh browser profile for each driver. The network stays closed; nothing leaves this machine."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CHROMIUM = os.environ.get('QUILLORN_CHROMIUM', '/usr/bin/chromium')
CHROMEDRIVER = os.environ.get('QUILLORN_CHROMEDRIVER', '/usr/bin/chromedriver')
FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--disable-default-apps', '--disable-extensions', '--no-default-browser-check',
         '--lang=zh-CN']


class Server:
    """The site served on localhost, as `bash scripts/serve-web` serves it."""

    def __init__(self, folder, port=0, log=None, hold=None, policy=None):
        """`log`: a file that gets a line "METHOD PATH BODY-BYTES" for each request; `hold`: a
        path ('/quillorn.wasm') served only once release() is called; `policy`: a
        Content-Security-Policy header on every answer, beside the page's own."""
        self.folder = folder
        environment = dict(os.environ, **({'QUILLORN_SERVE_LOG': log} if log else {}),
                           **({'QUILLORN_SERVE_HOLD': hold} if hold else {}),
                           **({'QUILLORN_SERVE_POLICY': policy} if policy else {}))
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, 'scripts', 'lib', 'serve_web.py'), folder,
             str(port)], stdout=subprocess.PIPE, text=True, env=environment)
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


def chromium(width=1024, height=768, extra=(), eager=False):
    """A driver on a fresh profile; `.profile` is removed by quit(). `eager`: get() returns once
    the document is parsed, not waiting for what it still loads."""
    options = webdriver.ChromeOptions()
    if eager:
        options.page_load_strategy = 'eager'
    options.binary_location = CHROMIUM
    profile = tempfile.mkdtemp(prefix='quillorn-chromium-')
    for flag in FLAGS + ['--user-data-dir=' + profile, '--window-size=%d,%d' % (width, height)]:
        options.add_argument(flag)
    for flag in extra:
        options.add_argument(flag)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    original_quit = driver.quit

    def quit_and_clean():
        try:
            original_quit()
        finally:
            shutil.rmtree(profile, ignore_errors=True)

    driver.quit = quit_and_clean
    return driver


def wait_for(condition, seconds=10, what='a condition'):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError('timed out waiting for ' + what)
