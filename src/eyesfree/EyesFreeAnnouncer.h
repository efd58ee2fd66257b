#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class Clock;

// What the program says to a pupil who does not see the screen, and when. It is told what happens
// (a word to type, a key, a wrong word, a finish, a page or window that opens) and asks for texts to
// be said. What one moment brings is said together at the next turn of the event loop, the page
// first and the word to type last, so that a start says "Выполнение" before its first word; only the
// last page and the last word of a moment count, and a page the program only passes through on its
// way back (a finish loads the statistics) is not said. Whatever was asked before and is not heard
// yet is dropped then, so a pupil who types fast never hears a queue of stale words. A pause in
// typing gets the word to type once more.
class EyesFreeAnnouncer : public QObject
{
    Q_OBJECT
public:
    // After this long without a key, the word to type is said once more (once in a pause).
    static constexpr int ReminderMs = 7000;

    explicit EyesFreeAnnouncer(Clock *clock, QObject *parent = nullptr);

    // "Режим для незрячих": while off, nothing happening is said; the commands still speak.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Whether the word to type is said before typing anyway (the speaking options): the mode then
    // does not say it a second time.
    void setWordSaidElsewhere(std::function<bool(const QString &word)> saidElsewhere)
    {
        m_saidElsewhere = std::move(saidElsewhere);
    }

    // --- what happens ---
    // The mode was switched (by its command): said whether it is on, then, switched on, the page
    // and its word to type, if any.
    void modeSwitched(bool on, const QString &page, const QString &currentWord);
    // A word became the one to type next.
    void wordToType(const QString &word);
    // A key in the input window.
    void keyTyped();
    // A word was typed wrong (or out of its place); expected is empty when no word of the text is
    // like it.
    void wrongWord(const QString &typed, const QString &expected);
    // An exercise was finished, with its average speed and rhythm and its errors as the panel shows them.
    void finished(const QString &speed, const QString &rhythm, const QString &errors);
    // A page came on screen; on the typing page with its word to type.
    void pageOpened(const QString &caption, const QString &currentWord);
    // An exercise was chosen in the list of the page "Упражнения": its caption.
    void exerciseChosen(const QString &caption);
    // A window or dialog opened: its title and, for a message, its text.
    void windowOpened(const QString &title, const QString &text);

    // --- the pupil's commands, said at once ---
    void repeatWord(const QString &word);
    void spellWord(const QString &word);
    // The information panel's figures, each as said.
    void readFigures(const QStringList &figures);

    // The word the reminder says; empty while none is to be typed.
    QString wordToRemind() const { return m_word; }

public Q_SLOTS:
    // The timers' handler: says what the moment brought, and the reminder after a pause.
    void onTimer();

Q_SIGNALS:
    // One text to say. dropPending: what was asked before and is not heard yet is dropped first.
    void sayRequested(const QString &text, bool dropPending);

private:
    void collect(const QStringList &texts);
    void say(const QStringList &texts);
    void armReminder();

    Clock *m_clock;
    QTimer m_moment;
    QTimer m_reminder;
    bool m_enabled = false;
    std::function<bool(const QString &)> m_saidElsewhere;

    QStringList m_collected; // this moment's texts but its page and word
    QString m_momentWord; // this moment's word to type
    bool m_sayWord = false;
    bool m_momentHasPage = false;
    QString m_momentPage; // this moment's page, shown last
    QString m_momentPageWord; // with its word to type
    QString m_lastPage; // the page last said

    QString m_word; // the word to type
    bool m_keySinceWord = true; // a key was typed since the word was last said
    qint64 m_lastActivityMs = 0; // the word said or a key typed
    bool m_reminded = false;
};
