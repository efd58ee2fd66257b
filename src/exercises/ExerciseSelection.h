#pragma once

#include <QObject>
#include <QString>

// The entry chosen in the exercise list (VYBR) and the requests made from the exercise page, so that
// the typing session and the settings reach the choice without the page.
class ExerciseSelection : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // 0 is the first entry; -1 when none is chosen.
    int index() const { return m_index; }
    void setIndex(int index);
    // Whether an exercise is in progress (the run button's caption follows it).
    bool running() const { return m_running; }
    void setRunning(bool running);

    void requestStart(int index, const QString &description) { Q_EMIT startRequested(index, description); }

Q_SIGNALS:
    void indexChanged(int index);
    void runningChanged(bool running);
    void startRequested(int index, const QString &description);

private:
    int m_index = -1;
    bool m_running = false;
};
