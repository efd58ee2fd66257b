/*
 * Keeps the typing options as checkable actions and turns user choices into signals. The check
 * marks hold the on/off state, so the getters and whatever is bound to an action read one place.
 * Only the repeat count is stored separately, and setRepeatTarget keeps it in step with the
 * checked repeat item. applyForcedSettings overrides the user's choices for particular exercises
 * through the same check marks, so listeners learn of it in the usual way.
 */
#include "exercises/TextOptions.h"

#include "exercises/TextPreparation.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

namespace {
// The repeat counts in menu order. m_repeatItems is filled from this table and shares its indexes,
// which repeatAction relies on; cycleRepetition spells out the same values and has to change with
// it.
const int kRepeatCounts[] = { 0, 3, 5, 7 };
}

TextOptions::TextOptions(QObject *parent)
    : QObject(parent)
{
    m_wordOrder = makeOption(
        QStringLiteral("N55"), QStringLiteral("Учёт слов"), "Ctrl+W", &TextOptions::wordOrderChanged);
    m_case = makeOption(QStringLiteral("N266"), QStringLiteral("Учитывать регистр"), "Shift+Alt+R",
        &TextOptions::caseChanged);
    m_punctuation = makeOption(QStringLiteral("N267"),
        QStringLiteral("Учитывать ввод символов пунктуации ") + punctuationCharacters(), "Shift+Alt+W",
        &TextOptions::punctuationChanged);
    m_bracketSkipping
        = makeOption(QStringLiteral("N168"), QStringLiteral("Пропускать слова в () Будет надпись: ! Ошибок "),
            "Shift+Ctrl+W", &TextOptions::bracketSkippingChanged);
    m_autoShuffle
        = makeOption(QStringLiteral("N183"), QStringLiteral("Автоперемешивание слов для каждой строки"),
            "Shift+Ctrl+M", &TextOptions::autoShuffleChanged);
    m_wholeParagraph = makeOption(QStringLiteral("N204"), QStringLiteral("Набрать абзац полностью"),
        "Shift+Alt+G", &TextOptions::wholeParagraphChanged);
    m_autoAdvance = makeOption(QStringLiteral("N205"), QStringLiteral("Автопереход к следующему абзацу"),
        "Shift+Ctrl+G", &TextOptions::autoAdvanceChanged);
    // Punctuation is counted until the settings say otherwise.
    m_punctuation->setChecked(true);

    m_shuffle = new QAction(QStringLiteral("Перемешать слова"), this);
    m_shuffle->setObjectName(QStringLiteral("N182"));
    m_shuffle->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(m_shuffle, &QAction::triggered, this, &TextOptions::shuffleRequested);

    m_repeatGroup = new QActionGroup(this);
    m_repeatGroup->setExclusive(true);
    for (int count : kRepeatCounts) {
        // An action built with a group as its parent joins that group, so checking one item
        // unchecks the others.
        auto *item = new QAction(count == 0 ? QStringLiteral("нет") : QString::number(count), m_repeatGroup);
        item->setObjectName(QStringLiteral("NRepeat%1").arg(count));
        item->setCheckable(true);
        item->setChecked(count == 0);
        // triggered also comes when the chosen item is already checked, so picking the same count
        // again still reports it.
        connect(item, &QAction::triggered, this, [this, count] { setRepeatTarget(count); });
        m_repeatItems.append(item);
    }
    m_repeatNext = new QAction(QStringLiteral("Следующий"), this);
    m_repeatNext->setObjectName(QStringLiteral("NRepeatNext"));
    m_repeatNext->setShortcut(QKeySequence(QStringLiteral("Alt+W")));
    connect(m_repeatNext, &QAction::triggered, this, &TextOptions::cycleRepetition);
}

// toggled fires only on a real change, so setting an option to its current state is silent. The
// check mark has already flipped when triggered arrives, so the announcement names the new state.
QAction *TextOptions::makeOption(const QString &objectName, const QString &caption, const char *shortcut,
    void (TextOptions::*changed)(bool))
{
    auto *action = new QAction(caption, this);
    action->setObjectName(objectName);
    action->setCheckable(true);
    action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    connect(action, &QAction::toggled, this, changed);
    // triggered comes only from the menu item, its key or trigger(), never from setChecked.
    connect(action, &QAction::triggered, this, [this, action] { Q_EMIT statusText(announcement(action)); });
    return action;
}

QAction *TextOptions::repeatAction(int target) const
{
    // The bound 4 is the length of kRepeatCounts. A count outside the table ends in the null
    // result, which setRepeatTarget turns into 0.
    for (int i = 0; i < 4; ++i) {
        if (kRepeatCounts[i] == target)
            return m_repeatItems.at(i);
    }
    return nullptr;
}

QString TextOptions::repetitionMenuTitle()
{
    return QStringLiteral("Повтор набора слов  [Alt+W]");
}

QList<QAction *> TextOptions::actions() const
{
    QList<QAction *> all { m_wordOrder, m_case, m_punctuation, m_bracketSkipping, m_autoShuffle,
        m_wholeParagraph, m_autoAdvance, m_shuffle };
    all += m_repeatItems;
    all.append(m_repeatNext);
    return all;
}

bool TextOptions::wordOrder() const
{
    return m_wordOrder->isChecked();
}
bool TextOptions::caseCounted() const
{
    return m_case->isChecked();
}
bool TextOptions::punctuationCounted() const
{
    return m_punctuation->isChecked();
}
bool TextOptions::bracketSkipping() const
{
    return m_bracketSkipping->isChecked();
}
bool TextOptions::autoShuffle() const
{
    return m_autoShuffle->isChecked();
}
bool TextOptions::wholeParagraph() const
{
    return m_wholeParagraph->isChecked();
}
bool TextOptions::autoAdvance() const
{
    return m_autoAdvance->isChecked();
}

// Example: setRepeatTarget(4) finds no item, so target becomes 0, the first item is checked, and
// listeners get repetitionChanged(0) with the switched-off text.
void TextOptions::setRepeatTarget(int target)
{
    QAction *item = repeatAction(target);
    if (!item) {
        target = 0;
        item = m_repeatItems.first();
    }
    m_repeatTarget = target;
    // setChecked does not emit triggered, so this cannot call back into setRepeatTarget. The
    // stored count is already updated for slots that read it.
    item->setChecked(true);
    Q_EMIT repetitionChanged(target);
    Q_EMIT statusText(repetitionStatusText(target));
}

void TextOptions::cycleRepetition()
{
    switch (m_repeatTarget) {
    case 0:
        setRepeatTarget(3);
        break;
    case 3:
        setRepeatTarget(5);
        break;
    case 5:
        setRepeatTarget(7);
        break;
    default:
        setRepeatTarget(0);
        break;
    }
}

QString TextOptions::repetitionStatusText(int target)
{
    if (target == 0)
        return QStringLiteral("Выкл. повтор слов");
    return QStringLiteral("ВКЛ. повтор слов = %1").arg(target);
}

QString TextOptions::announcement(const QString &caption, bool on)
{
    QString plain = caption;
    // An ampersand in an action's text marks the menu mnemonic and does not belong in the status
    // line.
    plain.remove(u'&');
    return (on ? QStringLiteral("ВКЛ. ") : QStringLiteral("Выкл. ")) + plain;
}

QString TextOptions::announcement(const QAction *action)
{
    return announcement(action->text(), action->isChecked());
}

QString TextOptions::errorsLabelCaption(bool bracketSkipping)
{
    return bracketSkipping ? QStringLiteral("! Ошибок:") : QStringLiteral("Ошибок:");
}

QString TextOptions::punctuationCaption()
{
    return QStringLiteral("уч") + punctuationCharacters();
}

QString TextOptions::punctuationHint()
{
    return QStringLiteral("Учитывать ввод символов пунктуации ") + punctuationCharacters()
        + QStringLiteral(" [Shift+Alt+W]");
}

// setChecked makes the option signals fire but not the menu announcement; the prompts tell the
// user instead. Each change is made before its prompt. Exercise 50 can give two prompts, when
// skipping was on and punctuation was off.
void TextOptions::applyForcedSettings(int exercise, Prompts &prompts)
{
    const QString title = QStringLiteral("Внимание!");
    if (exercise == 50 && m_bracketSkipping->isChecked()) {
        m_bracketSkipping->setChecked(false);
        prompts.information(
            title, QStringLiteral("Был сброшен флаг \"Пропускать слова в () [Shift+Ctrl+W]\""));
    }
    const bool needsPunctuation
        = exercise == 48 || exercise == 49 || exercise == 50 || exercise == 96 || exercise == 97;
    if (needsPunctuation && !m_punctuation->isChecked()) {
        m_punctuation->setChecked(true);
        prompts.information(title,
            QStringLiteral("Был выставлен флаг \"") + punctuationCaption()
                + QStringLiteral("\" - учитывать ввод символов пунктуации"));
    }
    // Automatic shuffling is switched off without a prompt. Exercises 96 and 97 are in both
    // groups, 98 only in this one.
    if (exercise == 96 || exercise == 97 || exercise == 98)
        m_autoShuffle->setChecked(false);
}
