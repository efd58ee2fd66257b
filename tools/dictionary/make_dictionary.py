#!/usr/bin/env python3
"""Builds the program's English-Russian dictionary folder from Debian's mueller7-dict.

    make_dictionary.py [--index FILE --dict FILE] OUT_DIR
    make_dictionary.py --cards TEXT OUT_DIR      (cards written as UTF-8 text -> the DSL and its index)

Writes into OUT_DIR (the program folder's Dic):
    En-Ru-Lexaru.dsl          cards in DSL markup, UTF-16LE, LF line ends, an empty line after each card
    En-Ru-Lexaru.ix1 / .ix2   headword index and two-letter prefix table over the DSL text
    En-Ru-Lexaru_dic.txt      short dictionary: headwords (Windows-1251, CR LF)
    En-Ru-Lexaru_dic2.txt     short dictionary: "word=перевод, перевод; ещё"
    En-Ru-Lexaru_dic.rows     the number of short dictionary rows as shipped (the user deletes only later ones)
    En-Ru-Lexaru_abrv.rtf     the source's label abbreviations, one per paragraph
    En-Ru-Lexaru_simv.rtf     the transcription symbols
    RTF/, Image/              empty folders for user-edited cards and pictures

Only the Python standard library is used; the whole run takes a few seconds.
"""

import argparse
import gzip
import os
import re
import struct
import sys

MUELLER_INDEX = '/usr/share/dictd/mueller7.index'
MUELLER_DICT = '/usr/share/dictd/mueller7.dict.dz'
BASE = 'En-Ru-Lexaru'

_B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'
CYR = 'а-яёА-ЯЁ'
_MARKER = re.compile(r'^(\s*)(_[IVX]+(?![A-Za-z])|\d+\.(?=\s)|\d+\)|[абвгдеж]\))\s*(.*)$')
_LABEL = re.compile(r'_([A-Za-z' + CYR + r'][A-Za-z' + CYR + r'\-]*\.)')
_LATIN = re.compile(r'[A-Za-z]')
_CYRILLIC = re.compile('[' + CYR + ']')


def b64(text):
    value = 0
    for ch in text:
        value = value * 64 + _B64.index(ch)
    return value


def read_source(index_path, dict_path):
    """The source's articles in its own order as (headword line, body lines)."""
    data = gzip.open(dict_path).read()
    articles = []
    with open(index_path, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\n').split('\t')
            if len(parts) < 3:
                continue
            start, size = b64(parts[1]), b64(parts[2])
            text = data[start:start + size].decode('utf-8', errors='replace')
            lines = text.rstrip('\n').split('\n')
            articles.append((parts[0], lines[0].strip(), lines[1:]))
    return articles


# ---------------------------------------------------------------- card conversion

def escape(text):
    """Characters the card markup gives a meaning to are escaped; the transcription's brackets stay
    escaped brackets, which the program shows in green."""
    return (text.replace('\\', '\\\\').replace('~', '\\~')
            .replace('[', '\\[').replace(']', '\\]'))


def labels(text):
    """_n. _разг. -> [p]n.[/p] [p]разг.[/p]; {см. тж.} -> [com]см. тж.[/com]."""
    text = _LABEL.sub(lambda m: '[p]' + m.group(1) + '[/p]', text)
    return re.sub(r'\{([^{}]*)\}', r'[com]\1[/com]', text)


def comments(text):
    """A parenthesis in Russian only is a comment: (плеть) -> [com](плеть)[/com]."""
    def repl(m):
        inner = m.group(0)
        if _CYRILLIC.search(inner) and not _LATIN.search(inner):
            return '[com]' + inner + '[/com]'
        return inner
    return re.sub(r'\([^()\[\]]*\)', repl, text)


def split_segments(text):
    """Splits at "; " outside parentheses."""
    out, depth, cur = [], 0, ''
    for ch in text:
        if ch == '(':
            depth += 1
        elif ch == ')':
            depth = max(0, depth - 1)
        if ch == ';' and depth == 0:
            out.append(cur)
            cur = ''
        else:
            cur += ch
    out.append(cur)
    return [s.strip() for s in out if s.strip()]


def is_example(segment):
    """An English phrase followed by its translation ("tom cat кот")."""
    s = re.sub(r'^(_\S+\s*|\([^)]*\)\s*)+', '', segment)
    return bool(s) and bool(re.match(r"[A-Za-z'\"]", s)) and bool(_CYRILLIC.search(s))


def tilde(phrase, headword):
    if not headword or len(headword) < 2:
        return phrase
    return re.sub(r'(?<![A-Za-z\-])' + re.escape(headword) + r'(?![A-Za-z\-])', '~', phrase)


def example(segment, headword):
    m = re.search(r'\(?_?[' + CYR + ']', segment)
    english, russian = segment[:m.start()].strip(), segment[m.start():].strip()
    english = labels(tilde(escape(english), escape(headword)))
    return '[ex]' + english + ' — ' + comments(labels(escape(russian))) + '[/ex]'


def convert_text(text, headword):
    """One logical line of an article: translations first, then (optional) examples and idioms."""
    text = text.replace('[', '\x01').replace(']', '\x02')
    segments = split_segments(text)
    plain, optional = [], []
    for seg in segments:
        if optional or is_example(seg):
            optional.append(seg)
        else:
            plain.append(seg)

    def restore(s):
        return s.replace('\x01', '\\[').replace('\x02', '\\]')

    def plain_part(seg):
        s = escape(seg).replace('\x01', '\\[').replace('\x02', '\\]')
        return comments(labels(s))

    out = '; '.join(plain_part(s) for s in plain)
    if optional:
        parts = [restore(example(s, headword)) if is_example(s) else plain_part(s) for s in optional]
        out += '[*]' + ('; ' if plain else '') + '; '.join(parts) + '[/*]'
    return out


def logical_lines(body):
    """Joins wrapped source lines; each item (homonym, part of speech, sense) starts a new one."""
    items = []
    for raw in body:
        m = _MARKER.match(raw)
        if m or not items:
            indent = len(raw) - len(raw.lstrip(' '))
            marker, rest = (m.group(2), m.group(3)) if m else ('', raw.strip())
            items.append([indent, marker, rest.strip()])
        else:
            prev = items[-1]
            piece = raw.strip()
            if prev[2].endswith('-') and piece[:1] and _CYRILLIC.match(piece[:1]):
                prev[2] += piece
            else:
                prev[2] = (prev[2] + ' ' + piece).strip()
    return items


def convert_article(headword, body):
    """(DSL body lines, short translation) of one source article."""
    items = logical_lines(body)
    base = min((it[0] for it in items), default=3)
    lines = []
    for indent, marker, rest in items:
        level = max(0, (indent - base) // 3) + (1 if marker else 0)
        m = min(9, 1 + 2 * level)
        text = convert_text(rest, headword)
        if marker.startswith('_'):
            marker = '[b]' + marker[1:] + '[/b]'
        line = '[m%d]' % m + (marker + ' ' if marker else '') + text + '[/m]'
        lines.append(' ' + line)
    return lines, short_translation(items, headword)


def short_translation(items, headword=''):
    """The first sense's translations, short enough to be spoken, then the next sense's first one."""
    senses = []
    for _, _, rest in items:
        text = re.sub(r'\[[^\]]*\]', ' ', rest)
        text = re.sub(r'\{[^}]*\}', ' ', text)
        words = []
        for seg in split_segments(text):
            if is_example(seg):
                break
            seg = re.sub(r'\([^)]*\)', ' ', seg)
            seg = _LABEL.sub(' ', seg)
            seg = re.sub(r'_\S+', ' ', seg)
            seg = re.sub(r'\s+', ' ', seg).strip(' ,.')
            if seg and _CYRILLIC.match(seg) and not _LATIN.search(seg):
                words.append(seg)
        if words:
            senses.append(words)
        if len(senses) == 2:
            break
    if not senses:
        return first_translation(items, headword)
    first = senses[0][0]
    for w in senses[0][1:]:
        if len(first) + len(w) + 2 > 40:
            break
        first += ', ' + w
    if len(senses) > 1 and len(first) + len(senses[1][0]) < 60:
        first += '; ' + senses[1][0]
    return first


def first_translation(items, headword=''):
    """The card's first Russian words, where the first sense reads as an example to the rule above
    ("_pron. pers (_obj. us) мы", "_a. predic, испуганный": grammar words in Latin before the
    translation)."""
    for _, _, rest in items:
        text = re.sub(r'\[[^\]]*\]', ' ', rest)
        text = re.sub(r'\{[^}]*\}', ' ', text)
        text = re.sub(r'\([^)]*\)', ' ', text)
        text = _LABEL.sub(' ', text)
        for piece in re.split(r'[;,]', text):
            # "= transparent 1 и 2" refers to another card, which gives its translation later.
            if piece.strip().startswith('='):
                break
            m = re.search('[' + CYR + r'][' + CYR + r'\- ]*', piece)
            if not m:
                continue
            # The headword before Russian makes an example ("Augean stables Авгиевы конюшни"):
            # what follows belongs to it too.
            if headword and headword.lower() in piece[:m.start()].lower():
                return ''
            words = re.sub(r'\s+', ' ', m.group(0)).strip(' -')
            # Russian followed by English is a reference ("_obj. от we", "см. catalogue").
            if len(words) < 2 or words in _NOT_TRANSLATIONS or _LATIN.search(piece[m.end():]):
                continue
            return words
    return ''


_NOT_TRANSLATIONS = {'и', 'или', 'см', 'ср', 'употр', 'тж', 'от'}


# ---------------------------------------------------------------- files

def prefix_key(headword):
    """The two characters the prefix table is indexed by: lower case, a blank for a one-character
    headword and for a second character "-"."""
    k = headword.strip().lower()
    if len(k) == 1:
        k += ' '
    if k[1] == '-':
        k = k[0] + ' ' + k[2:]
    return k[:2]


def order_key(headword):
    """Dictionary order: entries with the same two-character prefix stay together. Under a blank
    second character the one-character headword comes first, then those with "-" ("a-bomb"), then
    those with a real blank ("a priori"): the look-up's scan for "a-bomb" passes the first two kinds
    and stops at the third."""
    h = headword.strip()
    rank = 0 if len(h) == 1 else 1 if h[1] == '-' else 2
    return (prefix_key(headword).encode('cp1251', errors='replace'), rank, headword.lower(), headword)


def write_dsl(path, cards):
    """cards: (headword, body lines). Returns [(headword, position of the headword line)]."""
    header = '#NAME\t"English-Russian (Lexaru)"\n#INDEX_LANGUAGE\t"English"\n#CONTENTS_LANGUAGE\t"Russian"\n\n'
    out = bytearray(b'\xff\xfe')
    out += header.encode('utf-16-le')
    positions = []
    for headword, body in cards:
        positions.append((headword, len(out)))
        out += (headword + '\n' + ''.join(line + '\n' for line in body) + '\n').encode('utf-16-le')
    with open(path, 'wb') as f:
        f.write(out)
    return positions


def write_index(ix1_path, ix2_path, positions):
    ix1 = bytearray()
    table = [-1] * 65536
    for headword, pos in positions:
        field = headword.encode('utf-16-le', errors='replace')[:254]
        key = prefix_key(headword).encode('cp1251', errors='replace')
        slot = key[0] * 256 + key[1]
        if table[slot] < 0:
            table[slot] = len(ix1)
        ix1 += bytes([len(field)]) + field + struct.pack('<i', pos - 4) + b'\0\0'
    with open(ix1_path, 'wb') as f:
        f.write(ix1)
    with open(ix2_path, 'wb') as f:
        f.write(struct.pack('<65536i', *table))


def index_existing(dsl_path):
    """Builds the two index files over a DSL text already written: header lines starting with "#",
    then cards, each ended by an empty line, already in dictionary order."""
    data = open(dsl_path, 'rb').read()
    text = data.decode('utf-16-le')
    positions = []
    pos = 1 if text.startswith('\ufeff') else 0
    # skip the header lines starting with "#"
    while text.startswith('#', pos):
        pos = text.index('\n', pos) + 1
    while pos < len(text):
        while pos < len(text) and text[pos] == '\n':
            pos += 1
        if pos >= len(text):
            break
        end = text.find('\n', pos)
        end = len(text) if end < 0 else end
        positions.append((text[pos:end].strip(), pos * 2))
        card_end = text.find('\n\n', pos)
        pos = len(text) if card_end < 0 else card_end + 2
    stem = os.path.splitext(dsl_path)[0]
    write_index(stem + '.ix1', stem + '.ix2', positions)


def write_cp1251_lines(path, lines):
    with open(path, 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('cp1251', errors='replace'))


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in '\\{}':
            out.append('\\' + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                out.append("\\'%02x" % ch.encode('cp1251')[0])
            except UnicodeEncodeError:
                code = ord(ch)
                out.append('\\u%d?' % (code - 65536 if code > 32767 else code))
    return ''.join(out)


def write_rtf(path, paragraphs):
    """paragraphs: (bold part, plain part). One paragraph per line."""
    body = ''.join('{\\b %s}%s\\par\n' % (rtf_escape(b), rtf_escape(p)) for b, p in paragraphs)
    text = ('{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\n'
            '\\f0\\fs20\n' + body + '}\n')
    with open(path, 'w', encoding='ascii') as f:
        f.write(text)


SYMBOLS = [
    ('ɑ:', 'долгий «а», как в father'), ('æ', 'открытый «э», как в cat'), ('ʌ', 'краткий «а», как в run'),
    ('ɜ', 'нейтральный гласный, как в about'), ('ɜ:', 'долгий «ё» без «й», как в bird'),
    ('ɛ', '«э», как в bed'), ('ɪ', 'краткий «и», как в sit'), ('i:', 'долгий «и», как в see'),
    ('ɘ', 'краткий «о», как в hot'), ('ɘ:', 'долгий «о», как в law'), ('ʊ', 'краткий «у», как в put'),
    ('u:', 'долгий «у», как в too'), ('ʊ:', 'долгий «у» (в этом словаре), как в catacomb'),
    ('aɪ', 'дифтонг «ай», как в time'), ('aʊ', 'дифтонг «ау», как в house'), ('ɛɪ', 'дифтонг «эй», как в day'),
    ('ɘɪ', 'дифтонг «ой», как в boy'), ('ɜʊ', 'дифтонг «оу», как в go'), ('ɪɜ', 'дифтонг «иэ», как в here'),
    ('ɛɜ', 'дифтонг «эа», как в there'), ('ʊɜ', 'дифтонг «уэ», как в poor'),
    ('θ', 'глухой межзубный, как в thin'), ('ð', 'звонкий межзубный, как в this'),
    ('ʃ', '«ш», как в she'), ('ʒ', '«ж», как в measure'), ('tʃ', '«ч», как в chair'),
    ('dʒ', '«дж», как в jam'), ('ŋ', 'носовой «н», как в sing'), ('j', '«й», как в yes'),
    ('w', 'губной «у», как в we'), ('↗', 'основное ударение на следующем слоге'),
    ('↘', 'второстепенное ударение на следующем слоге'), (':', 'долгота предыдущего гласного'),
]


def build(index_path, dict_path, out_dir):
    articles = read_source(index_path, dict_path)
    abbreviations = []
    merged = {}
    order = []
    for key, headword, body in articles:
        if key.startswith('00-database') or key.startswith('00database'):
            continue
        if headword.startswith('_') or not headword.isascii():
            if headword.startswith('_'):
                meaning = ' '.join(l.strip() for l in body)
                abbreviations.append((headword[1:], meaning))
            continue
        if not headword or len(headword.encode('utf-16-le')) > 254:
            continue
        if headword in merged:
            merged[headword].extend(body)
        else:
            merged[headword] = list(body)
            order.append(headword)

    cards, shorts = [], {}
    for headword in sorted(order, key=order_key):
        lines, short = convert_article(headword, merged[headword])
        cards.append((headword, lines))
        shorts[headword] = short
    # A card that only refers to another word ("= catalogue") takes that word's short translation.
    for headword, body in ((h, merged[h]) for h in order):
        if not shorts[headword]:
            m = re.search(r'=\s*([A-Za-z][A-Za-z\'\- ]*)', ' '.join(body))
            if m and shorts.get(m.group(1).strip()):
                shorts[headword] = shorts[m.group(1).strip()]

    os.makedirs(out_dir, exist_ok=True)
    for sub in ('RTF', 'Image'):
        os.makedirs(os.path.join(out_dir, sub), exist_ok=True)
    positions = write_dsl(os.path.join(out_dir, BASE + '.dsl'), cards)
    write_index(os.path.join(out_dir, BASE + '.ix1'), os.path.join(out_dir, BASE + '.ix2'), positions)

    words = [h for h, _ in cards if _encodable(h)]
    write_cp1251_lines(os.path.join(out_dir, BASE + '_dic.txt'), words)
    write_cp1251_lines(os.path.join(out_dir, BASE + '_dic2.txt'), [w + '=' + shorts[w] for w in words])
    # The rows as shipped: the program lets the user delete only the rows added after them.
    with open(os.path.join(out_dir, BASE + '_dic.rows'), 'w') as f:
        f.write('%d\n' % len(words))

    abbreviations.sort(key=lambda a: a[0].lower())
    write_rtf(os.path.join(out_dir, BASE + '_abrv.rtf'),
              [('Сокращения словаря', '')] + [(a + ' ', m) for a, m in abbreviations])
    write_rtf(os.path.join(out_dir, BASE + '_simv.rtf'),
              [('Знаки транскрипции', '')] + [(s + '  ', e) for s, e in SYMBOLS])
    return len(cards)


def _encodable(text):
    try:
        text.encode('cp1251')
        return True
    except UnicodeEncodeError:
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--index', default=MUELLER_INDEX)
    parser.add_argument('--dict', default=MUELLER_DICT)
    parser.add_argument('--cards', metavar='TEXT', help='UTF-8 cards to write as the DSL text and index')
    parser.add_argument('out_dir', nargs='?')
    args = parser.parse_args()
    if not args.out_dir:
        parser.error('the output folder is missing')
    if args.cards:
        os.makedirs(args.out_dir, exist_ok=True)
        text = open(args.cards, encoding='utf-8').read()
        dsl = os.path.join(args.out_dir, BASE + '.dsl')
        with open(dsl, 'wb') as f:
            f.write(b'\xff\xfe' + text.encode('utf-16-le'))
        index_existing(dsl)
        return 0
    for path in (args.index, args.dict):
        if not os.path.exists(path):
            sys.stderr.write('%s is missing: install the Debian package mueller7-dict '
                             '(scripts/install-deps.sh)\n' % path)
            return 1
    count = build(args.index, args.dict, args.out_dir)
    print('%d cards written to %s' % (count, args.out_dir))
    return 0


if __name__ == '__main__':
    sys.exit(main())
