"""Writes the page's index.html: the template (app/web/index.html) with what the first paint needs
put inline, so that the browser paints the whole window from the page's first bytes without
fetching anything more: the window's markup, its places and sizes and its title (written from
the window definition by the program quillorn-window-markup), the window's styles
(app/web/window.css) and the script that stands in for the window until its program has come
(app/web/early.js). The page's policy allows that one style and that one script by their SHA-256
hashes, computed here, and no other inline code. Comments and indentation are left out of what
is inlined: every visit downloads it.

    python3 inline_page.py TEMPLATE STYLE SCRIPT MARKUP_FOLDER OUT

MARKUP_FOLDER holds title.txt, window.html and window.css as the markup program printed them."""
import base64
import hashlib
import os
import re
import sys


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def without_comments(text, css):
    """The lines of `text` without their indentation, comments and empty lines: CSS's /* */
    comments, or JavaScript's // comments, alone on a line or after a statement's end
    ("f();  // why" -> "f();")."""
    if css:
        text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    else:
        text = re.sub(r'(?<=[;{}])[ \t]+//.*', '', text)
    lines = (line.strip() for line in text.splitlines())
    return '\n'.join(line for line in lines if line and (css or not line.startswith('//'))) + '\n'


def policy_hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode()


def main():
    template, style_file, script_file, markup, out = sys.argv[1:6]
    style = without_comments(read(style_file), True) + read(os.path.join(markup, 'window.css'))
    script = without_comments(read(script_file), False)
    for text in (style, script):
        if '</' in text:
            sys.exit('inline_page: an inline style or script must not hold "</"')
    page = read(template)
    for key, value in (('@STYLE_HASH@', policy_hash(style)), ('@SCRIPT_HASH@', policy_hash(script)),
                       ('@TITLE@', read(os.path.join(markup, 'title.txt'))),
                       ('@WINDOW@', read(os.path.join(markup, 'window.html'))),
                       ('@STYLE@', style), ('@SCRIPT@', script)):
        if page.count(key) != 1:
            sys.exit('inline_page: the template must hold %s once' % key)
        page = page.replace(key, value)
    with open(out, 'w', encoding='utf-8', newline='\n') as f:
        f.write(page)


if __name__ == '__main__':
    main()
