#!/usr/bin/env python3
"""Builds the exercise curriculum: Sys/upr1.up ... Sys/upr100.up and Sys/uprsp.ini.

1-47   Russian on the ЙЦУКЕН layout: home row, new keys two at a time, rows, hands,
       frequent words, capital letters, digits;
48-50  Russian punctuation (50: words in round brackets);
51-95  English on the US layout in the same order, then English punctuation;
96-97  connected texts (Russian and English);
98     proverbs from phrases.up; 99 and 100 the pupil's own text files.

Words come from Debian's word lists: Russian word forms accepted by hunspell-ru that
are also used in the Russian side of mueller7-dict, ranked by how often the Russian
fortunes (fortunes-ru) and the dictionary's translations use them; English words in
both wamerican and the headwords of mueller7-dict, ranked by the length of their
dictionary article. Proverbs and sentences come from data/sources.

Also writes data/sources/exercise_words.txt: every word of exercises 1-97, lower case,
which the word recorder speaks at build time.

Run once by hand: python3 tools/generators/make_curriculum.py
"""

import math
import os
import random
import re

import dkdata

# ------------------------------------------------------------------ keyboards

RU_FINGERS = {
    'ё': 0, 'й': 0, 'ф': 0, 'я': 0, '1': 0,
    'ц': 1, 'ы': 1, 'ч': 1, '2': 1,
    'у': 2, 'в': 2, 'с': 2, '3': 2,
    'к': 3, 'е': 3, 'а': 3, 'п': 3, 'м': 3, 'и': 3, '4': 3, '5': 3,
    'н': 4, 'г': 4, 'р': 4, 'о': 4, 'т': 4, 'ь': 4, '6': 4, '7': 4,
    'ш': 5, 'л': 5, 'б': 5, '8': 5,
    'щ': 6, 'д': 6, 'ю': 6, '9': 6,
    'з': 7, 'х': 7, 'ъ': 7, 'ж': 7, 'э': 7, '0': 7,
}
EN_FINGERS = {
    'q': 0, 'a': 0, 'z': 0, '1': 0,
    'w': 1, 's': 1, 'x': 1, '2': 1,
    'e': 2, 'd': 2, 'c': 2, '3': 2,
    'r': 3, 't': 3, 'f': 3, 'g': 3, 'v': 3, 'b': 3, '4': 3, '5': 3,
    'y': 4, 'u': 4, 'h': 4, 'j': 4, 'n': 4, 'm': 4, '6': 4, '7': 4,
    'i': 5, 'k': 5, '8': 5,
    'o': 6, 'l': 6, '9': 6,
    'p': 7, ';': 7, '0': 7,
}
FINGER_NAMES = ['мизинец левой руки', 'безымянный палец левой руки', 'средний палец левой руки',
                'указательный палец левой руки', 'указательный палец правой руки',
                'средний палец правой руки', 'безымянный палец правой руки', 'мизинец правой руки']
ROWS = {
    'ru': {'top': 'йцукенгшщзхъ', 'home': 'фывапролджэ', 'bottom': 'ячсмитьбю'},
    'en': {'top': 'qwertyuiop', 'home': 'asdfghjkl', 'bottom': 'zxcvbnm'},
}
FINGERS = {'ru': RU_FINGERS, 'en': EN_FINGERS}
ALPHABET = {'ru': dkdata.RU_LOWER, 'en': dkdata.EN_LOWER}


def left_hand(lang):
    return {ch for ch, f in FINGERS[lang].items() if f < 4 and ch.isalpha()}


def right_hand(lang):
    return {ch for ch, f in FINGERS[lang].items() if f >= 4 and ch.isalpha()}


# ------------------------------------------------------------------ word pools

RU_VOWELS = set('аеёиоуыэюя')
EN_VOWELS = set('aeiouy')
# Shortenings the word lists accept as words.
RU_SHORTENINGS = {'напр', 'англ', 'амер', 'букв', 'перен', 'преим', 'употр', 'франц', 'лат', 'греч', 'напр',
                  'др', 'пр', 'тж', 'см', 'ср', 'гл', 'обл', 'посл', 'прил', 'сущ', 'мн', 'ед', 'разг', 'устар'}


def _scaled(counts):
    top = math.log1p(max(counts.values()))
    return lambda w: math.log1p(counts.get(w, 0)) / top


class Pools:
    def __init__(self):
        hunspell = dkdata.hunspell_ru_forms()
        mueller_ru = dkdata.mueller_russian_words()
        labels = dkdata.mueller_russian_labels()
        fortunes = dkdata.fortunes_ru_counts()
        self.hunspell = hunspell
        in_fortunes, in_mueller = _scaled(fortunes), _scaled(mueller_ru)
        ru = {}
        for w in hunspell:
            if not w.islower() or not re.fullmatch('[а-яё]+', w) or w not in mueller_ru:
                continue
            if len(w) == 1:
                if w not in 'авикосуя':
                    continue
            elif not set(w) & RU_VOWELS or w in RU_SHORTENINGS:
                continue
            # The dictionary's own labels ("_воен.", "_геол.") are not words unless real texts use them.
            if labels[w] * 2 > mueller_ru[w] and fortunes.get(w, 0) < 5:
                continue
            if not dkdata.is_gentle_ru(w):
                continue
            # Both sources count: aphorisms alone would favour a few themes, the dictionary alone verbs.
            ru[w] = in_fortunes(w) + in_mueller(w)
        # Texts often write е for ё; where the dictionary's own text prefers ё, drill that spelling.
        for w in list(ru):
            if 'е' in w:
                for i, ch in enumerate(w):
                    if ch == 'е':
                        yo = w[:i] + 'ё' + w[i + 1:]
                        if yo in ru and mueller_ru[yo] > mueller_ru[w]:
                            ru[yo] = max(ru[yo], ru.pop(w))
                            break
        self.ru = sorted(ru, key=lambda w: (-ru[w], w))

        wam = dkdata.wamerican_words()
        self.wamerican = wam
        en = {}
        for w, article in dkdata.mueller_articles().items():
            if not re.fullmatch('[a-z]+', w) or w not in wam or not dkdata.is_decent_en(w):
                continue
            if len(w) == 1 and w != 'a':
                continue
            if not set(w) & EN_VOWELS:
                continue
            # Prefixes, bare plurals and cross-references are no words to drill.
            body = article.split('\n', 1)[-1][:160]
            if re.search(r'_(pref|suff|interj)\.|_pl\. от|^\s*(\[[^]]*\]\s*)?=|_жарг\.', body):
                continue
            en[w] = len(article)
        self.en = sorted(en, key=lambda w: (-en[w], w))

    def words(self, lang):
        return self.ru if lang == 'ru' else self.en


# ------------------------------------------------------------------ text building

TARGET = 700     # characters of an exercise text, give or take a word
LIMIT = 900


def join_to_length(items, target=TARGET, limit=LIMIT, rng=None, repeat=True):
    """Items joined by single blanks up to about target characters; cycles through them if needed."""
    out = []
    length = -1
    pool = list(items)
    if not pool:
        return ''
    i = 0
    while length < target:
        if i == len(pool):
            if not repeat:
                break
            i = 0
            if rng:
                rng.shuffle(pool)
        item = pool[i]
        i += 1
        if length + 1 + len(item) > limit:
            break
        out.append(item)
        length += 1 + len(item)
    return ' '.join(out)


def letter_groups(new, known, rng, count=18):
    """Drill groups: each new key alone, pairs, then short mixes with the keys learnt before."""
    groups = []
    for ch in new:
        groups.append(ch * 3)
    for ch in new:
        groups.append(ch * 4)
    if len(new) >= 2:
        a, b = new[0], new[1]
        groups += [a + b, b + a, a + b + a, b + a + b, a + a + b + b]
    pool = known + new
    while len(groups) < count:
        size = rng.choice((3, 4, 4, 5))
        g = [rng.choice(new)] + [rng.choice(pool) for _ in range(size - 1)]
        rng.shuffle(g)
        groups.append(''.join(g))
    return groups


def pick_words(pool, allowed, rng, must=None, count=80, minlen=1, maxlen=99, exclude=()):
    allowed = set(allowed)
    out = []
    for w in pool:
        if len(w) < minlen or len(w) > maxlen or w in exclude:
            continue
        if not set(w) <= allowed:
            continue
        if must and not (set(w) & set(must)):
            continue
        out.append(w)
        if len(out) >= count:
            break
    rng.shuffle(out)
    return out


# ------------------------------------------------------------------ descriptions

def finger_lines(lang, letters):
    lines = []
    for ch in letters:
        f = FINGERS[lang].get(ch)
        if f is None:
            continue
        lines.append('Клавишу %s нажимает %s.' % (ch.upper(), FINGER_NAMES[f]))
    return lines


class Exercise:
    def __init__(self, num, caption, text, intro, goal, tip=None):
        self.num = num
        self.caption = caption
        self.text = text
        self.intro = intro
        self.goal = goal
        self.tip = tip


def goal_for(num):
    if num <= 16 or 51 <= num <= 63:
        return 'Цель: набрать упражнение без ошибок, не глядя на клавиатуру. Скорость пока не важна.'
    if num <= 32 or 64 <= num <= 78:
        return 'Цель: набрать упражнение без ошибок в ровном ритме (ритмичность не ниже 60) со скоростью не ниже 80 знаков в минуту.'
    if num <= 47 or 79 <= num <= 90:
        return 'Цель: набрать упражнение без ошибок со скоростью не ниже 120 знаков в минуту.'
    return 'Цель: набрать упражнение не более чем с двумя ошибками со скоростью не ниже 150 знаков в минуту.'


TIP = ('Совет: держите пальцы на основном ряду, после каждого нажатия возвращайте палец на место '
       'и нажимайте пробел большим пальцем. Сначала точность, потом скорость.')


def description(ex):
    paras = [('title', 'Упражнение %d. %s' % (ex.num, ex.caption)), ('text', '')]
    for line in ex.intro:
        paras.append(('text', line))
    paras += [('text', ''), ('label', 'Текст:'), ('text', ''), ('text', ex.text), ('text', ''),
              ('label', ex.goal)]
    if ex.tip:
        paras += [('text', ''), ('note', ex.tip)]
    return paras


# ------------------------------------------------------------------ sources

def read_sections(path):
    sections = {}
    current = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            m = re.fullmatch(r'\[(\w+)\]', line)
            if m:
                current = sections.setdefault(m.group(1), [])
            else:
                current.append(line)
    return sections


def read_lines(path):
    with open(path, encoding='utf-8') as f:
        return [l.strip() for l in f if l.strip() and not l.startswith('#')]


def without_punctuation(line):
    line = re.sub(r'\s+-\s+', ' ', line)
    line = re.sub(r'[.,!?:;"()]', '', line)
    return re.sub(r'\s+', ' ', line).strip()


# ------------------------------------------------------------------ the curriculum

RU_STEPS = [  # (new keys, caption)
    ('фываолдж', 'Основной ряд: фыва олдж'),
    ('пр', 'Клавиши П и Р'),
    ('ен', 'Клавиши Е и Н'),
    ('кг', 'Клавиши К и Г'),
    ('ми', 'Клавиши М и И'),
    ('ть', 'Клавиши Т и Ь'),
    (None, 'Повторение: указательные пальцы'),
    ('уш', 'Клавиши У и Ш'),
    ('сб', 'Клавиши С и Б'),
    ('цщ', 'Клавиши Ц и Щ'),
    ('чю', 'Клавиши Ч и Ю'),
    (None, 'Повторение: средние и безымянные пальцы'),
    ('йз', 'Клавиши Й и З'),
    ('ях', 'Клавиши Я и Х'),
    ('эъ', 'Клавиши Э и Ъ'),
    ('ё', 'Клавиша Ё'),
]
EN_STEPS = [
    ('asdfjkl', 'Англ.: основной ряд asdf jkl;'),
    ('gh', 'Англ.: клавиши G и H'),
    ('ei', 'Англ.: клавиши E и I'),
    ('ru', 'Англ.: клавиши R и U'),
    ('ty', 'Англ.: клавиши T и Y'),
    (None, 'Англ.: повторение, указательные и средние пальцы'),
    ('wo', 'Англ.: клавиши W и O'),
    ('qp', 'Англ.: клавиши Q и P'),
    ('cm', 'Англ.: клавиши C и M'),
    ('vn', 'Англ.: клавиши V и N'),
    ('xb', 'Англ.: клавиши X и B'),
    ('z', 'Англ.: клавиша Z'),
    (None, 'Англ.: повторение всех букв'),
]

RU_PROPER = {
    'names': ('Анна Мария Ольга Елена Татьяна Наталья Ирина Светлана Людмила Галина Нина Вера Надежда '
              'Екатерина Дарья Полина Алиса Софья Марина Юлия Иван Пётр Павел Сергей Андрей Алексей '
              'Николай Михаил Дмитрий Владимир Александр Борис Георгий Фёдор Григорий Василий Константин '
              'Егор Илья Максим Никита Олег Игорь Юрий Степан Тимофей Роман Антон Денис Кирилл Леонид '
              'Виктор Пушкин Лермонтов Гоголь Толстой Чехов Тургенев Крылов Некрасов Есенин Блок '
              'Ломоносов Менделеев Глинка Чайковский Репин Суворов Кутузов Гагарин Королёв Шишкин '
              'Левитан Жуковский Даль Достоевский Пришвин Паустовский Бианки').split(),
    'places': ('Москва Петербург Новгород Казань Самара Омск Томск Тула Калуга Ярославль Суздаль Псков '
               'Смоленск Рязань Тверь Воронеж Курск Брянск Пермь Уфа Иркутск Якутск Хабаровск Владивосток '
               'Мурманск Архангельск Вологда Кострома Иваново Пенза Саратов Волгоград Астрахань Сочи '
               'Минск Рига Таллин Вильнюс Лондон Париж Берлин Рим Мадрид Вена Прага Варшава Токио Пекин '
               'Каир Волга Дон Днепр Нева Ока Кама Обь Енисей Лена Амур Иртыш Двина Печора Байкал Ладога '
               'Онега Урал Кавказ Алтай Памир Эльбрус Россия Франция Германия Италия Испания Англия Китай '
               'Япония Индия Египет Греция Норвегия Швеция Финляндия Канада Бразилия Австралия Африка '
               'Европа Азия Америка Сибирь Камчатка Крым Карелия Чукотка Арктика Антарктида').split(),
}
EN_PROPER = {
    'names': ('John Mary Peter Paul James Robert Michael William David Richard Thomas Charles Daniel '
              'Matthew George Henry Jack Alice Emma Olivia Sophia Anna Susan Linda Helen Kate Laura '
              'Sarah Jane Lucy Tom Nick Sam Ben Harry Oliver Emily Grace Jessica Rachel Andrew Mark '
              'Simon Steven Frank Edward Arthur Victor Diana Julia Nancy Betty Dorothy Margaret Elizabeth').split(),
    'places': ('Monday Tuesday Wednesday Thursday Friday Saturday Sunday January February March April '
               'May June July August September October November December England Scotland Ireland Wales '
               'France Germany Italy Spain Russia China Japan India Canada Brazil Mexico Egypt Greece '
               'Norway Sweden Finland Poland Australia Europe Asia Africa America London Paris Berlin '
               'Rome Madrid Vienna Prague Moscow Tokyo Boston Chicago Dallas Denver Seattle Sydney '
               'Toronto Dublin Oxford Cambridge Atlantic Pacific Thames Everest Alps').split(),
}

RU_COUNTED = [('минута', 'минуты', 'минут'), ('час', 'часа', 'часов'), ('день', 'дня', 'дней'),
              ('год', 'года', 'лет'), ('книга', 'книги', 'книг'), ('дом', 'дома', 'домов'),
              ('рубль', 'рубля', 'рублей'), ('страница', 'страницы', 'страниц'), ('слово', 'слова', 'слов'),
              ('ученик', 'ученика', 'учеников'), ('яблоко', 'яблока', 'яблок'), ('окно', 'окна', 'окон'),
              ('метр', 'метра', 'метров'), ('шаг', 'шага', 'шагов'), ('урок', 'урока', 'уроков'),
              ('буква', 'буквы', 'букв'), ('клавиша', 'клавиши', 'клавиш'), ('неделя', 'недели', 'недель'),
              ('месяц', 'месяца', 'месяцев'), ('стол', 'стола', 'столов'), ('птица', 'птицы', 'птиц'),
              ('дерево', 'дерева', 'деревьев'), ('тетрадь', 'тетради', 'тетрадей'), ('друг', 'друга', 'друзей')]
EN_COUNTED = [('minute', 'minutes'), ('hour', 'hours'), ('day', 'days'), ('year', 'years'), ('book', 'books'),
              ('house', 'houses'), ('dollar', 'dollars'), ('page', 'pages'), ('word', 'words'),
              ('student', 'students'), ('apple', 'apples'), ('window', 'windows'), ('mile', 'miles'),
              ('step', 'steps'), ('lesson', 'lessons'), ('letter', 'letters'), ('key', 'keys'),
              ('week', 'weeks'), ('month', 'months'), ('table', 'tables'), ('bird', 'birds'), ('tree', 'trees'),
              ('friend', 'friends'), ('child', 'children'), ('box', 'boxes'), ('cup', 'cups')]


def ru_counted(n, forms):
    if 11 <= n % 100 <= 14:
        return forms[2]
    if n % 10 == 1:
        return forms[0]
    if 2 <= n % 10 <= 4:
        return forms[1]
    return forms[2]


class Builder:
    def __init__(self):
        self.pools = Pools()
        self.exercises = []
        self.frequent = [line.split('  ')[0] for line in
                         open(os.path.join(dkdata.REPO, 'src', 'stats', 'frequent_words.txt'), encoding='utf-8')]
        self.proverbs_ru = read_lines(os.path.join(dkdata.SOURCES_DIR, 'proverbs_ru.txt'))
        self.proverbs_en = read_lines(os.path.join(dkdata.SOURCES_DIR, 'proverbs_en.txt'))
        self.sent_ru = read_sections(os.path.join(dkdata.SOURCES_DIR, 'sentences_ru.txt'))
        self.sent_en = read_sections(os.path.join(dkdata.SOURCES_DIR, 'sentences_en.txt'))

    def add(self, caption, text, intro, tip=TIP):
        num = len(self.exercises) + 1
        text = re.sub(' +', ' ', text).strip()
        self.exercises.append(Exercise(num, caption, text, intro, goal_for(num), tip))

    def rng(self):
        return random.Random(1000 + len(self.exercises) + 1)

    # -- letters
    def letter_lessons(self, lang, steps):
        known = ''
        pool = self.pools.words(lang)
        for new, caption in steps:
            rng = self.rng()
            if new is None:
                words = pick_words(pool, known, rng, count=140, minlen=3)
                text = join_to_length(words, rng=rng)
                intro = (['Повторяем все изученные клавиши: только слова, составленные из них.']
                         if lang == 'ru' else
                         ['Повторяем все изученные клавиши английской раскладки: только слова, составленные из них.'])
                self.add(caption, text, intro)
                continue
            first = not known
            groups = letter_groups(new, known, rng, count=12 if first else 14)
            if first and lang == 'en':
                groups = ['asdf', 'jkl;', 'asdf', 'jkl;'] + groups
            if first and lang == 'ru':
                groups = ['фыва', 'олдж', 'фыва', 'олдж'] + groups
            known += new
            words = pick_words(pool, known, rng, must=new, count=90, minlen=2)
            if len(words) < 40:
                words += pick_words(pool, known, rng, count=40, minlen=2, exclude=set(words))
            # Groups first, then real words, the words repeated as needed.
            head = ' '.join(groups)
            text = head + ' ' + join_to_length(words, target=TARGET - len(head), rng=rng)
            intro = []
            if first:
                if lang == 'ru':
                    intro.append('Положите пальцы на основной ряд: левая рука на клавиши Ф Ы В А, правая - на О Л Д Ж. '
                                 'Большие пальцы - над пробелом. На клавишах А и О есть выступы: '
                                 'по ним указательные пальцы находят своё место, не глядя на клавиатуру.')
                else:
                    intro.append('Включите английскую раскладку. Положите пальцы на основной ряд: левая рука на '
                                 'клавиши A S D F, правая - на J K L ;. На клавишах F и J есть выступы: '
                                 'по ним указательные пальцы находят своё место.')
            names = [ch.upper() for ch in new]
            intro.append('%s: %s.' % ('Новая клавиша' if len(names) == 1 else 'Новые клавиши',
                                      ' и '.join([', '.join(names[:-1]), names[-1]]) if len(names) > 1 else names[0]))
            intro += finger_lines(lang, new)
            intro.append('Сначала наберите буквосочетания, затем слова, составленные только из изученных букв.')
            self.add(caption, text, intro)

    def words_by_length(self, lang, spans):
        pool = self.pools.words(lang)
        for lo, hi, caption in spans:
            rng = self.rng()
            words = pick_words(pool, ALPHABET[lang], rng, count=150, minlen=lo, maxlen=hi)
            self.add(caption, join_to_length(words, rng=rng),
                     ['%s. Следите за ритмом: каждая буква - через равный промежуток времени.' %
                      caption.split(': ')[-1].capitalize()])

    def row_words(self, lang, captions):
        pool = self.pools.words(lang)
        rows = ROWS[lang]
        for row, caption in captions:
            rng = self.rng()
            letters = set(rows[row])
            if row == 'home':
                words = pick_words(pool, letters, rng, count=150, minlen=3)
                intro = 'Слова только из букв основного ряда: пальцы почти не покидают своих мест.'
            else:
                # The English bottom row has no vowels, so a word with two of its letters in five counts.
                share = 2 if lang == 'ru' else 2.5
                cand = [w for w in pool if len(w) >= 4 and sum(ch in letters for ch in w) * share > len(w)
                        and sum(ch in letters for ch in w) >= 2]
                words = cand[:150]
                rng.shuffle(words)
                intro = ('Слова, в которых много букв %s ряда. Возвращайте пальцы на основной ряд '
                         'после каждой буквы.' % ('верхнего' if row == 'top' else 'нижнего'))
            self.add(caption, join_to_length(words, rng=rng), [intro])

    def hand_words(self, lang, captions):
        pool = self.pools.words(lang)
        for hand, caption in captions:
            rng = self.rng()
            letters = left_hand(lang) if hand == 'left' else right_hand(lang)
            words = pick_words(pool, letters, rng, count=150, minlen=3)
            self.add(caption, join_to_length(words, rng=rng),
                     ['Слова, которые набираются одной %s рукой. Вторая рука спокойно лежит на основном ряду.' %
                      ('левой' if hand == 'left' else 'правой')])

    def letters_words(self, lang, letters, caption, intro):
        rng = self.rng()
        words = pick_words(self.pools.words(lang), ALPHABET[lang], rng, must=letters, count=150, minlen=3)
        self.add(caption, join_to_length(words, rng=rng), [intro])

    def double_letter_words(self, lang, caption):
        rng = self.rng()
        cand = [w for w in self.pools.words(lang) if re.search(r'(.)\1', w) and len(w) >= 4][:140]
        rng.shuffle(cand)
        self.add(caption, join_to_length(cand, rng=rng),
                 ['Слова с удвоенными буквами. Повторное нажатие одной клавиши делайте тем же ровным темпом.'])

    def cover_all(self, lang, caption):
        """Common words chosen so that every letter of the alphabet occurs."""
        rng = self.rng()
        pool = [w for w in self.pools.words(lang) if len(w) >= 3][:6000]
        chosen = []
        missing = set(ALPHABET[lang])
        while missing:
            # The commonest word that brings the most letters not yet seen.
            best = max(pool, key=lambda w: len(set(w) & missing))
            if not set(best) & missing:
                break
            chosen.append(best)
            missing -= set(best)
        extra = [w for w in pool[:200] if w not in chosen]
        rng.shuffle(extra)
        words = chosen + extra
        rng.shuffle(words)
        self.add(caption, join_to_length(words, rng=rng, repeat=False),
                 ['В этом упражнении встречаются все буквы алфавита. Вспомните, каким пальцем нажимается каждая.'])

    def frequent_parts(self, lang, parts, size=110):
        if lang == 'ru':
            words = [w for w in self.frequent if dkdata.is_gentle_ru(w) and len(w) > 1]
            intro = ('Самые употребительные слова русского языка (список частых слов программы, места %d-%d). '
                     'Их стоит научиться набирать, не задумываясь.')
        else:
            words = [w for w in self.pools.en if len(w) > 1]
            intro = 'Самые употребительные английские слова (места %d-%d). Их стоит научиться набирать, не задумываясь.'
        for part, caption in parts:
            rng = self.rng()
            chunk = words[part * size:(part + 1) * size]
            rng.shuffle(chunk)
            self.add(caption, join_to_length(chunk, rng=rng, repeat=False),
                     [intro % (part * size + 1, (part + 1) * size)])

    def capitals(self, lang, captions):
        proper = RU_PROPER if lang == 'ru' else EN_PROPER
        known = self.pools.hunspell if lang == 'ru' else self.pools.wamerican
        everything = [w for w in proper['names'] + proper['places'] if w in known]
        for kind, caption in captions:
            rng = self.rng()
            if kind in ('left', 'right'):
                letters = left_hand(lang) if kind == 'left' else right_hand(lang)
                words = [w for w in everything if w[0].lower() in letters]
                rng.shuffle(words)
                shift = 'правой' if kind == 'left' else 'левой'
                intro = ['Заглавные буквы, которые набирает %s рука. Нажмите Shift мизинцем %s руки, '
                         'затем букву, затем отпустите Shift.' % ('левая' if kind == 'left' else 'правая', shift)]
            else:
                words = [w for w in proper[kind] if w in known]
                rng.shuffle(words)
                intro = ['Заглавная буква: Shift нажимает мизинец той руки, которая свободна от буквы.']
            self.add(caption, join_to_length(words, rng=rng), intro)

    def digits(self, lang, digit_sets):
        for digits, caption in digit_sets:
            rng = self.rng()
            groups = [d * 3 for d in digits] + [digits[i] + digits[(i + 1) % len(digits)] for i in range(len(digits))]
            groups += [''.join(rng.choice(digits) for _ in range(rng.choice((2, 3, 4)))) for _ in range(160)]
            fingers = finger_lines(lang, digits)
            intro = ['Цифры набираются в верхнем ряду теми же пальцами, что и буквы под ними. '
                     'Дотягивайтесь до цифры и сразу возвращайте палец на основной ряд.'] + fingers
            self.add(caption, join_to_length(groups, rng=rng, target=500, repeat=False), intro)

    def numbers(self, caption):
        rng = self.rng()
        items = []
        for _ in range(120):
            kind = rng.random()
            if kind < 0.3:
                items.append(str(rng.randint(1800, 2030)))
            elif kind < 0.6:
                items.append(str(rng.randint(10, 999)))
            else:
                items.append(str(rng.randint(1000, 99999)))
        self.add(caption, join_to_length(items, rng=rng, target=550, repeat=False),
                 ['Многозначные числа и годы. Произносите число про себя и набирайте его, не глядя на клавиатуру.'])

    def numbers_words(self, lang, caption):
        rng = self.rng()
        items = []
        for _ in range(80):
            n = rng.choice((1, 2, 3, 4, 5, 7, 10, 11, 12, 15, 20, 21, 22, 25, 30, 33, 40, 45, 50, 64, 100, 101, 365))
            if lang == 'ru':
                forms = rng.choice(RU_COUNTED)
                items.append('%d %s' % (n, ru_counted(n, forms)))
            else:
                forms = rng.choice(EN_COUNTED)
                items.append('%d %s' % (n, forms[0] if n == 1 else forms[1]))
        self.add(caption, join_to_length(items, rng=rng, repeat=False),
                 ['Числа вместе со словами: переходите от верхнего ряда к буквам без пауз.'])

    def proverbs_plain(self, lang, caption, part):
        rng = self.rng()
        src = self.proverbs_ru if lang == 'ru' else self.proverbs_en
        lines = [without_punctuation(p) for p in src]
        lines = lines[part * 40:(part + 1) * 40]
        self.add(caption, join_to_length(lines, rng=rng, repeat=False),
                 ['Пословицы без знаков препинания: заглавные буквы и связный текст.'])

    def punctuation(self, caption, lines, intro):
        rng = self.rng()
        self.add(caption, join_to_length(lines, rng=rng, repeat=False, limit=950), intro, tip=None)

    def mixed_review(self, lang, caption):
        rng = self.rng()
        words = [w for w in self.pools.words(lang)[:1500] if len(w) >= 4]
        rng.shuffle(words)
        proper = RU_PROPER if lang == 'ru' else EN_PROPER
        names = list(proper['places'])
        items = []
        for i, w in enumerate(words[:100]):
            items.append(w)
            if i % 6 == 2:
                items.append(rng.choice(names))
            if i % 9 == 5:
                items.append(str(rng.randint(2, 2030)))
        self.add(caption, join_to_length(items, rng=rng, repeat=False),
                 ['Итоговое упражнение: строчные и заглавные буквы, цифры.'])


def build():
    b = Builder()
    # Russian 1-47
    b.letter_lessons('ru', RU_STEPS)                                                    # 1-16
    b.cover_all('ru', 'Все буквы алфавита')                                             # 17
    b.words_by_length('ru', [(2, 3, 'Слова из 2-3 букв'), (4, 4, 'Слова из 4 букв'),   # 18-23
                             (5, 5, 'Слова из 5 букв'), (6, 6, 'Слова из 6 букв'),
                             (7, 8, 'Слова из 7-8 букв'), (9, 99, 'Длинные слова')])
    b.row_words('ru', [('home', 'Основной ряд: слова'), ('top', 'Верхний ряд: слова'),  # 24-26
                       ('bottom', 'Нижний ряд: слова')])
    b.hand_words('ru', [('left', 'Слова левой руки'), ('right', 'Слова правой руки')])  # 27-28
    b.letters_words('ru', 'щцъёэюжх', 'Трудные буквы: щ ц ъ ё э ю ж х',                # 29
                    'Слова с буквами, которые набирают мизинцы и безымянные пальцы, - самые трудные для новичка.')
    b.frequent_parts('ru', [(0, 'Частые слова 1'), (1, 'Частые слова 2'), (2, 'Частые слова 3')])  # 30-32
    b.capitals('ru', [('left', 'Заглавные буквы: левая рука'), ('right', 'Заглавные буквы: правая рука'),
                      ('names', 'Имена и фамилии'), ('places', 'Города, реки и страны')])  # 33-36
    b.digits('ru', [('12345', 'Цифры 1 2 3 4 5'), ('67890', 'Цифры 6 7 8 9 0')])       # 37-38
    b.numbers('Числа')                                                                 # 39
    b.numbers_words('ru', 'Числа и слова')                                             # 40
    b.frequent_parts('ru', [(3, 'Частые слова 4'), (4, 'Частые слова 5'), (5, 'Частые слова 6')])  # 41-43
    b.proverbs_plain('ru', 'Пословицы без знаков препинания 1', 0)                     # 44
    b.proverbs_plain('ru', 'Пословицы без знаков препинания 2', 1)                     # 45
    b.double_letter_words('ru', 'Удвоенные буквы')                                     # 46
    b.mixed_review('ru', 'Итоговое повторение')                                        # 47
    # Russian punctuation 48-50
    plain = [p for p in b.proverbs_ru if re.fullmatch(r'[^!?:;"()\-]+', p) and ',' in p]
    b.punctuation('Точка и запятая', plain[:30],
                  ['Точка - клавиша справа от Ю (мизинец правой руки), запятая - та же клавиша с Shift. '
                   'После знака препинания - пробел.'])
    b.punctuation('Знаки ! ? : ; - "', b.sent_ru['signs'],
                  ['В русской раскладке знаки набираются с Shift в верхнем ряду: ! - Shift+1, " - Shift+2, '
                   '; - Shift+4, : - Shift+6, ? - Shift+7. Дефис - клавиша справа от нуля.'])
    b.punctuation('Слова в скобках ()', b.sent_ru['brackets'],
                  ['Скобки: ( - Shift+9, ) - Shift+0. В этом упражнении слова в скобках набираются, '
                   'поэтому пропуск слов в скобках выключается.'])
    # English 51-95
    b.letter_lessons('en', EN_STEPS)                                                   # 51-63
    b.words_by_length('en', [(2, 3, 'Англ.: слова из 2-3 букв'), (4, 4, 'Англ.: слова из 4 букв'),   # 64-69
                             (5, 5, 'Англ.: слова из 5 букв'), (6, 6, 'Англ.: слова из 6 букв'),
                             (7, 8, 'Англ.: слова из 7-8 букв'), (9, 99, 'Англ.: длинные слова')])
    b.row_words('en', [('home', 'Англ.: основной ряд, слова'), ('top', 'Англ.: верхний ряд, слова'),
                       ('bottom', 'Англ.: нижний ряд, слова')])  # 70-72
    b.hand_words('en', [('left', 'Англ.: слова левой руки'), ('right', 'Англ.: слова правой руки')])  # 73-74
    b.double_letter_words('en', 'Англ.: удвоенные буквы')                                      # 75
    b.frequent_parts('en', [(0, 'Англ.: частые слова 1'), (1, 'Англ.: частые слова 2'), (2, 'Англ.: частые слова 3')])  # 76-78
    b.capitals('en', [('left', 'Англ.: заглавные, левая рука'), ('right', 'Англ.: заглавные, правая рука'),
                      ('names', 'Англ.: имена'), ('places', 'Англ.: дни, месяцы, страны, города')])  # 79-82
    b.digits('en', [('12345', 'Англ.: цифры 1 2 3 4 5'), ('67890', 'Англ.: цифры 6 7 8 9 0')])    # 83-84
    b.numbers('Англ.: числа')                                                               # 85
    b.numbers_words('en', 'Англ.: числа и слова')                                         # 86
    b.frequent_parts('en', [(3, 'Англ.: частые слова 4')])                                    # 87
    b.proverbs_plain('en', 'Англ.: пословицы без знаков препинания', 0)                          # 88
    b.mixed_review('en', 'Англ.: итоговое повторение')                                         # 89
    b.cover_all('en', 'Англ.: все буквы алфавита')                                               # 90
    plain_en = [p for p in b.proverbs_en if re.fullmatch(r"[^!?:;\"()\-']+", p)]
    b.punctuation('Англ.: точка и запятая', plain_en[:40],
                  ['Точка и запятая в английской раскладке - клавиши справа от M: запятая - средний палец, '
                   'точка - безымянный палец правой руки.'])
    b.punctuation('Англ.: апостроф и дефис', b.sent_en['apostrophe'],
                  ["Апостроф - клавиша справа от ; (мизинец правой руки), дефис - справа от нуля."])
    b.punctuation('Англ.: знаки ? ! : ;', b.sent_en['signs'],
                  ['В английской раскладке: ! - Shift+1, ? - Shift+/, : - Shift+;, ; - клавиша справа от L.'])
    b.punctuation('Англ.: кавычки', b.sent_en['quotes'],
                  ['Кавычки в английской раскладке - Shift и клавиша апострофа (мизинец правой руки).'])
    b.punctuation('Англ.: скобки ()', b.sent_en['brackets'],
                  ['Скобки в английской раскладке: ( - Shift+9, ) - Shift+0.'])
    # Connected texts 96-97
    b.punctuation('Связный текст на русском', b.sent_ru['connected'],
                  ['Связный текст, в котором важны порядок слов и знаки препинания. '
                   'Набирайте его целиком, не останавливаясь на ошибках.'])
    b.punctuation('Связный текст на английском', b.sent_en['connected'],
                  ['Связный английский текст, в котором важны порядок слов и знаки препинания.'])
    assert len(b.exercises) == 97, len(b.exercises)
    return b


LINE_EXERCISES = [
    (98, 'Пословицы и поговорки (случайная строка)', [
        ('text', 'В окне подсказки появляется случайная пословица из файла пословиц и поговорок, '
                 'который поставляется с программой. Наберите её и нажмите Enter - появится следующая.'),
        ('text', 'Порядок слов и знаки препинания учитываются.'),
        ('text', ''),
        ('label', 'Текст в файле: phrases.up'),
        ('text', ''),
        ('label', 'Цель: набирать пословицы без ошибок со скоростью не ниже 150 знаков в минуту.'),
    ]),
    (99, 'Свой файл: случайные строки', [
        ('text', 'Выберите текстовый файл (формат ANSI, кодировка Windows-1251). Программа показывает '
                 'случайные строки этого файла по одной; после набора строки нажмите Enter.'),
        ('text', 'Образцы лежат в папке Txt программы: пословицы, частые слова, английские слова, '
                 'короткие рассказы. Можно подготовить и свой файл - например, список трудных слов.'),
        ('text', ''),
        ('label', 'Цель: закрепить навык на своих текстах.'),
    ]),
    (100, 'Свой файл: строки по порядку', [
        ('text', 'Выберите текстовый файл (формат ANSI, кодировка Windows-1251). Строки показываются '
                 'по порядку, пустые строки пропускаются. Программа запоминает, на какой строке вы '
                 'остановились, и в следующий раз предложит продолжить с неё.'),
        ('text', 'Перейти на любую строку можно по Ctrl+G. Образцы лежат в папке Txt программы.'),
        ('text', ''),
        ('label', 'Цель: набрать весь текст файла - книгу, статью или конспект.'),
    ]),
]


def main():
    b = build()
    captions = []
    vocabulary = set()
    for ex in b.exercises:
        if not 300 <= len(ex.text) <= 950:
            print('warning: exercise %d has %d characters' % (ex.num, len(ex.text)))
        if 'Текст:' in ex.text or 'Цель:' in ex.text:
            raise SystemExit('label inside exercise %d' % ex.num)
        path = os.path.join(dkdata.SYS_DIR, 'upr%d.up' % ex.num)
        dkdata.write_rtf(path, description(ex))
        # Read the file back the way the program does and check the cut.
        plain = dkdata.rtf_plain_text(open(path, 'rb').read().decode('ascii'))
        got = dkdata.cut_exercise_text(plain)
        if got != ex.text:
            raise SystemExit('exercise %d cuts to %r' % (ex.num, got[:80]))
        captions.append('%d. %s' % (ex.num, ex.caption))
        for token in ex.text.split(' '):
            w = token.strip('.,!?:;"()-\'')
            if re.search('[a-zA-Zа-яёА-ЯЁ]', w) and not re.fullmatch(r'(.)\1*', w.lower()):
                vocabulary.add(w.lower())
    for num, caption, body in LINE_EXERCISES:
        paras = [('title', 'Упражнение %d. %s' % (num, caption)), ('text', '')] + body
        path = os.path.join(dkdata.SYS_DIR, 'upr%d.up' % num)
        dkdata.write_rtf(path, paras)
        if num == 98:
            plain = dkdata.rtf_plain_text(open(path, 'rb').read().decode('ascii'))
            assert dkdata.cut_phrase_file(plain) == 'phrases.up', dkdata.cut_phrase_file(plain)
        captions.append('%d. %s' % (num, caption))
    dkdata.write_cp1251_lines(os.path.join(dkdata.SYS_DIR, 'uprsp.ini'), captions)
    # Letter drills ("фыва", "ппп") are not words to speak; dictionary words are.
    words = sorted(w for w in vocabulary if is_word(b.pools, w))
    with open(os.path.join(dkdata.SOURCES_DIR, 'exercise_words.txt'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(words) + '\n')
    print('wrote 100 exercises, %d words to record' % len(words))


def is_word(pools, w):
    """A dictionary word (drill groups such as "пр" or "asa" are not)."""
    if re.fullmatch('[а-яё-]+', w):
        parts = w.split('-')
        return all((part in pools.hunspell or part.capitalize() in pools.hunspell)
                   and (set(part) & RU_VOWELS or part in 'вкс') for part in parts)
    if re.fullmatch("[a-z'-]+", w):
        if "'" in w:
            return True
        return all((part in pools.wamerican or part.capitalize() in pools.wamerican)
                   and set(part) & EN_VOWELS for part in w.split('-'))
    return False


if __name__ == '__main__':
    main()
