/*
 * Plays one sound file through a player of its own and keeps the on/off switch and the choice of
 * file. The player is created by the first play(), and m_player is negative until then, so an
 * earlier stop() does nothing. play() does not look at the switch, so a caller that must respect
 * it asks enabled() first.
 */
#include "session/ErrorSound.h"

#include "platform/AudioOutput.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QFileInfo>

ErrorSound::ErrorSound(AudioOutput *audio, Prompts *prompts, const ProgramFolder &folder, QObject *parent)
    : QObject(parent)
    , m_audio(audio)
    , m_prompts(prompts)
    , m_folder(folder)
    , m_enabled(new QAction(QStringLiteral("Звук при ошибке"), this))
{
    m_enabled->setObjectName(QStringLiteral("ActionSoundOnError"));
    m_enabled->setCheckable(true);
    connect(m_enabled, &QAction::toggled, this, [this](bool on) {
        if (!on)
            stop();
    });
}

bool ErrorSound::enabled() const
{
    return m_enabled->isChecked();
}

QString ErrorSound::file() const
{
    // Checked on each call: while the chosen file is missing the standard one is used, but
    // m_chosen is kept.
    if (!m_chosen.isEmpty() && QFileInfo(m_chosen).isFile())
        return m_chosen;
    return m_folder.path(u"Sys/Error.wav");
}

void ErrorSound::choose()
{
    const std::optional<QString> chosen = m_prompts->openFileName(
        QStringLiteral("Выберите файл для звука"), file(), QStringLiteral("Файлы звука (*.wav *.mp3)"));
    if (!chosen || chosen->isEmpty())
        return;
    m_chosen = *chosen;
    // Lets the new choice be heard at once, even with the switch off.
    play();
}

void ErrorSound::play()
{
    if (!m_audio)
        return;
    if (m_player < 0)
        m_player = m_audio->createPlayer();
    // Opened anew every time, so a changed file is played at once; the output keeps what it
    // decoded of an unchanged file.
    m_audio->close(m_player);
    if (m_audio->open(m_player, file()))
        m_audio->play(m_player);
}

void ErrorSound::stop()
{
    if (m_audio && m_player >= 0)
        m_audio->stop(m_player);
}
