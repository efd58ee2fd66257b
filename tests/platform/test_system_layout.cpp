// Key events as the window system gives them (scan code, its own text, its modifier state):
// the system's layout switch, Caps Lock on the keys that are letters only under Russian, and
// the number pad's decimal key.
#include "platform/KeyboardLayout.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using Language = KeyboardLayout::Language;
Q_DECLARE_METATYPE(KeyboardLayout::Language)

namespace {

constexpr quint32 LockBit = 1u << 1;
constexpr quint32 groupBits(int group)
{
    return quint32(group) << 13;
}

// A press and release of one physical key with the window system's text and state.
void key(QObject *target, quint32 scanCode, const QString &text, quint32 nativeState,
    Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const int code = text.isEmpty() ? 0 : text.at(0).toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, code, mods, scanCode, 0, nativeState, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, scanCode, 0, nativeState, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

class TestSystemLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // On a US system the keys of ж э х ъ б ю ё give punctuation, which has no case: the
    // lock bit of the event decides.
    void capsLockOnRussianOnlyLetters_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("typed");

        const struct
        {
            quint32 code;
            const char *us, *usShift, *lower, *upper;
        } keys[] = {
            { 47, ";", ":", "ж", "Ж" },
            { 48, "'", "\"", "э", "Э" },
            { 34, "[", "{", "х", "Х" },
            { 35, "]", "}", "ъ", "Ъ" },
            { 59, ",", "<", "б", "Б" },
            { 60, ".", ">", "ю", "Ю" },
            { 49, "`", "~", "ё", "Ё" },
        };
        for (const auto &k : keys) {
            const QString lower = QString::fromUtf8(k.lower);
            const QString upper = QString::fromUtf8(k.upper);
            QTest::addRow("%s lock", k.lower) << k.code << k.us << false << true << upper;
            QTest::addRow("%s lock shift", k.lower) << k.code << k.usShift << true << true << lower;
            QTest::addRow("%s", k.lower) << k.code << k.us << false << false << lower;
        }
    }
    void capsLockOnRussianOnlyLetters()
    {
        QFETCH(quint32, code);
        QFETCH(QString, system);
        QFETCH(bool, shift);
        QFETCH(bool, lock);
        KeyboardLayout layout;
        layout.loadLayouts();
        QTextEdit edit;
        layout.attach(&edit);
        key(&edit, code, system, lock ? LockBit : 0, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QTEST(edit.toPlainText(), "typed");
    }

    void numberPadDecimalKey_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Russian on a US system") << Language::Russian << "."
                                                << "5,";
        QTest::newRow("English on a Russian system") << Language::English << ","
                                                     << "5.";
        QTest::newRow("English on a US system") << Language::English << "."
                                                << "5.";
    }
    void numberPadDecimalKey()
    {
        QFETCH(Language, language);
        QFETCH(QString, system);
        KeyboardLayout layout;
        layout.loadLayouts();
        layout.activate(language);
        QTextEdit edit;
        layout.attach(&edit);
        key(&edit, 84, QStringLiteral("5"), 0, Qt::KeypadModifier);
        key(&edit, 91, system, 0, Qt::KeypadModifier);
        QTEST(edit.toPlainText(), "typed");
    }

    // The system's switch moves its group; with a Russian and an English layout the program's
    // language (and with it the indicator) follows each change. The program's own switch still
    // works in between.
    void systemSwitchChangesTheLanguage_data()
    {
        QTest::addColumn<QStringList>("layouts");
        QTest::addColumn<QList<int>>("groups"); // the group of each key typed on the Q key
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("switches");

        QTest::newRow("us,ru: to Russian and back")
            << QStringList { "us", "ru" } << QList<int> { 0, 1, 0, 0 } << "ййqq" << 1;
        QTest::newRow("ru,us: English first")
            << QStringList { "ru", "us" } << QList<int> { 0, 1, 1, 0 } << "йqqй" << 2;
        QTest::newRow("a variant of Russian")
            << QStringList { "us", "ru(phonetic)", "de" } << QList<int> { 0, 2, 1, 0 } << "йййq" << 1;
        QTest::newRow("only one language: the program's own switch alone")
            << QStringList { "us", "de" } << QList<int> { 0, 1, 0 } << "ййй" << 0;
        QTest::newRow("no system layouts") << QStringList {} << QList<int> { 0, 1, 0 } << "ййй" << 0;
    }
    void systemSwitchChangesTheLanguage()
    {
        QFETCH(QStringList, layouts);
        QFETCH(QList<int>, groups);
        KeyboardLayout layout;
        layout.loadLayouts();
        layout.setSystemLayouts(layouts);
        QSignalSpy changed(&layout, &KeyboardLayout::languageChanged);
        QTextEdit edit;
        layout.attach(&edit);
        const QString russianText = QStringLiteral("й");
        for (int g : groups) {
            const bool russianGroup = layouts.value(g).startsWith(QLatin1String("ru"));
            key(&edit, 24, russianGroup ? russianText : QStringLiteral("q"), groupBits(g));
        }
        QTEST(edit.toPlainText(), "typed");
        QTEST(int(changed.size()), "switches");
        QCOMPARE(layout.englishActive(), layout.active() == Language::English);
    }

    void programSwitchStaysBetweenSystemSwitches()
    {
        KeyboardLayout layout;
        layout.loadLayouts();
        layout.setSystemLayouts({ QStringLiteral("us"), QStringLiteral("ru") });
        QTextEdit edit;
        layout.attach(&edit);
        key(&edit, 24, QStringLiteral("q"), groupBits(0));
        layout.activate(Language::English);
        key(&edit, 24, QStringLiteral("q"), groupBits(0));
        key(&edit, 24, QStringLiteral("й"), groupBits(1));
        // A modifier's release after the switch already tells the new group.
        key(&edit, 50, QString(), groupBits(0), Qt::ShiftModifier);
        QCOMPARE(layout.active(), Language::English);
        key(&edit, 50, QString(), groupBits(1), Qt::ShiftModifier);
        QCOMPARE(layout.active(), Language::Russian);
        QCOMPARE(edit.toPlainText(), QStringLiteral("йqй"));
    }
};

QTEST_MAIN(TestSystemLayout)
#include "test_system_layout.moc"
