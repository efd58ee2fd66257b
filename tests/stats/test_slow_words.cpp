/*
 * Checks how slow words are picked from "word speed" entries, how the number of copies is read,
 * and how both become a text for retyping. The free functions are tested first with tables; the
 * window tests then check that the same rules hold when boxes are clicked and fields typed in.
 * Each window works on a SlowWordSettings object that the test owns.
 */
#include "stats/SlowWords.h"
#include "stats/widgets/WordSpeedWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

class TestSlowWords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slowWordList_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("slow");
        const QStringList words{"лес 300", "кот 150", "дом 149"};
        // The threshold is 150 and must be undercut, so 149 is taken and 150 is not.
        QTest::newRow("repeat on: below the threshold only") << words << true << QStringList{"дом 149"};
        QTest::newRow("repeat off: every word, slowest first") << words << false
                                                               << QStringList{"дом 149", "кот 150", "лес 300"};
        // With equal speeds the texts decide, and a blank sorts before a letter: "дом 90" precedes
        // "дома 90".
        QTest::newRow("equal speeds in text order") << QStringList{"кот 90", "дома 90", "дом 90"} << true
                                                    << QStringList{"дом 90", "дома 90", "кот 90"};
        // Speeds are compared as numbers; as text, 100000 would come before 5. Repeat is off so
        // that the threshold drops none of them.
        QTest::newRow("speeds of six digits after five") << QStringList{"а 100000", "б 99999", "в 5"} << false
                                                         << QStringList{"в 5", "б 99999", "а 100000"};
    }
    void slowWordList()
    {
        QFETCH(QStringList, words);
        QFETCH(bool, repeat);
        QFETCH(QStringList, slow);
        // The leading colons are needed: inside the class, the test method of the same name hides
        // the free function.
        QCOMPARE(::slowWordList(words, repeat, 150), slow);
    }

    void copies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<int>("count");
        QTest::newRow("number") << "5" << "5" << 5;
        QTest::newRow("1000") << "1000" << "999" << 999;
        // Too long for any integer type, yet it must end at the upper limit of 999 and not count
        // as unreadable.
        QTest::newRow("digits beyond any integer") << "123456789012345678901234" << "999" << 999;
        QTest::newRow("0") << "0" << "1" << 1;
        QTest::newRow("negative") << "-3" << "1" << 1;
        // Text that is no whole number is left as it stands, so a field can be empty while being
        // edited; the count falls back to 1.
        QTest::newRow("empty") << "" << "" << 1;
        QTest::newRow("not a whole number") << "1.5" << "1.5" << 1;
        QTest::newRow("letters") << "два" << "два" << 1;
    }
    void copies()
    {
        QFETCH(QString, text);
        QFETCH(QString, corrected);
        QFETCH(int, count);
        QCOMPARE(correctedCopies(text), corrected);
        QCOMPARE(repeatCount(text), count);
    }

    void retypingText_data()
    {
        QTest::addColumn<QStringList>("slow");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("two copies") << QStringList{"дом 90", "кот 120"} << 2 << "дом дом кот кот ";
        QTest::newRow("entry without a blank") << QStringList{"дом"} << 1 << "дом ";
        // The word ends at the first blank, whatever follows it, and each copy is followed by one
        // blank, the last one too.
        QTest::newRow("up to the first blank") << QStringList{"дом 5 x"} << 3 << "дом дом дом ";
    }
    void retypingText()
    {
        QFETCH(QStringList, slow);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(::retypingText(slow, count), text);
    }

    void windowRebuildsTheSlowWords()
    {
        // Declared before the window, which keeps working with its address, so it is destroyed
        // after it.
        SlowWordSettings settings;
        WordSpeedWindow w(&settings);
        auto *repeat = w.findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
        QSignalSpy toggled(&w, &WordSpeedWindow::repeatTypingChanged);
        // Repeat is still off, so all entries come back, the slowest first.
        QCOMPARE(w.fillWordList({"лес 300", "кот 150", "дом 149"}), (QStringList{"дом 149", "кот 150", "лес 300"}));

        repeat->click();
        QCOMPARE(toggled.size(), 1);
        QVERIFY(w.repeatTyping());
        // The click rebuilds the list from the words given earlier, without another fillWordList.
        QCOMPARE(w.slowWords(), QStringList{"дом 149"});
        // Raising the threshold to 155 lets 150 in as well; 300 stays out.
        w.setThreshold(155);
        QCOMPARE(w.slowWords(), (QStringList{"дом 149", "кот 150"}));

        // Choosing a word in one list chooses it in the other.
        w.wordListBox()->setCurrentRow(1);
        QCOMPARE(w.slowWordsBox()->currentItem()->text(), QStringLiteral("кот 150"));
        w.slowWordsBox()->setCurrentRow(0);
        QCOMPARE(w.wordListBox()->currentItem()->text(), QStringLiteral("дом 149"));
    }

    void copiesFieldCorrectsTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("count");
        QTest::newRow("digits") << "12" << "12" << 12;
        QTest::newRow("letters refused") << "3x" << "3" << 3;
        QTest::newRow("0") << "0" << "1" << 1;
        QTest::newRow("1000") << "1000" << "999" << 999;
    }
    void copiesFieldCorrectsTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, count);
        SlowWordSettings settings;
        WordSpeedWindow w(&settings);
        auto *edit = w.findChild<QLineEdit *>(QStringLiteral("Edit2"));
        // An empty field is not corrected to 1, so typing starts from nothing. The characters
        // arrive one by one and the correction acts along the way: 1, 10 and 100 stand, and the
        // next 0 turns the text into 999.
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(w.copiesText(), shown);
        QCOMPARE(w.repeatCount(), count);
    }
};

QTEST_MAIN(TestSlowWords)
#include "test_slow_words.moc"
