#!/usr/bin/env python3
"""Builds the line files: Sys/phrases.up (exercise 98) and the sample files of Txt/ (exercises 99, 100).

All are Windows-1251 text with CR LF. Sources: data/sources/proverbs_ru.txt and proverbs_en.txt
(folk sayings), data/sources/sentences_*.txt (the connected texts of exercises 96 and 97),
src/stats/frequent_words.txt and data/sources/exercise_words.txt.

Run once by hand after make_frequent.py and make_curriculum.py:
    python3 tools/generators/make_texts.py
"""

import os
import re

import dkdata


def read_lines(path):
    with open(path, encoding='utf-8') as f:
        return [l.strip() for l in f if l.strip() and not l.startswith('#')]


def sentences(text):
    return [s.strip() for s in re.split(r'(?<=[.!?])\s+', text) if s.strip()]


def in_lines(words, per_line):
    return [' '.join(words[i:i + per_line]) for i in range(0, len(words), per_line)]


def main():
    src = dkdata.SOURCES_DIR
    proverbs_ru = read_lines(os.path.join(src, 'proverbs_ru.txt'))
    seen = set()
    unique = []
    for p in proverbs_ru:
        key = re.sub(r'[^а-яё]', '', p.lower().replace('ё', 'е'))
        if key not in seen:
            seen.add(key)
            unique.append(p)
    dkdata.write_cp1251_lines(os.path.join(dkdata.SYS_DIR, 'phrases.up'), unique)

    txt = dkdata.TXT_DIR
    dkdata.write_cp1251_lines(os.path.join(txt, 'Пословицы.txt'), unique[::3])
    dkdata.write_cp1251_lines(os.path.join(txt, 'English_proverbs.txt'),
                              read_lines(os.path.join(src, 'proverbs_en.txt')))

    frequent = [l.split('  ')[0] for l in read_lines(os.path.join(dkdata.REPO, 'src', 'stats', 'frequent_words.txt'))]
    frequent = [w for w in frequent if dkdata.is_gentle_ru(w)]
    dkdata.write_cp1251_lines(os.path.join(txt, 'Частые_слова.txt'), in_lines(frequent[:1000], 10))

    english = [w for w in read_lines(os.path.join(src, 'exercise_words.txt')) if re.fullmatch('[a-z]+', w)]
    dkdata.write_cp1251_lines(os.path.join(txt, 'English_words.txt'), in_lines(english, 10))

    ru_text = read_lines(os.path.join(src, 'sentences_ru.txt'))[-1]
    en_text = read_lines(os.path.join(src, 'sentences_en.txt'))[-1]
    dkdata.write_cp1251_lines(os.path.join(txt, 'Слепой_метод.txt'), sentences(ru_text))
    dkdata.write_cp1251_lines(os.path.join(txt, 'Touch_typing.txt'), sentences(en_text))
    print('wrote phrases.up (%d lines) and the Txt samples' % len(unique))


if __name__ == '__main__':
    main()
