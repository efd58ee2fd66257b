/*
 * Takes an exercise from its text to its result: the hint window is filled, the keyboard layout
 * chosen, the session restarted and the rest of the program told by signals. Exercises typed line
 * by line leave this path early and come back through lineExerciseStarted(). Finishing stops the
 * timer, hands speeds and errors to the word lists, emits a result row and may then put the slow
 * words into the hint window for retyping. The running number is shared with the session, and the
 * hint window is emptied and filled under a HintDisplay::Guard, which marks the edits as the
 * program's own.
 */
#include "session/ExerciseRunner.h"

#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseText.h"
#include "exercises/TextOptions.h"
#include "exercises/TextPreparation.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "stats/ResultRow.h"
#include "stats/SlowWords.h"
#include "stats/WordLists.h"

#include <QDate>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>

ExerciseRunner::ExerciseRunner(const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_p(parts)
{
}

void ExerciseRunner::setRunningExercise(int n)
{
    // The session gets the number before the signal goes out, so a slot that asks either of them
    // finds the new value.
    m_running = n;
    m_p.session->setRunningExercise(n);
    Q_EMIT runningExerciseChanged(n);
}

void ExerciseRunner::setCurrentFile(const QString &path)
{
    m_currentFile = path;
    Q_EMIT currentFileChanged(path);
}

void ExerciseRunner::startExercise(int index, const QString &description)
{
    // A negative index means no entry is chosen. Otherwise the number is one higher than the
    // index, so index 0 starts exercise 1 and index 97 starts exercise 98.
    if (index < 0)
        return;
    const int number = index + 1;
    TypingSession *session = m_p.session;

    session->display().clearSkippedText();
    {
        HintDisplay::Guard g(session->display());
        m_p.windows->clearHint();
    }

    // 1–98 type Russian first; a file of 99 or 100 keeps the language the pupil has.
    if (number <= 98) {
        if (m_p.keyboard) {
            m_p.keyboard->activate(KeyboardLayout::Language::Russian);
            m_p.keyboard->storeReferenceName();
        }
        setCurrentFile(QString());
    }

    // Exercises whose texts are about punctuation need it judged (and 50 needs its
    // bracketed words typed): the text options enforce that before the text is cut.
    m_p.options->applyForcedSettings(number, *m_p.prompts);

    // The hint window is already empty here, but the input and the error words are not;
    // clearForLines() is there to clear those for a line exercise.
    if (isLineExercise(number)) {
        Q_EMIT lineExerciseRequested(number, description);
        return;
    }

    session->sessionErrorWords.clear();
    m_p.windows->clearInput();
    {
        HintDisplay::Guard g(session->display());
        QTextCursor c(m_p.hint);
        c.insertText(cutExerciseText(description));
    }
    setRunningExercise(number);
    // Our own key translation types whatever language is active, so an English text
    // starts under the English layout instead of leaving the pupil with Cyrillic letters.
    const QString placed = session->display().text();
    if (m_p.keyboard && !placed.isEmpty() && !isRussianLine(placed))
        m_p.keyboard->activate(KeyboardLayout::Language::English);
    session->restart({ .shuffle = true, .announce = true });

    Q_EMIT statusTextRequested(QString());
    Q_EMIT executionPageRequested();
    Q_EMIT exerciseShown(number);
    session->highlightNextWord(false, true);
    Q_EMIT inputFocusRequested();
}

// Reads the live timer texts and session counters, so it has to run before the session is
// restarted for another text. The date is that of the call, so an exercise finished after midnight
// gets the new day.
ResultRow ExerciseRunner::resultRow(int exercise) const
{
    const TimingTexts &t = m_p.timer->texts();
    ResultRow row;
    row.exercise = exercise;
    row.date = QDate::currentDate();
    row.speed = t.averageSpeed;
    row.rhythm = t.averageRhythm;
    row.errors = QString::number(m_p.session->errorCount);
    row.words = t.wordCount;
    row.characters = QString::number(m_p.session->characterCount);
    row.time = t.time;
    return row;
}

void ExerciseRunner::finishExercise()
{
    // Sent before the file name is cleared two lines below, so slots still receive the path in
    // use.
    Q_EMIT finishing(m_running, m_currentFile);
    Q_EMIT statusTextRequested(QString());
    setCurrentFile(QString());
    const int copies = m_p.slowWords->repeatCount();
    const int exercise = m_running;
    TypingSession *session = m_p.session;
    // With no characters typed there is nothing to record: no row, no speeds and no problem words,
    // just the return to free mode.
    if (session->characterCount > 0) {
        // The row's time is the time typed, and the panel keeps showing it.
        m_p.timer->stopAtLastKey();
        m_p.lists->mergeSessionWordSpeeds(m_p.timer->wordSpeeds());
        m_p.lists->countProblemWords(session->sessionErrorWords);
        // Emptied once counted, so the same errors are not added to the lists a second time.
        session->sessionErrorWords.clear();
        Q_EMIT exerciseFinished(resultRow(exercise));
        // Reset after the row is sent, so slots of exerciseFinished still find the exercise
        // running, and before the offer, so slow words are retyped in free mode.
        setRunningExercise(0);
        // Retyping the slow words goes on in the input window; else the result is what is looked at.
        if (!offerSlowWords(copies)) {
            Q_EMIT resultFocusRequested();
            return;
        }
    } else {
        setRunningExercise(0);
    }
    Q_EMIT inputFocusRequested();
}

void ExerciseRunner::clearForLines(bool wordSpeeds)
{
    m_p.session->sessionErrorWords.clear();
    if (wordSpeeds)
        m_p.timer->setWordSpeeds({});
    m_p.windows->clearInput();
    // The guard covers just the hint window's clearing; the input above is emptied outside it.
    HintDisplay::Guard g(m_p.session->display());
    m_p.windows->clearHint();
}

void ExerciseRunner::setHintText(const QString &text)
{
    // Guards are counted, so this one may nest inside a caller's.
    HintDisplay::Guard g(m_p.session->display());
    m_p.windows->clearHint();
    QTextCursor c(m_p.hint);
    c.insertText(text);
}

QString ExerciseRunner::hintText() const
{
    return m_p.hint ? m_p.hint->toPlainText() : QString();
}

QString ExerciseRunner::inputText() const
{
    return m_p.input ? m_p.input->toPlainText() : QString();
}

void ExerciseRunner::lineExerciseStarted(int number)
{
    setRunningExercise(number);
    // Reads m_currentFile, so setCurrentFile() must have been called before the exercise is
    // reported as started.
    Q_EMIT statusTextRequested(QStringLiteral("Файл: ") + m_currentFile);
    Q_EMIT executionPageRequested();
    Q_EMIT exerciseShown(number);
    m_p.session->highlightNextWord(false, true);
    Q_EMIT inputFocusRequested();
}

void ExerciseRunner::sessionRestored()
{
    // The program always starts under Russian: an English text restored mid-way would go on in Cyrillic.
    const QString text = m_p.session->display().text();
    // In free mode, without a keyboard service or with a blank text, the layout is left as it is.
    if (m_running == 0 || !m_p.keyboard || text.trimmed().isEmpty())
        return;
    m_p.keyboard->activate(
        isRussianLine(text) ? KeyboardLayout::Language::Russian : KeyboardLayout::Language::English);
}

void ExerciseRunner::clearInput()
{
    // The offer comes first because emptying the input resets the session whose word speeds it
    // reads. Its answer is not needed: the input is emptied and the position reset either way.
    offerSlowWords(m_p.slowWords->repeatCount());
    Q_EMIT inputFocusRequested();
    m_p.windows->removeInputText();
    m_p.session->resetPosition();
}

bool ExerciseRunner::offerSlowWords(int count)
{
    if (!m_p.slowWords->repeatTyping())
        return false;
    const QStringList speeds = m_p.timer->wordSpeeds();
    const QStringList slow = slowWordSource ? slowWordSource(speeds) : m_p.slowWords->slowWords(speeds);
    // A list of blank entries counts as empty: an empty string and a space join to a line break
    // and a space, which trim to nothing, so no question is asked.
    if (slow.join(QLatin1Char('\n')).trimmed().isEmpty())
        return false;
    if (!m_p.prompts->question(QStringLiteral("Внимание! Повторный набор слов, см. по F6"),
            QStringLiteral("Некоторые слова были набраны медленно.\nПовторить набор этих слов?")))
        return false;

    TypingSession *session = m_p.session;
    if (quietSpeech)
        quietSpeech(true);
    // Speech is allowed again on leaving the function, after the text has been replaced, the
    // session restarted and the signals sent.
    const auto speakAgain = qScopeGuard([this] {
        if (quietSpeech)
            quietSpeech(false);
    });
    m_p.windows->clearInput();
    setHintText(retypingText(slow, count));
    session->restart({});

    Q_EMIT executionPageRequested();
    Q_EMIT inputFocusRequested();
    return true;
}

void ExerciseRunner::startTextExercise(int number, const QString &text)
{
    TypingSession *session = m_p.session;
    session->display().clearSkippedText();
    session->sessionErrorWords.clear();
    m_p.windows->clearInput();
    setHintText(text);
    setCurrentFile(QString());
    setRunningExercise(number);
    if (m_p.keyboard) {
        // The text must already be in the hint window, since the layout follows from it. The
        // reference name is stored just after Russian is activated, as in startExercise().
        const bool russian = isRussianLine(session->display().text());
        m_p.keyboard->activate(russian ? KeyboardLayout::Language::Russian : KeyboardLayout::Language::English);
        if (russian)
            m_p.keyboard->storeReferenceName();
    }
    session->restart({ .shuffle = true, .announce = true });

    Q_EMIT statusTextRequested(QString());
    Q_EMIT executionPageRequested();
    session->highlightNextWord(false, true);
    Q_EMIT inputFocusRequested();
}
