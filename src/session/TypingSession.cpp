/*
 * Follows the pupil through the hint text one key at a time. onInputKey() sees a key before it is
 * inserted, feeds the timer, and at a word's end has judgeWord() look the word up in the list made
 * from the hint. A right word moves lastRightWord (a word number) and rightWordsEnd (a hint
 * position) on together; a wrong one leaves both, so the same word is expected again.
 * onInputChanged() runs after the insertion and starts a new session once the input is empty.
 * Whatever changes the hint text must rebuild the word list before the next word is judged.
 */
#include "session/TypingSession.h"

#include "exercises/ExerciseCatalogue.h"
#include "exercises/TextPreparation.h"
#include "platform/TextBreaks.h"
#include "session/TypingTimer.h"
#include "stats/WordLists.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>

TypingSession::TypingSession(QTextDocument *hint, QTextDocument *input, WordLists *lists, QObject *parent)
    : QObject(parent), m_hint(hint), m_input(input), m_lists(lists), m_display(hint)
{
}

// The comparison needs the old options, so it comes before the assignment, and the display gets
// the new ones before the list is built from its text. The three options compared are the ones
// ruleOptions() hands on; the others leave the word list as it is.
void TypingSession::setOptions(const Options &o)
{
    const bool rebuild = o.caseCounted != m_opts.caseCounted || o.punctuationCounted != m_opts.punctuationCounted
        || o.skipBrackets != m_opts.skipBrackets;
    m_opts = o;
    syncDisplayOptions();
    if (rebuild)
        buildWordList();
}

// Starts from the display's present options, so settings of its own that the session doesn't know
// survive.
void TypingSession::syncDisplayOptions()
{
    HintDisplay::Options d = m_display.options();
    d.wordOrder = m_opts.wordOrder;
    d.punctuationCounted = m_opts.punctuationCounted;
    d.skipBrackets = m_opts.skipBrackets;
    d.hidden = m_opts.hidden;
    m_display.setOptions(d);
}

// Filled by position, so the order here must match the fields of WordRuleOptions.
WordRuleOptions TypingSession::ruleOptions() const
{
    return {m_opts.caseCounted, m_opts.punctuationCounted, m_opts.skipBrackets};
}

QColor TypingSession::wrongColor() const
{
    return m_opts.darkScheme ? QColor(255, 64, 64) : QColor(255, 0, 0);
}

QColor TypingSession::misplacedColor() const
{
    return m_opts.darkScheme ? QColor(64, 128, 255) : QColor(0, 0, 255);
}

QColor TypingSession::correctedColor() const
{
    return m_opts.darkScheme ? QColor(64, 255, 64) : QColor(0, 128, 0);
}

void TypingSession::buildWordList()
{
    // shuffleWords() replaces the text under a guard; until that is released the old list stays.
    if (m_display.guarded())
        return;
    const WordRuleOptions ro = ruleOptions();
    m_words = ::buildWordList(m_display.text(), ro);
    m_firstIndex.clear();
    const int n = int(m_words.size()) - 1;
    // Runs backwards because insert() replaces an earlier value, which leaves each word with its
    // first place: "a b a" stores a as 3, b as 2, then a as 1. The closing empty entry is left
    // out.
    for (int i = n - 1; i >= 0; --i)
        m_firstIndex.insert(comparableWord(m_words[i], ro), i + 1);
}

// The position is reset first because the highlight starts from rightWordsEnd; without
// fromFirstWord the walk goes on from where it stood.
void TypingSession::restart(const Restart &how)
{
    if (how.fromFirstWord)
        resetPosition();
    buildWordList();
    // Shuffling builds the list of the text it makes again: built before or after it, the list,
    // the position and the mark end the same.
    if (how.shuffle && m_opts.autoShuffle)
        shuffleWords();
    if (m_opts.wordOrder && !(how.unlessEdited && m_hintEditing))
        highlightNextWord(how.announce, true);
}

// Word numbers start at 1, so 0 is free to mean that the word isn't in the text.
int TypingSession::lookUp(const QString &comparable) const
{
    return m_firstIndex.value(comparable, 0);
}

// With 5 words this holds once lastRightWord is 4. A text of one word needs its own test, as
// lastRightWord is still -1 there, not 0.
bool TypingSession::allButLastTyped() const
{
    const int n = int(m_words.size()) - 1;
    return lastRightWord == n - 1 || n == 1;
}

bool TypingSession::onInputKey(QChar key, int caret, bool selection)
{
    // Digits that choose a translation go to the translation-choice drill once it exists.

    if (m_timer) {
        // All three calls come before m_prevKey changes, since recordInterval() needs the key that
        // began the interval. They also come before the word is judged, because finishWordTiming()
        // closes the word's timing there.
        m_timer->startClockOnKey(key);
        m_timer->startWordOnKey(key);
        m_timer->recordInterval(key, m_prevKey);
    }
    Q_EMIT keyTyped(expectedKey(key, caret), key);

    // Enter is swallowed until the last word is being typed. The early return leaves m_prevKey
    // alone, so the word under way is still judged at its real end.
    if (isLineExercise() && m_opts.wholeParagraph && key == Enter) {
        const bool lastWordNext = allButLastTyped();
        if (!lastWordNext || isWordSeparator(m_prevKey))
            return true;
    }

    // Hides the text again for the next round; judgeWord() asks for it to be shown when the last
    // word is ended with a blank.
    if (m_opts.showAtLineEnd && m_opts.wordOrder && key == Enter && !m_opts.hidden)
        Q_EMIT setHiddenRequested(true);

    // A blank after the last word asks for an Enter instead. m_prevKey isn't set to the blank, so
    // the Enter finds a word still open and is the key that gets it judged.
    if (isLineExercise() && m_opts.autoAdvance && m_opts.wordOrder && key == QLatin1Char(' ')
        && allButLastTyped() && !isWordSeparator(m_prevKey)) {
        Q_EMIT enterInjectionRequested();
        return false;
    }

    bool judged = false;
    bool found = false;
    // A line break right after a hyphen splits one word over two lines («пере-»,
    // Enter, «нос»): the word is judged once it is whole, not at the break.
    const bool hyphenBreak = key == Enter && caret > 0 && m_input->characterAt(caret - 1) == QLatin1Char('-');
    // A word ends where a separator follows another kind of key, so a second blank in a row judges
    // nothing. With a selection the key replaces text rather than ending a word.
    if (!isWordSeparator(m_prevKey) && isWordSeparator(key) && !selection && !hyphenBreak) {
        judged = true;
        found = judgeWord(key, caret);
    }

    m_prevKey = key;

    if (key == Backspace) {
        if (!m_input->isEmpty()) {
            // Each Backspace lets one more character be typed in the corrected colour, and every
            // second one counts as an error. Three in a row give three such characters and one
            // error, with one Backspace left over. Other keys don't clear that remainder, so the
            // next Backspace completes the pair even after more typing.
            ++m_greenCount;
            m_typingColor = correctedColor();
            if (++m_backspaceCount >= 2) {
                ++errorCount;
                Q_EMIT errorsChanged(errorCount, true);
                m_backspaceCount = 0;
            }
        } else {
            m_greenCount = 0;
            m_backspaceCount = 0;
        }
    } else if (m_greenCount > 0) {
        m_typingColor = correctedColor();
        --m_greenCount;
    } else {
        m_typingColor = QColor();
    }

    // An Enter that ended a wrong word keeps the line, so that the word can be corrected; one that
    // judged nothing, as after a blank, moves on.
    if (isLineExercise() && key == Enter && (!judged || found))
        Q_EMIT nextLineRequested();
    return false;
}

QChar TypingSession::expectedKey(QChar key, int caret) const
{
    const int start = m_display.markStart();
    if (start < 0)
        return {};
    // How much of the current word stands before the caret; at most 64 characters are looked at,
    // so a key costs the same however much has been typed.
    int typed = 0;
    while (typed < 64 && caret - typed > 0 && !isWordSeparator(m_input->characterAt(caret - typed - 1)))
        ++typed;
    // A Backspace is matched with the character it erases: with the mark at 10 and two letters
    // typed, a letter is compared with position 12 and a Backspace with 11. With nothing of the
    // word typed it erases no letter of it, so nothing is expected.
    if (key == Backspace) {
        if (typed == 0)
            return {};
        --typed;
    }
    // Past the word one separator is expected, then nothing; the text's end expects nothing.
    const QString &t = m_display.text();
    const int at = start + typed;
    if (at > m_display.markEnd() || at >= t.size())
        return {};
    return isLineBreak(t[at]) ? Enter : t[at];
}

QString TypingSession::inputTail(int caret) const
{
    // The tail of the typed text with line breaks as CR LF; only the end is read,
    // so a word end costs the same however much has been typed.
    const int end = m_input->characterCount() - 1;
    const int from = caret > 200 ? qMax(0, end - 154) : 0;
    QTextCursor c(m_input);
    c.setPosition(from);
    c.setPosition(end, QTextCursor::KeepAnchor);
    // selectedText() gives paragraph and line breaks as Unicode separators, not as newlines, hence
    // the two replacements.
    QString s = c.selectedText();
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    s.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return s;
}

// The key that ended the word isn't inserted yet, so the word lies right before the caret: caret
// 12 and length 5 colour 7 to 12. Merging changes the foreground and keeps the rest of the format.
void TypingSession::recolourTypedWord(int caret, int length, const QColor &colour)
{
    const int start = qMax(0, caret - length);
    QTextCursor c(m_input);
    c.setPosition(start);
    c.setPosition(qMin(caret, m_input->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(colour);
    c.mergeCharFormat(f);
}

// Returns false for a wrong or misplaced word and also when there is no text to judge against;
// that last case counts no error.
bool TypingSession::judgeWord(QChar key, int caret)
{
    m_greenCount = 0;
    const QString tail = inputTail(caret);
    QString word = extractTypedWord(tail, caret > 200 ? 201 : 0);
    if (!m_opts.caseCounted)
        word = word.toLower();

    // Closed before the first return, so that the next word's timing starts afresh even when this
    // one isn't judged. recordWordSpeed() below uses the duration left here.
    if (m_timer)
        m_timer->finishWordTiming(int(word.size()), m_opts.wordOrder);

    lastTypedWord = word;
    Q_EMIT wordFinished(word);

    if (m_hint->blockCount() < 2 && m_display.text().trimmed().isEmpty())
        return false;

    const int n = int(m_words.size()) - 1;
    // The walk goes round: in a text of 5 words, -1 and 5 both lead to word 1, and 3 leads to 4.
    m_expectedWord = (lastRightWord == -1 || lastRightWord == n) ? 1 : lastRightWord + 1;

    const WordRuleOptions ro = ruleOptions();
    const QString typed = comparableWord(word, ro);
    const int found = lookUp(typed);
    const bool wrong = found == 0;
    bool misplaced = false;
    // Compares the words themselves, not the number found, because the index knows a repeated word
    // by its first place. In "a b a" the third word is found as 1 but still matches entry 3.
    if (!wrong && m_opts.wordOrder) {
        const int e = m_expectedWord >= 1 && m_expectedWord <= n ? m_expectedWord : 0;
        misplaced = e == 0 || comparableWord(m_words[e - 1], ro) != typed;
    }

    // The word the pupil should have typed: with word order the one expected here, else the most
    // like it of the text (none when no word shares a first or last character).
    QString expected;
    if (m_opts.wordOrder) {
        // Beyond the list means entry 1, which for a text without a countable word is the empty
        // closing entry.
        const int e = (m_expectedWord >= 1 && m_expectedWord <= n) ? m_expectedWord : 1;
        expected = trimWord(m_words.value(e - 1));
    }
    if (wrong) {
        if (m_opts.wordOrder) {
            // The empty word of a text without a countable one is recorded too.
            sessionErrorWords.append(expected);
        } else {
            // Starting at 0 with a strict comparison leaves out words with no likeness at all, and
            // among equals the earliest in the text wins.
            double best = 0.0;
            int bestIndex = -1;
            for (int i = 0; i < n; ++i) {
                const double s = similarity(typed, comparableWord(m_words[i], ro));
                if (s > best) {
                    best = s;
                    bestIndex = i;
                }
            }
            if (bestIndex >= 0) {
                expected = trimWord(m_words[bestIndex]);
                sessionErrorWords.append(expected);
            }
        }
    }

    if (!wrong || trimWord(word).isEmpty()) {
        Q_EMIT errorsChanged(errorCount, errorCount != 0);
        m_typingColor = QColor();
    }

    // Returns before the position or the repeat count moves on, so the same word is expected again
    // and repeats already done still count.
    if (wrong || misplaced) {
        ++errorCount;
        Q_EMIT errorsChanged(errorCount, true);
        if (m_opts.soundOnError)
            Q_EMIT errorSound();
        recolourTypedWord(caret, int(word.size()), wrong ? wrongColor() : misplacedColor());
        m_typingColor = QColor();
        m_greenCount = 0;
        Q_EMIT wrongWordTyped(trimWord(word), expected);
        return false;
    }

    // A right word.
    if (m_repeatTarget > 0 && m_repeatDone < m_repeatTarget)
        ++m_repeatDone;
    // With a target of 3 the first two right entries leave 1 and 2 done and keep the walk on the
    // same word; the third lets it go on and clears the count.
    const bool repeatDue = m_repeatTarget > 0 && m_repeatDone < m_repeatTarget;

    if (m_opts.showAtLineEnd && m_opts.wordOrder && key == QLatin1Char(' ') && m_expectedWord == n
        && m_opts.hidden)
        Q_EMIT setHiddenRequested(false);

    bool announceNext = false;
    if (m_opts.wordOrder && n >= 1) {
        if (!repeatDue) {
            // rightWordsEnd still lies before the word just typed, so this call finds that word
            // again and returns its end. From there the second call marks the next one: in "aa bb
            // cc" the first returns 2 and the second marks "bb".
            const int after = highlightNextWord(false, false);
            if (after >= 0)
                rightWordsEnd = after;
            if (m_expectedWord == n && m_opts.autoShuffle) {
                shuffleWords();
            } else {
                const HintDisplay::Highlight h = m_display.highlightNextWord(rightWordsEnd);
                currentWord = h.word;
                if (h.end >= 0) {
                    Q_EMIT currentWordHighlighted(currentWord, h.start);
                    Q_EMIT hintCaretRequested(h.end);
                }
            }
            // After an Enter in a line exercise, onInputKey() asks for the next line at once, so
            // the word marked here isn't spoken.
            announceNext = !(isLineExercise() && key == Enter);
        }
        Q_EMIT hintScrollRequested();
    }

    if (!repeatDue) {
        if (m_repeatTarget > 0)
            m_repeatDone = 0;
        lastRightWord = m_expectedWord;
    }

    lastTypedWord = word;
    Q_EMIT wordTypedRight(word);
    if (announceNext)
        Q_EMIT speakWordRequested(currentWord, true);

    // Comes after lastRightWord is updated because, with word order, that number labels the point
    // in the speed chart.
    if (m_timer)
        m_timer->recordWordSpeed(trimWord(word), lastRightWord, m_opts.wordOrder);
    return true;
}

// Doesn't move rightWordsEnd, so calling it again marks the same word; callers advance it
// themselves. When nothing can be marked, currentWord keeps its old value.
int TypingSession::highlightNextWord(bool announce, bool keepCaret)
{
    const HintDisplay::Highlight h = m_display.highlightNextWord(rightWordsEnd);
    if (h.end < 0)
        return -1;
    currentWord = h.word;
    Q_EMIT currentWordHighlighted(currentWord, h.start);
    if (announce)
        Q_EMIT speakWordRequested(currentWord, true);
    if (keepCaret)
        Q_EMIT hintCaretRequested(h.start);
    return h.end;
}

// m_expectedWord needs no reset, as judgeWord() works it out from lastRightWord each time.
void TypingSession::resetPosition()
{
    lastRightWord = -1;
    m_repeatDone = 0;
    rightWordsEnd = 0;
}

void TypingSession::restartAtFirstWord(bool announce)
{
    resetPosition();
    m_display.clearSkippedText();
    if (m_opts.wordOrder)
        highlightNextWord(announce, true);
}

void TypingSession::startFromCaret(int a)
{
    resetPosition();
    m_expectedWord = 1;
    const QString &t = m_display.text();
    a = qBound(0, a, int(t.size()));
    // Steps back to the start of the word, so a caret in its middle takes the whole word: in "aa
    // bb cc" caret 4 becomes 3. With one word before it, word 2 is then expected.
    while (a > 0) {
        if (isSpaceBeforeWord(t[a - 1]))
            break;
        --a;
    }
    const HintDisplay::WordAt w = m_display.wordAt(a);
    m_expectedWord += w.wordsBefore;
    if (w.wordsBefore > 0)
        lastRightWord = m_expectedWord - 1;
    rightWordsEnd = w.start < 0 ? 0 : w.start;
    highlightNextWord(true, true);
    rightWordsEnd = w.start < 0 ? 0 : w.start;
}

void TypingSession::shuffleWords()
{
    if (!m_opts.wordOrder)
        return;
    const QString shuffled = shuffledText(m_display.text(), m_opts.skipBrackets, *QRandomGenerator::global());
    if (shuffled.isEmpty())
        return;
    {
        // The guard must end with this block: buildWordList() does nothing while it is held, and
        // the list would stay in the old order.
        HintDisplay::Guard g(m_display);
        QTextCursor c(m_hint);
        c.select(QTextCursor::Document);
        c.insertText(shuffled);
    }
    buildWordList();
    resetPosition();
    highlightNextWord(false, true);
}

void TypingSession::onHintKey()
{
    resetPosition();
    if (!m_hintEditing) {
        m_hintEditing = true;
        m_display.clearHighlight();
    }
}

void TypingSession::onHintFocusGained()
{
    m_hintEditing = false;
}

void TypingSession::onHintFocusLost()
{
    const bool edited = m_hintEditing;
    m_hintEditing = false;
    // An empty hint gives highlightNextWord() nothing to mark, so the old words have to be cleared
    // here.
    if (m_display.text().isEmpty()) {
        currentWord.clear();
        lastTypedWord.clear();
    }
    if (edited)
        highlightNextWord(false, true);
}

void TypingSession::onHintChangedByUser()
{
    buildWordList();
    resetPosition();
    m_display.clearSkippedText();
    // While the pupil edits, the text stays unmarked; leaving the window marks it again.
    if (m_opts.wordOrder && !m_hintEditing)
        highlightNextWord(true, false);
}

void TypingSession::onInputChanged()
{
    if (errorCount == 0)
        Q_EMIT errorsChanged(0, false);

    // A paragraph break is one character in the document, as the Windows control
    // counted a line break once.
    characterCount = qMax(0, m_input->characterCount() - 1);
    Q_EMIT charactersChanged(characterCount);
    if (characterCount == 0)
        Q_EMIT wordsLabelReset();

    if (m_timer)
        m_timer->updateAverageSpeed(characterCount);

    // Emptying the input is what ends a session. m_lastCharCount is updated afterwards because
    // resetSession() uses it to tell whether there was text before this change.
    if (characterCount == 0)
        resetSession();
    m_lastCharCount = characterCount;
}

void TypingSession::resetSession()
{
    m_typingColor = QColor();
    m_greenCount = 0;
    m_backspaceCount = 0;
    if (m_timer)
        m_timer->setPastedFlag(0);
    resetPosition();
    m_display.clearSkippedText();
    m_display.clearHighlight();
    Q_EMIT hintCaretRequested(0);

    // The input was empty already, so no drill rows are cleared and the first word is marked
    // without being spoken.
    if (m_lastCharCount < 1) {
        if (m_opts.autoShuffle)
            shuffleWords();
        if (m_opts.wordOrder)
            highlightNextWord(false, true);
    } else {
        Q_EMIT drillRowsCleared();
        if (m_opts.wordOrder) {
            if (m_opts.autoShuffle)
                shuffleWords();
            else
                highlightNextWord(true, true);
        }
    }
    if (m_opts.wordOrder)
        highlightNextWord(false, true);

    errorCount = 0;
    Q_EMIT errorsChanged(0, false);
    if (m_timer) {
        m_timer->resetTiming();
        // resetTiming() leaves the word speeds alone, so they can still be merged into the lists
        // here; they are then emptied so that the next session doesn't merge them again.
        const QStringList speeds = m_timer->wordSpeeds();
        if (m_lists)
            m_lists->mergeSessionWordSpeeds(speeds);
        m_timer->setWordSpeeds({});
    }
    if (m_lists)
        m_lists->countProblemWords(sessionErrorWords);
    sessionErrorWords.clear();
    // Sent last, when the errors, timings and error words are already cleared for whoever reads
    // them.
    Q_EMIT sessionReset();
}
