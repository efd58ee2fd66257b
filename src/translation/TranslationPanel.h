#pragma once

#include "frame/WordServices.h"

#include <QObject>
#include <QPointer>
#include <functional>

class Dictionary;
class QAction;
class ShortDictionary;
class TranslatedWords;
class TranslationWindows;

// The translation panel's logic: its options, the ten translation windows, the translated words list,
// which window a new card goes into, and the commands that translate, speak and move between windows.
// The widgets of the panel only turn events into these calls.
//
// The panel shares the lower panel with the keyboard picture: shownChanged() tells when it takes the
// lower panel or gives it up.
class TranslationPanel : public QObject, public TranslationPanelOptions
{
    Q_OBJECT
public:
    enum Option {
        WithExamples, // 1 "Отобразить с примерами"  ShowPrim
        Similarity, // 2,3 "Подобие"  FindPod
        NextWindow, // 4  PerNWin
        TranslateAfterSpeaking, // 5  PerLSound
        SpeakAfterTranslation, // 6  SoundLPer
        ShowDictionaryPane, // 7  ShowSlAbbr
        ShowTranslationsPane, // 8  ShowPerSimv
        UniqueWordPerWindow, // 9  UniqWordWind
        OptionCount
    };

    TranslationPanel(Dictionary &dictionary, ShortDictionary &shortDictionary, QObject *parent = nullptr);

    Dictionary &dictionary() const { return m_dictionary; }
    ShortDictionary &shortDictionary() const { return m_short; }
    TranslationWindows &windows() const { return *m_windows; }
    TranslatedWords &words() const { return *m_words; }

    // The check box of each option and its menu item share this action.
    QAction *option(Option option) const { return m_options[option]; }
    bool isOn(Option option) const;
    void setOn(Option option, bool on);
    // The direction of "2,3 Подобие": " > " looks for longer words, " < " (the default) shorter ones.
    bool similarityLonger() const { return m_longer; }
    void setSimilarityLonger(bool longer);
    // The menu items "Подобие <" and "Подобие >": off when on, else on in that direction.
    void toggleSimilarity(bool longer);

    bool translateAfterSpeaking() const override;

    // Where the speaker is looked up at the moment of speaking (none: nothing is spoken).
    void setSpeakerLookup(std::function<WordSpeaker *()> lookup) { m_speaker = std::move(lookup); }

    // Shown in the lower panel (and tall enough to count as shown).
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    bool isCompact() const { return m_compact; }
    void setCompact(bool compact);

    // "Перевод слова" from the panel's word field: translate, then speak when option 6 is on.
    void translate(const QString &text);
    // "Перевести выделенное": every blank-separated word, then the selection spoken.
    void translateSelection(const QString &selection);
    // A click on an entry of the translated words list.
    void selectEntry(int row);
    // A double click (or Enter) on an entry; with moveToTop (Ctrl) it goes to the top too.
    void openEntry(int row, bool moveToTop);
    // A double click (or Enter) on a row of the short dictionary list.
    void openDictionaryRow(qsizetype row);
    // A translation window's page became active.
    void pageActivated(int i);
    // "Предыдущее окно перевода", "Следующее окно перевода".
    void previousWindow();
    void nextWindow();
    // "+ к краткому переводу  [Q]" with the selection of the active window. Returns whether a line changed.
    bool addToShortTranslation(const QString &selection);

    // The file a user-edited card in window i is offered under: Dic/RTF/XY/ + its first line + "~.rtf"
    // with examples, ".rtf" without.
    QString userCardPath(int i) const;
    // Saves window i at path and, when the other variant's file is missing, under that name too.
    bool saveUserCard(int i, const QString &path, QString *error = nullptr);

    // Says the word (and then the selection) with option 5 switched off for that call.
    void speakWord(const QString &word, bool forced);
    void speakWords(const QString &text, bool forced);
    // A double click in translation window i selected this text: said when "Озвучить при двойном
    // клике" is on; the window's own word is not translated again while it is said.
    void speakDoubleClicked(int i, const QString &selection);

    // The picture window is to show the short dictionary's selected row, after its short wait: a row
    // chosen elsewhere than in the panel (a right answer of the drill).
    void showPictureOfSelectedRow() { Q_EMIT pictureOfSelectedRowRequested(); }

    // The text a copy into the hint window adds for a word and its short-translation line.
    static QString hintAddition(const QString &word, const QString &line, bool withTranslation);
    // The hint text with the addition: the addition alone when the text is empty.
    static QString appendToHint(const QString &hint, const QString &addition);

Q_SIGNALS:
    // The panel took (true) or gave up (false) the lower panel.
    void shownChanged(bool shown);
    void compactChanged(bool compact);
    void optionChanged(TranslationPanel::Option option, bool on);
    // A card went into window i (its page should be shown).
    void cardShown(int i);
    void pictureOfSelectedRowRequested();

private:
    bool chooseTarget(const QString &key);
    void shown(const QString &caption, bool withExamples, bool addToList);
    void notFound();
    void reshowActive();

    Dictionary &m_dictionary;
    ShortDictionary &m_short;
    TranslationWindows *m_windows;
    TranslatedWords *m_words;
    QAction *m_options[OptionCount] {};
    bool m_longer = false;
    bool m_shown = false;
    bool m_compact = false;
    int m_target = 0;
    int m_activeBefore = 0;
    int m_suspendOption5 = 0;
    bool m_suspendChoice = false;
    bool m_syncingExamples = false;
    std::function<WordSpeaker *()> m_speaker;
};
