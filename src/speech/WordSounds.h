#pragma once

#include "frame/WordServices.h"
#include "platform/ProgramFolder.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Dictionary;
class Prompts;
class QAction;
class ShortDictionary;
class SoundQueue;
class SpeechVoices;
class WordLists;

// Makes words heard: finds a word's recording (Words by letter, Words, the user's folders 2 and 3),
// or has the engine say it, or spells it in Morse, and may say its short translation too. All of it
// goes through the sound queue. Owns the speaking options (each one checkable action) and counts
// words without a recording in the sound errors list.
class WordSounds : public QObject, public WordSpeaker
{
    Q_OBJECT
public:
    enum Option {
        BeforeTyping, // N65
        AfterRight, // N66
        AfterAny, // N69
        ShortTranslation, // N67
        ShortBefore, // N193
        ShortAfter, // N194
        OnDoubleClick, // N211
        SkippedWords, // N249
        Morse, // N285
        OptionCount
    };

    // What other features lend, looked up at the moment of use; any of them may give null.
    struct Lookups
    {
        std::function<TranslationPanelOptions *()> panelOptions;
        std::function<TranslationDrillState *()> drill;
        std::function<Dictionary *()> dictionary;
        std::function<ShortDictionary *()> shortDictionary;
        std::function<WordLists *()> wordLists;
        // "Пропускать слова в ()"
        std::function<bool()> skipBrackets;
        // "Учитывать порядок слов", which speaking before typing needs
        std::function<QAction *()> wordOrder;
    };

    WordSounds(const ProgramFolder &folder, SoundQueue *queue, SpeechVoices *voices, Prompts *prompts,
        QObject *parent = nullptr);

    void setLookups(Lookups lookups) { m_lookups = std::move(lookups); }

    QAction *action(Option o) const { return m_actions[o]; }
    bool isOn(Option o) const;
    // Sets an option as its menu item would and runs its handler (coupled options follow).
    void setOption(Option o, bool on);
    void toggleOption(Option o) { setOption(o, !isOn(o)); }
    // Morse needs the Morse folder; without it the option stays off.
    bool morseAvailable() const { return m_morseAvailable; }

    // The user's sound folders 2 and 3, kept as their menu captions ("2. Выбрать..." while unset).
    QString folderCaption(int n) const { return m_folderCaption[n == 3 ? 1 : 0]; }
    void setFolderCaption(int n, const QString &caption);
    void chooseFolder(int n, const QString &path)
    {
        setFolderCaption(n, QStringLiteral("%1. %2").arg(n).arg(path));
    }
    static QString unsetFolderCaption(int n) { return QStringLiteral("%1. Выбрать...").arg(n); }
    bool folderSet(int n) const { return folderCaption(n) != unsetFolderCaption(n); }
    QString folderPath(int n) const { return folderCaption(n).mid(3).trimmed(); }

    // Set while the hint text is rebuilt by the program: nothing is spoken then.
    void setSoundSuppressed(bool on) override { m_suppressed = on; }
    bool soundSuppressed() const { return m_suppressed; }

    void speakWord(const QString &word, Request request) override;
    void speakWords(const QString &text, Request request) override;
    // "Выделенное в ошибки озвучки": counts the trimmed text as a sound error.
    void recordSoundError(const QString &word) override;
    bool speaksOnDoubleClick() const override { return isOn(OnDoubleClick); }
    void say(const QString &text) override;
    void dropPendingSaying() override;
    bool saysBeforeTyping(const QString &word) const override;
    void speakMorse(const QString &text);
    // The recording a word is played from: Words by its first letter, Words, the user's folders;
    // empty when there is none.
    QString recordingOf(const QString &word) const;

    // Trailing punctuation blanked, then the inner marks but for apostrophes and full stops; the
    // length stays.
    static QString stripSoundPunctuation(const QString &word);
    // The sound errors list with the word counted; from speaking, a full list (1000 lines) gets the
    // limit line on top instead.
    static constexpr int SoundErrorLimit = 1000;
    static QStringList countSoundError(QStringList lines, const QString &word, bool fromSpeaking);
    // The Morse file name of a character (upper case), empty for one that has none.
    static QString morseName(QChar c);

Q_SIGNALS:
    // An option was switched by its item, twin, mirror box or the settings: for the status line
    // and the mirror boxes.
    void optionSwitched(WordSounds::Option o, bool on);
    void folderCaptionChanged(int n, const QString &caption);
    // say() queued a text: the engine is wanted now, before any key.
    void sayingQueued();

private:
    struct Context
    {
        bool before = false;
        bool forced = false;
        bool drillAllows = true;
        bool choiceAnswered = false; // the choice grid is shown and answered
        bool beforePermission = false;
        bool afterPermission = false;
    };

    Context contextOf(Request request) const;
    // Steps 1-3 of speaking: nothing (empty) while suppressed or when nothing is left to say.
    QString spokenText(const QString &text, QString *clean) const;
    void translateAfterSpeaking(const QString &clean, const Context &c);
    void queueSource(const QString &spoken, bool permitted, const Context &c);
    void queueEngine(const QString &text);
    void optionHandler(Option o);
    void requireWordOrder();
    void recordError(const QString &word, bool fromSpeaking);

    ProgramFolder m_folder;
    SoundQueue *m_queue;
    SpeechVoices *m_voices;
    Prompts *m_prompts;
    Lookups m_lookups;
    QAction *m_actions[OptionCount] = {};
    QString m_folderCaption[2];
    bool m_suppressed = false;
    bool m_morseAvailable = false;
};
