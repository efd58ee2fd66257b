/*
 * Applies presets to a plain array of booleans in place of the program's options. Each option is
 * reached through a port, a pair of functions that read and flip it, so applyPreset can be tested
 * without a window. It returns the options it flipped, and the tests compare both that list and
 * the final states, written as letters. Presets are numbered from 1 in the tests and from 0 in
 * table().
 */
#include "presets/QuickPresets.h"

#include <QTest>

using namespace presets;

namespace {

// Option states as letters A–K, upper case on and lower case off: "AbcD…".
QString statesOf(const std::array<bool, OptionCount> &on)
{
    QString s;
    for (int i = 0; i < OptionCount; ++i)
        s += QChar(on[i] ? u'A' + i : u'a' + i);
    return s;
}

// The reverse of statesOf. Only the case of a character counts, its position gives the option, and
// the string needs at least OptionCount characters.
std::array<bool, OptionCount> parseStates(const QString &s)
{
    std::array<bool, OptionCount> on {};
    for (int i = 0; i < OptionCount; ++i)
        on[i] = s.at(i).isUpper();
    return on;
}

// Keeps the order of the list, so comparing with "BDI" also checks the order in which options were
// flipped.
QString letters(const QList<Option> &options)
{
    QString s;
    for (Option o : options)
        s += QChar(u'A' + o);
    return s;
}

} // namespace

class TestQuickPresets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flipsOnlyWhatDiffers_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("flipped");
        // What preset 9 leaves, then preset 1: text shown, choice and sounds off, word order stays.
        QTest::newRow("1 after 9") << 1 << "ABcDefghIjk" << "Abcdefghijk" << "BDI";
        QTest::newRow("9 from nothing") << 9 << "abcdefghijk" << "ABcDefghIjk" << "ABDI";
        QTest::newRow("4 opens the panel and the picture") << 4 << "Abcdefghijk" << "AbCDeFghiJK" << "CDFJK";
        // As in the row above, but J is already on, so it is missing from the flips; flipping it
        // would close the panel.
        QTest::newRow("4 with the panel open") << 4 << "AbcdefghiJk" << "AbCDeFghiJK" << "CDFK";
        QTest::newRow("5 closes the panel") << 5 << "AbCDeFghiJK" << "ABCDeFghijk" << "BJK";
        QTest::newRow("6 speaks after") << 6 << "abcdefghijk" << "ABCdEFghijk" << "ABCEF";
        QTest::newRow("7 closes the panel") << 7 << "AbcdefghiJk" << "ABCdeFghijk" << "BCFJ";
        QTest::newRow("8 turns speaking on pick off") << 8 << "AbcdefgHiJk" << "AbcDefghIjk" << "DHIJ";
        // H, J and K are on here and off or mixed in other rows for preset 2, yet it never touches
        // them: a preset can leave an option as it is.
        QTest::newRow("matching: nothing") << 2 << "AbcDefgHiJK" << "AbcDefgHiJK" << "";
        QTest::newRow("2 leaves the panel and the picture") << 2 << "abcdefghiJK" << "AbcDefghiJK" << "AD";
    }
    void flipsOnlyWhatDiffers()
    {
        QFETCH(int, preset);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, flipped);
        std::array<bool, OptionCount> on = parseStates(before);
        std::array<OptionPort, OptionCount> ports;
        for (int i = 0; i < OptionCount; ++i)
            ports[i] = { [&on, i] { return on[i]; }, [&on, i] { on[i] = !on[i]; } };
        // The flips work through references into on, so the array holds the final states once
        // applyPreset returns.
        QCOMPARE(letters(applyPreset(table().at(preset - 1), ports)), flipped);
        QCOMPARE(statesOf(on), after);
    }

    // An option's own command may switch later ones: each state is read at its turn.
    void readsEachStateAtItsTurn()
    {
        std::array<bool, OptionCount> on = parseStates(QStringLiteral("abcdefghijk"));
        std::array<OptionPort, OptionCount> ports;
        for (int i = 0; i < OptionCount; ++i)
            ports[i] = { [&on, i] { return on[i]; }, [&on, i] { on[i] = !on[i]; } };
        // Speaking before typing also switches speaking after on, as a coupled option would.
        ports[SpeakBefore].flip = [&on] { on[SpeakBefore] = on[SpeakAfter] = true; };
        // A is flipped, then D, which turns E on as well. At its turn E reads as on, though preset
        // 2 wants it off, and is flipped back. Had the states been read beforehand, E would have
        // looked right and stayed on.
        QCOMPARE(letters(applyPreset(table().at(1), ports)), QStringLiteral("ADE"));
        QCOMPARE(statesOf(on), QStringLiteral("AbcDefghijk"));
    }

    void menuAndStatus()
    {
        QCOMPARE(table().size(), 9);
        // Index 3 is preset 4, and index 7 below is preset 8.
        QVERIFY(table().at(3).separatorBefore);
        QCOMPARE(statusText(table().at(7).caption),
            QStringLiteral("НАСТРОЙКИ: 8. Английский со звуком (до), перевод выбираем из списка (F12)  - "
                           "Вспоминаем ПО СЛОВУ ПЕРЕВОД"));
    }
};

QTEST_GUILESS_MAIN(TestQuickPresets)
#include "test_quick_presets.moc"
