/*
 * Runs the word list tabs of the statistics page: it shows six lists, moves entries into the
 * selected words and turns those into an exercise. build() makes the models and two empty tabs;
 * the views of a tab are made when it is first shown. Edits of kept lists go to WordLists, whose
 * signals refresh models and caption, while the frequent words live in their model alone. A Kind
 * indexes models and views alike, and the shared menu and its shortcuts act on focusedKind().
 * connect() must have filled the service pointers before a menu opens or an exercise runs.
 */
#include "wordlists/widgets/WordListsModule.h"

#include "exercises/TextOptions.h"
#include "frame/AppContext.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "session/ExerciseRunner.h"
#include "session/HintDisplay.h"
#include "session/TypingSession.h"
#include "settings/SettingsTable.h"
#include "stats/StatsTable.h"
#include "wordlists/WordListModel.h"
#include "wordlists/WordListOps.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace wordlists;

namespace {

// Indexed by Kind, so the order must match the names in makeView. The Count entry only holds the
// place of the frequent words; build() takes the other branch for them and never reads it.
constexpr WordLists::List keptList[] = { WordLists::ProblemWords, WordLists::WordSpeeds, WordLists::Count,
    WordLists::TranslationErrors, WordLists::SoundErrors, WordLists::SelectedWords };

// Shows the wait cursor for the length of a scope, early returns included. Qt keeps override
// cursors on a stack, so each set needs exactly one restore; a copy would restore once too often.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// fillTab later adds the contents to the layout made here; without it tab->layout() would be null.
QWidget *emptyTab(const QString &name)
{
    auto *tab = new QWidget;
    tab->setObjectName(name);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    return tab;
}

void fillTab(QWidget *tab, QWidget *contents)
{
    contents->setParent(tab);
    tab->layout()->addWidget(contents);
    // A layout shows a widget added to a shown parent only once events were handled.
    contents->show();
}

// The selected rows of a list; none while it is not made.
QModelIndexList selectedRows(const QListView *v)
{
    return v ? v->selectionModel()->selectedRows() : QModelIndexList();
}

} // namespace

WordListsModule::WordListsModule() = default;
WordListsModule::~WordListsModule() = default;

void WordListsModule::build(AppContext &context)
{
    m_context = &context;
    m_lists = &context.get<WordLists>();
    for (int k = 0; k < KindCount; ++k) {
        // The built-in list is read when its view is made or its words are first asked for.
        m_models[k] = k == Frequent ? new WordListModel(QStringList(), context.window)
                                    : new WordListModel(m_lists, keptList[k], context.window);
    }

    // Tabs of the statistics page. Their contents are made the first time each is shown; the models
    // above keep the lists.
    StatsTabs *tabs = &context.get<StatsTabs>();
    m_problemTab = emptyTab(QStringLiteral("TabSheet6"));
    m_soundTab = emptyTab(QStringLiteral("TabSheetErrSound"));
    tabs->addTab(m_problemTab, QStringLiteral("По проблемным словам"));
    tabs->addTab(m_soundTab, QStringLiteral("Ошибки озвучивания"));
    tabs->onTabShown([this](QWidget *tab) { tabShown(tab); });
    // Opening the page need not change the tab, so the current one is passed to tabShown here as
    // well. Repeated calls do no harm: a tab is filled only while its view is missing.
    context.pages->onPageShown([this, tabs](Page page) {
        if (page == Page::Statistics)
            tabShown(tabs->currentTab());
    });
    for (auto signal : { &WordLists::listChanged, &WordLists::listReplaced }) {
        // QObject::connect is spelled out because the member connect(AppContext &) hides the
        // inherited name.
        QObject::connect(m_lists, signal, this, [this](WordLists::List l) {
            if (l == WordLists::SelectedWords)
                updateCaption();
        });
    }

    // Fires once, 30 ms after runSelectedWords has asked for another keyboard layout, and runs
    // that method again from its start.
    m_retry = new QTimer(this);
    m_retry->setObjectName(QStringLiteral("Timer6"));
    m_retry->setSingleShot(true);
    m_retry->setInterval(30);
    QObject::connect(m_retry, &QTimer::timeout, this, &WordListsModule::runSelectedWords);
}

void WordListsModule::tabShown(QWidget *tab)
{
    if (!tab)
        return;
    if (tab == m_problemTab) {
        if (!m_views[Problem])
            fillTab(tab, buildProblemTab());
        // The label exists only once the tab is built, and updateCaption ignores changes that came
        // earlier, so the count is brought up to date here.
        updateCaption();
    } else if (tab == m_soundTab && !m_views[Sound]) {
        fillTab(tab, buildSoundTab());
    }
}

void WordListsModule::makePopup()
{
    // The context menu of all six lists; its items follow the list that has the focus.
    m_popup = new QMenu(m_context->window);
    m_popup->setObjectName(QStringLiteral("PopupMenu2"));
    m_info = m_popup->addAction(QString());
    m_info->setEnabled(false);
    m_popup->addSeparator();
    m_sortWords = m_popup->addAction(QStringLiteral("Сортировать по словам"));
    m_sortCount = m_popup->addAction(QStringLiteral("Сортировать по кол. ошибок"));
    m_sortFrequency = m_popup->addAction(QStringLiteral("Сортировать по частоте исп."));
    m_sortSpeed = m_popup->addAction(QStringLiteral("Сортировать по скорости наб."));
    m_popup->addSeparator();
    m_selectAll = m_popup->addAction(QStringLiteral("Выделить всё"));
    m_selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_copy = m_popup->addAction(QStringLiteral("Копировать"));
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_copyWords = m_popup->addAction(QStringLiteral("Копировать только слова"));
    m_copyWords->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_delete = m_popup->addAction(QStringLiteral("Удалить строки"));
    m_delete->setShortcut(QKeySequence(Qt::Key_Delete));
    m_popup->addSeparator();
    m_popup->addAction(QStringLiteral("! Удерживая Ctrl или Shift можно выделять группу"))->setEnabled(false);
    // makeView adds these actions to every list. The widget context limits a key to the list that
    // has the focus; a wider one would let it act while the focus is elsewhere in the window.
    for (QAction *a : { m_selectAll, m_copy, m_copyWords, m_delete })
        a->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(m_popup, &QMenu::aboutToShow, this, &WordListsModule::preparePopup);
    QObject::connect(
        m_sortWords, &QAction::triggered, this, [this] { sortList(focusedKind(), int(SortKey::Words)); });
    QObject::connect(m_sortCount, &QAction::triggered, this,
        [this] { sortList(focusedKind(), int(SortKey::NumberHighest)); });
    QObject::connect(m_sortFrequency, &QAction::triggered, this,
        [this] { sortList(focusedKind(), int(SortKey::NumberHighest)); });
    QObject::connect(m_sortSpeed, &QAction::triggered, this,
        [this] { sortList(focusedKind(), int(SortKey::SpeedLowest)); });
    QObject::connect(m_selectAll, &QAction::triggered, this, &WordListsModule::selectAll);
    QObject::connect(m_copy, &QAction::triggered, this, [this] { copySelected(false); });
    QObject::connect(m_copyWords, &QAction::triggered, this, [this] { copySelected(true); });
    // The Delete key triggers the action without opening the menu, so preparePopup runs here to
    // judge the list focused now. For the frequent words it hides the action, and nothing is
    // deleted.
    QObject::connect(m_delete, &QAction::triggered, this, [this] {
        preparePopup();
        if (m_delete->isVisible() && m_delete->isEnabled())
            deleteSelected();
    });
}

// Fills the frequent words on the first request. A flag decides this, not an empty list, so the
// built-in words are read once and a later sort of them is not overwritten.
WordListModel *WordListsModule::model(Kind k) const
{
    if (k == Frequent && !m_frequentRead) {
        m_frequentRead = true;
        m_models[k]->setEntries(builtInFrequentWords());
    }
    return m_models[k];
}

// Makes the view of one list and registers it in m_views and m_viewports. It must come before
// sortButtons for the same kind, which reads the view's object name. The popup is made first
// because the view takes four of its actions.
QListView *WordListsModule::makeView(Kind k, const QString &name, QWidget *parent)
{
    if (!m_popup)
        makePopup();
    auto *v = new QListView(parent);
    v->setObjectName(name);
    // What a screen reader calls the list: the tab it stands on, or what it holds.
    static const char *const names[KindCount] = { "Проблемные слова", "Скорость набора слов",
        "Часто встречаемые слова", "Ошибки перевода", "Ошибки озвучивания", "Выбранные слова" };
    v->setAccessibleName(QString::fromUtf8(names[k]));
    v->setProperty("schemeRole", QStringLiteral("sheet"));
    v->setModel(model(k));
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->installEventFilter(this);
    // Both are watched: key and focus events reach the view, while mouse events over the entries
    // go to its viewport.
    v->viewport()->installEventFilter(this);
    for (QAction *a : { m_selectAll, m_copy, m_copyWords, m_delete })
        v->addAction(a);
    m_views[k] = v;
    m_viewports[k] = v->viewport();
    QObject::connect(v, &QListView::customContextMenuRequested, this, [this, v](const QPoint &pos) {
        // The list takes the focus before the menu opens, because preparePopup and the menu items
        // find their list through focusedKind().
        v->setFocus();
        m_popup->popup(v->viewport()->mapToGlobal(pos));
    });
    QObject::connect(v, &QListView::doubleClicked, this, [this, k] {
        if (k == Selected)
            removeSelected();
        else if (k != Sound)
            selectFrom(k);
    });
    return v;
}

// Unlike the menu items, the buttons carry their kind in the lambda, since a click can move the
// focus off the list. Their names come from the view, for example ListBox4SortWords and
// ListBox4SortNumbers for the speeds.
QWidget *WordListsModule::sortButtons(Kind k, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *byWords
        = button(m_views[k]->objectName() + QStringLiteral("SortWords"), QStringLiteral("По словам"), row);
    QObject::connect(byWords, &QPushButton::clicked, this, [this, k] { sortList(k, int(SortKey::Words)); });
    layout->addWidget(byWords);
    // This default serves the problem, translation and sound lists. Frequencies change only the
    // caption; speeds also change the key, so that the slowest words come first.
    QString caption = QStringLiteral("По кол. ошибок");
    SortKey key = SortKey::NumberHighest;
    if (k == Frequent)
        caption = QStringLiteral("По частоте исп.");
    else if (k == Speeds) {
        caption = QStringLiteral("По скорости наб.");
        key = SortKey::SpeedLowest;
    }
    auto *byNumber = button(m_views[k]->objectName() + QStringLiteral("SortNumbers"), caption, row);
    QObject::connect(byNumber, &QPushButton::clicked, this, [this, k, key] { sortList(k, int(key)); });
    layout->addWidget(byNumber);
    layout->addStretch();
    return row;
}

QWidget *WordListsModule::buildProblemTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);

    auto *problems = makeView(Problem, QStringLiteral("ListBox1"), tab);
    grid->addWidget(problems, 0, 0);
    grid->addWidget(sortButtons(Problem, tab), 1, 0);

    auto *middle = new QVBoxLayout;
    auto *choose = button(QStringLiteral("BitBtn3"), QStringLiteral("Выбрать"), tab);
    choose->setIcon(choose->style()->standardIcon(QStyle::SP_ArrowRight));
    QObject::connect(choose, &QPushButton::clicked, this, [this] { selectFrom(Problem); });
    auto *remove = button(QStringLiteral("BitBtn2"), QStringLiteral("Убрать из выбранных"), tab);
    remove->setIcon(remove->style()->standardIcon(QStyle::SP_ArrowLeft));
    QObject::connect(remove, &QPushButton::clicked, this, &WordListsModule::removeSelected);
    auto *run = button(QStringLiteral("BitBtn5"), QStringLiteral("Выполнить"), tab);
    QObject::connect(run, &QPushButton::clicked, this, &WordListsModule::runSelectedWords);
    m_repeat = new QCheckBox(QStringLiteral("Повтор слов"), tab);
    m_repeat->setObjectName(QStringLiteral("CheckBox4"));
    // The setting may have been read before the box existed, so the box starts from m_repeatWords.
    // Afterwards toggled keeps the member current, and the choosing methods read the member, not
    // the box.
    m_repeat->setChecked(m_repeatWords);
    QObject::connect(m_repeat, &QCheckBox::toggled, this, [this](bool on) { m_repeatWords = on; });
    middle->addWidget(choose);
    middle->addWidget(remove);
    middle->addWidget(run);
    middle->addWidget(m_repeat);
    middle->addStretch();
    grid->addLayout(middle, 0, 1);

    auto *right = new QVBoxLayout;
    m_caption = new QLabel(tab);
    m_caption->setObjectName(QStringLiteral("Label2"));
    right->addWidget(m_caption);
    right->addWidget(makeView(Selected, QStringLiteral("ListBox2"), tab));
    grid->addLayout(right, 0, 2);

    auto *lower = new QTabWidget(tab);
    lower->setObjectName(QStringLiteral("PageControl3"));
    lower->setAccessibleName(QStringLiteral("Списки слов"));

    auto *speedTab = new QWidget;
    auto *speedLayout = new QVBoxLayout(speedTab);
    speedLayout->addWidget(makeView(Speeds, QStringLiteral("ListBox4"), speedTab));
    speedLayout->addWidget(sortButtons(Speeds, speedTab));
    auto *speedChoose = button(QStringLiteral("BitBtn9"), QStringLiteral("Выбрать"), speedTab);
    QObject::connect(speedChoose, &QPushButton::clicked, this, [this] { selectFrom(Speeds); });
    speedLayout->addWidget(speedChoose);
    speedLayout->addWidget(wrappedLabel(
        QStringLiteral("Выявляйте слова с малой скоростью набора и выбирайте их для выполнения."), speedTab));
    lower->addTab(speedTab, QStringLiteral("Скорость набора слов"));

    auto *frequentTab = new QWidget;
    auto *frequentLayout = new QVBoxLayout(frequentTab);
    frequentLayout->addWidget(makeView(Frequent, QStringLiteral("ListBox3"), frequentTab));
    frequentLayout->addWidget(sortButtons(Frequent, frequentTab));
    auto *frequentRow = new QHBoxLayout;
    auto *frequentChoose = button(QStringLiteral("BitBtn7"), QStringLiteral("Выбрать"), frequentTab);
    QObject::connect(frequentChoose, &QPushButton::clicked, this, [this] { selectFrom(Frequent); });
    auto *random = button(QStringLiteral("BitBtn8"), QStringLiteral("Случ. выбор"), frequentTab);
    QObject::connect(random, &QPushButton::clicked, this, &WordListsModule::randomChoice);
    m_count = new QLineEdit(QStringLiteral("1"), frequentTab);
    m_count->setObjectName(QStringLiteral("Edit1"));
    m_count->setAccessibleName(QStringLiteral("Сколько слов выбрать случайно"));
    m_count->installEventFilter(this);
    m_countSpin = new QSpinBox(frequentTab);
    m_countSpin->setObjectName(QStringLiteral("UpDown2"));
    m_countSpin->setAccessibleName(QStringLiteral("Сколько слов выбрать случайно"));
    m_countSpin->setRange(1, 100);
    m_countSpin->setValue(1);
    // Field and spin box follow each other. The comparison avoids rewriting text that already
    // reads the same, which would move the cursor to the end while the user is typing.
    QObject::connect(m_countSpin, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_count->text() != QString::number(v))
            m_count->setText(QString::number(v));
    });
    // textEdited is emitted for the user's edits but not for setText, so corrections made by
    // countEdited or the spin box do not call countEdited again.
    QObject::connect(m_count, &QLineEdit::textEdited, this, &WordListsModule::countEdited);
    frequentRow->addWidget(frequentChoose);
    frequentRow->addWidget(random);
    frequentRow->addWidget(m_count);
    frequentRow->addWidget(m_countSpin);
    frequentRow->addStretch();
    frequentLayout->addLayout(frequentRow);
    lower->addTab(frequentTab, QStringLiteral("Часто встречаемые слова"));

    auto *translationTab = new QWidget;
    auto *translationLayout = new QVBoxLayout(translationTab);
    translationLayout->addWidget(makeView(Translation, QStringLiteral("ListBox5"), translationTab));
    translationLayout->addWidget(sortButtons(Translation, translationTab));
    auto *translationChoose = button(QStringLiteral("BitBtn13"), QStringLiteral("Выбрать"), translationTab);
    QObject::connect(translationChoose, &QPushButton::clicked, this, [this] { selectFrom(Translation); });
    translationLayout->addWidget(translationChoose);
    translationLayout->addWidget(wrappedLabel(
        QStringLiteral(
            "В режиме F12 ошибка выбранного перевода добавляет 5 для нового слова, 3 для слова с нулевой "
            "ошибкой, 2 для слова с ошибкой > 0.\nПравильно выбранный перевод вычитает всего 1 ошибку, так "
            "что стремитесь не ошибаться."),
        translationTab));
    lower->addTab(translationTab, QStringLiteral("Ошибки перевода"));

    grid->addWidget(lower, 2, 0, 1, 3);
    // The rows with the lists share the spare height equally; row 1 with the sort buttons keeps
    // its own.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget *WordListsModule::buildSoundTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(wrappedLabel(
        QStringLiteral(
            "Данная статистика будет собираться только в том случае, если озвучивание включено и сброшен "
            "флаг \"Озвучивать всегда только SAPI\".\nТут Вы можете просмотреть слова, озвучивание которых "
            "не было осуществлено, так как не был найден файл типа \"слово.wav\" в папке \"Words\" или в "
            "других двух папках, задаваемых пользователем."),
        tab));
    // This list can be sorted, copied and have rows deleted, but its entries cannot be chosen, so
    // it gets no choose button.
    layout->addWidget(makeView(Sound, QStringLiteral("ListBoxErrSound"), tab));
    layout->addWidget(sortButtons(Sound, tab));
    return tab;
}

// Gives the texts of the selected rows from top to bottom, or nothing while the view is not made.
// The selection model promises no row order: after a click on row 7 and a Ctrl click on row 2 it
// may give 7 first. Sorting makes it 2, 7, the order selectInto is meant to receive.
QStringList WordListsModule::selectedEntries(Kind k) const
{
    QModelIndexList rows = selectedRows(m_views[k]);
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList entries;
    for (const QModelIndex &i : rows)
        entries.append(i.data().toString());
    return entries;
}

// The source list keeps its entries; only the selected words are replaced, as a whole and through
// WordLists, so that the other users of the list hear of it.
void WordListsModule::selectFrom(Kind source)
{
    BusyCursor busy;
    m_lists->setList(WordLists::SelectedWords,
        selectInto(m_lists->list(WordLists::SelectedWords), selectedEntries(source), m_repeatWords));
}

void WordListsModule::randomChoice()
{
    if (m_count && m_count->text().isEmpty())
        m_count->setText(QStringLiteral("1"));
    // Text that is no number, which a paste can leave in the field, counts as 1.
    const int count = m_count ? choiceCount(m_count->text()).value_or(1) : 1;
    BusyCursor busy;
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    // The namespace is written out because this method has the same name and would be found first.
    // Asking model(Frequent) also reads the built-in words if nothing has done so yet.
    m_lists->setList(WordLists::SelectedWords,
        wordlists::randomChoice(m_lists->list(WordLists::SelectedWords), model(Frequent)->entries(), count,
            m_repeatWords, random));
}

// Corrects the typed count and passes it to the spin box. With the range 1 to 100, typing 250 ends
// with 100 in both, and typing 0 gives 1.
void WordListsModule::countEdited()
{
    if (!m_count)
        return;
    const std::optional<int> n = choiceCount(m_count->text());
    // An empty field would count as 1 but is left empty here, so that the user can delete the
    // number and type another. randomChoice writes the 1 when it needs it.
    if (m_count->text().isEmpty())
        return;
    // The text stays but is selected, so the next digit replaces it; the spin box keeps its last
    // value.
    if (!n) {
        m_count->selectAll();
        return;
    }
    if (QString::number(*n) != m_count->text())
        m_count->setText(QString::number(*n));
    m_countSpin->setValue(*n);
}

void WordListsModule::removeSelected()
{
    // Row numbers of the view are positions in the kept list, because the model shows it unsorted
    // and unfiltered. Unlike deleteSelected, this asks no question.
    QList<int> rows;
    for (const QModelIndex &i : selectedRows(m_views[Selected]))
        rows.append(i.row());
    m_lists->setList(WordLists::SelectedWords, withoutRows(m_lists->list(WordLists::SelectedWords), rows));
}

void WordListsModule::sortList(Kind k, int sortKey)
{
    // The selected words keep the order in which they were chosen, as that is the order in which
    // they are put into the exercise text.
    if (k == Selected)
        return;
    BusyCursor busy;
    QStringList entries = model(k)->entries();
    // The sort works on a copy, written back only on success. Sound entries are read from the last
    // blank: in "ice cream 3" the text after the first blank is "cream 3", which is no number,
    // while the last blank leads to 3.
    if (sortEntries(entries, SortKey(sortKey), k == Sound ? NumberAt::LastBlank : NumberAt::FirstBlank))
        model(k)->setEntries(entries);
}

// Falls back to the list that last had the focus when none has it now, for instance after a click
// on a button. The result does not prove that the view exists, so callers that need the view check
// it.
WordListsModule::Kind WordListsModule::focusedKind() const
{
    for (int k = 0; k < KindCount; ++k) {
        if (m_views[k] && m_views[k]->hasFocus())
            return Kind(k);
    }
    return m_lastFocused;
}

// Fits the shared menu to the focused list. Each list except the selected words gets the sort by
// words and exactly one sort by number. For 120 entries with 3 selected, the first line reads "!
// Всего слов: 120, выделено 3".
void WordListsModule::preparePopup()
{
    if (!m_popup)
        return;
    const Kind k = focusedKind();
    const int total = model(k)->rowCount();
    const int chosen = int(selectedRows(m_views[k]).size());
    QString info = QStringLiteral("! Всего слов: ") + QString::number(total);
    if (chosen > 0)
        info += QStringLiteral(", выделено ") + QString::number(chosen);
    m_info->setText(info);
    m_sortWords->setVisible(k != Selected);
    m_sortCount->setVisible(k == Problem || k == Translation || k == Sound);
    m_sortFrequency->setVisible(k == Frequent);
    m_sortSpeed->setVisible(k == Speeds);
    m_delete->setVisible(k != Frequent);
    // A ban on deletion in the statistics table does not cover the selected words, which hold only
    // copies of entries from other lists.
    m_delete->setEnabled(k == Selected || !m_table->deletionForbidden());
}

void WordListsModule::selectAll()
{
    if (QListView *v = m_views[focusedKind()])
        v->selectAll();
}

void WordListsModule::copySelected(bool wordsOnly)
{
    const QString text = copyText(selectedEntries(focusedKind()), wordsOnly);
    // Clipboard readers that go by the input language get Russian, as the words mostly are.
    KeyboardLayout *keyboard = m_context->services.keyboard;
    const bool english = keyboard && keyboard->active() == KeyboardLayout::Language::English;
    if (keyboard)
        keyboard->activate(KeyboardLayout::Language::Russian);
    QGuiApplication::clipboard()->setText(text);
    // The flag is true only when there is a keyboard service, so the pointer needs no second
    // check.
    if (english)
        keyboard->activate(KeyboardLayout::Language::English);
}

// Deletes the selected rows of the focused list after a question worded for that list. Whether
// deletion is allowed is not checked here: the handler in makePopup does that before the call.
void WordListsModule::deleteSelected()
{
    const Kind k = focusedKind();
    if (!m_views[k])
        return;
    QString question;
    switch (k) {
    case Problem:
        question = QStringLiteral("Удалить выделенные строки из списка проблемных слов?");
        break;
    case Translation:
        question = QStringLiteral("Удалить выделенные строки из списка ошибок перевода?");
        break;
    case Speeds:
        question = QStringLiteral("Удалить выделенные строки из списка слов по скорости набора?");
        break;
    case Sound:
        question = QStringLiteral("Удалить выделенные строки из списка ошибок озвучивания?");
        break;
    case Selected:
        question = QStringLiteral("Удалить выделенные строки?");
        break;
    default:
        return;
    }
    if (!m_context->services.prompts->question(QStringLiteral("Внимание!"), question))
        return;
    QList<int> rows;
    for (const QModelIndex &i : selectedRows(m_views[k]))
        rows.append(i.row());
    model(k)->setEntries(withoutRows(model(k)->entries(), rows));
}

void WordListsModule::updateCaption()
{
    if (!m_caption)
        return;
    m_caption->setText(selectedCaption(int(m_lists->list(WordLists::SelectedWords).size())));
}

// build() does not use these services, but preparePopup needs m_table and runSelectedWords the
// other three, so this must run before either of them.
void WordListsModule::connect(AppContext &context)
{
    m_runner = &context.get<ExerciseRunner>();
    m_session = &context.get<TypingSession>();
    m_windows = &context.get<InputWindows>();
    m_table = &context.get<StatsTable>();
}

// Works in a fixed order: end the running exercise, get the keyboard layout right, replace the
// hint text, open the execution page. It may return early to wait for the layout and is then
// called again by m_retry, so the steps before the wait must bear repeating.
void WordListsModule::runSelectedWords()
{
    ExerciseRunner *runner = m_runner;
    TypingSession *session = m_session;
    // Zero stands for no running exercise. It is set before the wait for the layout, so the retry
    // does not ask the question again.
    if (runner->runningExercise() != 0) {
        if (!m_context->services.prompts->question(
                QStringLiteral("Внимание!"), QStringLiteral("Прервать выполнение упражнения?")))
            return;
        runner->setRunningExercise(0);
    }

    // A layout switch takes effect once events were handled: come back to this tab and try again.
    KeyboardLayout *keyboard = m_context->services.keyboard;
    if (keyboard && !m_retry->isActive() && keyboard->activeLayoutName() != keyboard->referenceLayoutName()) {
        // One of two languages is activated: a reference layout that does not bear the English
        // name is treated as Russian.
        const bool english = keyboard->referenceLayoutName()
            == KeyboardLayout::layoutName(KeyboardLayout::Language::English);
        keyboard->activate(english ? KeyboardLayout::Language::English : KeyboardLayout::Language::Russian);
        m_context->pages->showPage(Page::Statistics);
        m_retry->start();
        return;
    }

    QTextEdit *hint = m_windows->hintWindow();
    QTextEdit *input = m_windows->inputWindow();

    // As if the pupil edited the hint text: no word is marked while it changes.
    session->onHintKey();
    session->onHintChangedByUser();
    const QStringList selected = m_lists->list(WordLists::SelectedWords);
    // With nothing selected, the texts and the page are left alone and only the session calls
    // around this block run.
    if (!selected.isEmpty()) {
        input->clear();
        {
            // The guard covers just the clearing and the insertion; it has ended before the
            // session is told of the new text. Entries lose their numbers but keep the first blank
            // as a separator: "house  3" and "tree  1" become "house tree ".
            HintDisplay::Guard g(session->display());
            hint->clear();
            QTextCursor(hint->document()).insertText(selectedWordsText(selected));
        }
        // Shuffling needs both options and takes the place of the plain change report. The new
        // text must be in the hint by now, since shuffleWords is not given any.
        if (session->options().wordOrder && session->options().autoShuffle)
            session->shuffleWords();
        else
            session->onHintChangedByUser();
        m_context->pages->showPage(Page::Execution);
        session->onHintChangedByUser();
    }
    // The edit is over: the first word is marked again.
    session->onHintFocusGained();
    session->onHintChangedByUser();
}

// Limits typing in the count field to digits, lets the focus follow the mouse between the lists
// and makes Enter choose entries. Returning true stops an event; what is not handled goes on to
// the base class.
bool WordListsModule::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_count && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
        // Backspace carries a control character as its text, so it is named here; arrows and
        // similar keys carry no text and pass.
        const bool editingKey = key->key() == Qt::Key_Backspace || text.isEmpty();
        return !(digit || editingKey);
    }
    // Compared by address only: a list being destroyed still sends events, and is no list any more.
    for (int k = 0; k < KindCount; ++k) {
        QListView *v = m_views[k];
        if (!v || (watched != v && watched != m_viewports[k]))
            continue;
        if (event->type() == QEvent::Destroy || event->type() == QEvent::DeferredDelete)
            break;
        // Pointing at a list is enough to focus it, so the shortcuts act on the list under the
        // mouse.
        if (event->type() == QEvent::Enter)
            v->setFocus(Qt::MouseFocusReason);
        else if (event->type() == QEvent::FocusIn)
            m_lastFocused = Kind(k);
        else if (event->type() == QEvent::KeyPress && watched == v) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter does what a double click does in the four source lists. In the selected words
            // and the sound errors the key goes on to the view.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && k != Selected && k != Sound) {
                selectFrom(Kind(k));
                return true;
            }
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WordListsModule::declareSettings(SettingsTable &table)
{
    table.add(
        SettingsBlock(QStringLiteral("wordlists.repeat")).after({ QStringLiteral("session.errorSoundFile") })
            .flag(
                QStringLiteral("STAT"), QStringLiteral("REPWORD"), false, [this] { return m_repeatWords; },
                [this](bool on) {
                    // The member is set first because the problem tab, and with it the box, may
                    // not be made yet; buildProblemTab then starts the box from the member. If the
                    // box exists, setChecked may emit toggled, which only stores the same value
                    // again.
                    m_repeatWords = on;
                    if (m_repeat)
                        m_repeat->setChecked(on);
                }));
}
