"""Headless Firefox for the page's benchmark, driven through its own remote protocol
(Marionette, which Firefox has built in: no driver program is needed), each start on a fresh
profile. The network stays closed: the profile turns off every call home.

    with Firefox() as firefox:
        firefox.navigate(url)              # returns once the page has loaded
        firefox.execute('return 1 + 1;')   # -> 2"""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

FIREFOX = os.environ.get('QUILLORN_FIREFOX') or shutil.which('firefox-esr') or shutil.which('firefox')

PREFERENCES = {
    'browser.shell.checkDefaultBrowser': False,
    'browser.startup.page': 0,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.newtabpage.enabled': False,
    'browser.aboutwelcome.enabled': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'datareporting.healthreport.uploadEnabled': False,
    'toolkit.telemetry.enabled': False,
    'app.update.disabledForTesting': True,
    'app.normandy.enabled': False,
    'extensions.update.enabled': False,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'browser.safebrowsing.update.enabled': False,
    'browser.safebrowsing.malware.enabled': False,
    'browser.safebrowsing.phishing.enabled': False,
    'services.settings.server': 'http://127.0.0.1:9/',
    'browser.region.network.url': '',
    'network.dns.disablePrefetch': True,
    'network.prefetch-next': False,
}


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class Firefox:
    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix='quillorn-firefox-')
        self.port = free_port()
        preferences = dict(PREFERENCES, **{'marionette.port': self.port})
        with open(os.path.join(self.profile, 'user.js'), 'w') as f:
            for name, value in preferences.items():
                f.write('user_pref(%s, %s);\n' % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen(
            [FIREFOX, '--headless', '--marionette', '--no-remote', '--profile', self.profile,
             '--width', str(width), '--height', str(height), 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.socket = self._connect(60)
            self._read()  # the server's greeting
            self.next_id = 0
            self.command('WebDriver:NewSession', {'capabilities': {'alwaysMatch': {}}})
        except Exception:
            self.process.kill()
            self.process.wait(10)
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def _connect(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            try:
                return socket.create_connection(('127.0.0.1', self.port), timeout=120)
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise
                time.sleep(0.05)

    def _read(self):
        length = b''
        while not length.endswith(b':'):
            length += self.socket.recv(1)
        size = int(length[:-1])
        data = b''
        while len(data) < size:
            data += self.socket.recv(size - len(data))
        return json.loads(data)

    def command(self, name, parameters):
        self.next_id += 1
        message = json.dumps([0, self.next_id, name, parameters]).encode()
        self.socket.sendall(b'%d:%s' % (len(message), message))
        while True:
            reply = self._read()
            if reply[0] == 1 and reply[1] == self.next_id:
                if reply[2]:
                    raise RuntimeError('%s: %s' % (name, reply[2]))
                return reply[3]

    def navigate(self, url):
        self.command('WebDriver:Navigate', {'url': url})

    def execute(self, script, args=()):
        return self.command('WebDriver:ExecuteScript', {'script': script, 'args': list(args)})['value']

    def quit(self):
        try:
            self.command('Marionette:Quit', {'flags': ['eForceQuit']})
        except Exception:  # noqa: BLE001 - the browser may go before it answers
            pass
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(10)
        self.socket.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.quit()
