/*
 * Shows two check boxes that mirror two actions of the text options, which hold the actual state.
 * A change of an action updates its box, and a click on a box updates its action. Switching
 * auto-advance on, by box or by menu, may also bring up a notice that it conflicts with showing
 * the text at the end of a line.
 */
#include "exercises/widgets/ParagraphOptions.h"

#include "exercises/TextOptions.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QVBoxLayout>

ParagraphOptions::ParagraphOptions(TextOptions &options, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_prompts(prompts)
{
    m_wholeParagraphBox = new QCheckBox(QStringLiteral("Набрать абзац полностью"), this);
    m_wholeParagraphBox->setObjectName(QStringLiteral("CheckBox7"));
    m_autoAdvanceBox = new QCheckBox(QStringLiteral("Автопереход к следующему абзацу"), this);
    m_autoAdvanceBox->setObjectName(QStringLiteral("CheckBox8"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wholeParagraphBox);
    layout->addWidget(m_autoAdvanceBox);

    QAction *whole = m_options.wholeParagraphAction();
    QAction *advance = m_options.autoAdvanceAction();
    // The starting state is copied by hand because toggled fires only on later changes.
    m_wholeParagraphBox->setChecked(whole->isChecked());
    m_autoAdvanceBox->setChecked(advance->isChecked());
    connect(whole, &QAction::toggled, m_wholeParagraphBox, &QCheckBox::setChecked);
    connect(advance, &QAction::toggled, m_autoAdvanceBox, &QCheckBox::setChecked);
    connect(m_wholeParagraphBox, &QCheckBox::clicked, whole, &QAction::setChecked);
    // Listens to clicked, which setChecked() does not emit, so a change arriving from the action
    // neither loops back nor announces anything. Setting the action here does not emit triggered
    // either, so one click gives at most one notice.
    connect(m_autoAdvanceBox, &QCheckBox::clicked, this, [this, advance](bool checked) {
        advance->setChecked(checked);
        autoAdvanceSwitched(checked);
    });
    // The menu item and its key: the announcement comes from TextOptions.
    connect(advance, &QAction::triggered, this, &ParagraphOptions::autoAdvanceSwitched);
}

void ParagraphOptions::autoAdvanceSwitched(bool on)
{
    // Switching off is silent, and so is an unset callback, which is the state until
    // setShowAtLineEnd() is called.
    if (!on || !m_showAtLineEnd || !m_showAtLineEnd())
        return;
    m_prompts.information(QStringLiteral("Внимание!"),
        QStringLiteral("Так как включен \"автопереход к след абзацу\" то показ слов\n"
                       "в конце не будет для \"Показывать текст по окончанию ввода слов "
                       "и скрывать по Enter\"."));
}
