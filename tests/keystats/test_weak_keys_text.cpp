#include "keystats/WeakKeysText.h"

#include <QHash>
#include <QTest>

class TestWeakKeysText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickedWords_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("weak");
        QTest::addColumn<QString>("taught");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("picked");

        const QStringList frequent { "и  1791", "в  1510", "на  729", "она  500", "вода  300", "дав  200",
            "лада  150", "ода  120", "два  100", "Два  90", "вал  80", "дол  70" };
        // Densest in weak letters first; one-letter words and words without one are left out.
        QTest::newRow("one weak letter") << frequent << "в"
                                         << "" << 10 << QStringList { "дав", "два", "вал", "вода" };
        // Letters not taught rule a word out («вал», «лада», «дол»: no «л»).
        QTest::newRow("only taught letters") << frequent << "в"
                                             << "вадо" << 10 << QStringList { "дав", "два", "вода" };
        // The weak letters take turns, weakest first: «на» and «она» are densest, yet «в» gets its word.
        QTest::newRow("turns of the weak letters") << frequent << "вн"
                                                   << "" << 2 << QStringList { "дав", "на" };
        QTest::newRow("none qualifies") << frequent << "ж"
                                        << "" << 10 << QStringList {};
        QTest::newRow("English") << QStringList { "dog", "cat", "good", "do", "go" } << "od"
                                 << "dgo" << 10 << QStringList { "do", "good", "dog", "go" };
    }
    void pickedWords()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, weak);
        QFETCH(QString, taught);
        QFETCH(int, limit);
        QFETCH(QStringList, picked);
        QCOMPARE(weakkeys::pickWords(words, weak, taught, limit), picked);
    }

    // The drill's text: only taught letters, every weak one in it, each more frequent than in the
    // words it was chosen from.
    void drillTextOfTheFrequentWords()
    {
        const QStringList words { "кот", "ток", "сок", "нос", "сон", "тон", "кто", "тот", "кит", "сито",
            "нота", "стон", "скот", "кино", "сын", "нет", "стена", "снег", "рот", "торт" };
        const QString taught = QStringLiteral("котнсие");
        const QString weak = QStringLiteral("кс");
        const QString text = weakkeys::drillText(weakkeys::pickWords(words, weak, taught), 40);
        QCOMPARE(text.count(QLatin1Char(' ')), 39);
        const QString letters = QString(text).remove(QLatin1Char(' '));
        for (QChar c : letters)
            QVERIFY2(taught.contains(c), qPrintable(text));
        const QString source = words.join(QString());
        for (QChar c : weak) {
            const double inText = double(letters.count(c)) / letters.size();
            const double inSource = double(source.count(c)) / source.size();
            QVERIFY2(inText > inSource, qPrintable(text));
        }
    }

    void lettersOfAText() { QCOMPARE(weakkeys::lettersOf(u"Фыва, олдж фыва!"), QStringLiteral("фываолдж")); }
};

QTEST_GUILESS_MAIN(TestWeakKeysText)
#include "test_weak_keys_text.moc"
