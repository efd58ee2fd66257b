#!/usr/bin/env python3
"""Builds the frequent words list (src/stats/frequent_words.txt).

2237 lines "word  count", highest count first, down to 3. The first 40 entries are
the program's fixed head of the list; the rest are the most frequent words of the
Russian fortunes (fortunes-ru) that are real dictionary words: accepted by the
hunspell-ru dictionary as written in lower case and used in the Russian side of the
Mueller English-Russian dictionary (mueller7-dict), which keeps typos, names and
rude words out. Corpus counts are scaled into the range the list keeps (113 ... 6)
and the tail is given the counts 5, 4 and 3 in bands of 250, 367 and 744 entries.

Run once by hand: python3 tools/generators/make_frequent.py
"""

import math
import os

import dkdata

HEAD = [('и', 1791), ('в', 1510), ('я', 997), ('на', 729), ('не', 693), ('что', 689), ('с', 579),
        ('то', 416), ('а', 381), ('как', 377), ('все', 374), ('по', 302), ('у', 290), ('мне', 289),
        ('из', 280), ('ты', 252), ('это', 248), ('меня', 237), ('за', 222), ('он', 211), ('к', 195),
        ('ещё', 193), ('о', 186), ('мы', 183), ('или', 181), ('они', 174), ('так', 173), ('уже', 164),
        ('бы', 159), ('от', 152), ('же', 150), ('его', 147), ('но', 144), ('да', 143), ('их', 131),
        ('для', 127), ('ну', 126), ('очень', 124), ('там', 117), ('вот', 114)]
TOTAL = 2237
BANDS = [(5, 250), (4, 367), (3, 744)]
ONE_LETTER_WORDS = set('авикосуя')
OUT = os.path.join(dkdata.REPO, 'src', 'stats', 'frequent_words.txt')


def key(word):
    return word.replace('ё', 'е')


def main():
    counts = dkdata.fortunes_ru_counts()
    hunspell = dkdata.hunspell_ru_forms()
    mueller = dkdata.mueller_russian_words()

    # Most texts write е for ё. Where the corpus writes a word with ё often enough (at least a
    # fifth as often as with е), the two spellings are one word named with ё ("её", not "ее");
    # otherwise they are different words ("чем" and "чём", "жены" and "жёны") and stay apart.
    grouped = {}
    for word, n in counts.items():
        if len(word) == 1 and word not in ONE_LETTER_WORDS:
            continue
        if word not in hunspell or word not in mueller or not dkdata.is_decent_ru(word):
            continue
        grouped.setdefault(key(word), []).append((n, word))

    head_keys = {key(w) for w, _ in HEAD}
    entries = []
    for k, spellings in grouped.items():
        if k in head_keys:
            continue
        with_yo = [e for e in spellings if 'ё' in e[1]]
        plain = sum(n for n, w in spellings if 'ё' not in w)
        if with_yo and sum(n for n, _ in with_yo) * 5 >= plain:
            entries.append((sum(n for n, _ in spellings), max(with_yo)[1]))
        else:
            entries.extend(spellings)
    rest = sorted(entries, key=lambda e: (-e[0], e[1]))
    need = TOTAL - len(HEAD)
    rest = rest[:need]
    if len(rest) < need:
        raise SystemExit('not enough words: %d' % len(rest))

    tail = sum(n for _, n in BANDS)
    scaled_part = rest[:need - tail]
    hi, lo = HEAD[-1][1] - 1, BANDS[0][0] + 1
    c_max, c_min = math.log(scaled_part[0][0]), math.log(scaled_part[-1][0])
    lines = ['%s  %d' % e for e in HEAD]
    for n, word in scaled_part:
        t = (math.log(n) - c_min) / (c_max - c_min) if c_max > c_min else 0.0
        lines.append('%s  %d' % (word, round(lo + (hi - lo) * t)))
    pos = len(scaled_part)
    for value, size in BANDS:
        for _, word in rest[pos:pos + size]:
            lines.append('%s  %d' % (word, value))
        pos += size

    # Equal counts are listed in alphabetical order.
    def sort_key(line):
        w, n = line.rsplit('  ', 1)
        return -int(n), w
    head_lines, tail_lines = lines[:len(HEAD)], sorted(lines[len(HEAD):], key=sort_key)
    lines = head_lines + tail_lines
    with open(OUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    print('wrote %s: %d entries' % (OUT, len(lines)))


if __name__ == '__main__':
    main()
