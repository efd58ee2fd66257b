// The hint and input windows driven by real key events: what reaches the session,
// what reaches the hint window's commands, and the hint window's focus rules.
#include "session/TypingSession.h"
#include "session/widgets/TypingEdit.h"
#include "support/SendMouse.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

namespace {

// The two windows side by side over one session, wired as the program wires them, with
// "Выполнение с этой позиции" on Shift+Enter in the hint window.
struct Windows
{
    QWidget frame;
    TypingEdit *hint = new TypingEdit(QStringLiteral("JvRichEdit1"), &frame);
    TypingEdit *input = new TypingEdit(QStringLiteral("JvRichEdit0"), &frame);
    TypingSession session { hint->document(), input->document(), nullptr };
    QAction *fromCaret = new QAction(QStringLiteral("Выполнение с этой позиции если учёт слов вкл."), &frame);
    int fromCaretRuns = 0;

    Windows(const QString &text, bool editable, bool wordOrder = true)
    {
        input->useLineLayout();
        auto *layout = new QHBoxLayout(&frame);
        layout->addWidget(hint);
        layout->addWidget(input);
        connectTypingWindows(&session, hint, input);
        TypingSession::Options o;
        o.wordOrder = wordOrder;
        session.setOptions(o);
        session.setRunningExercise(editable ? 0 : 1);
        hint->setReadOnly(!editable);
        fromCaret->setObjectName(QStringLiteral("N202"));
        fromCaret->setShortcut(QKeySequence(QStringLiteral("Shift+Return")));
        fromCaret->setShortcutContext(Qt::WidgetShortcut);
        hint->addAction(fromCaret);
        QObject::connect(fromCaret, &QAction::triggered, &frame, [this] {
            ++fromCaretRuns;
            if (!session.options().wordOrder)
                return;
            session.startFromCaret(hint->textCursor().position());
            input->setFocus();
        });
        // The text as an exercise puts it there.
        {
            HintDisplay::Guard g(session.display());
            QTextCursor(hint->document()).insertText(text);
        }
        session.buildWordList();
        if (wordOrder)
            session.highlightNextWord(false, true);
        frame.show();
        QApplication::setActiveWindow(&frame);
    }

    bool ready()
    {
        if (!QTest::qWaitForWindowActive(&frame))
            return false;
        input->setFocus();
        return QApplication::focusWidget() == input;
    }

    void focus(TypingEdit *w, int caret = -1)
    {
        w->setFocus();
        if (caret >= 0) {
            QTextCursor c = w->textCursor();
            c.setPosition(caret);
            w->setTextCursor(c);
        }
    }

    bool marked() const { return session.display().markStart() >= 0; }
};

// A key as the window system delivers it: '\r' Enter, '\n' Shift+Enter, '\b' Backspace,
// anything else the character with its key code.
void press(QWidget *w, QChar c)
{
    if (c == QLatin1Char('\r'))
        QTest::keyClick(w, Qt::Key_Return);
    else if (c == QLatin1Char('\n'))
        QTest::keyClick(w, Qt::Key_Return, Qt::ShiftModifier);
    else if (c == QLatin1Char('\b'))
        QTest::keyClick(w, Qt::Key_Backspace);
    else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void type(QWidget *w, const QString &keys)
{
    for (QChar c : keys)
        press(w, c);
}

} // namespace

class TestTypingWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysOverBothWindows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("hintAfter");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("lastRightWord");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("commandRuns");

        const QString pair = QStringLiteral("олдж ффф");
        const QString mama = QStringLiteral("мама мыла раму");
        QTest::newRow("input: Enter ends a word")
            << pair << false << "input" << -1 << "олдж\rффф " << pair << 0 << 2 << "олдж" << true << 0;
        QTest::newRow("input: Shift+Enter ends a word")
            << pair << false << "input" << -1 << "олдж\nффф " << pair << 0 << 2 << "олдж" << true << 0;
        QTest::newRow("editable hint: Shift+Enter starts at the caret")
            << mama << true << "hint" << 12 << "\n"
            << mama << 0 << 2 << "раму" << true << 1;
        QTest::newRow("read-only hint: Shift+Enter starts at the caret")
            << mama << false << "hint" << 12 << "\n"
            << mama << 0 << 2 << "раму" << true << 1;
        QTest::newRow("editable hint: the first key takes the highlighting away")
            << mama << true << "hint" << 14 << "ы"
            << "мама мыла рамуы" << 0 << -1 << "мама" << false << 0;
    }
    void keysOverBothWindows()
    {
        QFETCH(QString, text);
        QFETCH(bool, editable);
        QFETCH(QString, window);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        Windows w(text, editable);
        if (!w.ready())
            QSKIP("no keyboard focus on this platform");
        TypingEdit *target = window == QLatin1String("hint") ? w.hint : w.input;
        w.focus(target, caret);
        type(target, keys);

        QTEST(w.hint->toPlainText(), "hintAfter");
        QTEST(w.session.errorCount, "errors");
        QTEST(w.session.lastRightWord, "lastRightWord");
        QTEST(w.session.currentWord, "current");
        QTEST(w.marked(), "marked");
        QTEST(w.fromCaretRuns, "commandRuns");
    }

    // Leaving the hint window after editing it: an emptied text forgets the current and the
    // last typed word; an edited one gets its first word highlighted again, quietly, with the
    // caret at its start. Nothing is highlighted or spoken while the pupil edits.
    void leavingTheHintWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("lastTyped");
        QTest::addColumn<int>("markStart");
        QTest::addColumn<int>("markEnd");
        QTest::addColumn<int>("hintCaret");

        QTest::newRow("emptied") << "мама" << 4 << "\b\b\b\b"
                                 << ""
                                 << "" << -1 << -1 << 0;
        QTest::newRow("edited") << "мама мыла" << 0 << "сс"
                                << "ссмама"
                                << "мама" << 0 << 6 << 0;
        QTest::newRow("edited after the first word") << "мама мыла" << 9 << " кот"
                                                     << "мама"
                                                     << "мама" << 0 << 4 << 0;
    }
    void leavingTheHintWindow()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        Windows w(text, true);
        if (!w.ready())
            QSKIP("no keyboard focus on this platform");
        type(w.input, QStringLiteral("мама "));
        QCOMPARE(w.session.lastTypedWord, QStringLiteral("мама"));

        QSignalSpy spoken(&w.session, &TypingSession::speakWordRequested);
        w.focus(w.hint, caret);
        type(w.hint, keys);
        QVERIFY(!w.marked());
        w.focus(w.input);

        QCOMPARE(spoken.size(), 0);
        QTEST(w.session.currentWord, "current");
        QTEST(w.session.lastTypedWord, "lastTyped");
        QTEST(w.session.display().markStart(), "markStart");
        QTEST(w.session.display().markEnd(), "markEnd");
        QTEST(w.hint->textCursor().position(), "hintCaret");
        QCOMPARE(w.session.lastRightWord, -1);
    }

    // The text in the hint window at start is the program's; the pupil's first change of it
    // (here a paste from the menu, not a key) starts the walk again at its first word.
    void firstChangeByThePupilCounts()
    {
        Windows w(QStringLiteral("мама мыла раму"), true);
        if (!w.ready())
            QSKIP("no keyboard focus on this platform");
        type(w.input, QStringLiteral("мама "));
        QCOMPARE(w.session.lastRightWord, 1);
        QCOMPARE(w.session.currentWord, QStringLiteral("мыла"));

        QSignalSpy spoken(&w.session, &TypingSession::speakWordRequested);
        QApplication::clipboard()->setText(QStringLiteral("кот "));
        w.focus(w.hint, 0);
        w.hint->paste();
        QCOMPARE(w.hint->toPlainText(), QStringLiteral("кот мама мыла раму"));
        QCOMPARE(w.session.lastRightWord, -1);
        QCOMPARE(w.session.rightWordsEnd, 0);
        QCOMPARE(w.session.currentWord, QStringLiteral("кот"));
        QCOMPARE(w.session.display().markStart(), 0);
        QCOMPARE(spoken.size(), 1);
        QCOMPARE(spoken.at(0).at(0).toString(), QStringLiteral("кот"));
    }

    // A pasted word of thousands of characters is laid out breaking anywhere (word by word it
    // would cost time growing with the square of its length); ordinary text, and the window
    // once the long word is gone, break at word boundaries.
    void longWordsBreakAnywhere_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("anywhere");
        QTest::newRow("words") << QStringLiteral("слово ").repeated(500) << false;
        QTest::newRow("a word of 1000") << QString(1000, QChar(0x0436)) << false;
        QTest::newRow("a word of 5000") << QString(5000, QChar(0x0436)) << true;
        QTest::newRow("words and a long one")
            << QStringLiteral("кот ") + QString(3000, QLatin1Char('x')) + QStringLiteral(" кот") << true;
    }

    void longWordsBreakAnywhere()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, anywhere);
        // The hint window as the pupil edits it; the input window lays out its lines itself.
        Windows w(QStringLiteral("мама мыла раму"), true);
        if (!w.ready())
            QSKIP("no keyboard focus on this platform");
        w.focus(w.hint, 14);
        type(w.hint, QStringLiteral(" "));
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(w.hint, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(w.hint->toPlainText().endsWith(pasted));
        QCOMPARE(w.hint->wordWrapMode() == QTextOption::WrapAnywhere, anywhere);

        // Typing on keeps the mode; removing the long word ends it.
        type(w.hint, QStringLiteral(" мыла"));
        QCOMPARE(w.hint->wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
        QTest::keyClick(w.hint, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.hint, Qt::Key_Delete);
        QCOMPARE(w.hint->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // The input window lays out its own lines: its caret stays in view as the text grows past the
    // window, and the keys that move by lines go by the lines on screen.
    void inputCaretAndLineKeys()
    {
        Windows w(QStringLiteral("мама мыла раму"), false, false);
        w.frame.resize(500, 160);
        if (!w.ready())
            QSKIP("no keyboard focus on this platform");
        QString text;
        while (text.size() < 1500)
            text += QStringLiteral("мама мыла раму ");
        type(w.input, text);
        QApplication::processEvents();
        const QRect view = w.input->viewport()->rect();
        auto caret = [&] { return w.input->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-w.input->viewport()->pos()); };
        QVERIFY(w.input->verticalScrollBar()->value() > 0);
        QVERIFY2(view.contains(caret()), qPrintable(QStringLiteral("caret at %1,%2").arg(caret().x()).arg(caret().y())));

        const int end = w.input->textCursor().position();
        QTest::keyClick(w.input, Qt::Key_Up);
        const int up = w.input->textCursor().position();
        QVERIFY(up < end && up > end - 200);
        QCOMPARE(caret().y() + caret().height() <= view.height(), true);
        QTest::keyClick(w.input, Qt::Key_Home);
        const int start = w.input->textCursor().position();
        QTest::keyClick(w.input, Qt::Key_End);
        const int lineEnd = w.input->textCursor().position();
        QVERIFY(start <= up && up <= lineEnd);
        QCOMPARE(w.input->document()->characterAt(lineEnd), QLatin1Char(' '));
        QTest::keyClick(w.input, Qt::Key_Down);
        QCOMPARE(w.input->textCursor().position() > lineEnd, true);
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(w.input, Qt::Key_PageUp);
        QCOMPARE(w.input->verticalScrollBar()->value(), 0);
        QVERIFY(w.input->textCursor().position() < 40);

        // A click lands where the text is.
        const QRect at = caret();
        QTest::mouseClick(w.input->viewport(), Qt::LeftButton, {}, QPoint(at.center().x() + 60, at.center().y()));
        QVERIFY(w.input->textCursor().position() > 0);
        QCOMPARE(caret().y(), at.y());

        // A double click selects a word, and a drag with the button still held selects whole words
        // up to the word under the mouse, forwards and back.
        auto pointAt = [&](int position) {
            QTextCursor c(w.input->document());
            c.setPosition(position);
            w.input->setTextCursor(c);
            return caret().center() + QPoint(2, 0);
        };
        const QPoint second = pointAt(7);  // in «мыла»
        const QPoint fourth = pointAt(17); // in «мама» of the second round
        const QPoint first = pointAt(2);   // in the first «мама»
        QWidget *port = w.input->viewport();
        auto send = [port](QEvent::Type type, QPoint point, Qt::MouseButtons held) { sendMouse(port, type, point, held); };
        send(QEvent::MouseButtonPress, second, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, second, Qt::NoButton);
        send(QEvent::MouseButtonPress, second, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, second, Qt::LeftButton);
        QCOMPARE(w.input->textCursor().selectedText(), QStringLiteral("мыла"));
        send(QEvent::MouseMove, fourth, Qt::LeftButton);
        QCOMPARE(w.input->textCursor().selectedText(), QStringLiteral("мыла раму мама"));
        send(QEvent::MouseMove, first, Qt::LeftButton);
        QCOMPARE(w.input->textCursor().selectedText(), QStringLiteral("мама мыла"));
        send(QEvent::MouseButtonRelease, first, Qt::NoButton);
        QCOMPARE(w.input->textCursor().selectedText(), QStringLiteral("мама мыла"));
    }

    // The saved text and caret are put into the input window before the program's window is
    // shown: the window opens scrolled to the caret, as laid out at its own width.
    void savedCaretInViewAtTheShowing_data()
    {
        QTest::addColumn<double>("at"); // the caret's place in the text
        QTest::newRow("start") << 0.0;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("end") << 1.0;
    }

    void savedCaretInViewAtTheShowing()
    {
        QFETCH(double, at);
        QWidget frame;
        auto *input = new TypingEdit(QStringLiteral("JvRichEdit0"), &frame);
        input->useLineLayout();
        (new QHBoxLayout(&frame))->addWidget(input);
        frame.resize(500, 160);
        QString text;
        while (text.size() < 3000)
            text += QStringLiteral("мама мыла раму ");
        input->setPlainText(text);
        QTextCursor c(input->document());
        c.setPosition(int(at * text.size()));
        input->setTextCursor(c);

        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QRect caret = input->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-input->viewport()->pos());
        QVERIFY2(input->viewport()->rect().contains(caret),
            qPrintable(QStringLiteral("caret at %1,%2, scrolled by %3").arg(caret.x()).arg(caret.y()).arg(input->verticalScrollBar()->value())));
        QCOMPARE(input->verticalScrollBar()->value() > 0, at > 0);
    }
};

QTEST_MAIN(TestTypingWindows)
#include "test_typing_windows.moc"
