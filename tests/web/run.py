"""The page in a real headless Chromium, every test of this folder:

    python3 tests/web/run.py SITE TEST_SITE [unittest options or test names]

SITE is the folder of scripts/build-web; TEST_SITE the same page built with the tests' hooks
(QUILLORN_WEB_TEST_BUILD=1), for the fatal reports and for reading a box as the program does."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page  # noqa: E402

MODULES = ['window_test', 'start_test', 'program_test', 'device_test', 'file_test']

if __name__ == '__main__':
    page.SITE, page.TEST_SITE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    names = sys.argv[3:]
    loader = unittest.TestLoader()
    suite = (loader.loadTestsFromNames(names) if names
             else unittest.TestSuite(loader.loadTestsFromName(m) for m in MODULES))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
