#!/usr/bin/env python3
"""Writes the help project of korvx.chm: one HTML page made of the README's sections on using the
program (from "## Browsing" up to "## Working on it"), and the .hhp project that chmcmd compiles.
Usage: make-help.py README.md OUTDIR"""
import html
import os
import re
import sys


def usage_blocks(readme):
    with open(readme, encoding='utf-8') as f:
        text = f.read()
    start = text.index('## Browsing')
    end = text.index('## Working on it')
    return [b.strip() for b in text[start:end].split('\n\n') if b.strip()]


def inline(text):
    text = html.escape(' '.join(text.split()), quote=False)
    return re.sub(r'`([^`]+)`', r'<code>\1</code>', text)


def main(readme, outdir):
    os.makedirs(outdir, exist_ok=True)
    body = ['<h1>Korvane</h1>']
    for block in usage_blocks(readme):
        if block.startswith('## '):
            body.append('<h2>%s</h2>' % inline(block[3:]))
        else:
            body.append('<p>%s</p>' % inline(block))
    page = ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">'
            '<title>Korvane Help</title></head><body>\n%s\n</body></html>\n' % '\n'.join(body))
    with open(os.path.join(outdir, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(page)
    with open(os.path.join(outdir, 'korvx.hhp'), 'w', encoding='ascii', newline='\r\n') as f:
        f.write('[OPTIONS]\nCompiled file=korvx.chm\nDefault topic=index.html\n'
                'Title=Korvane Help\nLanguage=0x409 English (United States)\n\n[FILES]\nindex.html\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
