#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class Prompts;
class TextOptions;

// The two paragraph options of the line exercises, bound to N204 and N205.
class ParagraphOptions : public QWidget
{
    Q_OBJECT
public:
    ParagraphOptions(TextOptions &options, Prompts &prompts, QWidget *parent = nullptr);

    // Whether "Показывать текст по окончанию ввода слов и скрывать по Enter" is on: automatic
    // advance to the next paragraph leaves no moment to show the text at the end of a line.
    void setShowAtLineEnd(std::function<bool()> showAtLineEnd) { m_showAtLineEnd = std::move(showAtLineEnd); }

private:
    void autoAdvanceSwitched(bool on);

    TextOptions &m_options;
    Prompts &m_prompts;
    std::function<bool()> m_showAtLineEnd;
    QCheckBox *m_wholeParagraphBox = nullptr;
    QCheckBox *m_autoAdvanceBox = nullptr;
};
