#pragma once

#include <QWidget>

class QPushButton;
class QSplitter;
class QVBoxLayout;
class TypingEdit;

// The page "Выполнение": the information panel, the hint window, the colour
// speedometer and the input window, with the finish and clear buttons.
class ExecutionPage : public QWidget
{
    Q_OBJECT
public:
    explicit ExecutionPage(QWidget *parent = nullptr);

    TypingEdit *hintEdit() const { return m_hint; }
    TypingEdit *inputEdit() const { return m_input; }
    QPushButton *finishButton() const { return m_finish; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *statsButton() const { return m_stats; }
    QSplitter *splitter() const { return m_splitter; }

    // The information panel goes on top, the speedometer between the two windows.
    void setInfoPanel(QWidget *panel);
    void setSpeedometer(QWidget *gauge);
    // Shows BitBtn4 with its numbered caption while an exercise runs, else BitBtn13_Clear.
    void showFinishFor(int exercise);

private:
    QVBoxLayout *m_layout;
    QWidget *m_lowerArea;
    QVBoxLayout *m_lowerLayout;
    TypingEdit *m_hint;
    TypingEdit *m_input;
    QSplitter *m_splitter;
    QPushButton *m_finish;
    QPushButton *m_clear;
    QPushButton *m_stats;
    QWidget *m_buttons;
};
