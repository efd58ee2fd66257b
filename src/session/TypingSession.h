#pragma once

#include "exercises/ExerciseCatalogue.h"
#include "session/HintDisplay.h"
#include "session/WordRules.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QStringList>

class QTextDocument;
class TypingTimer;
class WordLists;

// The typing session: judges every word the pupil ends in the input window
// against the hint window's words, counts errors and characters, walks the
// highlight through the text and resets itself when the input is emptied.
// It works on the two documents; the windows only pass keys in and show results.
class TypingSession : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        bool wordOrder = false; // CheckBox2 / N55
        bool caseCounted = false; // CheckBox5
        bool punctuationCounted = true; // CheckBoxUchZ
        bool skipBrackets = false; // N168
        bool soundOnError = false; // CheckBox3
        bool autoShuffle = false; // N183
        bool wholeParagraph = false; // CheckBox7
        bool autoAdvance = false; // CheckBox8
        bool showAtLineEnd = false; // N268
        bool hidden = false; // N188
        bool darkScheme = false;
    };

    // How the walk through a new hint text begins, beyond building its word list.
    struct Restart
    {
        bool fromFirstWord = false; // the position goes back to the first word first
        bool shuffle = false; // the text is shuffled when "автоперемешивание" is on
        bool announce = false; // the marked word is said
        bool unlessEdited = false; // no mark while the pupil edits the hint window
    };

    // Keys as the session sees them.
    static constexpr QChar Backspace = QChar(8);
    static constexpr QChar Enter = QChar(13);

    TypingSession(QTextDocument *hint, QTextDocument *input, WordLists *lists, QObject *parent = nullptr);

    void setTimer(TypingTimer *timer) { m_timer = timer; }
    HintDisplay &display() { return m_display; }
    const HintDisplay &display() const { return m_display; }

    const Options &options() const { return m_opts; }
    void setOptions(const Options &o);
    // Repetition of each word (0, 3, 5 or 7).
    void setRepeatTarget(int n)
    {
        m_repeatTarget = n;
        m_repeatDone = 0;
    }
    int repeatTarget() const { return m_repeatTarget; }
    // 0 while no exercise runs (free mode); exercises 98–100 feed lines.
    void setRunningExercise(int n) { m_exercise = n; }
    int runningExercise() const { return m_exercise; }

    // A character key typed into the input window, before it is inserted. Returns
    // true when the key is swallowed. caret: the input caret; selection: whether
    // text is selected there.
    bool onInputKey(QChar key, int caret, bool selection);
    // After every change of the input window's text.
    void onInputChanged();
    // After a change of the hint window's text not made by the program.
    void onHintChangedByUser();
    // A key pressed in the hint window (free-mode editing); the first one after the window
    // got the focus takes the highlighting away while the pupil edits.
    void onHintKey();
    // The hint window got or lost the focus. Leaving it forgets the words of an emptied
    // text and highlights the current word of an edited one again.
    void onHintFocusGained();
    void onHintFocusLost();
    // Keys were pressed in the hint window since it got the focus.
    bool hintBeingEdited() const { return m_hintEditing; }

    void buildWordList();
    // After the program put a new text into the hint window: the word list of the text, the text
    // shuffled and, with word order, the first word marked, as `how` says.
    void restart(const Restart &how);
    // Highlights the first word after rightWordsEnd; returns the position after it, -1 for an empty hint.
    int highlightNextWord(bool announce, bool keepCaret);
    // Starts judging at the word under the given hint position.
    void startFromCaret(int hintCaret);
    // Restarts the walk at the first word (as after an edit of the hint text).
    void restartAtFirstWord(bool announce);
    // Rewrites the hint text as its words in random order (word order on only).
    void shuffleWords();
    void resetPosition();
    // A restored session: the input window's character count as saved with it.
    void restoreCharacterCount(int n)
    {
        characterCount = n;
        m_lastCharCount = n;
    }

    // The colour for the next typed characters; invalid means the window's default.
    QColor typingColor() const { return m_typingColor; }

    // Session state that settings save and restore.
    int lastRightWord = -1; // last word typed right, 1-based; -1 none
    int rightWordsEnd = 0; // hint position after the last right word
    int errorCount = 0; // errors
    int characterCount = 0; // characters in the input window
    QString currentWord;
    QString lastTypedWord;
    int repeatDone() const { return m_repeatDone; }
    int expectedWord() const { return m_expectedWord; }

    const QStringList &wordList() const { return m_words; }
    // The hidden list of this session's error words (Errm2).
    QStringList sessionErrorWords;

    // Colours of a wrong word, a word out of place and corrected characters.
    QColor wrongColor() const;
    QColor misplacedColor() const;
    QColor correctedColor() const;

Q_SIGNALS:
    void errorsChanged(int errorCount, bool red);
    void charactersChanged(int characterCount);
    void wordsLabelReset();
    void errorSound();
    void speakWordRequested(const QString &word, bool beforePhase);
    void wordFinished(const QString &word); // any word ended (spoken after typing in any form)
    void wordTypedRight(const QString &word); // a right word (spoken after typing right)
    // A word counted as an error (wrong, or out of its place) and the word of the text it should
    // have been; expected is empty when no word of the text is like it.
    void wrongWordTyped(const QString &typed, const QString &expected);
    void hintCaretRequested(int position);
    void hintScrollRequested();
    void setHiddenRequested(bool hidden);
    void nextLineRequested(); // line exercises 98–100
    void enterInjectionRequested(); // auto-advance: type an Enter now
    void drillRowsCleared();
    // A word became the word to type (highlighted at start in the hint text).
    void currentWordHighlighted(const QString &word, int start);
    void sessionReset();
    // Every key of the input window before it is judged: the character the hint expects there (for
    // a Backspace, the one expected at the place it erases; null while no word is marked or the
    // caret is past the word's end) and the key itself.
    void keyTyped(QChar expected, QChar typed);

private:
    bool isLineExercise() const { return ::isLineExercise(m_exercise); }
    bool allButLastTyped() const;
    // Returns true when the word was found (and, with word order, in its place).
    bool judgeWord(QChar key, int caret);
    void resetSession();
    int lookUp(const QString &comparable) const;
    WordRuleOptions ruleOptions() const;
    void recolourTypedWord(int caret, int length, const QColor &c);
    QString inputTail(int caret) const;
    QChar expectedKey(QChar key, int caret) const;
    void syncDisplayOptions();

    QTextDocument *m_hint;
    QTextDocument *m_input;
    WordLists *m_lists;
    TypingTimer *m_timer = nullptr;
    HintDisplay m_display;
    Options m_opts;

    QStringList m_words; // entries 0..N-1 are words 1..N, then one empty entry
    QHash<QString, int> m_firstIndex; // comparable word -> 1-based index of its first entry
    int m_expectedWord = 1;
    int m_repeatTarget = 0;
    int m_repeatDone = 0;
    int m_exercise = 0;
    QChar m_prevKey = QLatin1Char(' ');
    int m_greenCount = 0;
    int m_backspaceCount = 0;
    int m_lastCharCount = 1;
    QColor m_typingColor;
    bool m_hintEditing = false;
};
