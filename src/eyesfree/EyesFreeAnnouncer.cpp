/*
 * Decides what is spoken in the eyes-free mode and when. Most events only store their texts and
 * start a zero-length timer; onTimer then says everything from that moment as one sequence: page,
 * messages, word to type. A second timer repeats the word after a pause in typing. Switching the
 * mode, repeating, spelling and reading figures speak at once, and the last three do so even while
 * the mode is off.
 */
#include "eyesfree/EyesFreeAnnouncer.h"

#include "eyesfree/SpokenTexts.h"
#include "platform/Clock.h"

EyesFreeAnnouncer::EyesFreeAnnouncer(Clock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    m_moment.setSingleShot(true);
    // An interval of 0 fires when control is back in the event loop, so all calls made while one
    // event is handled end up in one announcement.
    m_moment.setInterval(0);
    m_reminder.setSingleShot(true);
    connect(&m_moment, &QTimer::timeout, this, &EyesFreeAnnouncer::onTimer);
    connect(&m_reminder, &QTimer::timeout, this, &EyesFreeAnnouncer::onTimer);
}

void EyesFreeAnnouncer::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    // The moment timer may still fire after this, but it finds nothing collected to say.
    m_collected.clear();
    m_momentWord.clear();
    m_sayWord = false;
    m_momentHasPage = false;
    m_lastPage.clear();
    m_word.clear();
    m_reminder.stop();
}

void EyesFreeAnnouncer::modeSwitched(bool on, const QString &page, const QString &currentWord)
{
    setEnabled(on);
    if (!on) {
        // Heard although the mode is already off, since say does not test m_enabled.
        say({ QStringLiteral("Режим для незрячих выключен") });
        return;
    }
    QStringList texts { QStringLiteral("Режим для незрячих включён"), page };
    // Remembered as announced, so a pageOpened for the same page is not spoken again.
    m_lastPage = page;
    if (!currentWord.isEmpty()) {
        m_word = currentWord;
        texts << currentWord;
    }
    say(texts);
    m_keySinceWord = false;
    armReminder();
}

void EyesFreeAnnouncer::wordToType(const QString &word)
{
    if (!m_enabled || word.trimmed().isEmpty())
        return;
    // The session marks a word more than once on its way (a start, an edit of the text): the same
    // word again before any key is not said again.
    if (word == m_word && !m_keySinceWord && !m_sayWord)
        return;
    m_word = word;
    m_momentWord = word;
    // A word that the callback reports as said is not voiced here, but it stays in m_momentWord,
    // so onTimer still starts the reminder for it.
    m_sayWord = !(m_saidElsewhere && m_saidElsewhere(word));
    m_keySinceWord = false;
    m_moment.start();
}

void EyesFreeAnnouncer::keyTyped()
{
    if (!m_enabled)
        return;
    m_keySinceWord = true;
    // Each key allows one more reminder and starts the pause afresh.
    m_reminded = false;
    m_lastActivityMs = m_clock->nowMs();
    if (!m_word.isEmpty())
        m_reminder.start(ReminderMs);
}

void EyesFreeAnnouncer::wrongWord(const QString &typed, const QString &expected)
{
    if (!m_enabled)
        return;
    QStringList texts { QStringLiteral("Ошибка"), typed };
    // Without an expected word, "нужно" would have nothing after it, so both are left out.
    if (!expected.trimmed().isEmpty())
        texts << QStringLiteral("нужно") << expected.trimmed();
    collect(texts);
}

void EyesFreeAnnouncer::finished(const QString &speed, const QString &rhythm, const QString &errors)
{
    if (!m_enabled)
        return;
    // Nothing is to be typed until the next start.
    m_word.clear();
    m_momentWord.clear();
    m_sayWord = false;
    m_reminder.stop();
    collect({ QStringLiteral("Упражнение закончено"), QStringLiteral("Скорость ") + spoken::number(speed),
        QStringLiteral("Ритмичность ") + spoken::number(rhythm), QStringLiteral("Ошибок ") + spoken::number(errors) });
}

void EyesFreeAnnouncer::pageOpened(const QString &caption, const QString &currentWord)
{
    if (!m_enabled)
        return;
    // Only the last page of a moment counts, and onTimer compares it with the last one announced.
    // Going from A to B and back to A at once is therefore silent.
    m_momentHasPage = true;
    m_momentPage = caption;
    m_momentPageWord = currentWord;
    m_moment.start();
}

void EyesFreeAnnouncer::exerciseChosen(const QString &caption)
{
    if (m_enabled)
        collect({ caption.simplified() });
}

void EyesFreeAnnouncer::windowOpened(const QString &title, const QString &text)
{
    if (!m_enabled)
        return;
    QStringList texts;
    for (const QString &t : { title, text }) {
        const QString line = t.simplified();
        if (!line.isEmpty())
            texts << line;
    }
    collect(texts);
}

void EyesFreeAnnouncer::repeatWord(const QString &word)
{
    if (word.trimmed().isEmpty())
        return;
    say({ word.trimmed() });
    // Hearing the current word again counts as a fresh announcement: the pause starts over, and
    // the same word marked again is not repeated.
    if (m_enabled && word == m_word) {
        m_keySinceWord = false;
        armReminder();
    }
}

void EyesFreeAnnouncer::spellWord(const QString &word)
{
    const QStringList letters = spoken::spelling(word.trimmed());
    if (!letters.isEmpty())
        say(letters);
}

void EyesFreeAnnouncer::readFigures(const QStringList &figures)
{
    say(figures);
}

void EyesFreeAnnouncer::collect(const QStringList &texts)
{
    m_collected << texts;
    m_moment.start();
}

void EyesFreeAnnouncer::onTimer()
{
    QStringList texts;
    QString word = m_sayWord ? m_momentWord : QString();
    // True also for a word said elsewhere, which needs a reminder just the same.
    bool wordSaid = !m_momentWord.isEmpty();
    if (m_momentHasPage && m_momentPage != m_lastPage) {
        texts << m_momentPage;
        m_lastPage = m_momentPage;
        // A new page: its word to type is the one, said whatever was said before.
        m_word = m_momentPageWord;
        // Replaces a word marked in the same moment, even by an empty one; a page without a word
        // stops the reminder.
        word = m_momentPageWord;
        wordSaid = !word.isEmpty();
        if (word.isEmpty())
            m_reminder.stop();
        else
            m_keySinceWord = false;
    }
    texts << m_collected;
    m_collected.clear();
    if (!word.isEmpty())
        texts << word;
    // Cleared before say emits, so a listener that calls back in starts a new moment instead of
    // having its texts wiped.
    m_momentWord.clear();
    m_sayWord = false;
    m_momentHasPage = false;
    if (!texts.isEmpty())
        say(texts);
    if (wordSaid && !m_word.isEmpty()) {
        armReminder();
        return;
    }
    // The reminder: a pause in typing with a word to type, once until the next key.
    if (!m_enabled || m_word.isEmpty() || m_reminded)
        return;
    // The timeout may come from either timer, so the pause is measured and not assumed. If the
    // last key was 300 ms ago, the reminder is set for ReminderMs - 300.
    const qint64 quiet = m_clock->nowMs() - m_lastActivityMs;
    if (quiet >= ReminderMs) {
        m_reminded = true;
        say({ m_word });
    } else {
        m_reminder.start(int(ReminderMs - quiet));
    }
}

void EyesFreeAnnouncer::say(const QStringList &texts)
{
    bool first = true;
    for (const QString &text : texts) {
        if (text.trimmed().isEmpty())
            continue;
        // The flag marks the start of a sequence. Blank texts do not use it up: of "", "a" and
        // "b", "a" is sent with true and "b" with false.
        Q_EMIT sayRequested(text, first);
        first = false;
    }
}

void EyesFreeAnnouncer::armReminder()
{
    m_reminded = false;
    // onTimer measures the pause from this time, so starting the timer alone would not be enough.
    m_lastActivityMs = m_clock->nowMs();
    if (m_enabled && !m_word.isEmpty())
        m_reminder.start(ReminderMs);
}
