/*
 * Checks KeyboardLayout from the bare lookup up to live typing. The table tests call its static
 * functions directly: characterFor turns a language, physical key, Shift and Caps Lock into text,
 * and typedCharacter reduces a key event to one character. The other tests build a layout, call
 * loadLayouts, attach it to a text editor and send key events carrying both the system's text and
 * a scan code, then read what the editor holds. The expected text thus depends on the physical key
 * and the language active at that moment, not on the letter the system supplied.
 */
#include "platform/KeyboardLayout.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using Language = KeyboardLayout::Language;
// Lets Language travel inside a QVariant, which the test table column and the signal arguments
// recorded by QSignalSpy both rely on.
Q_DECLARE_METATYPE(KeyboardLayout::Language)

namespace {

// xkb keycodes of the keys used below (evdev code + 8).
enum : quint32 {
    KeyGrave = 49,
    Key2 = 11,
    Key3 = 12,
    Key4 = 13,
    Key6 = 15,
    KeyQ = 24,
    KeyT = 28,
    KeyBracketL = 34,
    KeyBackslash = 51,
    KeyD = 40,
    KeyG = 42,
    KeyH = 43,
    KeySemicolon = 47,
    KeyApostrophe = 48,
    KeyB = 56,
    KeyN = 57,
    KeyComma = 59,
    KeyPeriod = 60,
    KeySlash = 61,
    KeySpace = 65
};

// What the window system delivers for a key: its own text plus the physical key.
void typeKey(
    QObject *target, quint32 scanCode, const QString &systemText, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The key code is the upper-case form of the first character, as Qt numbers Latin letter keys:
    // "g" gives 0x47, which is Qt::Key_G. Empty text gives 0, because at(0) needs at least one
    // character.
    const int key = systemText.isEmpty() ? 0 : systemText.at(0).toUpper().unicode();
    // The physical key travels as the native scan code; the native virtual key and native
    // modifiers stay 0. sendEvent delivers before it returns, so the event can live on the stack
    // and the caller can check the widget right away.
    QKeyEvent press(QEvent::KeyPress, key, mods, scanCode, 0, 0, systemText);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, scanCode, 0, 0, systemText);
    QCoreApplication::sendEvent(target, &release);
}

// Records the text of every key press its window receives.
class KeyRecorder : public QObject
{
public:
    QStringList texts;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Releases are skipped, so one keystroke adds one entry, and a press delivered twice would
        // show up as two.
        if (event->type() == QEvent::KeyPress)
            texts << static_cast<QKeyEvent *>(event)->text();
        // False passes the event on, so the watched widget still types the character that was
        // recorded.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for its
// namesake, which then runs once per row and fetches the columns by name and type.
class TestKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows fix one rule: Caps Lock reverses Shift on letter keys and leaves the other keys
    // alone. So Caps with Shift on Q gives the small "й", while Caps on the slash key still gives
    // ".".
    void characterFor_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("caps");
        QTest::addColumn<QString>("expected");

        const auto ru = Language::Russian;
        const auto en = Language::English;
        // The casts are needed because a row value must have exactly the declared column type, and
        // an enumerator has the type of its enum.
        QTest::newRow("ru q") << ru << quint32(KeyQ) << false << false << "й";
        QTest::newRow("ru shift q") << ru << quint32(KeyQ) << true << false << "Й";
        QTest::newRow("ru caps q") << ru << quint32(KeyQ) << false << true << "Й";
        QTest::newRow("ru caps shift q") << ru << quint32(KeyQ) << true << true << "й";
        QTest::newRow("ru grave") << ru << quint32(KeyGrave) << false << false << "ё";
        QTest::newRow("ru caps grave") << ru << quint32(KeyGrave) << false << true << "Ё";
        // Whether a key is a letter depends on the language: Caps Lock turns this one into "Х" in
        // Russian, but in English the same key stays "[".
        QTest::newRow("ru caps [") << ru << quint32(KeyBracketL) << false << true << "Х";
        QTest::newRow("ru caps ;") << ru << quint32(KeySemicolon) << false << true << "Ж";
        QTest::newRow("ru '") << ru << quint32(KeyApostrophe) << false << false << "э";
        QTest::newRow("ru caps ,") << ru << quint32(KeyComma) << false << true << "Б";
        QTest::newRow("ru .") << ru << quint32(KeyPeriod) << false << false << "ю";
        QTest::newRow("ru /") << ru << quint32(KeySlash) << false << false << ".";
        QTest::newRow("ru shift /") << ru << quint32(KeySlash) << true << false << ",";
        QTest::newRow("ru caps / stays") << ru << quint32(KeySlash) << false << true << ".";
        QTest::newRow("ru shift 2") << ru << quint32(Key2) << true << false << "\"";
        QTest::newRow("ru shift 3") << ru << quint32(Key3) << true << false << "№";
        QTest::newRow("ru shift 4") << ru << quint32(Key4) << true << false << ";";
        QTest::newRow("ru shift 6") << ru << quint32(Key6) << true << false << ":";
        QTest::newRow("ru caps 2 stays") << ru << quint32(Key2) << false << true << "2";
        QTest::newRow("ru shift backslash") << ru << quint32(KeyBackslash) << true << false << "/";
        QTest::newRow("en q") << en << quint32(KeyQ) << false << false << "q";
        QTest::newRow("en caps q") << en << quint32(KeyQ) << false << true << "Q";
        QTest::newRow("en caps shift q") << en << quint32(KeyQ) << true << true << "q";
        QTest::newRow("en shift 2") << en << quint32(Key2) << true << false << "@";
        QTest::newRow("en caps [ stays") << en << quint32(KeyBracketL) << false << true << "[";
        QTest::newRow("en shift '") << en << quint32(KeyApostrophe) << true << false << "\"";
        QTest::newRow("en shift grave") << en << quint32(KeyGrave) << true << false << "~";
        QTest::newRow("en shift /") << en << quint32(KeySlash) << true << false << "?";
        // An empty answer means the table has no character for the key. The typing tests show that
        // a space still arrives then, with the text the system gave.
        QTest::newRow("space is not a table key") << ru << quint32(KeySpace) << false << false << "";
        QTest::newRow("no scan code") << ru << quint32(0) << false << false << "";
    }
    void characterFor()
    {
        QFETCH(Language, language);
        QFETCH(quint32, code);
        QFETCH(bool, shift);
        QFETCH(bool, caps);
        QFETCH(QString, expected);
        QCOMPARE(KeyboardLayout::characterFor(language, code, shift, caps), expected);
    }

    // What a key types, the same for the typing windows and the game.
    void typedCharacter_data()
    {
        // Key and modifiers are stored as plain int, so the columns need no registered enum type;
        // the modifiers are converted back when the event is built.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "ф" << "ф";
        QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "Ф" << "Ф";
        QTest::newRow("blank") << int(Qt::Key_Space) << int(Qt::NoModifier) << " " << " ";
        QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "\t" << "\t";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "\b" << "\b";
        // The event has no text here, yet a backspace is expected, so the answer cannot come from
        // the text alone and Ctrl cannot rule out every key.
        QTest::newRow("ctrl backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << "" << "\b";
        QTest::newRow("enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r" << "\r";
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << "\r";
        QTest::newRow("ctrl chord") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << "";
        // Alt and Meta chords still carry the printable "a", so the modifiers have to be looked at
        // as well as the text.
        QTest::newRow("alt chord") << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << "";
        QTest::newRow("meta chord") << int(Qt::Key_A) << int(Qt::MetaModifier) << "a" << "";
        // Escape carries a control character just as Tab, Backspace and Enter do, but unlike them
        // it counts as typing nothing.
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "\x1b" << "";
        QTest::newRow("function key") << int(Qt::Key_F2) << int(Qt::NoModifier) << "" << "";
    }
    void typedCharacter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        const QChar typed = KeyboardLayout::typedCharacter(&press);
        // A null QChar is mapped to an empty string by hand, since QString(QChar()) would be one
        // character long and never equal "".
        QCOMPARE(typed.isNull() ? QString() : QString(typed), expected);
    }

    // Over the whole main block each layout gives its full alphabet, and the US
    // one every printable ASCII character exactly once.
    void tablesAreComplete()
    {
        QString russian;
        QList<QChar> ascii;
        // Starts at 1 because 0 stands for a missing scan code, which the characterFor table
        // covers.
        for (quint32 code = 1; code < 256; ++code) {
            for (bool shift : { false, true }) {
                const QString ru = KeyboardLayout::characterFor(Language::Russian, code, shift, false);
                const QString en = KeyboardLayout::characterFor(Language::English, code, shift, false);
                // Both layouts must cover the same keys at the same Shift level; a key known to
                // just one of them fails here.
                QCOMPARE(ru.isEmpty(), en.isEmpty());
                // Letters are taken without Shift only, so each adds its small form once, and
                // digits and punctuation are left out.
                if (!shift && !ru.isEmpty() && ru.at(0).isLetter())
                    russian += ru;
                if (!en.isEmpty())
                    ascii << en.at(0);
            }
        }
        // Sorting is by character code, which puts ё (U+0451) after я (U+044F); that is why the
        // expected alphabet ends with ё. A missing or doubled letter would change the string.
        std::sort(russian.begin(), russian.end());
        QCOMPARE(russian, QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюяё"));
        std::sort(ascii.begin(), ascii.end());
        // Printable ASCII without the space runs from 0x21 to 0x7E, which is 94 characters. With
        // the right count and sorted order, entry i must be 0x21 + i, from "!" at 0 to "~" at 93,
        // so a duplicate cannot hide a gap.
        QCOMPARE(ascii.size(), 94);
        for (int i = 0; i < ascii.size(); ++i)
            QCOMPARE(ascii.at(i).unicode(), char16_t(0x21 + i));
    }

    void languageNames()
    {
        KeyboardLayout layout;
        QSignalSpy changed(&layout, &KeyboardLayout::languageChanged);
        // The spy is already listening here, so the count of 1 after the first activate also shows
        // that loading emits no change.
        layout.loadLayouts();
        QCOMPARE(layout.referenceLayoutName(), QStringLiteral("00000419"));
        QCOMPARE(layout.activeLayoutName(), QStringLiteral("00000419"));
        QVERIFY(!layout.englishActive());

        layout.activate(Language::English);
        QCOMPARE(layout.activeLayoutName(), QStringLiteral("00000409"));
        QVERIFY(layout.englishActive());
        QCOMPARE(changed.size(), 1);
        // The first index picks the recorded signal, the second its argument.
        QCOMPARE(changed.at(0).at(0).value<Language>(), Language::English);

        layout.activate(Language::Russian);
        QVERIFY(!layout.englishActive());
        QCOMPARE(changed.size(), 2);
    }

    void typingFollowsTheActiveLanguage()
    {
        KeyboardLayout layout;
        layout.loadLayouts();
        QTextEdit edit;
        layout.attach(&edit);

        // A US system: the keys of "ghbdtn" give "привет" under Russian.
        const QList<QPair<quint32, QString>> keys { { KeyG, "g" }, { KeyH, "h" }, { KeyB, "b" },
            { KeyD, "d" }, { KeyT, "t" }, { KeyN, "n" } };
        for (const auto &k : keys)
            typeKey(&edit, k.first, k.second);
        QCOMPARE(edit.toPlainText(), QStringLiteral("привет"));

        // Caps Lock shows in the letter case the system gave without Shift.
        typeKey(&edit, KeySpace, " ");
        // A capital without Shift means Caps Lock is on, so the result is "Й". The next key, small
        // although Shift is held, means the same, and there the two cancel out to "й".
        typeKey(&edit, KeyQ, "Q");
        typeKey(&edit, KeyQ, "q", Qt::ShiftModifier);
        QCOMPARE(edit.toPlainText(), QStringLiteral("привет Йй"));

        // A Russian system with English chosen in the program.
        edit.clear();
        layout.activate(Language::English);
        typeKey(&edit, KeyQ, "й");
        // The system's comma is what a Russian layout gives for Shift and slash; the same key in
        // English must give "?".
        typeKey(&edit, KeySlash, ",", Qt::ShiftModifier);
        QCOMPARE(edit.toPlainText(), QStringLiteral("q?"));

        // Without a scan code the text passes as it came.
        edit.clear();
        typeKey(&edit, 0, "ж");
        QCOMPARE(edit.toPlainText(), QStringLiteral("ж"));

        // English is still the active language, so getting "й" instead of "q" shows that detaching
        // ends the translation.
        layout.detach(&edit);
        edit.clear();
        typeKey(&edit, KeyQ, "й");
        QCOMPARE(edit.toPlainText(), QStringLiteral("й"));
    }

    // The input window's own key handling (a filter set up after attach) sees one
    // key press, already in the program's language.
    void windowFiltersSeeTheTranslatedKey()
    {
        KeyboardLayout layout;
        layout.loadLayouts();
        QTextEdit edit;
        layout.attach(&edit);
        KeyRecorder recorder;
        // Qt calls the filter installed last before the earlier ones, so the recorder stands first
        // in line. The raw "q" must nevertheless not be recorded, and the untranslated space must
        // appear just once.
        edit.installEventFilter(&recorder);
        typeKey(&edit, KeyQ, "q");
        typeKey(&edit, KeySpace, " ");
        QCOMPARE(recorder.texts, (QStringList { QStringLiteral("й"), QStringLiteral(" ") }));
        QCOMPARE(edit.toPlainText(), QStringLiteral("й "));
    }

    // The event is built by hand because typeKey takes the key code from the text: "\x01" would
    // give 1, not Qt::Key_A, and the editor would not see select all.
    void shortcutsPassUntouched()
    {
        KeyboardLayout layout;
        layout.loadLayouts();
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("abc"));
        layout.attach(&edit);
        // Ctrl+A on the A key must stay Ctrl+A (select all), not turn into Ctrl+ф.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, 38, 0, 0, QStringLiteral("\x01"));
        QCoreApplication::sendEvent(&edit, &press);
        // The selection proves both halves: the shortcut ran, and no typed character replaced the
        // text.
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("abc"));
    }
};

// Creates a QApplication, which the QTextEdit widgets need. The moc include below is required
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
