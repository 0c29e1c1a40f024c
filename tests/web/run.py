"""The page's tests, every one in each browser engine in turn:

    python3 tests/web/run.py SITE TEST_SITE [--engines chromium,firefox,webkit] [test names]

SITE is the folder of scripts/build-web; TEST_SITE the same page built with the tests' hooks
(QUILLORN_WEB_TEST_BUILD=1), for the fatal reports and for reading a box as the program does.
The engines are Chromium, Firefox and WebKit (tests/web/browser.py); QUILLORN_WEB_ENGINES
chooses them too. Each engine's time is printed with its results."""
import faulthandler
import os
import signal
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import page  # noqa: E402

# A test still running after this many seconds has hung (a browser waiting on something that
# never comes): every thread's stack is printed, the browsers and servers the run started are
# stopped (left running, they would keep the output open), and the run ends as failed.
HUNG = 300


def descendants():
    """The processes started by this one, and theirs."""
    children = {}
    for entry in os.listdir('/proc'):
        try:
            with open('/proc/%s/stat' % entry) as f:
                parent = int(f.read().rsplit(')', 1)[1].split()[1])
            children.setdefault(parent, []).append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    found = [os.getpid()]
    for pid in found:
        found += children.get(pid, [])
    return found[1:]


def hung():
    faulthandler.dump_traceback(all_threads=True)
    print('run.py: a test ran over %d s and was stopped' % HUNG, file=sys.stderr, flush=True)
    for pid in descendants():
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    os._exit(1)


class TimedResult(unittest.TextTestResult):
    """Each test's outcome with the seconds it took."""

    def startTest(self, test):
        self.started = time.monotonic()
        self.watchdog = threading.Timer(HUNG, hung)
        self.watchdog.daemon = True
        self.watchdog.start()
        super().startTest(test)

    def stopTest(self, test):
        self.watchdog.cancel()
        super().stopTest(test)
        self.stream.writeln('    (%.1f s)' % (time.monotonic() - self.started))


MODULES = ['window_test', 'start_test', 'program_test', 'device_test', 'panel_focus_test', 'file_test', 'file_fault_test',
           'release_test']


def main(arguments):
    page.SITE, page.TEST_SITE = os.path.abspath(arguments[0]), os.path.abspath(arguments[1])
    names = arguments[2:]
    engines = os.environ.get('QUILLORN_WEB_ENGINES', ','.join(browser.ENGINES))
    if names[:1] == ['--engines']:
        engines, names = names[1], names[2:]
    totals = [0, 0, 0]
    times = []
    for engine in engines.split(','):
        if engine not in browser.ENGINES:
            sys.exit('run.py: no engine %r (%s)' % (engine, ', '.join(browser.ENGINES)))
        page.ENGINE = engine
        print('== %s' % engine, flush=True)
        loader = unittest.TestLoader()
        suite = (loader.loadTestsFromNames(names) if names
                 else unittest.TestSuite(loader.loadTestsFromName(m) for m in MODULES))
        start = time.monotonic()
        result = unittest.TextTestRunner(verbosity=2, resultclass=TimedResult).run(suite)
        times.append((engine, time.monotonic() - start))
        # A test whose subtests failed counts once.
        failed = len({test.id().split(' ')[0] for test, _ in result.failures + result.errors} |
                     {test.id() for test in result.unexpectedSuccesses})
        skipped = len(result.skipped)
        totals[0] += result.testsRun - failed - skipped
        totals[1] += failed
        totals[2] += skipped
    for engine, seconds in times:
        print('%s: %.0f s' % (engine, seconds))
    print('%d passed, %d failed, %d skipped' % tuple(totals))
    return 0 if totals[1] == 0 else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
