#!/usr/bin/env python3
"""Writes the licence text as RTF for the setup's licence page: one paragraph per blank-line
separated block, the first as a bold heading; RTF's special characters are escaped and
characters outside ASCII are written as Unicode escapes."""
import sys


def escape(text):
    out = []
    for ch in text:
        if ch in '\\{}':
            out.append('\\' + ch)
        elif ord(ch) > 127:
            code = ord(ch)
            out.append('\\u%d?' % (code - 65536 if code > 32767 else code))
        else:
            out.append(ch)
    return ''.join(out)


def main(source, target):
    with open(source, encoding='utf-8') as f:
        blocks = [' '.join(b.split()) for b in f.read().split('\n\n') if b.strip()]
    lines = ['{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}',
             '\\viewkind4\\uc1\\pard\\f0\\fs18']
    for i, block in enumerate(blocks):
        if i == 0:
            lines.append('\\b %s\\b0\\par\\par' % escape(block))
        else:
            lines.append('%s\\par\\par' % escape(block))
    lines.append('}')
    with open(target, 'w', encoding='ascii', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
