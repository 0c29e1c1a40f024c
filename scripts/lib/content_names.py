"""Names the files of a built site by their content: quillorn.js -> quillorn.1a2b3c4d5e6f.js,
icons/quillorn-32.png -> icons/quillorn-32.0f9e8d7c6b5a.png, the new name written wherever
another file of the site names the old one (index.html, the script that loads the WebAssembly,
the panel that starts the worker, the worker that loads its own, the manifest's icons). A file
is named after the files it names, so that its name changes with theirs. index.html and
service-worker.js keep their names: the browser asks for them by name.

    python3 content_names.py SITE

A file named nowhere keeps its content name all the same; a name that should be found and is
not would leave a page asking for a file the site no longer has, so each renamed file must be
named at least once (index.html names the entry points)."""
import hashlib
import os
import re
import sys

KEEP = {'index.html', 'service-worker.js'}
TEXT = {'.html', '.js', '.css', '.webmanifest', '.svg', '.json'}


def reference(path):
    """`path` where a file of the site names it: in quotes, after "./" or after nothing that
    could make it part of a longer name."""
    return re.compile(r'(?<![\w./-])((?:\./)?)' + re.escape(path) + r'(?![\w.-])')


def main():
    site = os.path.abspath(sys.argv[1])
    files = sorted(os.path.relpath(os.path.join(folder, name), site)
                   for folder, _, names in os.walk(site) for name in names)
    texts = {f: open(os.path.join(site, f), encoding='utf-8').read()
             for f in files if os.path.splitext(f)[1] in TEXT}
    names = {f: [g for g in files if g != f and g not in KEEP and reference(g).search(texts[f])]
             for f in texts}
    renamed = {}
    named = set()
    # Each file once the files it names have their new names.
    pending = [f for f in files if f not in KEEP]
    while pending:
        ready = [f for f in pending if all(g in renamed for g in names.get(f, []))]
        if not ready:
            sys.exit('content_names: files that name each other: ' + ', '.join(pending))
        for f in ready:
            path = os.path.join(site, f)
            if f in texts:
                for g in names[f]:
                    texts[f] = reference(g).sub(lambda m: m.group(1) + renamed[g], texts[f])
                    named.add(g)
                with open(path, 'w', encoding='utf-8') as out:
                    out.write(texts[f])
            with open(path, 'rb') as content:
                digest = hashlib.sha256(content.read()).hexdigest()[:12]
            stem, extension = os.path.splitext(f)
            renamed[f] = '%s.%s%s' % (stem, digest, extension)
            os.rename(path, os.path.join(site, renamed[f]))
            pending.remove(f)
    for f in KEEP & set(texts):
        for g in names[f]:
            texts[f] = reference(g).sub(lambda m: m.group(1) + renamed[g], texts[f])
            named.add(g)
        with open(os.path.join(site, f), 'w', encoding='utf-8') as out:
            out.write(texts[f])
    missing = sorted(set(renamed) - named)
    if missing:
        sys.exit('content_names: named by no file of the site: ' + ', '.join(missing))


if __name__ == '__main__':
    main()
