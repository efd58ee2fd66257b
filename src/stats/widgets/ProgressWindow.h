#pragma once

#include "stats/ProgressSink.h"

#include <QWidget>

class QProgressBar;

// TForm4: the small stay-on-top window with two bars shown while the statistics
// table loads or sorts. Its caption says what runs ("Загрузка статистики", "Сортировка").
class ProgressWindow : public QWidget, public ProgressSink
{
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget *parent = nullptr);
    ~ProgressWindow() override;

    QProgressBar *upperBar() const { return m_upper; }
    QProgressBar *lowerBar() const { return m_lower; }

    void showProgress(const QString &caption) override;
    void hideProgress() override;
    void setBar(Bar bar, int minimum, int maximum, int position) override;
    void stepBar(Bar bar) override;
    void setBusy(bool busy) override;

private:
    QProgressBar *barOf(Bar bar) const { return bar == Bar::Upper ? m_upper : m_lower; }

    QProgressBar *m_upper;
    QProgressBar *m_lower;
    int m_busyDepth = 0;
};
