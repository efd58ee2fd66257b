#pragma once

#include <QChar>
#include <QObject>
#include <QPointer>

class AppContext;
class QKeyEvent;
class QTextEdit;
class QWidget;

// The one application-wide key hook: sees every key before any window does and applies, in order,
// Esc for the gymnastics window, the floating short-translation window's closing rule, the last
// character typed into the input window, Esc for the find and voice windows, F1 (the help page that
// fits the screen), F11 (full or short translation view) and F12 (the translation choice while the
// keyboard picture is off). While the word speed window is open its own keys rule.
class GlobalKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit GlobalKeyFilter(AppContext &context, QObject *parent = nullptr);
    ~GlobalKeyFilter() override;

    QChar lastTyped() const { return m_lastTyped; }
    // The page F1 opens now.
    QString helpPage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Esc and the floating window: they act and let the key go on.
    void closeOnKey(QWidget *receiver, const QKeyEvent *key, bool keyDown);
    // F1, F11, F12: true when the key is ours (it goes no further).
    bool ownsKey(int key) const;
    void runKey(int key);
    QWidget *shownWindow(const QString &name) const;
    QWidget *lowerPanelContent(int minimumHeight) const;
    QTextEdit *input();

    AppContext &m_context;
    QChar m_lastTyped;
    QPointer<QTextEdit> m_input;
};
