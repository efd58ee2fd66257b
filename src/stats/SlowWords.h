#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The speed of a "word speed" line: the text after its first blank as an integer,
// 0 when that is not a number.
int lineSpeed(const QString &line);

// The slow words of a word list of "word speed" lines: with repeat typing on only
// the lines slower than the threshold are kept. Slowest first, equal speeds in text order.
QStringList slowWordList(const QStringList &wordList, bool repeatTyping, int threshold);

// The copies field as it is left after an edit: 1000 or more becomes "999",
// 0 or less "1"; any other text stays as it is.
QString correctedCopies(const QString &text);

// How many times each slow word is retyped: the copies field's number, 1 when
// the field does not hold a whole number.
int repeatCount(const QString &copiesText);

// The retyping text: for each slow word in order, `count` times its entry up to and
// including the first blank (a word and one blank when the entry has none).
QString retypingText(const QStringList &slowWords, int count);

// The repeat settings of the word speed window, kept apart from the window so that a
// session can offer its slow words (and the settings be loaded and saved) before the
// window is ever opened.
class SlowWordSettings : public QObject
{
    Q_OBJECT
public:
    static constexpr int MinThreshold = 10;
    static constexpr int MaxThreshold = 999;

    explicit SlowWordSettings(QObject *parent = nullptr)
        : QObject(parent)
    { }

    // SWRepWord: "Повторный набор слов," — the slow words are offered after a session.
    bool repeatTyping() const { return m_repeatTyping; }
    void setRepeatTyping(bool on);
    // SWBRDWord: words typed at this speed or faster are not slow (10…999).
    int threshold() const { return m_threshold; }
    void setThreshold(int speed);
    // SWBRDCopyWord: the copies field as the user left it (corrected as it is typed).
    QString copies() const { return m_copies; }
    void setCopies(const QString &text);
    int repeatCount() const { return ::repeatCount(m_copies); }

    QStringList slowWords(const QStringList &wordList) const
    {
        return slowWordList(wordList, m_repeatTyping, m_threshold);
    }

Q_SIGNALS:
    void repeatTypingChanged(bool on);
    void changed();

private:
    bool m_repeatTyping = false;
    int m_threshold = 150;
    QString m_copies = QStringLiteral("1");
};
