#pragma once

#include "platform/SpeechEngine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// What the user sets about the speech engine: two voice pairs (an English and a Russian voice,
// each with its rate and volume), per language when the engine stands in for recordings, how a
// word's language is decided, the test words and the table that replaces punctuation by words.
// It also speaks: engineSpeak() picks the active pair's voice for the text's language.
class SpeechVoices : public QObject
{
    Q_OBJECT
public:
    enum Language { English, Russian };
    static constexpr int PairCount = 2;

    struct Voice
    {
        QString id;
        int rate = 0;
        int volume = 100;
    };

    explicit SpeechVoices(SpeechEngine *engine, QObject *parent = nullptr);

    SpeechEngine *engine() const { return m_engine; }

    // The engine's voices sorted by description; empty until listVoices() ran.
    const QList<SpeechEngine::Voice> &voices() const { return m_voices; }
    // Lists the voices and gives every voice setting that names no installed voice the first
    // voice of its language (else the first voice). Run once the main window is shown.
    void listVoices();
    bool voicesListed() const { return m_listed; }

    // 0: the main pair, 1: the additional pair.
    int activePair() const { return m_activePair; }
    void setActivePair(int pair);
    void switchPair() { setActivePair(1 - m_activePair); }

    const Voice &voice(int pair, Language language) const { return m_pairs[pair][language]; }
    void setVoiceId(int pair, Language language, const QString &id);
    void setRate(int pair, Language language, int rate);
    void setVolume(int pair, Language language, int volume);

    // "Если слово не найдено в папке, то озвучить его SAPI"
    bool engineIfNoRecording(Language l) const { return m_ifNoRecording[l]; }
    void setEngineIfNoRecording(Language l, bool on);
    // "Озвучивать всегда только SAPI"; switching it on switches the one above on too.
    bool engineOnly(Language l) const { return m_only[l]; }
    void setEngineOnly(Language l, bool on);
    // "Нераспознанное слово считать английским / русским": at most one of the two is on.
    bool undecidedIs(Language l) const { return m_undecided[l]; }
    void setUndecidedIs(Language l, bool on);

    QString testWord(Language l) const { return m_testWord[l]; }
    void setTestWord(Language l, const QString &word);

    bool replacePunctuation() const { return m_replace; }
    void setReplacePunctuation(bool on);
    const QStringList &replacementTable() const { return m_table; }
    void setReplacementTable(const QStringList &lines);
    static QStringList shippedReplacementTable();

    // The language of a word from its first three characters.
    bool isEnglishWord(const QString &text) const;
    Language languageOf(const QString &text) const { return isEnglishWord(text) ? English : Russian; }
    bool speakOnlyByEngine(const QString &word) const { return m_only[languageOf(word)]; }
    bool speakByEngineIfNoFile(const QString &word) const { return m_ifNoRecording[languageOf(word)]; }
    // Punctuation replaced by the table's words; with skip, bracketed parts stay as they are.
    QString replaceUnspokenPunctuation(const QString &text, bool skip) const;

    // Says text with the active pair's voice for its language.
    void engineSpeak(const QString &text);
    // Says the test word of a language with the active pair's voice for it.
    void speakTest(Language l);
    int pendingSpeechCount() const { return m_engine ? m_engine->pendingSpeechCount() : 0; }

Q_SIGNALS:
    void activePairChanged(int pair);
    void changed();

private:
    void say(const QString &text, Language l);

    SpeechEngine *m_engine;
    QList<SpeechEngine::Voice> m_voices;
    bool m_listed = false;
    int m_activePair = 0;
    Voice m_pairs[PairCount][2];
    bool m_ifNoRecording[2] = { false, false };
    bool m_only[2] = { false, false };
    bool m_undecided[2] = { true, false };
    QString m_testWord[2] = { QStringLiteral("time"), QStringLiteral("время") };
    bool m_replace = false;
    QStringList m_table;
};
