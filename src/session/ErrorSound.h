#pragma once

#include "platform/ProgramFolder.h"

#include <QObject>
#include <QString>

class AudioOutput;
class Prompts;
class QAction;

// The sound of a wrong word: whether it sounds (CheckBox3, SOUND) and which file (SOUNDFILE).
class ErrorSound : public QObject
{
    Q_OBJECT
public:
    ErrorSound(AudioOutput *audio, Prompts *prompts, const ProgramFolder &folder, QObject *parent = nullptr);

    // "Звук при ошибке": the check box binds to it.
    QAction *enabledAction() const { return m_enabled; }
    bool enabled() const;

    // The file played: the chosen one while it exists, else Sys/Error.wav of the program folder.
    QString file() const;
    // The file chosen for the error sound, empty for the standard one.
    QString chosenFile() const { return m_chosen; }
    void setChosenFile(const QString &path) { m_chosen = path; }
    void choose();
    void play();
    void stop();

private:
    AudioOutput *m_audio;
    Prompts *m_prompts;
    ProgramFolder m_folder;
    QAction *m_enabled;
    QString m_chosen;
    int m_player = -1;
};
