"""Serves a folder on this machine only, as a static host would: the site of scripts/build-web.

    python3 serve_web.py FOLDER PORT [MAX_AGE]    (PORT 0: any free port; the port is printed first)

Every answer says "Cache-Control: no-cache" (the browser asks again each time), or with MAX_AGE
"Cache-Control: max-age=MAX_AGE" (the browser keeps it that many seconds without asking, as many
hosts send: the tests' host of releases served one over another).
With QUILLORN_SERVE_LOG=FILE each request is added to FILE as a line "METHOD PATH BODY-BYTES"
(the tests' proof of what the page sends). With QUILLORN_SERVE_HOLD=PATH (the tests' way to
keep the page waiting for its program) a request for a path that PATH matches (a shell pattern:
"/quillorn.*.wasm") is answered only once a request for /release-held has come. With QUILLORN_SERVE_POLICY=POLICY every answer carries POLICY as a
Content-Security-Policy header, enforced beside the page's own (the tests switch WebAssembly off
with one).
"""
import fnmatch
import functools
import http.server
import os
import sys
import threading

RELEASED = threading.Event()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        '': 'application/octet-stream',
        '.html': 'text/html; charset=utf-8',
        '.js': 'text/javascript; charset=utf-8',
        '.css': 'text/css; charset=utf-8',
        '.wasm': 'application/wasm',
        '.webmanifest': 'application/manifest+json',
        '.png': 'image/png',
        '.svg': 'image/svg+xml',
    }

    cache_control = 'no-cache'

    def do_GET(self):
        held = os.environ.get('QUILLORN_SERVE_HOLD')
        if held and self.path == '/release-held':
            RELEASED.set()
            self.send_response(204)
            self.end_headers()
            return
        if held and fnmatch.fnmatchcase(self.path.split('?')[0], held):
            RELEASED.wait(120)
        super().do_GET()

    def end_headers(self):
        self.send_header('Cache-Control', self.cache_control)
        if os.environ.get('QUILLORN_SERVE_POLICY'):
            self.send_header('Content-Security-Policy', os.environ['QUILLORN_SERVE_POLICY'])
        super().end_headers()

    def log_message(self, format, *args):
        pass

    def log_request(self, code='-', size='-'):
        log = os.environ.get('QUILLORN_SERVE_LOG')
        if log:
            with open(log, 'a', encoding='utf-8') as f:
                f.write('%s %s %s\n' % (self.command, self.path, self.headers.get('Content-Length', '0')))


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away in the middle of a file is no fault of the site.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    if len(sys.argv) > 3:
        Handler.cache_control = 'max-age=%d' % int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    with Server(('127.0.0.1', port), handler) as server:
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
