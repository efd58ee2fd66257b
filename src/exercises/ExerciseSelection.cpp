/*
 * Setters store the value before emitting, so slots already read the new one.
 */
#include "exercises/ExerciseSelection.h"

void ExerciseSelection::setIndex(int index)
{
    m_index = index;
    Q_EMIT indexChanged(index);
}

void ExerciseSelection::setRunning(bool running)
{
    m_running = running;
    Q_EMIT runningChanged(running);
}
