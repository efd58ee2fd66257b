/*
 * Holds the voice settings and turns a text into one call of the engine. engineSpeak() decides the
 * language from the letters; say() then takes the voice, rate and volume that the active pair has
 * for that language. listVoices() replaces voice ids the engine does not have, but ids set after
 * it has run are not checked. The setters keep related options consistent and emit changed(),
 * except setActivePair(), which has its own signal and emits it only on a real change.
 */
#include "speech/SpeechVoices.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

bool isLatin(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The Cyrillic letters of the Windows-1251 code page: А…я, Ё and ё.
bool isCyrillic(QChar c)
{
    return (c >= QChar(0x0410) && c <= QChar(0x044F)) || c == QChar(0x0401) || c == QChar(0x0451);
}

// A voice of the language: its identifier's last part is the language code ("gmw/en-US").
bool speaks(const SpeechEngine::Voice &v, const QString &code)
{
    // "gmw/en-US" gives "en-us", which matches the code "en" through the prefix "en-"; the hyphen
    // keeps a longer code such as "eng" from matching. The code passed in must be lower case.
    const QString last = v.id.section(QLatin1Char('/'), -1).toLower();
    return last == code || last.startsWith(code + QLatin1Char('-'));
}

} // namespace

SpeechVoices::SpeechVoices(SpeechEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_table(shippedReplacementTable())
{ }

QStringList SpeechVoices::shippedReplacementTable()
{
    // Each line is one character, "=", and the text that replaces it. The apostrophe has nothing
    // after its "=", so replaceUnspokenPunctuation() turns it into two blanks.
    return {
        QStringLiteral(",=¶¶зп тэ¶"),
        QStringLiteral(".=¶¶т ч ка¶"),
        QStringLiteral("!=¶¶воскл¶"),
        QStringLiteral("?=¶¶вопр¶"),
        QStringLiteral(":=¶¶дв т ч ка¶"),
        QStringLiteral(";=¶¶тч с зп¶"),
        QStringLiteral("'="),
        QStringLiteral("\"=¶¶к ка в¶¶"),
        QStringLiteral("(=¶откр скб¶¶"),
        QStringLiteral(")=¶¶закр скб¶"),
        QStringLiteral("[=¶откр квад скб¶¶"),
        QStringLiteral("]=¶¶закр квад скб¶"),
    };
}

void SpeechVoices::listVoices()
{
    if (!m_engine)
        return;
    m_voices = m_engine->voices();
    // The order matters beyond display: the searches below take the first match, so the sorting
    // decides which voice a setting falls back to.
    QCollator collator{QLocale(QLocale::Russian)};
    std::stable_sort(m_voices.begin(), m_voices.end(), [&collator](const auto &a, const auto &b) {
        return collator.compare(a.description, b.description) < 0;
    });
    m_listed = true;
    // An engine without voices still counts as listed, but the stored ids are kept and changed()
    // is not emitted.
    if (m_voices.isEmpty())
        return;
    // Indexed by Language, so the order must be that of the enum.
    const QString codes[2] = { QStringLiteral("en"), QStringLiteral("ru") };
    for (auto &pair : m_pairs) {
        for (int l : { English, Russian }) {
            Voice &v = pair[l];
            const bool installed = std::any_of(m_voices.cbegin(), m_voices.cend(),
                [&v](const SpeechEngine::Voice &e) { return e.id == v.id; });
            if (installed)
                continue;
            const auto own = std::find_if(m_voices.cbegin(), m_voices.cend(),
                [&codes, l](const SpeechEngine::Voice &e) { return speaks(e, codes[l]); });
            v.id = own != m_voices.cend() ? own->id : m_voices.front().id;
        }
    }
    Q_EMIT changed();
}

void SpeechVoices::setActivePair(int pair)
{
    // Anything but 1 becomes 0, because the value indexes m_pairs.
    pair = pair == 1 ? 1 : 0;
    if (pair == m_activePair)
        return;
    m_activePair = pair;
    Q_EMIT activePairChanged(pair);
}

void SpeechVoices::setVoiceId(int pair, Language language, const QString &id)
{
    m_pairs[pair][language].id = id;
    Q_EMIT changed();
}

void SpeechVoices::setRate(int pair, Language language, int rate)
{
    // A rate beyond the engine's limits is stored as the nearest limit, so say() can pass it on
    // unchecked.
    m_pairs[pair][language].rate = std::clamp(rate, SpeechEngine::MinRate, SpeechEngine::MaxRate);
    Q_EMIT changed();
}

void SpeechVoices::setVolume(int pair, Language language, int volume)
{
    m_pairs[pair][language].volume = std::clamp(volume, SpeechEngine::MinVolume, SpeechEngine::MaxVolume);
    Q_EMIT changed();
}

void SpeechVoices::setEngineIfNoRecording(Language l, bool on)
{
    // While the engine alone speaks, it is also the fallback.
    m_ifNoRecording[l] = on || m_only[l];
    Q_EMIT changed();
}

// Switching this off leaves the fallback option on; it has to be switched off separately.
void SpeechVoices::setEngineOnly(Language l, bool on)
{
    m_only[l] = on;
    if (on)
        m_ifNoRecording[l] = true;
    Q_EMIT changed();
}

// Both may be off. isEnglishWord() reads only the English flag, so an undecided word is then
// Russian.
void SpeechVoices::setUndecidedIs(Language l, bool on)
{
    m_undecided[l] = on;
    if (on)
        m_undecided[1 - l] = false;
    Q_EMIT changed();
}

void SpeechVoices::setTestWord(Language l, const QString &word)
{
    m_testWord[l] = word;
    Q_EMIT changed();
}

void SpeechVoices::setReplacePunctuation(bool on)
{
    m_replace = on;
    Q_EMIT changed();
}

void SpeechVoices::setReplacementTable(const QStringList &lines)
{
    m_table = lines;
    Q_EMIT changed();
}

bool SpeechVoices::isEnglishWord(const QString &text) const
{
    // Only letters count. "it's" has two Latin letters in its first three characters and is
    // English; "123" or an empty text ties at 0 to 0 and is left to the undecided setting.
    int latin = 0, cyrillic = 0;
    for (const QChar c : QStringView(text).left(3)) {
        if (isLatin(c))
            ++latin;
        else if (isCyrillic(c))
            ++cyrillic;
    }
    if (latin != cyrillic)
        return latin > cyrillic;
    return m_undecided[English];
}

QString SpeechVoices::replaceUnspokenPunctuation(const QString &text, bool skip) const
{
    QString result;
    // Counts open round brackets. "(" is counted before the test and ")" after it, so with skip
    // the brackets themselves stay too: in "a(b,c)," only the last comma is replaced.
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        QString piece(c);
        if (!skip || depth == 0) {
            for (const QString &line : m_table) {
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                // The first line for a character wins. The blanks around the replacement keep it
                // apart from the neighbouring words.
                if (line.size() >= 2 && line.at(0) == c && eq >= 0) {
                    piece = QLatin1Char(' ') + line.mid(eq + 1) + QLatin1Char(' ');
                    break;
                }
            }
        }
        result += piece;
        if (c == u')')
            --depth;
    }
    return result;
}

void SpeechVoices::engineSpeak(const QString &text)
{
    say(text, languageOf(text));
}

void SpeechVoices::speakTest(Language l)
{
    // The language is given, not worked out from the word, so a test word in the other alphabet
    // still uses the voice under test.
    say(m_testWord[l], l);
}

void SpeechVoices::say(const QString &text, Language l)
{
    // Without an engine nothing is said and pendingSpeechCount() is 0, so a queue waiting for
    // speech moves on.
    if (!m_engine)
        return;
    const Voice &v = m_pairs[m_activePair][l];
    m_engine->speak(text, v.id, v.rate, v.volume);
}
