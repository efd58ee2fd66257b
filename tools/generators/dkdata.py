"""Shared helpers of the one-off data generators.

The generators read Debian's word lists and texts, write the program folder's
hand-made data (Windows-1251, CR LF; RTF with \\'hh escapes) and are run by
hand; their output is committed. Python 3 standard library only.
"""

import base64
import collections
import glob
import gzip
import os
import re

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SYS_DIR = os.path.join(REPO, 'data', 'program', 'Sys')
TXT_DIR = os.path.join(REPO, 'data', 'program', 'Txt')
SOURCES_DIR = os.path.join(REPO, 'data', 'sources')

HUNSPELL_AFF = '/usr/share/hunspell/ru_RU.aff'
HUNSPELL_DIC = '/usr/share/hunspell/ru_RU.dic'
WAMERICAN = '/usr/share/dict/american-english'
MUELLER_INDEX = '/usr/share/dictd/mueller7.index'
MUELLER_DICT = '/usr/share/dictd/mueller7.dict.dz'
FORTUNES_RU = '/usr/share/games/fortunes/ru'

RU_LOWER = 'абвгдеёжзийклмнопрстуфхцчшщъыьэюя'
EN_LOWER = 'abcdefghijklmnopqrstuvwxyz'

# Obscene roots: no list or exercise may carry a word made from them.
_OBSCENE_ANYWHERE = ('пизд', 'бляд', 'блят', 'ебан', 'еблан', 'ёбан', 'залуп', 'пидор', 'пидар')
_OBSCENE_START = ('хуй', 'хуе', 'хуё', 'хуя', 'хуи', 'ебат', 'ебал', 'ебну', 'ёб', 'сука', 'суки', 'сучк',
                  'мудак', 'мудил', 'мудо', 'жоп', 'говн', 'срат', 'сран', 'ссат', 'педик', 'шлюх', 'дерьм')
# Words a pupil's drill does not need (the frequency list may keep them, it is a count of real text).
_ROUGH_START = ('трах', 'секс', 'дебил', 'идиот', 'кретин', 'дурак', 'дура', 'дурн', 'сдох', 'убий',
                'убив', 'убит', 'смерт', 'труп', 'водк', 'пьян', 'пиво', 'пива', 'наркот',
                'дьявол', 'гроб', 'могил', 'войн', 'бомб', 'член', 'голый', 'голая', 'морд', 'задниц', 'оргазм',
                'девствен', 'эроти', 'любовник', 'любовниц', 'мёртв', 'мертв', 'чёрт', 'кладбищ', 'похорон',
                'самоубий', 'развод', 'изнасил', 'проститу', 'казн', 'тюрьм', 'преступ')
_ROUGH_EXACT = {'ад', 'зад', 'кал', 'бес', 'рожа', 'рожу', 'мразь', 'тварь', 'гад', 'гады', 'вор',
                'воры', 'врать', 'вру', 'врёт', 'врет', 'лгать', 'ложь', 'черт', 'чёрт', 'черти', 'чертей',
                'чёрта', 'баба', 'бабы', 'бабе', 'бабу', 'бабой', 'попа', 'попе', 'попу', 'попой', 'грудь',
                'груди', 'голый', 'рожи', 'ада', 'аду', 'адом', 'аде', 'пук'}
_BLOCKED_EN = {'damn', 'hell', 'shit', 'fuck', 'bitch', 'ass', 'arse', 'cunt', 'dick', 'cock', 'piss',
               'bastard', 'whore', 'slut', 'tit', 'tits', 'fag', 'nigger', 'negro', 'sex', 'kill',
               'rape', 'drug', 'drugs', 'booze', 'gay', 'jew', 'devil', 'die', 'dead', 'death', 'crap',
               'bum', 'butt', 'sexy', 'nude', 'porn', 'queer', 'gun', 'murder', 'corpse', 'suicide',
               'drunk', 'beer', 'wine', 'vodka', 'spit', 'vomit', 'poop', 'turd', 'idiot', 'fool',
               'stupid', 'moron', 'lust', 'hag', 'whip', 'pimp', 'harlot', 'strip', 'homo', 'lesbian',
               'dam', 'prick', 'screw', 'pussy', 'bra', 'nazi', 'hitler', 'bomb', 'war', 'blood',
               'pee', 'fart', 'slave', 'hooker', 'kinky', 'horny', 'coke', 'heroin', 'bong', 'wank'}


# Sexual terms: real words, but not for a pupil's word lists.
_SEXUAL_START = ('секс', 'оргазм', 'девствен', 'эроти', 'любовник', 'любовниц', 'проститу', 'изнасил', 'трах',
                 'голая', 'голые', 'порно', 'похот', 'сексуал')


def is_decent_ru(word):
    w = word.lower()
    return not (any(s in w for s in _OBSCENE_ANYWHERE) or w.startswith(_OBSCENE_START)
                or w.startswith(_SEXUAL_START))


def is_gentle_ru(word):
    """Decent and fit for a pupil's drill."""
    w = word.lower()
    if not is_decent_ru(w) or w in _ROUGH_EXACT:
        return False
    return not w.startswith(_ROUGH_START)


def is_decent_en(word):
    return word.lower() not in _BLOCKED_EN


# ---------------------------------------------------------------- word sources

def hunspell_ru_forms():
    """Every word form the Russian hunspell dictionary accepts (suffix rules expanded)."""
    rules = {}
    with open(HUNSPELL_AFF, encoding='utf-8') as f:
        for line in f:
            p = line.split()
            if len(p) >= 5 and p[0] == 'SFX':
                strip = '' if p[2] == '0' else p[2]
                add = '' if p[3] == '0' else p[3]
                rules.setdefault(p[1], []).append((strip, add, re.compile('(?:' + p[4] + ')$')))
    forms = set()
    with open(HUNSPELL_DIC, encoding='utf-8') as f:
        next(f)
        for line in f:
            line = line.strip()
            if not line:
                continue
            stem, _, flags = line.partition('/')
            forms.add(stem)
            for flag in flags:
                for strip, add, cond in rules.get(flag, ()):
                    if stem.endswith(strip) and cond.search(stem):
                        forms.add(stem[:len(stem) - len(strip)] + add)
    return forms


def wamerican_words():
    with open(WAMERICAN, encoding='utf-8', errors='replace') as f:
        return set(line.strip() for line in f if line.strip())


def _b64(s):
    alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'
    v = 0
    for ch in s:
        v = v * 64 + alphabet.index(ch)
    return v


def mueller_articles():
    """Headword -> the text of its dictionary article."""
    data = gzip.open(MUELLER_DICT).read()
    articles = {}
    with open(MUELLER_INDEX, encoding='utf-8') as f:
        for line in f:
            p = line.rstrip('\n').split('\t')
            if len(p) >= 3:
                start, size = _b64(p[1]), _b64(p[2])
                text = data[start:start + size].decode('utf-8', errors='replace')
                if len(text) > len(articles.get(p[0], '')):
                    articles[p[0]] = text
    return articles


def mueller_entries():
    """Headword -> length of its dictionary article (a fair measure of how common a word is)."""
    return {w: len(a) for w, a in mueller_articles().items()}


def mueller_russian_words():
    """Every Cyrillic word form used in the translations of the dictionary, lower case, with its count."""
    text = gzip.open(MUELLER_DICT).read().decode('utf-8', errors='replace')
    return collections.Counter(w.lower() for w in russian_words(text))


def mueller_russian_labels():
    """Cyrillic abbreviations the dictionary uses as labels ("_разг.", "_воен."), with their counts."""
    text = gzip.open(MUELLER_DICT).read().decode('utf-8', errors='replace')
    return collections.Counter(w.lower() for w in re.findall(r'_([а-яёА-ЯЁ]+)\.', text))


def fortunes_ru_entries():
    """The Russian fortunes as (body, attribution) pairs."""
    out = []
    for path in sorted(glob.glob(os.path.join(FORTUNES_RU, '*.u8'))):
        with open(path, encoding='utf-8', errors='replace') as f:
            text = f.read()
        for entry in re.split(r'\n%\n', text):
            lines = entry.strip('\n%').split('\n')
            attribution = ''
            body = []
            for line in lines:
                if re.match(r'^\s*--', line):
                    attribution = line.strip(' \t-')
                else:
                    body.append(line.strip())
            body = ' '.join(l for l in body if l)
            if body:
                out.append((body, attribution))
    return out


def fortunes_ru_counts():
    """Lower-case word counts of the fortunes' texts (attributions left out)."""
    counts = collections.Counter()
    for body, _ in fortunes_ru_entries():
        for w in russian_words(body):
            counts[w.lower()] += 1
    return counts


def russian_words(text):
    """The Cyrillic words of a text; a hyphenated word ("кто-нибудь") is one word and is left out,
    so that its parts do not count as words of their own."""
    return [w for w in re.findall(r'[а-яёА-ЯЁ]+(?:-[а-яёА-ЯЁ]+)*', text) if '-' not in w]


# ---------------------------------------------------------------- output files

def write_cp1251_lines(path, lines):
    data = ''.join(line + '\r\n' for line in lines).encode('cp1251')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def _rtf_escape(text):
    out = []
    for ch in text:
        if ch in '\\{}':
            out.append('\\' + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            b = ch.encode('cp1251')
            out.append(''.join("\\'%02x" % x for x in b))
    return ''.join(out)


# Paragraph styles of the description documents: (alignment, bold, italic, colour index, half-points)
STYLES = {
    'title': ('\\qc', True, False, 1, 28),
    'heading': ('\\ql', True, False, 1, 24),
    'label': ('\\ql', True, False, 2, 24),
    'text': ('\\ql', False, False, 0, 24),
    'note': ('\\ql', False, True, 3, 22),
    'item': ('\\ql', False, False, 0, 24),
}


def rtf_document(paragraphs):
    """paragraphs: list of (style, text); text may hold **bold** runs. Returns RTF as ASCII text."""
    out = ['{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049',
           '{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}',
           '{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green96\\blue0;}',
           '\\viewkind4\\uc1']
    for style, text in paragraphs:
        align, bold, italic, colour, size = STYLES[style]
        head = '\\pard%s\\f0\\fs%d\\cf%d%s%s ' % (align, size, colour, '\\b' if bold else '\\b0',
                                                  '\\i' if italic else '\\i0')
        if style == 'item':
            head = '\\pard\\ql\\li360\\f0\\fs24\\cf0\\b0\\i0 '
        runs = re.split(r'(\*\*[^*]+\*\*)', text)
        body = []
        for run in runs:
            if run.startswith('**') and run.endswith('**'):
                body.append('{\\b ' + _rtf_escape(run[2:-2]) + '}')
            else:
                body.append(_rtf_escape(run))
        out.append(head + ''.join(body) + '\\par')
    out.append('}')
    return '\r\n'.join(out) + '\r\n'


def write_rtf(path, paragraphs):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(rtf_document(paragraphs).encode('ascii'))


def rtf_plain_text(rtf):
    """The plain text a rich-text control shows for one of our documents, paragraph breaks as CR LF.

    Enough RTF for what rtf_document writes (and a little more): groups, control words,
    \\'hh escapes, \\par, skipped destinations.
    """
    out = []
    i = 0
    skip_depth = None
    depth = 0
    n = len(rtf)
    while i < n:
        ch = rtf[i]
        if ch == '{':
            depth += 1
            if skip_depth is None and rtf.startswith(('{\\fonttbl', '{\\colortbl', '{\\stylesheet', '{\\*',
                                                      '{\\info'), i):
                skip_depth = depth
            i += 1
        elif ch == '}':
            if skip_depth == depth:
                skip_depth = None
            depth -= 1
            i += 1
        elif ch == '\\':
            nxt = rtf[i + 1] if i + 1 < n else ''
            if nxt in '\\{}':
                if skip_depth is None:
                    out.append(nxt)
                i += 2
            elif nxt == "'":
                if skip_depth is None:
                    out.append(bytes([int(rtf[i + 2:i + 4], 16)]).decode('cp1251'))
                i += 4
            else:
                m = re.match(r'\\([a-z]+)(-?\d+)? ?', rtf[i:])
                if not m:
                    i += 2
                    continue
                word = m.group(1)
                if skip_depth is None:
                    if word == 'par':
                        out.append('\r\n')
                    elif word == 'tab':
                        out.append('\t')
                i += m.end()
        elif ch in '\r\n':
            i += 1
        else:
            if skip_depth is None:
                out.append(ch)
            i += 1
    text = ''.join(out)
    # A rich-text control drops the break after the last paragraph.
    if text.endswith('\r\n'):
        text = text[:-2]
    return text


def cut_exercise_text(plain):
    """The program's cut of exercises 1-97."""
    a = plain.find('Текст:')
    b = plain.find('Цель:')
    if b < 0:
        return ''
    start = a + 10
    end = b - 5
    return plain[start:end + 1].replace('\r', '').replace('\n', '')


def cut_phrase_file(plain):
    label = 'Текст в файле:'
    a = plain.find(label)
    b = plain.find('Цель:')
    start = a + len(label) if a >= 0 else 0
    return plain[start:b].replace('\r', '').replace('\n', '').strip()
