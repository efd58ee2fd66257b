/*
 * Checks the sounds, recordings, dictionary text and keyboard pictures in the program folder by
 * opening the real files. initTestCase stores that folder in m_program and path() builds file
 * names from it, so it has to run before the other tests, which Qt Test ensures. The tests first
 * call requireGenerated for the file or folder they depend on. Sounds then go through samplesIn,
 * which decodes them with SDL, while pictures are loaded with QImage and the dictionary is read as
 * bytes.
 */
#include <SDL.h>

#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <algorithm>

// What the build generates into the program folder: sounds, recordings, keyboard pictures.
// A build without DAKTILON_BUILD_DATA has none of them, and these tests are skipped there.
class TestGeneratedData : public QObject
{
    Q_OBJECT

private:
    QDir m_program;

    QString path(const QString &relative) const { return m_program.filePath(relative); }

    void requireGenerated(const QString &relative)
    {
        if (!QFile::exists(path(relative)))
            QSKIP("the program folder has no generated data (DAKTILON_BUILD_DATA is off)");
    }

    // Decodes a WAV file; returns the number of samples, -1 when it does not decode.
    static long samplesIn(const QString &file, bool *audible = nullptr)
    {
        SDL_AudioSpec format;
        Uint8 *buffer = nullptr;
        Uint32 length = 0;
        // On failure there is no buffer to free, and audible is left as the caller set it, so
        // callers start it at false.
        if (!SDL_LoadWAV(QFile::encodeName(file).constData(), &format, &buffer, &length))
            return -1;
        // Other formats give -1 too: the sound must be signed 16-bit little-endian mono above 8000
        // Hz, so 22050 Hz passes and exactly 8000 Hz does not.
        const bool pcm16mono = format.format == AUDIO_S16LSB && format.channels == 1 && format.freq > 8000;
        const auto *samples = reinterpret_cast<const Sint16 *>(buffer);
        // The length is in bytes and a sample takes two of them, so 16000 bytes are 8000 samples.
        const long n = long(length / 2);
        // One sample beyond 1000 either way, in a range of about 32767, is enough. A file of pure
        // silence has a length but is not audible.
        if (audible)
            *audible = std::any_of(samples, samples + n, [](Sint16 s) { return s > 1000 || s < -1000; });
        // The buffer was allocated by SDL and is released after the last read of the samples,
        // whichever result follows.
        SDL_FreeWAV(buffer);
        return pcm16mono ? n : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QByteArray dir = qgetenv("DAKTILON_PROGRAM_DIR");
        // An unset variable and an empty one look the same here. A failure in initTestCase stops
        // the remaining tests, which would otherwise look for files relative to the current
        // directory.
        QVERIFY(!dir.isEmpty());
        m_program = QDir(QString::fromLocal8Bit(dir));
    }

    void signalSoundsDecode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("error") << QStringLiteral("Sys/Error.wav");
        QTest::newRow("no recording") << QStringLiteral("Sys/No_Word.wav");
    }

    void signalSoundsDecode()
    {
        QFETCH(QString, file);
        requireGenerated(file);
        bool audible = false;
        const long n = samplesIn(path(file), &audible);
        QVERIFY2(n > 0, qPrintable(file));
        QVERIFY(audible);
    }

    void everyMorseCharacterHasItsSound()
    {
        // This one file stands for the whole set: once it exists, another sound that is absent is
        // a failure and not a skip.
        requireGenerated(QStringLiteral("Morse/space.wav"));
        // Ё is listed by hand because its code point, U+0401, lies outside the unbroken run from А
        // to Я used below. With 10 digits, 26 Latin and 32 Cyrillic letters the list comes to 76
        // names.
        QStringList names = {QStringLiteral("плс"), QStringLiteral("зпт"), QStringLiteral("тчк"),
                             QStringLiteral("дел"), QStringLiteral("рвн"), QStringLiteral("впр"),
                             QStringLiteral("space"), QStringLiteral("Ё")};
        for (char c = '0'; c <= '9'; ++c)
            names.append(QString(QLatin1Char(c)));
        for (char c = 'A'; c <= 'Z'; ++c)
            names.append(QString(QLatin1Char(c)));
        for (char16_t c = u'А'; c <= u'Я'; ++c)
            names.append(QString(QChar(c)));
        for (const QString &name : names) {
            const QString file = path(QStringLiteral("Morse/") + name + QStringLiteral(".wav"));
            QVERIFY2(samplesIn(file) > 0, qPrintable(file));
        }
        // A dash is three dots long: T (one dash) sounds longer than E (one dot).
        QVERIFY(samplesIn(path(QStringLiteral("Morse/T.wav"))) > samplesIn(path(QStringLiteral("Morse/E.wav"))));
    }

    void recordingsDecode_data()
    {
        // The subfolder is the word's first letter; ё and the apostrophe stay in the file name as
        // they are.
        QTest::addColumn<QString>("file");
        QTest::newRow("Russian") << QStringLiteral("Words/о/очень.wav");
        QTest::newRow("Russian with ё") << QStringLiteral("Words/е/ещё.wav");
        QTest::newRow("English") << QStringLiteral("Words/h/house.wav");
        QTest::newRow("English with an apostrophe") << QStringLiteral("Words/d/don't.wav");
    }

    void recordingsDecode()
    {
        QFETCH(QString, file);
        requireGenerated(QStringLiteral("Words"));
        // The folder can exist with nothing in it, which counts as recordings not generated and
        // not as a failure.
        if (QDir(path(QStringLiteral("Words"))).isEmpty())
            QSKIP("no recordings were generated");
        bool audible = false;
        const long n = samplesIn(path(file), &audible);
        QVERIFY2(n > 0, qPrintable(file));
        QVERIFY(audible);
    }

    void everyExerciseWordHasARecording()
    {
        requireGenerated(QStringLiteral("Words"));
        if (QDir(path(QStringLiteral("Words"))).isEmpty())
            QSKIP("no recordings were generated");
        QFile list(QStringLiteral(DK_SOURCE_DIR "/data/sources/exercise_words.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        int words = 0;
        // Skipping empty parts drops the piece after a final newline. The file is opened without
        // text translation, so a carriage return at the end of a line would become part of the
        // file name.
        for (const QString &w : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString file = QStringLiteral("Words/") + w.left(1) + QLatin1Char('/') + w + QStringLiteral(".wav");
            QVERIFY2(QFile::exists(path(file)), qPrintable(file));
            ++words;
        }
        // Without this an empty or cut list would pass, since the loop would have nothing to
        // check.
        QVERIFY(words > 1000);
    }

    // Where the dictionary's first sense starts with grammar words in Latin, the short translation
    // is the card's first Russian words, not empty; an example's translation is never taken.
    void shortTranslationsOfCardsWithGrammarWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("translation");
        QTest::newRow("we") << "we" << "мы";
        QTest::newRow("afraid") << "afraid" << "испуганный";
        QTest::newRow("yep") << "yep" << "да";
        QTest::newRow("an example only") << "Augean" << "";
    }
    void shortTranslationsOfCardsWithGrammarWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, translation);
        const QString file = QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt");
        requireGenerated(file);
        QFile f(path(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = cp1251::decode(f.readAll());
        const QString line = word + QLatin1Char('=');
        // The word is matched together with its = and from the start of a line, so that "we" is
        // not found inside "owe". The first line has no newline before it and needs the startsWith
        // case.
        const qsizetype at = text.startsWith(line) ? 0 : text.indexOf(QStringLiteral("\n") + line);
        QVERIFY2(at >= 0, qPrintable(word));
        // Position at is either the newline or the word itself, and looking for = from there
        // serves both. In "we=мы" before a carriage return, start is at "м" and the length is 2;
        // when the carriage return follows = directly, the translation is empty.
        const qsizetype start = text.indexOf(QLatin1Char('='), at) + 1;
        QCOMPARE(text.mid(start, text.indexOf(QLatin1Char('\r'), start) - start), translation);
    }

    void keyboardPicturesOfTheDefaultCatalogue()
    {
        requireGenerated(QStringLiteral("Sys/Img1.jpg"));
        const char *const files[] = {"Img1", "Img2", "Img3", "Img_KL1", "Img_KL2", "Img_KL3", "Img_KL4",
                                     "Img_KL5", "Img_KL1_a", "Img_KL2_a", "Img_KL3_a"};
        for (const char *name : files) {
            const QString file = path(QStringLiteral("Sys/%1.jpg").arg(QLatin1String(name)));
            // A file that is absent or cannot be decoded gives a null image.
            QImage image(file);
            QVERIFY2(!image.isNull(), qPrintable(file));
            // Shown scaled down, never enlarged, in a panel 150-350 pixels high.
            QVERIFY2(image.height() >= 150 && image.height() <= 350, qPrintable(file));
            // A picture 200 pixels high has to be at least 401 wide.
            QVERIFY2(image.width() > 2 * image.height(), qPrintable(file));
            // Black around the keys, so that it sits on the black panel.
            QCOMPARE(qGray(image.pixel(1, 1)) < 24, true);
        }
    }
};

QTEST_GUILESS_MAIN(TestGeneratedData)
#include "test_generated_data.moc"
