/*
 * Checks the Windows-1251 encoder and decoder in both directions. Expected results come from a
 * hand-written table of characters, from the round trip of all 256 byte values, and from Qt's own
 * converter where it is available. Text with no place in the code page must encode to question
 * marks and be refused by canEncode.
 */
#include "platform/Cp1251.h"

#include <QStringDecoder>
#include <QTest>

class TestCp1251 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void knownCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byte");
        QTest::newRow("А") << QStringLiteral("А") << 0xC0;
        QTest::newRow("я") << QStringLiteral("я") << 0xFF;
        QTest::newRow("Ё") << QStringLiteral("Ё") << 0xA8;
        QTest::newRow("ё") << QStringLiteral("ё") << 0xB8;
        QTest::newRow("№") << QStringLiteral("№") << 0xB9;
        QTest::newRow("«") << QStringLiteral("«") << 0xAB;
        QTest::newRow("—") << QStringLiteral("—") << 0x97;
        QTest::newRow("€") << QStringLiteral("€") << 0x88;
        QTest::newRow("no-break space") << QStringLiteral("\u00A0") << 0xA0;
        // Windows-1251 assigns no character to 0x98. Mapping it to U+0098 keeps decoding
        // reversible, which everyByteRoundTrips needs.
        QTest::newRow("unassigned 0x98") << QStringLiteral("\u0098") << 0x98;
    }
    void knownCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, byte);
        QCOMPARE(cp1251::encode(text), QByteArray(1, char(byte)));
        QCOMPARE(cp1251::decode(QByteArray(1, char(byte))), text);
    }

    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = cp1251::decode(all);
        // One UTF-16 unit per byte: nothing is dropped or widened. The comparison with the
        // original bytes then shows that no two bytes share a character.
        QCOMPARE(text.size(), 256);
        QVERIFY(cp1251::canEncode(text));
        QCOMPARE(cp1251::encode(text), all);
    }

    // An independent table: the system's converter, where Qt was built with one.
    void agreesWithSystemConverter()
    {
        QStringDecoder system("windows-1251");
        if (!system.isValid())
            QSKIP("no system converter for windows-1251");
        for (int b = 0x80; b < 0x100; ++b) {
            // Converters may differ on the unassigned byte, so only the table above fixes its
            // result.
            if (b == 0x98)
                continue;
            const QByteArray one(1, char(b));
            QCOMPARE(cp1251::decode(one), QString(system.decode(one)));
        }
    }

    void unmappableBecomesQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latin ü") << QStringLiteral("aüb") << QByteArray("a?b");
        // The emoji is a surrogate pair, so four UTF-16 units must give three bytes, not four.
        QTest::newRow("emoji is one character") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("chinese") << QStringLiteral("中文") << QByteArray("??");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    }
    void unmappableBecomesQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp1251::encode(text), bytes);
        QVERIFY(!cp1251::canEncode(text));
    }

    void russianTextEncodes()
    {
        const QString text = QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. №1 «Ёж»");
        QVERIFY(cp1251::canEncode(text));
        // A question mark would also keep the length, so the round trip below is the stronger
        // check.
        QCOMPARE(cp1251::encode(text).size(), text.size());
        QCOMPARE(cp1251::decode(cp1251::encode(text)), text);
    }
};

QTEST_GUILESS_MAIN(TestCp1251)
#include "test_cp1251.moc"
