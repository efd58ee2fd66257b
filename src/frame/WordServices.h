#pragma once

#include <QString>

// Small interfaces through which the features that speak, translate and drill words reach each
// other. Each is published by the feature that owns it (context.publish<Interface>(object)) and
// looked up at the moment of use (context.find<Interface>()), so a missing feature means "none".

// Speaking words: owned by the speech feature.
class WordSpeaker
{
public:
    struct Request
    {
        bool beforePhase = false; // the word is about to be typed (else it was just typed)
        bool forced = false;      // asked for by the user (double click, F3, a list): speak whatever the options
    };

    virtual ~WordSpeaker() = default;
    virtual void speakWord(const QString &word, Request request) = 0;
    virtual void speakWords(const QString &text, Request request) = 0;
    // A word the user found without a recording goes into the sound errors list.
    virtual void recordSoundError(const QString &word) = 0;
    // "Озвучить при двойном клике": a double-clicked word in a text window is said.
    virtual bool speaksOnDoubleClick() const = 0;
    // Nothing is said while the program itself rebuilds the hint text (shuffling, retyping slow words).
    virtual void setSoundSuppressed(bool on) = 0;

    // What the program itself tells a pupil who does not see the screen: said by the speech engine
    // in the voice of the text's language, whatever the speaking options, after what is queued.
    virtual void say(const QString &text) = 0;
    // What say() queued and has not begun yet is dropped: something newer made it stale.
    virtual void dropPendingSaying() = 0;
    // The speaking options say this word, about to be typed, aloud themselves.
    virtual bool saysBeforeTyping(const QString &word) const = 0;

    // Keeps the speaker quiet for one scope; a missing speaker is fine.
    class Quiet
    {
    public:
        explicit Quiet(WordSpeaker *speaker)
            : m_speaker(speaker)
        {
            if (m_speaker)
                m_speaker->setSoundSuppressed(true);
        }
        ~Quiet()
        {
            if (m_speaker)
                m_speaker->setSoundSuppressed(false);
        }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        WordSpeaker *m_speaker;
    };
};

// The translation panel's options that speaking consults; owned by the translation panel.
class TranslationPanelOptions
{
public:
    virtual ~TranslationPanelOptions() = default;
    // "5. Перевод после озвучива-ия": a spoken word's card is shown too. The panel switches it off
    // itself around its own translate-then-speak commands.
    virtual bool translateAfterSpeaking() const = 0;
};

// The translation-choice drill's state that speaking consults; owned by the drill.
class TranslationDrillState
{
public:
    virtual ~TranslationDrillState() = default;
    // The choice grid is shown (beside the input window).
    virtual bool choiceShown() const = 0;
    // A row of the grid was picked for the current word (selPerChoice is not -1).
    virtual bool choiceMade() const = 0;
    // The word may be given away: the grid is hidden or already answered.
    bool allowsSpeaking() const { return !choiceShown() || choiceMade(); }
};
