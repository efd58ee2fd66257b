#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// What the word speed window "Текущая статистика скорости набора слов" (the statistics feature's)
// offers the charts drawn in it (the charts feature's): the area they go into, the line chosen in
// its word list, and when either changes. A handler ends with its receiver.
class WordSpeedChartPlace
{
public:
    virtual ~WordSpeedChartPlace() = default;
    virtual QWidget *chartArea() const = 0;
    // The chosen line of the word list ("слово 120"); nothing when none is chosen.
    virtual std::optional<QString> chosenWordLine() const = 0;
    // The word list was refilled for showing the window.
    virtual void onOpened(QObject *receiver, std::function<void()> handler) = 0;
    // Another line of the word list was chosen.
    virtual void onWordChosen(QObject *receiver, std::function<void()> handler) = 0;
};
