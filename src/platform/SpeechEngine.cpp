#include "platform/SpeechEngine.h"

#include "platform/AudioOutput.h"
#include "platform/LateLibraries.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <future>

namespace {

// espeak-ng is opened with its data, on the first use of the engine.
#define DK_ESPEAK_FUNCTIONS(X)                                                                    \
    X(espeak_Initialize) X(espeak_SetSynthCallback) X(espeak_ListVoices) X(espeak_SetVoiceByName) \
    X(espeak_SetParameter) X(espeak_Synth) X(espeak_Synchronize) X(espeak_ng_GetSampleRate)

DK_LATE_TABLE(Espeak, DK_ESPEAK_FUNCTIONS)

LateTable<Espeak> &engineLibrary()
{
    static LateTable<Espeak> library { latelibraries::espeakNg,
        QStringLiteral("голосовой движок не произносит слова") };
    return library;
}

// Only reached once load() found the library.
const Espeak &engine()
{
    return *engineLibrary().get();
}

// espeak-ng keeps one state per process; it is loaded once and kept to the end.
struct EngineData
{
    bool ok = false;
    QList<SpeechEngine::Voice> voices;
};

std::shared_future<EngineData> s_data; // UI thread only
QString s_currentVoice; // the voice espeak-ng is set to
QByteArray *s_collecting = nullptr; // where the synthesis callback puts its samples

int collect(short *wav, int count, espeak_EVENT *)
{
    if (wav && count > 0 && s_collecting)
        s_collecting->append(
            reinterpret_cast<const char *>(wav), qsizetype(count) * qsizetype(sizeof(short)));
    return 0;
}

EngineData load()
{
    EngineData data;
    if (!engineLibrary().get())
        return data;
    if (engine().espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0)
        return data;
    engine().espeak_SetSynthCallback(collect);
    // The list holds the MBROLA voices whose data is installed, and no variants.
    if (const espeak_VOICE **list = engine().espeak_ListVoices(nullptr)) {
        for (; *list; ++list) {
            const espeak_VOICE *v = *list;
            if (!v->identifier)
                continue;
            const QString id = QString::fromUtf8(v->identifier);
            data.voices.append({ id, v->name ? QString::fromUtf8(v->name) : id });
        }
    }
    data.ok = true;
    return data;
}

const EngineData &engineData()
{
    if (!s_data.valid())
        s_data = std::async(std::launch::deferred, &load).share();
    return s_data.get();
}

// The engine's own scale: about 175 words a minute is its normal pace; each step of -10…10 is
// the same factor, and ±10 is three times as fast or as slow, within what espeak-ng can do.
int wordsPerMinute(int rate)
{
    rate = std::clamp(rate, SpeechEngine::MinRate, SpeechEngine::MaxRate);
    const double wpm = 175.0 * std::pow(3.0, rate / 10.0);
    return std::clamp(int(std::lround(wpm)), 80, 450);
}

// Markup for espeak-ng: the text escaped, ¶ a short break.
QByteArray markup(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QChar(0x00B6), QStringLiteral("<break time=\"150ms\"/>"));
    return QStringLiteral("<speak>%1</speak>").arg(escaped).toUtf8();
}

} // namespace

SpeechEngine::SpeechEngine(AudioOutput *audio, QObject *parent)
    : QObject(parent)
    , m_audio(audio)
{
    if (m_audio)
        connect(m_audio, &AudioOutput::finished, this, &SpeechEngine::onPlayerFinished);
}

SpeechEngine::~SpeechEngine() = default;

void SpeechEngine::startInBackground()
{
    if (!s_data.valid())
        s_data = std::async(std::launch::async, &load).share();
}

bool SpeechEngine::ready()
{
    return s_data.valid() && s_data.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

bool SpeechEngine::available()
{
    return engineData().ok;
}

QList<SpeechEngine::Voice> SpeechEngine::voices()
{
    return engineData().voices;
}

SpeechEngine::Samples SpeechEngine::synthesise(
    const QString &text, const QString &voiceId, int rate, int volume)
{
    Samples samples;
    if (!available() || text.trimmed().isEmpty())
        return samples;
    if (!voiceId.isEmpty() && voiceId != s_currentVoice) {
        if (engine().espeak_SetVoiceByName(voiceId.toUtf8().constData()) == EE_OK) {
            s_currentVoice = voiceId;
            ++m_voiceSwitches;
        }
    }
    engine().espeak_SetParameter(espeakRATE, wordsPerMinute(rate), 0);
    engine().espeak_SetParameter(espeakVOLUME, std::clamp(volume, MinVolume, MaxVolume), 0);
    const QByteArray bytes = markup(text);
    s_collecting = &samples.pcm16;
    const espeak_ERROR status = engine().espeak_Synth(bytes.constData(), size_t(bytes.size()) + 1, 0, POS_CHARACTER, 0,
        espeakCHARS_UTF8 | espeakSSML, nullptr, nullptr);
    if (status == EE_OK)
        engine().espeak_Synchronize();
    s_collecting = nullptr;
    samples.sampleRate = engine().espeak_ng_GetSampleRate();
    if (status != EE_OK)
        samples.pcm16.clear();
    return samples;
}

void SpeechEngine::speak(const QString &text, const QString &voiceId, int rate, int volume)
{
    ++m_pending;
    Samples samples = synthesise(text, voiceId, rate, volume);
    if (samples.pcm16.isEmpty() || !m_audio) {
        postEnd();
        return;
    }
    m_waiting.append(std::move(samples));
    if (!m_playing)
        startNext();
}

void SpeechEngine::startNext()
{
    while (!m_waiting.isEmpty()) {
        const Samples next = m_waiting.takeFirst();
        if (m_player < 0)
            m_player = m_audio->createPlayer();
        if (m_audio->playSamples(m_player, next.pcm16, next.sampleRate)) {
            m_playing = true;
            return;
        }
        // Nothing can be heard: the request ends as if it had been said.
        postEnd();
    }
    m_playing = false;
}

void SpeechEngine::skip()
{
    for (qsizetype i = 0; i < m_waiting.size(); ++i)
        postEnd();
    m_waiting.clear();
    if (m_playing)
        m_audio->stop(m_player); // its end comes through finished()
}

void SpeechEngine::onPlayerFinished(int player)
{
    if (player != m_player || !m_playing)
        return;
    m_playing = false;
    endOne();
    if (!m_playing)
        startNext();
}

void SpeechEngine::postEnd()
{
    QMetaObject::invokeMethod(this, &SpeechEngine::endOne, Qt::QueuedConnection);
}

void SpeechEngine::endOne()
{
    m_pending = std::max(0, m_pending - 1);
    Q_EMIT speechEnded();
}
