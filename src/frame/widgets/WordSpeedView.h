#pragma once

#include <QStringList>

#include <functional>

class WordSpeedChartPlace;

// The word speed window "Текущая статистика скорости набора слов" as other features reach it. The
// statistics feature owns it and makes it when first opened; the typing session opens it (F6) and
// asks it for the slow words, the charts feature draws into it.
class WordSpeedView
{
public:
    virtual ~WordSpeedView() = default;
    // Refills the window with the session's word speeds and shows it.
    virtual void open(const QStringList &sessionWordSpeeds) = 0;
    // The slow words among the session's word speeds; a window once made lists them too.
    virtual QStringList slowWords(const QStringList &sessionWordSpeeds) = 0;
    // Runs once, when the window is made, to put the charts into it.
    virtual void setChartFiller(std::function<void(WordSpeedChartPlace &place)> fill) = 0;
};
