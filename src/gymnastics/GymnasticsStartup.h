#pragma once

#include <QObject>
#include <QTimer>

// What the program does shortly after it starts (and after every change of pupil): the finger
// gymnastics window unless the pupil turned it off, and once after an update the page of news.
class GymnasticsStartup : public QObject
{
    Q_OBJECT
public:
    static constexpr int DelayMs = 300;
    // FILEVERSION of this release: the news page opens while the stored number is lower.
    static constexpr int NewsVersion = 1865;

    explicit GymnasticsStartup(QObject *parent = nullptr);

    bool showAtStart() const { return m_showAtStart; }
    void setShowAtStart(bool show) { m_showAtStart = show; }

    int fileVersion() const { return m_fileVersion; }
    void setFileVersion(int version) { m_fileVersion = version; }
    // A stored FILEVERSION counts only while none is held: a pupil's older file cannot bring the
    // news back once it was shown in this run.
    void loadFileVersion(int stored);

    // (Re)starts the one-shot timer.
    void start();
    bool isPending() const { return m_timer.isActive(); }

    struct Step
    {
        bool showWindow = false;
        bool openNews = false;
    };
    // The timer's tick: stops the timer, says what to show and marks the news as shown.
    Step tick();

Q_SIGNALS:
    void due();

private:
    QTimer m_timer;
    bool m_showAtStart = true;
    int m_fileVersion = 0;
};
