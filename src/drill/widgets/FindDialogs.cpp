/*
 * Builds two window-modal search dialogs that share an editable history field and a pop-up menu
 * repeating their options. Showing a dialog refills the field from the history passed in; a search
 * takes the field's text, remembers it for findNext, runs it and then adds it to the history.
 * FindRowsDialog hands the text to a callback, while FindTextDialog searches its target editor and
 * moves the cursor there. The history is dereferenced without a null check and is not owned, so it
 * must outlive the dialog.
 */
#include "drill/widgets/FindDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

QComboBox *searchField(QWidget *parent)
{
    auto *field = new QComboBox(parent);
    field->setObjectName(QStringLiteral("ComboBox1"));
    field->setEditable(true);
    // Without NoInsert, Enter in the field would add the typed text to the list by itself; the
    // entries are meant to come from the history through showHistory.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setMaxCount(findtext::History::MaxEntries);
    field->setAccessibleName(QStringLiteral("Что искать"));
    field->lineEdit()->setAccessibleName(QStringLiteral("Что искать"));
    return field;
}

// The dialog's pop-up menu: the options as check items mirroring their controls, then "Поиск".
void addMenu(QDialog *dialog, QComboBox *field, const QList<std::pair<QAbstractButton *, QString>> &options,
    QPushButton *searchButton)
{
    auto *menu = new QMenu(dialog);
    int n = 1;
    for (const auto &[button, caption] : options) {
        QAction *a = menu->addAction(caption);
        a->setCheckable(true);
        // Numbers follow the list order, the first option getting Alt+1, so the order passed in
        // must match the "(Alt+N)" written in the controls' captions.
        a->setShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(n++)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        QAbstractButton *control = button;
        QObject::connect(a, &QAction::triggered, control, [control](bool on) { control->setChecked(on); });
        // The controls can be changed without the menu, so their state is copied in before it
        // opens. setChecked does not emit triggered, so this copy does not write back to the
        // control.
        QObject::connect(menu, &QMenu::aboutToShow, a, [a, control] { a->setChecked(control->isChecked()); });
        // Adding the action to the dialog as well lets its shortcut work while the menu is closed.
        dialog->addAction(a);
    }
    QAction *search = menu->addAction(QStringLiteral("Поиск"));
    search->setShortcut(QKeySequence(Qt::Key_Return));
    search->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(search, &QAction::triggered, searchButton, &QPushButton::click);
    dialog->addAction(search);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, menu,
        [menu, field] { menu->popup(field->mapToGlobal(QPoint(0, field->height()))); });
    dialog->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(dialog, &QWidget::customContextMenuRequested, menu,
        [menu, dialog](const QPoint &at) { menu->popup(dialog->mapToGlobal(at)); });
}

void showHistory(QComboBox *field, const findtext::History &history)
{
    field->clear();
    field->addItems(history.entries());
    // Filling an empty combo box selects its first item, so the selection is dropped and the text
    // blanked: the past searches stay in the list while the field starts empty.
    field->setCurrentIndex(-1);
    field->setEditText(QString());
    field->setFocus();
}

} // namespace

FindRowsDialog::FindRowsDialog(findtext::History *history, Search search, QWidget *parent)
    : QDialog(parent)
    , m_history(history)
    , m_search(std::move(search))
{
    setObjectName(QStringLiteral("TFormFindStr"));
    setWindowTitle(QStringLiteral("Найти"));
    // Modal to the main window only: the help window beside it stays usable.
    setWindowModality(Qt::WindowModal);
    m_text = searchField(this);
    auto *button = new QPushButton(QStringLiteral("Поиск"), this);
    button->setDefault(true);
    m_contains = new QRadioButton(QStringLiteral("Строка содержит (Alt+1)"), this);
    m_contains->setChecked(true);
    m_startsWith = new QRadioButton(QStringLiteral("Строка начинается с (Alt+2)"), this);
    m_close = new QCheckBox(QStringLiteral("После поиска закрыть окно \"Найти\" (Alt+3)"), this);
    m_close->setChecked(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_text, 0, 0);
    grid->addWidget(button, 0, 1);
    grid->addWidget(m_contains, 1, 0, 1, 2);
    grid->addWidget(m_startsWith, 2, 0, 1, 2);
    grid->addWidget(m_close, 3, 0, 1, 2);
    connect(button, &QPushButton::clicked, this, &FindRowsDialog::search);
    addMenu(this, m_text,
        { { m_contains, QStringLiteral("Строка содержит") },
            { m_startsWith, QStringLiteral("Строка начинается с") },
            { m_close, QStringLiteral("После поиска закрыть окно \"Найти\"") } },
        button);
}

// Radio buttons with the same parent exclude each other, so looking at one of the two is enough.
findtext::RowMatch FindRowsDialog::match() const
{
    return m_startsWith->isChecked() ? findtext::RowMatch::StartsWith : findtext::RowMatch::Contains;
}

bool FindRowsDialog::closesAfterSearch() const
{
    return m_close->isChecked();
}

// Blank text is ignored and leaves the last search as it was. Trimming serves that test alone: "
// ab" is searched for and stored with its space.
void FindRowsDialog::search()
{
    const QString text = m_text->currentText();
    if (text.trimmed().isEmpty())
        return;
    m_last = text;
    if (m_search)
        m_search(text, match());
    m_history->add(text);
    if (m_close->isChecked())
        accept();
}

// Repeats the remembered text but reads the match mode afresh, so a changed radio button applies
// to the next repeat.
void FindRowsDialog::findNext()
{
    if (!m_last.isEmpty() && m_search)
        m_search(m_last, match());
}

void FindRowsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showHistory(m_text, *m_history);
}

FindTextDialog::FindTextDialog(findtext::History *history, Prompts *prompts, QWidget *parent)
    : QDialog(parent)
    , m_history(history)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("TFormFind"));
    setWindowTitle(QStringLiteral("Найти"));
    // Modal to the main window only: the help window beside it stays usable.
    setWindowModality(Qt::WindowModal);
    m_text = searchField(this);
    auto *button = new QPushButton(QStringLiteral("Поиск"), this);
    button->setDefault(true);
    m_wholeWord = new QCheckBox(QStringLiteral("Только слово целиком (Alt+1)"), this);
    m_matchCase = new QCheckBox(QStringLiteral("С учетом регистра (Alt+2)"), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_text, 0, 0);
    grid->addWidget(button, 0, 1);
    grid->addWidget(m_wholeWord, 1, 0, 1, 2);
    grid->addWidget(m_matchCase, 2, 0, 1, 2);
    connect(button, &QPushButton::clicked, this, &FindTextDialog::search);
    addMenu(this, m_text,
        { { m_wholeWord, QStringLiteral("Только слово целиком") },
            { m_matchCase, QStringLiteral("С учетом регистра") } },
        button);
}

// Returns false, leaving the editor's cursor where it was, when there is no target, no prompts or
// no match. The target is a QPointer, so it reads as null once the editor is destroyed.
bool FindTextDialog::run(const QString &text)
{
    if (!m_target || !m_prompts)
        return false;
    const QTextCursor found = findtext::searchDocument(m_target->document(), m_target->textCursor(), text,
        m_wholeWord->isChecked(), m_matchCase->isChecked(), *m_prompts);
    if (found.isNull())
        return false;
    m_target->setFocus();
    // The match becomes the editor's cursor, which the next run passes to the search again; this
    // is how findNext carries on from the previous match.
    m_target->setTextCursor(found);
    m_target->ensureCursorVisible();
    return true;
}

// Closes the dialog after a non-blank search whether or not anything was found, and the text
// enters the history in both cases.
void FindTextDialog::search()
{
    const QString text = m_text->currentText();
    if (text.trimmed().isEmpty())
        return;
    m_last = text;
    run(text);
    m_history->add(text);
    accept();
}

void FindTextDialog::findNext()
{
    if (!m_last.isEmpty())
        run(m_last);
}

void FindTextDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showHistory(m_text, *m_history);
    // This must follow showHistory, which blanks the field. The initial text is used once: it is
    // cleared here, so the next showing starts empty unless setInitialText is called again.
    if (!m_initial.isEmpty()) {
        m_text->setEditText(m_initial);
        m_text->lineEdit()->selectAll();
        m_initial.clear();
    }
}
