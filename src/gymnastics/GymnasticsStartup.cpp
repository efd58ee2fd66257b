/*
 * Runs a one-shot delay and holds what decides the next step: due asks the owner to call tick,
 * whose answer opens the news once per version.
 */
#include "gymnastics/GymnasticsStartup.h"

GymnasticsStartup::GymnasticsStartup(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMs);
    connect(&m_timer, &QTimer::timeout, this, &GymnasticsStartup::due);
}

void GymnasticsStartup::loadFileVersion(int stored)
{
    if (m_fileVersion == 0)
        m_fileVersion = stored;
}

void GymnasticsStartup::start()
{
    m_timer.start();
}

GymnasticsStartup::Step GymnasticsStartup::tick()
{
    m_timer.stop();
    Step step;
    step.showWindow = m_showAtStart;
    // With nothing stored the held 0 is lower too, so the news opens.
    if (m_fileVersion < NewsVersion) {
        m_fileVersion = NewsVersion;
        step.openNews = true;
    }
    return step;
}
