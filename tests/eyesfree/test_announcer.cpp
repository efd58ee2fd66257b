/*
 * Checks what the eyes-free announcer asks to be said and when, and how the spoken functions word
 * figures and spell words. The announcer tests run small scripts: each step is an event, a command
 * or a move of a hand-driven clock. Events wait until a "tick" calls onTimer, so later ones can
 * replace earlier ones, while commands speak at once. Heard collects the requests as one line, in
 * which " | " marks the places where pending speech was dropped.
 */
#include "eyesfree/EyesFreeAnnouncer.h"
#include "eyesfree/SpokenTexts.h"
#include "platform/Clock.h"

#include <QTest>

namespace {

// What the announcer asked to be said: texts of one request joined by " / ", requests (each
// dropping what was pending) by " | ".
struct Heard
{
    QStringList requests;
    // The very first text opens a request even without dropPending, as there is none to join yet.
    void add(const QString &text, bool dropPending)
    {
        if (dropPending || requests.isEmpty())
            requests << text;
        else
            requests.last() += QStringLiteral(" / ") + text;
    }
    QString text() const { return requests.join(QStringLiteral(" | ")); }
};

} // namespace

class TestAnnouncer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Steps, in order: "+ms" moves the clock on, "tick" runs the timers' handler, the others are the
    // events and commands by name with their arguments after "|".
    void saysWhatHappensWhen_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("heard");

        // The page brings its word along, so the word event before it must not lead to a second
        // "мама".
        QTest::newRow("a start: the page, then its first word")
            << QStringList { "word|мама", "page|Выполнение|мама", "tick" } << "Выполнение / мама";
        QTest::newRow("a word marked twice before a key is said once")
            << QStringList { "word|мама", "tick", "word|мама", "tick" } << "мама";
        QTest::newRow("the same word again after a key")
            << QStringList { "word|мама", "tick", "key", "word|мама", "tick" } << "мама | мама";
        // The whole correction is one request, so its parts are not cut off by each other.
        QTest::newRow("a wrong word and the one expected")
            << QStringList { "word|мыла", "tick", "key", "wrong|рама|мыла", "tick" }
            << "мыла | Ошибка / рама / нужно / мыла";
        // An empty expected word leaves out "нужно" and what would follow it.
        QTest::newRow("a wrong word like none of the text")
            << QStringList { "wrong|xyz|", "tick" } << "Ошибка / xyz";
        // The pause is 7000 ms: at 6999 nothing is said, one millisecond later the word comes
        // again. The 20000 ms after that stay silent, as a word gets one reminder until something
        // starts the pause anew.
        QTest::newRow("a pause says the word once more, once")
            << QStringList { "word|мама", "tick", "+6999", "tick", "+1", "tick", "+20000", "tick" } << "мама | мама";
        // The key comes at 5000 ms. The tick at 10000 is only 5000 past it and stays quiet; the
        // one at 12000 is 7000 past it and reminds.
        QTest::newRow("a key starts the pause anew")
            << QStringList { "word|мама", "tick", "+5000", "key", "+5000", "tick", "+2000", "tick" } << "мама | мама";
        // The padded figures lose their leading zeros: "0230" is said as 230 and "075" as 75.
        QTest::newRow("a finish: speed, rhythm, errors; then no reminder")
            << QStringList { "word|мама", "tick", "key", "finish|0230|075|1", "tick", "+8000", "tick" }
            << "мама | Упражнение закончено / Скорость 230 / Ритмичность 75 / Ошибок 1";
        // The only "мама" heard here is the reminder. The first saying is left to the speaking
        // options, but the pause still runs from it.
        QTest::newRow("a word the speaking options say is not said twice, but reminded")
            << QStringList { "elsewhere", "word|мама", "tick", "+7000", "tick" } << "мама";
        QTest::newRow("another page ends the reminders")
            << QStringList { "word|мама", "tick", "page|Статистика|", "tick", "+8000", "tick" } << "мама | Статистика";
        // No key was typed, yet the word is repeated, because a newly opened page is said together
        // with its word.
        QTest::newRow("back on the typing page its word is said again")
            << QStringList { "word|мама", "tick", "page|Выполнение|мама", "tick" } << "мама | Выполнение / мама";
        QTest::newRow("a message: its title and text")
            << QStringList { "window|Внимание!|Некоторые слова были набраны медленно.\nПовторить?", "tick" }
            << "Внимание! / Некоторые слова были набраны медленно. Повторить?";
        QTest::newRow("an exercise chosen") << QStringList { "chosen|1. Буквы  а о", "tick" } << "1. Буквы а о";
        QTest::newRow("off: nothing that happens is said")
            << QStringList { "off", "word|мама", "wrong|рама|мыла", "page|Выполнение|мама", "tick", "+8000", "tick" }
            << "";
        // There is no tick in this row: commands speak straight away, and each one drops what was
        // pending, which gives three requests.
        QTest::newRow("off: the commands still speak")
            << QStringList { "off", "repeat|мама", "spell|Кот", "figures|Время 5 секунд|Ошибок 1" }
            << "мама | заглавная / к / о / т | Время 5 секунд / Ошибок 1";
        // The switch speaks without a tick too, and it starts the pause, so the reminder follows
        // 7000 ms later.
        QTest::newRow("switched on: said so, the page and the word to type")
            << QStringList { "off", "switch|1|Выполнение|мама", "+7000", "tick" }
            << "Режим для незрячих включён / Выполнение / мама | мама";
        QTest::newRow("switched off: said so, and quiet after")
            << QStringList { "word|мама", "tick", "switch|0||мама", "+8000", "tick" }
            << "мама | Режим для незрячих выключен";
        // Both pages and the finish arrive before one tick, and only the finish is said. It also
        // ends the reminders, so "мыла" is not heard 8000 ms later.
        QTest::newRow("a page passed through on the way back is not said")
            << QStringList { "page|Выполнение|мама", "tick", "key", "page|Статистика|", "page|Выполнение|мыла",
                   "finish|0230|075|1", "tick", "+8000", "tick" }
            << "Выполнение / мама | Упражнение закончено / Скорость 230 / Ритмичность 75 / Ошибок 1";
        QTest::newRow("two pages in one moment: the last")
            << QStringList { "page|Статистика|", "page|Упражнения|", "tick" } << "Упражнения";
        // At 12000 ms only 6000 have passed since the repeat, so that tick is silent. The reminder
        // comes at 13000, as the third "мама".
        QTest::newRow("repeating the word starts the pause anew")
            << QStringList { "word|мама", "tick", "+6000", "repeat|мама", "+6000", "tick", "+1000", "tick" }
            << "мама | мама | мама";
    }
    void saysWhatHappensWhen()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, heard);
        // Time moves only by the "+ms" steps, so the tests of the pause are exact and need no
        // waiting.
        ManualClock clock(1000);
        EyesFreeAnnouncer announcer(&clock);
        announcer.setEnabled(true);
        Heard said;
        connect(&announcer, &EyesFreeAnnouncer::sayRequested, this,
            [&said](const QString &text, bool drop) { said.add(text, drop); });
        bool elsewhere = false;
        // The flag is captured by reference, so an "elsewhere" step takes effect for the words
        // after it.
        announcer.setWordSaidElsewhere([&elsewhere](const QString &) { return elsewhere; });
        for (const QString &step : steps) {
            // The split keeps empty parts, so "wrong|xyz|" still has a third part to read. A row
            // must write every separator its step needs, even when the argument is empty, or the
            // index below runs past the end.
            const QStringList a = step.split(QLatin1Char('|'));
            const QString &what = a.first();
            if (what.startsWith(QLatin1Char('+')))
                clock.advance(what.mid(1).toInt());
            else if (what == QLatin1String("tick"))
                announcer.onTimer();
            else if (what == QLatin1String("off"))
                announcer.setEnabled(false);
            else if (what == QLatin1String("elsewhere"))
                elsewhere = true;
            else if (what == QLatin1String("word"))
                announcer.wordToType(a[1]);
            else if (what == QLatin1String("key"))
                announcer.keyTyped();
            else if (what == QLatin1String("wrong"))
                announcer.wrongWord(a[1], a[2]);
            else if (what == QLatin1String("finish"))
                announcer.finished(a[1], a[2], a[3]);
            else if (what == QLatin1String("page"))
                announcer.pageOpened(a[1], a[2]);
            else if (what == QLatin1String("chosen"))
                announcer.exerciseChosen(a[1]);
            else if (what == QLatin1String("window"))
                announcer.windowOpened(a[1], a[2]);
            else if (what == QLatin1String("repeat"))
                announcer.repeatWord(a[1]);
            else if (what == QLatin1String("spell"))
                announcer.spellWord(a[1]);
            else if (what == QLatin1String("figures"))
                announcer.readFigures(a.mid(1));
            else if (what == QLatin1String("switch"))
                announcer.modeSwitched(a[1] == QLatin1String("1"), a[2], a[3]);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        QCOMPARE(said.text(), heard);
    }

    void putsTheScreenIntoWords_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("said");
        QTest::newRow("padded count") << "Слов:" << "0012" << "Слов 12";
        QTest::newRow("zero") << "Средняя скорость:" << "0000" << "Средняя скорость 0";
        // The grade in brackets is spoken after a comma.
        QTest::newRow("graded speed") << "Скорость:" << "250 (хорошо)" << "Скорость 250, хорошо";
        QTest::newRow("no grade yet") << "Ритмичность:" << "0" << "Ритмичность 0";
        QTest::newRow("time, minutes and seconds") << "Время:" << "00:01:05" << "Время 1 минута 5 секунд";
        // Parts that are zero are left out, here the minutes. The noun follows the number: 2 takes
        // "часа" and 22 takes "секунды".
        QTest::newRow("time, hours") << "Время:" << "02:00:22" << "Время 2 часа 22 секунды";
        // 11 and 14 take "минут" and "секунд", although other numbers ending in 1 or 4 take
        // different forms, as in "1 минута".
        QTest::newRow("time, eleven to fourteen") << "Время:" << "00:11:14" << "Время 11 минут 14 секунд";
        // When every part is zero the seconds are still said, so the figure is never left without
        // a value.
        QTest::newRow("time, nothing yet") << "Время:" << "00:00:00" << "Время 0 секунд";
    }
    void putsTheScreenIntoWords()
    {
        QFETCH(QString, caption);
        QFETCH(QString, value);
        QFETCH(QString, said);
        QCOMPARE(spoken::figure(caption, value), said);
    }

    void spellsLetterByLetter_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("letters");
        QTest::newRow("Russian") << "мыла" << QStringList { "м", "ы", "л", "а" };
        // A capital is said as "заглавная" and then the small letter, which makes two entries for
        // one character. Signs that have no sound of their own are said by name.
        QTest::newRow("capital and signs") << "Подъезд," << QStringList { "заглавная", "п", "о", "д", "твёрдый знак", "е", "з", "д", "запятая" };
        QTest::newRow("English") << "don't" << QStringList { "d", "o", "n", "апостроф", "t" };
        QTest::newRow("й and ь") << "мой-ль" << QStringList { "м", "о", "и краткое", "дефис", "л", "мягкий знак" };
    }
    void spellsLetterByLetter()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, letters);
        QCOMPARE(spoken::spelling(word), letters);
    }
};

// Nothing here needs a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAnnouncer)
#include "test_announcer.moc"
