/*
 * Holds the shipped course data to the rules the exercises depend on: length, alphabet, learnt
 * keys, encoding and line ends. Descriptions are read from RTF into a plain text, from which
 * cutExerciseText or cutPhraseFileName takes the needed part, and tokens() splits exercises into
 * words for the checks. Phrases and captions are read as bytes and decoded from Windows-1251,
 * while the sample texts are checked as raw bytes. The build has to define DK_SOURCE_DIR as a
 * string literal, because the paths are joined to it at compile time.
 */
#include "exercises/ExerciseText.h"
#include "platform/Cp1251.h"
#include "platform/Rtf.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QTextDocument>

// The exercise files, phrases and texts shipped in data/program, read the way the program reads them.
class TestCurriculum : public QObject
{
    Q_OBJECT

private:
    static QString programFile(const QString &relative)
    {
        return QStringLiteral(DK_SOURCE_DIR "/data/program/") + relative;
    }

    static QString descriptionPlainText(int number)
    {
        QTextDocument doc;
        QString error;
        // The reason for a failed read travels in the returned text, so a check that prints the
        // text also shows why the file could not be read.
        if (!rtf::readFile(programFile(QStringLiteral("Sys/upr%1.up").arg(number)), &doc, &error))
            return QStringLiteral("unreadable: ") + error;
        return plainTextCrLf(doc);
    }

    static QString exerciseText(int number) { return cutExerciseText(descriptionPlainText(number)); }

    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        // A file that can't be opened looks the same as an empty one, so callers need a check that
        // fails on empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The words of a text as they are looked up: punctuation trimmed, lower case.
    static QStringList tokens(const QString &text)
    {
        QStringList out;
        for (QString t : text.split(QLatin1Char(' '))) {
            // Only the ends are trimmed, so a hyphen inside a word stays. The expression is static
            // and is compiled once, not for each word.
            static const QRegularExpression edges(QStringLiteral("^[.,!?:;\"()'\\-]+|[.,!?:;\"()'\\-]+$"));
            t.remove(edges);
            // A dash standing alone is trimmed to nothing and dropped.
            if (!t.isEmpty())
                out.append(t.toLower());
        }
        return out;
    }

    // The dictionary words the exercises were made of (see tools/generators/make_curriculum.py).
    static const QSet<QString> &vocabulary()
    {
        // The list is read on first use and then shared by the test rows. If the file is missing
        // the set is empty, and the share of known words in exercisesCutToRealWords drops to 0.
        static const QSet<QString> words = [] {
            QSet<QString> s;
            const QString text = QString::fromUtf8(bytesOf(QStringLiteral(DK_SOURCE_DIR "/data/sources/exercise_words.txt")));
            for (const QString &w : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                s.insert(w);
            return s;
        }();
        return words;
    }

private Q_SLOTS:
    void exercisesCutToRealWords_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("russian");
        // Exercises 1 to 50 and 96 are Russian; 51 to 95 and 97 must have Latin words only.
        // Numbers 98 to 100 have tests of their own below.
        for (int n = 1; n <= 97; ++n)
            QTest::addRow("exercise %d", n) << n << (n <= 50 || n == 96);
    }

    void exercisesCutToRealWords()
    {
        QFETCH(int, number);
        QFETCH(bool, russian);
        const QString text = exerciseText(number);

        QVERIFY2(text.size() >= 300 && text.size() <= 1000, qPrintable(QString::number(text.size())));
        QVERIFY(!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')));
        QVERIFY2(!text.startsWith(QLatin1Char(' ')) && !text.endsWith(QLatin1Char(' ')), qPrintable(text.left(20)));
        QVERIFY(!text.contains(QStringLiteral("  ")));
        QVERIFY(!text.contains(QStringLiteral("Текст")) && !text.contains(QStringLiteral("Цель")));

        // "ё" lies outside the range а-я and has to be listed separately. Lower case is enough,
        // since tokens() has already converted the words.
        static const QRegularExpression cyrillic(QStringLiteral("[а-яё]"));
        static const QRegularExpression latin(QStringLiteral("[a-z]"));
        int lettered = 0;
        int known = 0;
        for (const QString &t : tokens(text)) {
            const bool hasCyrillic = t.contains(cyrillic);
            const bool hasLatin = t.contains(latin);
            if (!hasCyrillic && !hasLatin) {
                // A token without letters must be a number. toULongLong returns 0 for text it
                // can't read, so zeros need the second condition: "12" passes by the first, "00"
                // by the second, and "1+2" by neither.
                QVERIFY2(t.toULongLong() > 0 || t.count(QLatin1Char('0')) == t.size(), qPrintable(t));
                continue;
            }
            // Catches a look-alike letter of the other alphabet inside a word, which is invisible
            // on screen but needs another key.
            QVERIFY2(!(hasCyrillic && hasLatin), qPrintable(t));
            // The Russian exercises may quote the home row of the other layout, not the other way round.
            if (!russian)
                QVERIFY2(hasLatin, qPrintable(t));
            ++lettered;
            if (vocabulary().contains(t))
                ++known;
        }
        // Letter drills ("ффф", "asdf") open the first lessons; the rest are dictionary words.
        QVERIFY2(known * 10 >= lettered * 8, qPrintable(QStringLiteral("%1 of %2").arg(known).arg(lettered)));
    }

    void letterLessonsUseOnlyLearntKeys_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("learnt");
        // Each entry lists the keys that its exercise adds to those before. An empty entry adds
        // none: exercise 7 may use the same letters as exercise 6.
        const char *const russian[] = {"фываолдж", "пр", "ен", "кг", "ми", "ть", "", "уш", "сб", "цщ", "чю", "",
                                       "йз", "ях", "эъ", "ё"};
        QString learnt;
        for (int i = 0; i < 16; ++i) {
            learnt += QString::fromUtf8(russian[i]);
            QTest::addRow("exercise %d", i + 1) << i + 1 << learnt;
        }
        // The set starts afresh for the Latin layout, and index 0 is exercise 51.
        const char *const english[] = {"asdfjkl", "gh", "ei", "ru", "ty", "", "wo", "qp", "cm", "vn", "xb", "z"};
        learnt.clear();
        for (int i = 0; i < 12; ++i) {
            learnt += QString::fromLatin1(english[i]);
            QTest::addRow("exercise %d", i + 51) << i + 51 << learnt;
        }
    }

    void letterLessonsUseOnlyLearntKeys()
    {
        QFETCH(int, number);
        QFETCH(QString, learnt);
        // Capitals count as their lower-case letter and punctuation at the ends of words is not
        // checked, but a mark or digit inside a word must be among the learnt keys. An empty text
        // would pass here; its length is checked in exercisesCutToRealWords.
        for (const QString &t : tokens(exerciseText(number)))
            for (QChar c : t)
                QVERIFY2(learnt.contains(c), qPrintable(t));
    }

    void phraseExerciseNamesTheShippedPhraseFile()
    {
        const QString name = cutPhraseFileName(descriptionPlainText(98));
        QCOMPARE(name, QStringLiteral("phrases.up"));

        const QByteArray bytes = bytesOf(programFile(QStringLiteral("Sys/") + name));
        QVERIFY(!bytes.isEmpty());
        // Equal counts mean that each LF follows a CR. A lone LF would not be split below and
        // would leave two phrases in one line.
        QVERIFY2(!bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"), "CR LF line ends");
        const QStringList lines = cp1251::decode(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 400, qPrintable(QString::number(lines.size())));
        // A repeated phrase would make the set smaller than the list.
        QCOMPARE(QSet<QString>(lines.begin(), lines.end()).size(), lines.size());
        for (const QString &line : lines) {
            QVERIFY2(line == line.trimmed() && line.size() > 5, qPrintable(line));
            QVERIFY2(cp1251::canEncode(line), qPrintable(line));
        }
    }

    void userFileExercisesExplainThemselves_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("exercise 99") << 99;
        QTest::newRow("exercise 100") << 100;
    }

    void userFileExercisesExplainThemselves()
    {
        QFETCH(int, number);
        const QString plain = descriptionPlainText(number);
        QVERIFY2(plain.contains(QStringLiteral("Выберите текстовый файл")), qPrintable(plain));
        QVERIFY(plain.contains(QStringLiteral("Txt")));
    }

    void captionListHasOneShortCaptionPerExercise()
    {
        const QStringList lines = cp1251::decode(bytesOf(programFile(QStringLiteral("Sys/uprsp.ini"))))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Empty parts are skipped, so a line end after the last caption doesn't count as a line.
        // Stopping here on a wrong count also keeps lines.at(i) within range.
        QCOMPARE(lines.size(), 100);
        for (int i = 0; i < 100; ++i) {
            // The position in the file has to agree with the exercise number: index 0 begins with
            // "1. ". The number is part of the 60 characters allowed below.
            QVERIFY2(lines.at(i).startsWith(QStringLiteral("%1. ").arg(i + 1)), qPrintable(lines.at(i)));
            QVERIFY2(lines.at(i).size() <= 60, qPrintable(lines.at(i)));
        }
    }

    void gymnasticsTextHasItsExercises()
    {
        QTextDocument doc;
        QVERIFY(rtf::readFile(programFile(QStringLiteral("Sys/uprPal.uph")), &doc));
        const QString plain = doc.toPlainText();
        QVERIFY(plain.startsWith(QStringLiteral("Гимнастика для пальцев")));
        // With the multiline option ^ matches at the start of any line, so numbered headings are
        // found throughout the text.
        static const QRegularExpression heading(QStringLiteral("^\\d+\\. \\S"), QRegularExpression::MultilineOption);
        int exercises = 0;
        for (auto it = heading.globalMatch(plain); it.hasNext(); it.next())
            ++exercises;
        QVERIFY2(exercises >= 8 && exercises <= 12, qPrintable(QString::number(exercises)));
    }

    void sampleTextsAreWindows1251Lines()
    {
        const QFileInfoList files = QDir(programFile(QStringLiteral("Txt"))).entryInfoList({QStringLiteral("*.txt")});
        QVERIFY(files.size() >= 3);
        for (const QFileInfo &file : files) {
            const QByteArray bytes = bytesOf(file.filePath());
            // The minimum of three line ends also fails a file that could not be read, as its
            // bytes are empty.
            QVERIFY2(bytes.count('\n') >= 3 && bytes.count('\n') == bytes.count("\r\n"), qPrintable(file.fileName()));
            // Windows-1251, not UTF-8: Russian text in Windows-1251 is never valid UTF-8.
            QStringDecoder utf8(QStringDecoder::Utf8);
            // decode() does its work only when its result is converted to a QString, so this
            // variable is needed for hasError() to have a meaning below.
            const QString decoded = utf8.decode(bytes);
            // Pure ASCII is the same in both encodings and is let through. Without the cast, bytes
            // from 0x80 up would be negative where char is signed and would pass as ASCII.
            const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
            QVERIFY2(ascii || utf8.hasError(), qPrintable(file.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(TestCurriculum)
#include "test_curriculum.moc"
