/*
 * Checks how an exercise's text and the name of its phrase file are cut out of a description
 * between its labels. The cases feed ready-made strings to the cutting functions and compare the
 * exact result, blanks included. The last test starts from a QTextDocument instead and joins both
 * steps, since the cut positions only fit once plainTextCrLf() has made each line break two
 * characters long.
 */
#include "exercises/ExerciseText.h"

#include <QTest>
#include <QTextDocument>

class TestExerciseText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The text starts ten characters after the first character of "Текст:" and ends five
    // before the first character of "Цель:", counted in the CR LF plain text.
    void cutsTheText_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("text");
        // The label starts at 11, so the text starts at 21; "Цель:" starts at 34, so the last
        // character kept is at 29.
        QTest::newRow("own paragraph") << "Заголовок\r\nТекст:\r\n\r\nфыва олдж\r\n\r\nЦель: ряд"
                                       << "фыва олдж";
        QTest::newRow("two paragraphs are glued") << "Текст:\r\n\r\nфыва олдж\r\nждло авыф\r\n\r\nЦель:"
                                                  << "фыва олджждло авыф";
        QTest::newRow("a lone line feed is removed too") << "Текст:\r\n\r\nфы\nва\r\n\r\nЦель:"
                                                         << "фыва";
        QTest::newRow("nothing is trimmed") << "Текст:\r\n\r\n  фыва  \r\n\r\nЦель:"
                                            << "  фыва  ";
        // Characters 10 to 12 remain: "Цель:" starts at 17, and 17 - 5 = 12.
        QTest::newRow("labels without empty lines are cut by count") << "Текст: фыва олдж Цель:"
                                                                     << "а о";
        QTest::newRow("the first \"Текст:\" counts")
            << "Текст:\r\n\r\nфыва\r\n\r\nЦель: Текст:\r\n\r\nолдж\r\n\r\nЦель:"
            << "фыва";
        // Only the "ф" at 10 survives, as "Цель:" is found at 15.
        QTest::newRow("the first \"Цель:\" counts, even inside the text")
            << "Текст:\r\n\r\nфыва Цель: олдж\r\n\r\nЦель:"
            << "ф";
        QTest::newRow("an empty paragraph gives an empty text") << "Текст:\r\n\r\n\r\n\r\nЦель:"
                                                                << "";
        // Start 10, last character 5: the length is negative and has to count as empty, not as "up
        // to the end".
        QTest::newRow("labels too close give nothing") << "Текст:\r\n\r\nЦель:"
                                                       << "";
        // The result fits a search result of -1 for the missing label: -1 + 10 = 9, the index of
        // the "9".
        QTest::newRow("no \"Текст:\": cut from the tenth character") << "0123456789абв\r\n\r\nЦель:"
                                                                     << "9абв";
        QTest::newRow("no \"Цель:\" gives nothing") << "Текст:\r\n\r\nфыва\r\n\r\n"
                                                    << "";
        QTest::newRow("\"Цель:\" before \"Текст:\" gives nothing")
            << "Цель:\r\n\r\nТекст:\r\n\r\nфыва\r\n\r\n"
            << "";
        QTest::newRow("empty description") << ""
                                           << "";
    }
    void cutsTheText()
    {
        QFETCH(QString, plain);
        QFETCH(QString, text);
        QCOMPARE(cutExerciseText(plain), text);
    }

    void cutsThePhraseFileName_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("name");
        QTest::newRow("trimmed") << "Текст в файле:\r\n phrases.up \r\nЦель: фразы"
                                 << "phrases.up";
        QTest::newRow("on the label's line") << "Упражнение 98\r\nТекст в файле: фразы.up Цель:"
                                             << "фразы.up";
        // The break is removed without a blank in its place, so "фра" and "зы.up" join into one
        // name.
        QTest::newRow("line breaks inside are removed") << "Текст в файле:фра\r\nзы.up\r\nЦель:"
                                                        << "фразы.up";
        QTest::newRow("no \"Цель:\" gives nothing") << "Текст в файле: фразы.up"
                                                    << "";
        QTest::newRow("\"Цель:\" before the label gives nothing") << "Цель: Текст в файле: фразы.up"
                                                                  << "";
    }
    void cutsThePhraseFileName()
    {
        QFETCH(QString, plain);
        QFETCH(QString, name);
        QCOMPARE(cutPhraseFileName(plain), name);
    }

    // The cut counts on a line break being two characters, as in the description window.
    void plainTextOfTheDescriptionHasCrLf()
    {
        QTextDocument doc;
        // With single line feeds "Цель:" would start at 14 and the text would run from 10 to 9,
        // which is empty.
        doc.setPlainText(QStringLiteral("Текст:\n\nфыва\n\nЦель:"));
        QCOMPARE(plainTextCrLf(doc), QStringLiteral("Текст:\r\n\r\nфыва\r\n\r\nЦель:"));
        QCOMPARE(cutExerciseText(plainTextCrLf(doc)), QStringLiteral("фыва"));
    }
};

QTEST_MAIN(TestExerciseText)
#include "test_exercise_text.moc"
