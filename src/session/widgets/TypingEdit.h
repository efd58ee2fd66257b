#pragma once

#include <QTextEdit>
#include <functional>

class QAction;
class TypingLayout;
class TypingSession;

// A typing window (hint or input): rich text whose paste brings plain text only,
// and whose character keys are shown to the typing session before they land.
class TypingEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TypingEdit(const QString &objectName, QWidget *parent = nullptr);

    // Lays the text out line by line, so that a key costs the same at any length of the text
    // (the input window, whose one paragraph grows with every key). Call before any text is in.
    void useLineLayout();
    TypingLayout *lineLayout() const { return m_lines; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Called for every character key (Backspace as 8, Enter as 13) before it is
    // inserted; returning true swallows the key.
    std::function<bool(QChar key, int caret, bool selection)> keyHandler;
    // The colour the next typed characters get; invalid: the window's text colour.
    std::function<QColor()> typingColor;
    QColor defaultTextColor() const { return m_defaultText; }
    void setDefaultTextColor(const QColor &c);
    // Types a key as if the user pressed it (used to inject Enter).
    void typeKey(QChar key);
    // Draws a mark over the text from start to end (none when start < 0) without
    // changing the document.
    void setMark(int start, int end, const QTextCharFormat &format);

Q_SIGNALS:
    void mousePressed();
    void keyReleased();
    // The focus left for, or came from, another control (not a menu or another program).
    void focusLost();
    void focusGained();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private Q_SLOTS:
    // With the line layout: the caret scrolled into view, and its old and new place repainted.
    void showCaret();
    void repaintCaret();

private:
    // With the line layout: the keys that move by visual lines; whether the key was one.
    bool moveByLines(QKeyEvent *event);
    QRect caretInViewport(int position) const;
    QPointF inDocument(const QPointF &inViewport) const;
    // A command attached to this window whose shortcut is the pressed key, such as
    // Shift+Enter in the hint window.
    QAction *commandFor(const QKeyEvent *event) const;
    // Lines break anywhere while the text holds a word of more than a thousand characters.
    void breakLongWords(int position, int removed, int added);

    QColor m_defaultText = Qt::black;
    TypingLayout *m_lines = nullptr;
    QRectF m_caretShown;  // document coordinates
    qreal m_lineX = -1;   // where a run of line moves started, across short lines
    // With the line layout: the word a double click selected, while its button is held.
    int m_wordStart = -1;
    int m_wordEnd = -1;
};

// Connects the hint and input windows to the typing session: keys before they land,
// changes of both texts, the hint window's focus, caret, scrolling and mark, and the
// Enter that automatic advance types.
void connectTypingWindows(TypingSession *session, TypingEdit *hint, TypingEdit *input);
