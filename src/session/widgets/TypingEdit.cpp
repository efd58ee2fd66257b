#include "session/widgets/TypingEdit.h"

#include "platform/KeyboardLayout.h"
#include "session/TypingLayout.h"
#include "session/TypingSession.h"

#include <QAction>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

TypingEdit::TypingEdit(const QString &objectName, QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(objectName);
    setAcceptRichText(false);
    setTabChangesFocus(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Qt frees the shaped glyphs of a paragraph once it is laid out and shapes the
    // whole paragraph again for every caret, mark or scroll position asked of it; in a
    // long paragraph that is most of a keystroke. Kept, they are reused until the
    // paragraph changes.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        if (m_lines)
            return;
        QTextDocument *doc = document();
        breakLongWords(position, removed, added);
        const QTextBlock last = doc->findBlock(position + added);
        for (QTextBlock b = doc->findBlock(position); b.isValid(); b = b.next()) {
            if (b.layout())
                b.layout()->setCacheEnabled(true);
            if (b == last)
                break;
        }
    });
}

void TypingEdit::useLineLayout()
{
    if (m_lines)
        return;
    QTextDocument *doc = document();
    m_lines = new TypingLayout(doc);
    m_lines->setProperty("cursorWidth", doc->documentLayout()->property("cursorWidth"));
    doc->setDocumentLayout(m_lines);
    // Not on screen yet: the saved text and the settings lay out once, at the window's own width.
    m_lines->setHeld(!isVisible());
    // Qt's text control takes the caret's place from the blocks' own line layouts, which this
    // layout leaves empty: it scrolls to the caret and repaints it through us instead.
    for (QObject *child : children()) {
        if (!child->inherits("QWidgetTextControl"))
            continue;
        QObject::disconnect(child, SIGNAL(visibilityRequest(QRectF)), nullptr, nullptr);
        connect(child, SIGNAL(visibilityRequest(QRectF)), this, SLOT(showCaret()));
        connect(child, SIGNAL(updateRequest(QRectF)), this, SLOT(repaintCaret()));
    }
    connect(this, &QTextEdit::cursorPositionChanged, this, &TypingEdit::repaintCaret);
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

void TypingEdit::showEvent(QShowEvent *event)
{
    if (m_lines)
        m_lines->setHeld(false);
    // The text edit scrolls to the caret at its first showing.
    QTextEdit::showEvent(event);
}

QRect TypingEdit::caretInViewport(int position) const
{
    return m_lines->caretRect(position)
        .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value())
        .toAlignedRect();
}

void TypingEdit::showCaret()
{
    // A window not shown yet scrolls to its caret when it is shown.
    if (m_lines->isHeld())
        return;
    QRectF caret = m_lines->caretRect(textCursor().position()).adjusted(-5, 0, 5, 0);
    // On the first or last line the document's margin comes into view with it.
    const qreal margin = document()->documentMargin();
    if (caret.top() <= margin + 0.5)
        caret.setTop(0);
    if (caret.bottom() + margin >= m_lines->documentSize().height() - 0.5)
        caret.setBottom(m_lines->documentSize().height());
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    const QSize view = viewport()->size();
    if (caret.top() < v->value())
        v->setValue(int(std::floor(caret.top())));
    else if (caret.bottom() > v->value() + view.height())
        v->setValue(int(std::ceil(caret.bottom())) - view.height());
    if (caret.left() < h->value())
        h->setValue(int(std::floor(caret.left())));
    else if (caret.right() > h->value() + view.width())
        h->setValue(int(std::ceil(caret.right())) - view.width());
    repaintCaret();
}

void TypingEdit::repaintCaret()
{
    if (m_lines->isHeld())
        return;
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF now = m_lines->caretRect(textCursor().position()).adjusted(-2, 0, 2, 0);
    if (m_caretShown.isValid())
        viewport()->update(m_caretShown.translated(-scrolled).toAlignedRect());
    viewport()->update(now.translated(-scrolled).toAlignedRect());
    m_caretShown = now;
}

bool TypingEdit::moveByLines(QKeyEvent *event)
{
    struct Move
    {
        QKeySequence::StandardKey key;
        int lines;  // 0: to the line's start or end
        int edge;   // -1 start, 1 end
        bool page;
        bool select;
    };
    static const Move moves[] = {
        { QKeySequence::MoveToNextLine, 1, 0, false, false },
        { QKeySequence::MoveToPreviousLine, -1, 0, false, false },
        { QKeySequence::SelectNextLine, 1, 0, false, true },
        { QKeySequence::SelectPreviousLine, -1, 0, false, true },
        { QKeySequence::MoveToNextPage, 1, 0, true, false },
        { QKeySequence::MoveToPreviousPage, -1, 0, true, false },
        { QKeySequence::SelectNextPage, 1, 0, true, true },
        { QKeySequence::SelectPreviousPage, -1, 0, true, true },
        { QKeySequence::MoveToStartOfLine, 0, -1, false, false },
        { QKeySequence::MoveToEndOfLine, 0, 1, false, false },
        { QKeySequence::SelectStartOfLine, 0, -1, false, true },
        { QKeySequence::SelectEndOfLine, 0, 1, false, true },
    };
    const Move *move = nullptr;
    for (const Move &m : moves) {
        if (event->matches(m.key)) {
            move = &m;
            break;
        }
    }
    if (!move) {
        m_lineX = -1;
        return false;
    }
    QTextCursor c = textCursor();
    int target;
    if (move->edge != 0) {
        target = move->edge < 0 ? m_lines->lineStart(c.position()) : m_lines->lineEnd(c.position());
        m_lineX = -1;
    } else {
        if (m_lineX < 0)
            m_lineX = m_lines->caretX(c.position());
        int lines = move->lines;
        if (move->page)
            lines *= qMax(1, int(viewport()->height() / qMax<qreal>(1, m_lines->lineHeight(c.position()))) - 1);
        target = m_lines->positionOnLine(c.position(), lines, m_lineX);
    }
    c.setPosition(target, move->select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    const qreal lineX = m_lineX;
    setTextCursor(c);
    m_lineX = lineX;
    event->accept();
    return true;
}

QVariant TypingEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (m_lines && (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
        const QTextCursor c = textCursor();
        return caretInViewport(query == Qt::ImCursorRectangle ? c.position() : c.anchor())
            .translated(viewport()->pos());
    }
    return QTextEdit::inputMethodQuery(query);
}

namespace {

// A word longer than this (a pasted text without blanks) is broken anywhere. Qt measures the rest of
// an unbreakable word for every line it wraps, so laying it out costs time that grows with the square
// of its length: a 100 000-character word froze the window for most of a second at its paste and
// again when it was judged.
constexpr int LongWord = 1000;

// Whether text from position from to position to has a run of non-blank characters longer than
// LongWord.
bool hasLongWord(const QString &text, qsizetype from = 0, qsizetype to = -1)
{
    from = qBound<qsizetype>(0, from, text.size());
    to = to < 0 ? text.size() : qBound(from, to, text.size());
    qsizetype run = 0;
    for (qsizetype i = from; i < to; ++i) {
        run = text[i].isSpace() ? 0 : run + 1;
        if (run > LongWord)
            return true;
    }
    return false;
}

} // namespace

void TypingEdit::breakLongWords(int position, int removed, int added)
{
    // Only a change of some size can make or end such a word; a key typed next to a long word
    // lengthens it by one, which is cheap to lay out.
    if (wordWrapMode() == QTextOption::WrapAnywhere) {
        if (removed > 0 && !hasLongWord(document()->toRawText()))
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else if (added > 64
        && hasLongWord(document()->toRawText(), qsizetype(position) - LongWord,
            qsizetype(position) + added + LongWord)) {
        // Before the document lays the change out: the paste itself is laid out the cheap way.
        setWordWrapMode(QTextOption::WrapAnywhere);
    }
}

void TypingEdit::setDefaultTextColor(const QColor &c)
{
    m_defaultText = c;
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
    setTextColor(c);
}

QAction *TypingEdit::commandFor(const QKeyEvent *event) const
{
    const QKeySequence pressed(event->keyCombination());
    for (QAction *a : actions()) {
        for (const QKeySequence &shortcut : a->shortcuts()) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return a;
        }
    }
    return nullptr;
}

bool TypingEdit::event(QEvent *event)
{
    // An editable text window claims Enter and Shift+Enter for typing before any shortcut
    // sees them; a command of this window under such a key comes first.
    if (event->type() == QEvent::ShortcutOverride) {
        const QAction *command = commandFor(static_cast<QKeyEvent *>(event));
        if (command && command->isEnabled()) {
            event->ignore();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void TypingEdit::keyPressEvent(QKeyEvent *event)
{
    // Tab types a tab here; Ctrl+Tab and Ctrl+Shift+Tab leave the window for the next control (or
    // the one before), without typing, as in any text editor that takes Tab.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // QTextEdit's own refuses to move while Tab types.
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    // The key of a command never types, also while the command is switched off.
    if (QAction *command = commandFor(event)) {
        if (command->isEnabled())
            command->trigger();
        event->accept();
        return;
    }
    if (m_lines && moveByLines(event))
        return;
    // An Alt chord that is no command types nothing: Qt would insert its letter (Shift+Alt+S as
    // "S"), which the session would count as typed. Ctrl chords Qt never inserts; AltGr comes
    // without the Alt modifier.
    if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !event->text().isEmpty()
        && event->text().front().isPrint()) {
        event->ignore();
        return;
    }
    const QChar key = KeyboardLayout::typedCharacter(event);
    if (!key.isNull() && !isReadOnly()) {
        if (keyHandler) {
            const QTextCursor c = textCursor();
            if (keyHandler(key, c.position(), c.hasSelection())) {
                event->accept();
                return;
            }
        }
        if (key != QChar(8)) {
            const QColor typing = typingColor ? typingColor() : QColor();
            setTextColor(typing.isValid() ? typing : m_defaultText);
        }
    }
    // Shift+Enter breaks the line as Enter does (Qt would put a line separator inside the
    // paragraph): every line break is the same to the pupil and to the judging.
    if (key == QChar(13) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
            event->nativeScanCode(), event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
            event->isAutoRepeat(), event->count());
        QTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TypingEdit::typeKey(QChar key)
{
    const int code = key == QChar(13) ? Qt::Key_Return : key == QChar(8) ? Qt::Key_Backspace : 0;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, code == 0 ? QString(key) : QString());
    keyPressEvent(&press);
}

void TypingEdit::keyReleaseEvent(QKeyEvent *event)
{
    QTextEdit::keyReleaseEvent(event);
    Q_EMIT keyReleased();
}

void TypingEdit::mousePressEvent(QMouseEvent *event)
{
    m_lineX = -1;
    m_wordStart = m_wordEnd = -1;
    Q_EMIT mousePressed();
    QTextEdit::mousePressEvent(event);
}

// With the line layout a double click selects the word, and a drag with the button still held
// selects whole words, as Qt's own layout does: Qt's control finds the word through the blocks' own
// lines, which the line layout leaves empty.
void TypingEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    if (!m_lines || event->button() != Qt::LeftButton)
        return;
    const int position = m_lines->hitTest(inDocument(event->position()), Qt::FuzzyHit);
    if (position < 0)
        return;
    QTextCursor c(document());
    c.setPosition(position);
    c.select(QTextCursor::WordUnderCursor);
    if (!c.hasSelection())
        return;
    setTextCursor(c);
    m_wordStart = c.selectionStart();
    m_wordEnd = c.selectionEnd();
}

void TypingEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_lines || m_wordStart < 0 || !(event->buttons() & Qt::LeftButton)) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    const int position = m_lines->hitTest(inDocument(event->position()), Qt::FuzzyHit);
    if (position < 0)
        return;
    QTextCursor c(document());
    if (position < m_wordStart) {
        c.setPosition(m_wordEnd);
        c.setPosition(position, QTextCursor::KeepAnchor);
        c.movePosition(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
    } else if (position > m_wordEnd) {
        c.setPosition(m_wordStart);
        c.setPosition(position, QTextCursor::KeepAnchor);
        c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(m_wordStart);
        c.setPosition(m_wordEnd, QTextCursor::KeepAnchor);
    }
    setTextCursor(c);
    event->accept();
}

QPointF TypingEdit::inDocument(const QPointF &inViewport) const
{
    return inViewport + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TypingEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_wordStart = m_wordEnd = -1;
}

// The focus moving to or from another control of the program; a menu opening over the
// window or another program taking the keyboard is neither.
static bool movesBetweenControls(const QFocusEvent *event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

void TypingEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (movesBetweenControls(event))
        Q_EMIT focusGained();
}

void TypingEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    if (movesBetweenControls(event))
        Q_EMIT focusLost();
}

bool TypingEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void TypingEdit::insertFromMimeData(const QMimeData *source)
{
    // Pasting brings the words, never the formatting of wherever they came from.
    if (source->hasText())
        textCursor().insertText(source->text());
}

void TypingEdit::setMark(int start, int end, const QTextCharFormat &format)
{
    QList<ExtraSelection> marks;
    if (start >= 0 && end > start) {
        const int last = document()->characterCount() - 1;
        ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(qMin(start, last));
        mark.cursor.setPosition(qMin(end, last), QTextCursor::KeepAnchor);
        mark.format = format;
        marks.append(mark);
    }
    setExtraSelections(marks);
}

void connectTypingWindows(TypingSession *session, TypingEdit *hint, TypingEdit *input)
{
    input->keyHandler = [session](QChar key, int caret, bool selection) {
        return session->onInputKey(key, caret, selection);
    };
    input->typingColor = [session] { return session->typingColor(); };
    QObject::connect(input, &QTextEdit::textChanged, session, &TypingSession::onInputChanged);
    QObject::connect(
        session, &TypingSession::enterInjectionRequested, input, [input] { input->typeKey(QChar(13)); });

    hint->keyHandler = [session](QChar, int, bool) {
        session->onHintKey();
        return false;
    };
    QObject::connect(hint->document(), &QTextDocument::contentsChanged, session, [session] {
        if (!session->display().guarded())
            session->onHintChangedByUser();
    });
    QObject::connect(hint, &TypingEdit::focusGained, session, &TypingSession::onHintFocusGained);
    QObject::connect(hint, &TypingEdit::focusLost, session, &TypingSession::onHintFocusLost);
    QObject::connect(session, &TypingSession::hintCaretRequested, hint, [hint](int pos) {
        QTextCursor c = hint->textCursor();
        c.setPosition(qBound(0, pos, hint->document()->characterCount() - 1));
        hint->setTextCursor(c);
    });
    QObject::connect(
        session, &TypingSession::hintScrollRequested, hint, [hint] { hint->ensureCursorVisible(); });
    const HintDisplay *display = &session->display();
    QObject::connect(display, &HintDisplay::markChanged, hint,
        [hint, display] { hint->setMark(display->markStart(), display->markEnd(), display->markFormat()); });
}
