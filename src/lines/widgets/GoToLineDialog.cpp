/*
 * Lets the user pick one line of a text and keeps three views of that choice in step: the number
 * field, the list and the read-only box below it. Typing a number, moving in the list and
 * searching each work out a zero-based index and hand it to select(), which stores it in
 * m_selected and refreshes the views. The list's signals are blocked meanwhile, so the refresh
 * doesn't come back as a new choice. A caller runs setLines() before showing the dialog and reads
 * selectedIndex() after it was accepted.
 */
#include "lines/widgets/GoToLineDialog.h"

#include "lines/LineExercise.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Enter in the list presses "ОК"; the list's own handling of Enter would only activate the item.
class EnterFilter : public QObject
{
public:
    // The filter is a child of the widget it watches, so it is deleted with it and needs no other
    // owner.
    EnterFilter(QObject *watched, std::function<void()> onEnter)
        : QObject(watched)
        , m_onEnter(std::move(onEnter))
    {
        watched->installEventFilter(this);
    }

protected:
    // Takes both the main Enter and the keypad one, whatever the modifiers. Returning true ends
    // the event here, so the list never sees the key; other events go on to it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

GoToLineDialog::GoToLineDialog(Prompts *prompts, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("TFormSelectStrFile"));
    setProperty("schemeRole", QStringLiteral("panel"));
    setWindowTitle(QStringLiteral("Перейти на строку"));
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);

    auto *numberRow = new QHBoxLayout;
    auto *numberLabel = new QLabel(QStringLiteral("Выбрать по номеру строки:"), this);
    numberRow->addWidget(numberLabel);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("EditNumber"));
    numberLabel->setBuddy(m_number);
    m_number->setAccessibleName(QStringLiteral("Номер строки"));
    m_number->setProperty("schemeRole", QStringLiteral("sheet"));
    // Digits only; Backspace edits as usual.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_number));
    numberRow->addWidget(m_number);
    numberRow->addStretch();
    layout->addLayout(numberRow);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxStr"));
    m_list->setAccessibleName(QStringLiteral("Строки файла"));
    m_list->setProperty("schemeRole", QStringLiteral("sheet"));
    layout->addWidget(m_list, 1);

    auto *lineLabel = new QLabel(QStringLiteral("Выбранная строка:"), this);
    layout->addWidget(lineLabel);
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("EditSelectedLine"));
    lineLabel->setBuddy(m_line);
    m_line->setAccessibleName(QStringLiteral("Выбранная строка"));
    m_line->setProperty("schemeRole", QStringLiteral("sheet"));
    m_line->setReadOnly(true);
    layout->addWidget(m_line);

    auto *group = new QGroupBox(QStringLiteral(" Поиск строки "), this);
    auto *groupLayout = new QHBoxLayout(group);
    m_search = new QLineEdit(group);
    m_search->setObjectName(QStringLiteral("EditFind"));
    auto *findButton = new QPushButton(QStringLiteral("Найти"), group);
    findButton->setObjectName(QStringLiteral("ButtonFind"));
    // Push buttons in a QDialog are auto-default, so Return in a line edit would also click one of
    // them. With this off for all three buttons, Return in the search field runs find() without
    // closing the dialog as well.
    findButton->setAutoDefault(false);
    m_up = new QCheckBox(QStringLiteral("Поиск вверх (Alt+1)"), group);
    m_up->setObjectName(QStringLiteral("CheckBoxUp"));
    m_case = new QCheckBox(QStringLiteral("Учитывать регистр (Alt+2)"), group);
    m_case->setObjectName(QStringLiteral("CheckBoxCase"));
    m_case->setChecked(true);
    groupLayout->addWidget(m_search, 1);
    groupLayout->addWidget(findButton);
    groupLayout->addWidget(m_up);
    groupLayout->addWidget(m_case);
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &GoToLineDialog::pressOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(findButton, &QPushButton::clicked, this, &GoToLineDialog::find);
    connect(m_search, &QLineEdit::returnPressed, this, &GoToLineDialog::find);
    connect(m_number, &QLineEdit::returnPressed, this, &GoToLineDialog::pressOk);
    // textEdited comes only from the user's typing. With textChanged, the setText() in select()
    // would call numberEdited() again.
    connect(m_number, &QLineEdit::textEdited, this, &GoToLineDialog::numberEdited);
    // Covers the mouse and the arrow keys alike. Row -1 means that the list has no current row,
    // and a row equal to m_selected is already shown.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_selected)
            select(row, true);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &GoToLineDialog::pressOk);
    new EnterFilter(m_list, [this] { pressOk(); });

    // The context menu: the two search options, "Найти", "ОК" and "Отмена", each with its key.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // An action added to the dialog appears in its context menu. The shortcut context lets the key
    // work while a child such as the search field has the focus, which a plain widget shortcut
    // would not.
    auto contextAction = [this](const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        this->addAction(a);
        return a;
    };
    QAction *upAction = contextAction(QStringLiteral("Поиск вверх"), QKeySequence(QStringLiteral("Alt+1")));
    upAction->setCheckable(true);
    // The check box and its action drive each other. This ends after one round, because toggled is
    // emitted only when the state really changes.
    connect(upAction, &QAction::toggled, m_up, &QCheckBox::setChecked);
    connect(m_up, &QCheckBox::toggled, upAction, &QAction::setChecked);
    QAction *caseAction
        = contextAction(QStringLiteral("Учитывать регистр"), QKeySequence(QStringLiteral("Alt+2")));
    caseAction->setCheckable(true);
    // Set by hand: the box was checked before the two were connected, so no signal brings the
    // action into step.
    caseAction->setChecked(true);
    connect(caseAction, &QAction::toggled, m_case, &QCheckBox::setChecked);
    connect(m_case, &QCheckBox::toggled, caseAction, &QAction::setChecked);
    // Unlike the button of the same name, this command doesn't search; it only prepares the search
    // field.
    connect(contextAction(QStringLiteral("Найти"), QKeySequence(QStringLiteral("Ctrl+F"))),
        &QAction::triggered, this, &GoToLineDialog::takeSearchText);
    connect(contextAction(QStringLiteral("ОК"), QKeySequence(QStringLiteral("Ctrl+Return"))),
        &QAction::triggered, this, &GoToLineDialog::pressOk);
    connect(contextAction(QStringLiteral("Отмена"), QKeySequence(QStringLiteral("Esc"))), &QAction::triggered,
        this, &QDialog::reject);
}

// The index is clamped to the list: 7 with three lines becomes 2, and the number field shows "3".
// With no lines the upper bound is qMax(0, -1) = 0, so m_selected is 0 without a row behind it;
// the box stays empty and pressOk() refuses it.
void GoToLineDialog::setLines(const QStringList &lines, int selected)
{
    m_lines = lines;
    {
        // Refilling can change the current row. Blocked, that can't reach the handler while
        // m_selected still belongs to the previous lines.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        m_list->addItems(lines);
    }
    m_selected = -1;
    select(qBound(0, selected, qMax(0, int(lines.size()) - 1)), true);
    m_number->setFocus();
}

// updateNumber is false while the user types a number that matches the line taken, so the field
// keeps its text and cursor. A typed "007" that leads to index 6 stays as it is, since 6 + 1
// equals 7.
void GoToLineDialog::select(int index, bool updateNumber)
{
    m_selected = index;
    {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(index);
    }
    // There is no item when the list is empty; value() below then gives an empty string.
    if (QListWidgetItem *item = m_list->item(index))
        m_list->scrollToItem(item);
    if (updateNumber)
        m_number->setText(QString::number(index + 1));
    m_line->setText(m_lines.value(index));
}

void GoToLineDialog::numberEdited(const QString &text)
{
    if (m_lines.isEmpty())
        return;
    bool ok = false;
    const int number = text.toInt(&ok);
    // An empty field and a number too large for int, such as 99999999999, both end here: the
    // selection stays and the typed text is left alone.
    if (!ok)
        return;
    const int index = lineOfNumber(number, int(m_lines.size()));
    // A number outside the file is corrected to the line taken.
    select(index, index + 1 != number);
}

void GoToLineDialog::pressOk()
{
    // Each way of accepting comes through here: the button, Enter, a double click and Ctrl+Return.
    // A line of spaces counts as empty, and the dialog then simply stays open without a message.
    if (m_lines.value(m_selected).trimmed().isEmpty())
        return;
    accept();
}

void GoToLineDialog::find()
{
    const bool up = m_up->isChecked();
    // The callback puts the question about going on from the other end of the file; its wording
    // follows the direction read once above.
    const int found = searchLines(m_lines, m_search->text(), m_selected, up, m_case->isChecked(), [this, up] {
        return m_prompts->question(QStringLiteral("Внимание!"),
            up ? QStringLiteral("Достигнуто начало файла.\nНачать поиск с конца?")
               : QStringLiteral("Достигнут конец файла.\nНачать поиск с начала?"));
    });
    // A negative result means that nothing was found, and the selection stays where it was.
    if (found >= 0)
        select(found, true);
}

void GoToLineDialog::takeSearchText()
{
    // Text can be selected in the box although it is read-only. A selection of spaces alone trims
    // to nothing and leaves the earlier search text in place.
    const QString selected = m_line->selectedText().trimmed();
    if (!selected.isEmpty())
        m_search->setText(selected);
    m_search->setFocus();
}
