#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class Prompts;

// The options that shape what is typed and how it is judged. Each on/off option is one
// checkable QAction (the menu item and its key); check boxes and labels bind to it.
//
// The *Changed signals follow the actions' check state from every source (menu, key,
// check box, settings loader), so whoever reacts to an option connects to them once.
// Switching from a menu item or its key also reports the option announcement
// ("ВКЛ. " / "Выкл. " + caption) through statusText.
class TextOptions : public QObject
{
    Q_OBJECT
public:
    explicit TextOptions(QObject *parent = nullptr);

    QAction *wordOrderAction() const { return m_wordOrder; } // N55, IWORD
    QAction *caseAction() const { return m_case; } // N266, RWORD
    QAction *punctuationAction() const { return m_punctuation; } // N267, USMP
    QAction *bracketSkippingAction() const { return m_bracketSkipping; } // N168, NoWORDsk
    QAction *autoShuffleAction() const { return m_autoShuffle; } // N183, not saved
    QAction *wholeParagraphAction() const { return m_wholeParagraph; } // N204, UTTER_CRASH
    QAction *autoAdvanceAction() const { return m_autoAdvance; } // N205, AUTO_UTTER_CRASH
    QAction *shuffleAction() const { return m_shuffle; } // N182, a command
    // The repetition sub-menu: "нет", "3", "5", "7" (exclusive) and "Следующий".
    QAction *repeatAction(int target) const;
    QActionGroup *repeatGroup() const { return m_repeatGroup; }
    QAction *repeatNextAction() const { return m_repeatNext; }
    static QString repetitionMenuTitle();
    // Every action, so the window can add them all and their keys work everywhere.
    QList<QAction *> actions() const;

    bool wordOrder() const;
    bool caseCounted() const;
    bool punctuationCounted() const;
    bool bracketSkipping() const;
    bool autoShuffle() const;
    bool wholeParagraph() const;
    bool autoAdvance() const;

    // 0 (none), 3, 5 or 7.
    int repeatTarget() const { return m_repeatTarget; }
    // A repeat count chosen by the user (box, menu item): any other value means none.
    // Always reports repetitionChanged and the status text, also when the count stays,
    // because choosing starts counting the repetitions of the current word anew.
    void setRepeatTarget(int target);
    // Alt+W: none -> 3 -> 5 -> 7 -> none.
    void cycleRepetition();
    static QString repetitionStatusText(int target);

    static QString announcement(const QString &caption, bool on);
    static QString announcement(const QAction *action);

    // The caption of the errors label (Label8), which shows whether bracketed words are skipped.
    static QString errorsLabelCaption(bool bracketSkipping);
    // The caption of the punctuation option's label and its hint.
    static QString punctuationCaption();
    static QString punctuationHint();

    // Options that some exercises need whatever the user chose; tells the user what changed.
    void applyForcedSettings(int exercise, Prompts &prompts);

Q_SIGNALS:
    void wordOrderChanged(bool on);
    void caseChanged(bool on);
    void punctuationChanged(bool on);
    void bracketSkippingChanged(bool on);
    void autoShuffleChanged(bool on);
    void wholeParagraphChanged(bool on);
    void autoAdvanceChanged(bool on);
    // A repeat count was chosen (repeatDone starts again at 0).
    void repetitionChanged(int target);
    // "Перемешать слова" was chosen.
    void shuffleRequested();
    void statusText(const QString &text);

private:
    QAction *makeOption(const QString &objectName, const QString &caption, const char *shortcut,
        void (TextOptions::*changed)(bool));

    QAction *m_wordOrder = nullptr;
    QAction *m_case = nullptr;
    QAction *m_punctuation = nullptr;
    QAction *m_bracketSkipping = nullptr;
    QAction *m_autoShuffle = nullptr;
    QAction *m_wholeParagraph = nullptr;
    QAction *m_autoAdvance = nullptr;
    QAction *m_shuffle = nullptr;
    QActionGroup *m_repeatGroup = nullptr;
    QList<QAction *> m_repeatItems; // none, 3, 5, 7
    QAction *m_repeatNext = nullptr;
    int m_repeatTarget = 0;
};
