#include "platform/AudioOutput.h"

#include "platform/LateLibraries.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <future>
#include <mutex>
#include <vector>

namespace {

// SDL2_mixer (and through it SDL2 and the codecs) is opened when the device is first opened.
#define DK_SDL_FUNCTIONS(X)                                                                       \
    X(SDL_SetHintWithPriority) X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem)          \
    X(SDL_GetError) X(SDL_RWFromConstMem) X(SDL_NewAudioStream) X(SDL_AudioStreamPut)           \
    X(SDL_AudioStreamFlush) X(SDL_AudioStreamAvailable) X(SDL_AudioStreamGet)                   \
    X(SDL_FreeAudioStream) X(SDL_malloc) X(SDL_free) X(Mix_OpenAudio) X(Mix_CloseAudio)          \
    X(Mix_Init) X(Mix_Quit) X(Mix_AllocateChannels) X(Mix_ChannelFinished) X(Mix_HaltChannel)   \
    X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_QuerySpec) X(Mix_QuickLoad_RAW)

DK_LATE_TABLE(Sdl, DK_SDL_FUNCTIONS)

LateTable<Sdl> &mixerLibrary()
{
    static LateTable<Sdl> library { latelibraries::sdlMixer, QStringLiteral("звук выключен") };
    return library;
}

// The functions, once the device has been opened: every caller holds an open mixer or a chunk of it.
const Sdl &sdl()
{
    return *mixerLibrary().get();
}

// The mixer is one per process; every AudioOutput shares it and takes its own
// channels. The channel table is read by SDL's audio thread, hence the mutex.
struct ChannelOwner
{
    AudioOutput *owner = nullptr;
    int player = -1;
    quint64 generation = 0;
};

std::mutex s_mutex;
std::vector<ChannelOwner> s_channels; // index = mixer channel
int s_mixerUsers = 0; // UI thread only
bool s_mixerOpen = false;
// The device being opened on a worker thread, before the first user needs it.
std::future<bool> s_opening;

// Sound files are short; a bigger file is not a sound for us.
constexpr qint64 maxSoundFileBytes = 64 * 1024 * 1024;
// Decoded sounds longer than this (about 45 s at 44.1 kHz stereo) are not kept for reuse.
constexpr Uint32 maxKeptSampleBytes = 8 * 1024 * 1024;

bool openMixerOn(const char *driver)
{
    if (driver)
        sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (sdl().Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0)
        return true;
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// ALSA prints every failed probe of a machine without a sound card to the terminal (eight
// "ALSA lib …" lines); we say once instead that sound is off. The library is SDL's, loaded by name.
extern "C" void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) { }

void silenceAlsa()
{
    using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
    using SetHandler = int (*)(Handler);
    void *alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
    // Kept loaded: the handler must stay in place for SDL's own use of the library.
}

bool openDevice()
{
    if (!mixerLibrary().get())
        return false;
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        silenceAlsa();
    // With no usable device the silent driver still plays in real time, so
    // everything that waits for a sound to end keeps working.
    bool open = openMixerOn(nullptr);
    if (!open) {
        std::fprintf(stderr, "Дактилон: звуковое устройство недоступно (%s), звук выключен\n", sdl().SDL_GetError());
        open = openMixerOn("dummy");
    }
    if (open) {
        sdl().Mix_Init(MIX_INIT_MP3);
        sdl().Mix_AllocateChannels(0);
    }
    return open;
}

void openDeviceInBackground()
{
    if (s_mixerUsers == 0 && !s_opening.valid())
        s_opening = std::async(std::launch::async, &openDevice);
}

bool acquireMixer()
{
    if (s_mixerUsers++ > 0)
        return s_mixerOpen;
    s_mixerOpen = s_opening.valid() ? s_opening.get() : openDevice();
    return s_mixerOpen;
}

void releaseMixer()
{
    if (--s_mixerUsers > 0 || !s_mixerOpen)
        return;
    sdl().Mix_ChannelFinished(nullptr);
    sdl().Mix_CloseAudio();
    sdl().Mix_Quit();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_mixerOpen = false;
    std::lock_guard lock(s_mutex);
    s_channels.clear();
}

} // namespace

AudioOutput::AudioOutput(Device device, QObject *parent)
    : QObject(parent)
    , m_device(device)
{
    if (device == Device::None)
        m_opening = Opening::Done;
}

void AudioOutput::openInBackground()
{
    if (m_opening != Opening::NotYet)
        return;
    m_opening = Opening::InBackground;
    openDeviceInBackground();
}

bool AudioOutput::ensureOpen()
{
    if (m_opening == Opening::Done)
        return m_available;
    m_opening = Opening::Done;
    m_available = acquireMixer();
    if (m_available)
        sdl().Mix_ChannelFinished(&AudioOutput::onChannelFinished);
    return m_available;
}

bool AudioOutput::available()
{
    return ensureOpen();
}

AudioOutput::~AudioOutput()
{
    if (m_opening == Opening::NotYet || m_device == Device::None)
        return;
    // A background opening still running is finished first, so it can be closed again.
    ensureOpen();
    {
        // From here on no end notice is posted to us.
        std::lock_guard lock(s_mutex);
        for (ChannelOwner &c : s_channels) {
            if (c.owner == this)
                c = ChannelOwner();
        }
    }
    for (Player &p : m_players)
        setChunk(p, nullptr);
    m_decoded.clear(); // while the mixer is still open
    releaseMixer();
}

void AudioOutput::onChannelFinished(int channel)
{
    std::lock_guard lock(s_mutex);
    if (channel < 0 || size_t(channel) >= s_channels.size())
        return;
    const ChannelOwner c = s_channels[size_t(channel)];
    if (!c.owner)
        return;
    AudioOutput *owner = c.owner;
    QMetaObject::invokeMethod(
        owner, [owner, c] { owner->channelEnded(c.player, c.generation); }, Qt::QueuedConnection);
}

int AudioOutput::createPlayer()
{
    const int id = int(m_players.size());
    Player p;
    if (ensureOpen()) {
        int channel = -1;
        {
            std::lock_guard lock(s_mutex);
            for (size_t i = 0; i < s_channels.size(); ++i) {
                if (!s_channels[i].owner) {
                    channel = int(i);
                    break;
                }
            }
            if (channel < 0) {
                channel = int(s_channels.size());
                s_channels.emplace_back();
            }
            s_channels[size_t(channel)] = ChannelOwner { this, id, 0 };
        }
        if (sdl().Mix_AllocateChannels(-1) <= channel)
            sdl().Mix_AllocateChannels(channel + 1);
        p.channel = channel;
    }
    m_players.append(p);
    return id;
}

AudioOutput::Player *AudioOutput::player(int id)
{
    return id >= 0 && id < m_players.size() ? &m_players[id] : nullptr;
}

const AudioOutput::Player *AudioOutput::player(int id) const
{
    return id >= 0 && id < m_players.size() ? &m_players[id] : nullptr;
}

void AudioOutput::setChunk(Player &p, Chunk chunk)
{
    if (p.channel >= 0)
        sdl().Mix_HaltChannel(p.channel);
    p.state = chunk ? State::Stopped : State::NotReady;
    p.chunk = std::move(chunk);
}

// The error sound is opened on every wrong word, inside the keystroke: an unchanged file is
// taken decoded from the last few opened instead of being read and decoded again.
AudioOutput::Chunk AudioOutput::decodedFile(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return nullptr;
    const QString path = info.absoluteFilePath();
    const qint64 size = info.size();
    const qint64 modifiedMs = info.lastModified().toMSecsSinceEpoch();
    for (qsizetype i = 0; i < m_decoded.size(); ++i) {
        const DecodedSound &d = m_decoded[i];
        if (d.path != path)
            continue;
        if (d.size == size && d.modifiedMs == modifiedMs) {
            m_decoded.move(i, 0);
            return m_decoded.front().chunk;
        }
        m_decoded.removeAt(i);
        break;
    }

    QFile f(path);
    if (size > maxSoundFileBytes || !f.open(QIODevice::ReadOnly))
        return nullptr;
    // Read through Qt so that any file name works; SDL decodes from memory.
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty() || bytes.size() > maxSoundFileBytes)
        return nullptr;
    SDL_RWops *rw = sdl().SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    if (!rw)
        return nullptr;
    Mix_Chunk *decoded = sdl().Mix_LoadWAV_RW(rw, 1);
    if (!decoded)
        return nullptr;
    Chunk chunk(decoded, sdl().Mix_FreeChunk);
    if (chunk->alen <= maxKeptSampleBytes) {
        m_decoded.prepend(DecodedSound { path, size, modifiedMs, chunk });
        if (m_decoded.size() > DecodedSoundsKept)
            m_decoded.removeLast();
    }
    return chunk;
}

bool AudioOutput::open(int id, const QString &file)
{
    Player *p = player(id);
    if (!p)
        return false;
    setChunk(*p, nullptr);
    if (p->channel < 0)
        return false;
    Chunk chunk = decodedFile(file);
    if (!chunk)
        return false;
    setChunk(*p, std::move(chunk));
    return true;
}

bool AudioOutput::start(Player &p)
{
    sdl().Mix_HaltChannel(p.channel); // the end notice it posts belongs to the old start
    {
        std::lock_guard lock(s_mutex);
        s_channels[size_t(p.channel)].generation = ++p.generation;
    }
    if (sdl().Mix_PlayChannel(p.channel, p.chunk.get(), 0) < 0) {
        p.state = State::Stopped;
        return false;
    }
    p.state = State::Playing;
    return true;
}

bool AudioOutput::play(int id)
{
    Player *p = player(id);
    if (!p || !p->chunk)
        return false;
    return start(*p);
}

void AudioOutput::stop(int id)
{
    Player *p = player(id);
    if (!p || !p->chunk)
        return;
    if (p->state == State::Playing)
        p->state = State::Stopped;
    sdl().Mix_HaltChannel(p->channel);
}

void AudioOutput::close(int id)
{
    if (Player *p = player(id))
        setChunk(*p, nullptr);
}

AudioOutput::State AudioOutput::state(int id) const
{
    const Player *p = player(id);
    return p ? p->state : State::NotReady;
}

bool AudioOutput::playSamples(int id, const QByteArray &pcm16Mono, int sampleRate)
{
    Player *p = player(id);
    if (!p)
        return false;
    setChunk(*p, nullptr);
    const int bytes = int(pcm16Mono.size() & ~qsizetype(1));
    if (p->channel < 0 || bytes <= 0 || sampleRate <= 0)
        return false;

    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!sdl().Mix_QuerySpec(&frequency, &format, &channels))
        return false;
    SDL_AudioStream *stream
        = sdl().SDL_NewAudioStream(AUDIO_S16SYS, 1, sampleRate, format, Uint8(channels), frequency);
    if (!stream)
        return false;
    Uint8 *buffer = nullptr;
    int length = 0;
    if (sdl().SDL_AudioStreamPut(stream, pcm16Mono.constData(), bytes) == 0 && sdl().SDL_AudioStreamFlush(stream) == 0) {
        length = sdl().SDL_AudioStreamAvailable(stream);
        if (length > 0)
            buffer = static_cast<Uint8 *>(sdl().SDL_malloc(size_t(length)));
        if (buffer)
            length = sdl().SDL_AudioStreamGet(stream, buffer, length);
    }
    sdl().SDL_FreeAudioStream(stream);
    if (!buffer || length <= 0) {
        sdl().SDL_free(buffer);
        return false;
    }
    Mix_Chunk *chunk = sdl().Mix_QuickLoad_RAW(buffer, Uint32(length));
    if (!chunk) {
        sdl().SDL_free(buffer);
        return false;
    }
    chunk->allocated = 1; // the mixer frees the samples with the chunk
    setChunk(*p, Chunk(chunk, sdl().Mix_FreeChunk));
    return start(*p);
}

void AudioOutput::channelEnded(int id, quint64 generation)
{
    Player *p = player(id);
    if (!p || generation != p->generation)
        return;
    if (p->state == State::Playing)
        p->state = State::Stopped;
    Q_EMIT finished(id);
}
