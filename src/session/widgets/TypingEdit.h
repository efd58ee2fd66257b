#pragma once

#include <QTextEdit>
#include <functional>

class QAction;
class TypingSession;

// A typing window (hint or input): rich text whose paste brings plain text only,
// and whose character keys are shown to the typing session before they land.
class TypingEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TypingEdit(const QString &objectName, QWidget *parent = nullptr);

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
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // A command attached to this window whose shortcut is the pressed key, such as
    // Shift+Enter in the hint window.
    QAction *commandFor(const QKeyEvent *event) const;
    // Lines break anywhere while the text holds a word of more than a thousand characters.
    void breakLongWords(int position, int removed, int added);

    QColor m_defaultText = Qt::black;
};

// Connects the hint and input windows to the typing session: keys before they land,
// changes of both texts, the hint window's focus, caret, scrolling and mark, and the
// Enter that automatic advance types.
void connectTypingWindows(TypingSession *session, TypingEdit *hint, TypingEdit *input);
