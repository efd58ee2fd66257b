#pragma once

#include "frame/WordServices.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class ShortDictionary;
class TranslatedWords;
class TypingTimer;
class WordLists;

// The translation-choice drill: for the word about to be typed, ten numbered translations, one right
// and nine wrong; the learner's pick is weighed into the translation errors list. Rows are kept as
// the grid shows them ("3. перевод"), row 0 being the heading.
class TranslationDrill : public QObject, public TranslationDrillState
{
    Q_OBJECT
public:
    static constexpr int Positions = 10;
    static constexpr int DefaultWidth = 247;
    enum Side { Left = 3, Right = 4 };

    // Options, stored in SELPER and SOUND.
    enum Option {
        DigitsPick, // N091 SelPer09
        FromTranslatedWords, // N184 SelVarPer
        ErrorsAsSlowest, // N02 NoPerV0
        SpeakOnPick, // N152 SoundTranslSel
        OptionCount
    };

    TranslationDrill(ShortDictionary *dictionary, WordLists *lists, QObject *parent = nullptr);

    // The translated words (may be none) and the session's word speeds (may be none).
    void setTranslatedWords(const TranslatedWords *words) { m_translated = words; }
    void setTimer(TypingTimer *timer) { m_timer = timer; }
    // A number 0 .. bound-1; the run-time generator unless a test gives its own.
    void setRandom(std::function<int(int bound)> random) { m_random = std::move(random); }

    bool isOn(Option o) const { return m_options[o]; }
    void setOn(Option o, bool on);

    // TranslationDrillState
    bool choiceShown() const override { return m_shown; }
    bool choiceMade() const override { return m_choice >= 0; }

    // What opening the grid (F12) switches on first when it is off: the word to choose for is heard
    // before it is typed, and a right pick is said.
    struct OpeningNeeds
    {
        bool speakBeforeTyping = false;
        bool speakOnPick = false;
    };
    OpeningNeeds openingNeeds(bool speaksBeforeTyping) const;
    // Opens the grid for the word about to be typed; in hidden-text mode the heading names no word.
    void open(const QString &word, bool hiddenText);
    // Closes the grid, keeping the width it had on screen (gridWidth; -1 when it was not on screen).
    void close(int gridWidth);
    // The drill belongs to the pupil's own files (exercises 99 and 100): any other exercise shown
    // closes the grid.
    static bool closesFor(int exercise) { return exercise < 99; }

    // Shown beside the input window (width above 1). Loading the settings shows it as it was, without
    // what opening brings.
    void setShown(bool shown);
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    Side side() const { return m_side; }
    void setSide(Side side);
    // Hidden-text mode: the heading names no word.
    void setHiddenText(bool hidden);

    // FillTranslationChoices: fills the rows for the word; returns the right position or -1.
    int fill(const QString &word);
    // Fills for the word and keeps it as drillWord with its right position.
    void fillFor(const QString &word);
    // Rows 1-10 empty and unanswered (the input window was emptied, the grid is hidden).
    void clearRows();

    // ChooseTranslation: a pick while unanswered is weighed; a pick afterwards returns the row's
    // word to translate (else empty). Emits the requests for what follows.
    void choose(int position);
    // "Не знаю".
    void dontKnow();
    // RecordTranslationResult: weighs a word into the translation errors list.
    void recordResult(const QString &word, bool right);

    QString heading() const;
    // Row 1-10 text of a position.
    QString rowText(int position) const { return m_rows[position]; }
    QString drillWord() const { return m_drillWord; }
    int correctRow() const { return m_correct; }
    int choice() const { return m_choice; }
    QString rowWord(int position) const { return m_rowWords[position]; }
    QString rowLine(int position) const { return m_rowLines[position]; }
    // Every row names its word (after an answer for a word the dictionary has).
    bool revealed() const { return m_revealed; }

    // "Не знаю" picks 0 unless 0 is right, then 9.
    static int dontKnowPosition(int correct) { return correct != 0 ? 0 : 9; }
    // The translation of a short-dictionary line: after the first "=", cut before "[", not trimmed.
    static QString translationOf(const QString &line);

Q_SIGNALS:
    void rowsChanged();
    void shownChanged(bool shown);
    void sideChanged(TranslationDrill::Side side);
    void optionChanged(TranslationDrill::Option o, bool on);
    // A right pick: its line for the short-translation line (when the panel is not on screen) and
    // the speaking after it.
    void rightPicked(const QString &word, const QString &line);
    // A revealed row picked again: look its word up (word by word) and maybe speak it.
    void rowWordRequested(const QString &word);

private:
    int random(int bound) const;
    bool acceptable(const QString &translation, int correct, int upTo) const;
    QString wrongFromTranslated(int correct, int position) const;
    QString wrongFromDictionary(int correct, int position) const;
    void reveal();

    ShortDictionary *m_dictionary;
    WordLists *m_lists;
    const TranslatedWords *m_translated = nullptr;
    TypingTimer *m_timer = nullptr;
    std::function<int(int)> m_random;
    bool m_options[OptionCount] = { true, true, true, false };

    bool m_shown = false;
    int m_width = DefaultWidth;
    Side m_side = Left;
    bool m_hiddenText = false;

    QString m_drillWord;
    int m_correct = -1;
    int m_choice = -1;
    bool m_revealed = false;
    std::array<QString, Positions> m_rows;
    std::array<QString, Positions> m_rowWords;
    std::array<QString, Positions> m_rowLines;
};
