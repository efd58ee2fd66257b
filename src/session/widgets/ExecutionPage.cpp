/*
 * Builds the page on which an exercise is typed: a row of buttons above a vertical splitter, with
 * the hint window in its upper half and the input window in its lower one. The information panel
 * and the speedometer are made elsewhere and slotted into the finished layouts, so their positions
 * depend on the order in which the constructor fills these. showFinishFor() switches the button
 * row between finishing an exercise and clearing the input.
 */
#include "session/widgets/ExecutionPage.h"

#include "session/widgets/TypingEdit.h"
#include "stats/ExerciseNames.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

ExecutionPage::ExecutionPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    m_hint = new TypingEdit(QStringLiteral("JvRichEdit1"), this);
    m_hint->setToolTip(QStringLiteral("Окно подсказки ввода"));
    m_hint->setAccessibleName(QStringLiteral("Окно подсказки ввода"));
    m_hint->setMinimumHeight(10);
    m_input = new TypingEdit(QStringLiteral("JvRichEdit0"), this);
    m_input->setAccessibleName(QStringLiteral("Окно ввода текста"));
    m_input->useLineLayout();
    m_input->setMinimumHeight(35);

    m_finish = new QPushButton(QStringLiteral("Закончить упражнение"), this);
    m_finish->setObjectName(QStringLiteral("BitBtn4"));
    m_finish->setToolTip(
        QStringLiteral("Завершить выполнение упражнения и результат записать в статистику [Shift+Ctrl+Enter]"));
    m_clear = new QPushButton(QStringLiteral("Очистить окно ввода"), this);
    m_clear->setObjectName(QStringLiteral("BitBtn13_Clear"));
    m_clear->setToolTip(QStringLiteral("Очистить окно ввода и слова записать в статистику [Shift+Ctrl+Enter]"));
    m_stats = new QPushButton(QStringLiteral("Статистика скорости слов (F6)"), this);
    m_stats->setObjectName(QStringLiteral("BitBtn10"));
    // Reached by Tab; a click leaves the focus in the input window.
    for (QPushButton *b : {m_finish, m_clear, m_stats})
        b->setFocusPolicy(Qt::TabFocus);

    m_buttons = new QWidget(this);
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_finish);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    buttons->addWidget(m_stats);

    // The input window gets a container of its own so that the speedometer can join it in the same
    // half of the splitter.
    m_lowerArea = new QWidget(this);
    m_lowerLayout = new QVBoxLayout(m_lowerArea);
    m_lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_lowerLayout->setSpacing(0);
    m_lowerLayout->addWidget(m_input, 1);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("Splitter2"));
    m_splitter->addWidget(m_hint);
    m_splitter->addWidget(m_lowerArea);
    // Dragging the handle cannot hide either window; it stops at their minimum heights.
    m_splitter->setChildrenCollapsible(false);
    // When the page grows, the extra height goes to the lower half and the hint keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->addWidget(m_buttons);
    m_layout->addWidget(m_splitter, 1);
    // No exercise yet, so the page starts with the clear button.
    showFinishFor(0);
    // Giving the focus to the page puts it in the input window.
    setFocusProxy(m_input);
}

void ExecutionPage::setInfoPanel(QWidget *panel)
{
    // Index 1 lies between the button row and the splitter.
    m_layout->insertWidget(1, panel);
}

void ExecutionPage::setSpeedometer(QWidget *gauge)
{
    // Index 0 is above the input window, which keeps the spare height through its stretch of 1.
    m_lowerLayout->insertWidget(0, gauge);
}

void ExecutionPage::showFinishFor(int exercise)
{
    // A numbered exercise by its number, a named one (the weak-keys drill) by its name.
    const QString cell = stats::exerciseCell(exercise);
    // For 0 or less the old text may stay, since the button is hidden below; exactly one of the
    // two buttons is shown.
    if (exercise > 0)
        m_finish->setText(cell == QString::number(exercise)
                ? QStringLiteral("Закончить упражнение №") + cell
                : QStringLiteral("Закончить упражнение «%1»").arg(cell));
    m_finish->setVisible(exercise > 0);
    m_clear->setVisible(exercise <= 0);
}
