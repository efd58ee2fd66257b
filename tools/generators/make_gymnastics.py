#!/usr/bin/env python3
"""Builds Sys/uprPal.uph, the finger-gymnastics text (RTF, Windows-1251), from data/sources/gymnastics.txt.

Run once by hand: python3 tools/generators/make_gymnastics.py
"""

import os

import dkdata


def main():
    paras = []
    with open(os.path.join(dkdata.SOURCES_DIR, 'gymnastics.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            if line.startswith('== '):
                paras += [('text', ''), ('heading', line[3:])]
            elif line.startswith('= '):
                paras += [('title', line[2:]), ('text', '')]
            elif line.startswith('- '):
                paras.append(('item', '\u2022 ' + line[2:]))
            elif line.startswith('! '):
                paras.append(('note', line[2:]))
            else:
                paras.append(('text', line))
    path = os.path.join(dkdata.SYS_DIR, 'uprPal.uph')
    dkdata.write_rtf(path, paras)
    print('wrote %s' % path)


if __name__ == '__main__':
    main()
