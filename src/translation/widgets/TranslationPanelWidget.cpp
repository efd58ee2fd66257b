/*
 * Builds the full and the compact view of the translation panel and keeps both in step with a
 * TranslationPanel object, which supplies the options, window documents, word list and short
 * dictionary. Clicks, keys and check boxes call into that object, and its signals come back to
 * change pages, captions, lines and list rows, so most loops end at a test for "already there".
 * One event filter serves the lists, text windows, line fields and splitter. Side pane widths live
 * in an array of their own and reach the splitter once it is on screen. The constructor makes the
 * widgets before the connections that use them, and pane, page and window numbers must keep their
 * order.
 */
#include "translation/widgets/TranslationPanelWidget.h"

#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "dictionary/ShortDictionaryModel.h"
#include "platform/Rtf.h"
#include "session/WordRules.h"
#include "translation/TranslatedWords.h"
#include "translation/TranslationWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Longest gap, in milliseconds, between two presses on the same list that still counts as a double
// press. The list handlers measure it with their own timer, so the desktop's double-click setting
// does not change it.
constexpr int kDoubleClickMs = 250;

// Links are not followed, because a QTextBrowser that opens a link replaces the text it shows.
// Undo is switched on explicitly since QTextBrowser starts with it off. That setting belongs to
// the document, so a window given another document afterwards takes over that document's setting.
QTextBrowser *makeRichEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QTextBrowser(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setOpenLinks(false);
    edit->setUndoRedoEnabled(true);
    return edit;
}

// The action is added to the owner as well as parented to it, because a shortcut works through the
// widgets its action was added to. With the chosen context the key acts while the owner or one of
// its children has the focus. The order of calls is also the order of the owner's action list,
// from which the translation windows get their menus.
QAction *addCommand(QWidget *owner, const QString &name, const QString &caption, const QKeySequence &key = {})
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    owner->addAction(action);
    return action;
}

} // namespace

// The order here matters. Page 0 of m_views is the splitter and page 1 the compact view, and the
// switch by isCompact() relies on it. The compact view is built before the options pane that makes
// m_word, which works because its handler touches m_word only when Return is pressed.
TranslationPanelWidget::TranslationPanelWidget(TranslationPanel &panel, QWidget *parent)
    : QWidget(parent)
    , m_panel(panel)
    , m_views(new QStackedWidget(this))
    , m_splitter(new QSplitter(Qt::Horizontal))
    , m_widths { 185, 185, 0, 182 }
{
    setObjectName(QStringLiteral("PanelPerevod"));
    // The lower panel is black for the keyboard picture; the panel's labels and check boxes must
    // not inherit that (black captions on black).
    QPalette own = palette();
    // The colours come from the application's palette and not from the parent. Setting a role
    // without naming a group gives the active, inactive and disabled states the same colour.
    const QPalette app = QApplication::palette();
    for (const QPalette::ColorRole role : { QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
             QPalette::Button, QPalette::ButtonText, QPalette::AlternateBase })
        own.setColor(role, app.color(role));
    setPalette(own);
    // Without this a child widget does not paint its own Window colour and the parent's background
    // shows through.
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_views);
    m_splitter->setObjectName(QStringLiteral("SplitterPer"));
    m_splitter->setChildrenCollapsible(true);
    m_views->addWidget(m_splitter);
    m_views->addWidget(buildCompact());

    // Left: the short dictionary and the abbreviations.
    m_leftTabs = new QTabWidget;
    m_leftTabs->setObjectName(QStringLiteral("PanelPer0"));
    m_leftTabs->setAccessibleName(QStringLiteral("Словарь и аббревиатуры"));
    m_dictionaryList = new QListView;
    m_dictionaryList->setObjectName(QStringLiteral("ListBoxDic2"));
    m_dictionaryList->setAccessibleName(QStringLiteral("Краткий словарь"));
    m_dictionaryList->setProperty("schemeRole", QStringLiteral("list"));
    // Lets the view measure one row and use that height for the rest, which keeps a long
    // dictionary quick to lay out. It holds as long as the rows are equally high.
    m_dictionaryList->setUniformItemSizes(true);
    m_dictionaryList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dictionaryModel = new ShortDictionaryModel(
        m_panel.shortDictionary(), ShortDictionaryModel::Column::Lines, m_dictionaryList);
    m_dictionaryList->setModel(m_dictionaryModel);
    // Mouse events of a list arrive at its viewport and key events at the list itself, so the
    // filter is installed on both. eventFilter tells them apart by the watched object.
    m_dictionaryList->viewport()->installEventFilter(this);
    m_dictionaryList->installEventFilter(this);
    m_leftTabs->addTab(m_dictionaryList, QStringLiteral("Словарь"));
    m_abbreviations = makeRichEdit(QStringLiteral("RichEditAbbr"), nullptr);
    m_abbreviations->setProperty("schemeRole", QStringLiteral("translationWindow"));
    m_abbreviations->setAccessibleName(QStringLiteral("Аббревиатуры"));
    m_abbreviations->installEventFilter(this);
    m_leftTabs->addTab(m_abbreviations, QStringLiteral("Аббревиатуры"));

    // Middle: the ten windows and the short-translation line.
    auto *middle = new QWidget;
    middle->setObjectName(QStringLiteral("PanelPer2"));
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->setSpacing(0);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl5"));
    m_pages->setAccessibleName(QStringLiteral("Окна перевода"));
    m_pages->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The number i is at once the window in TranslationWindows, the entry in m_windows and
    // m_editing, and the tab page, so the three must grow together. Object names and captions
    // count from one: i = 0 gives RichEditPer1. The text lives in the document taken from the
    // panel; the browser just displays it, so what the logic writes there appears without copying.
    for (int i = 0; i < TranslationWindows::Count; ++i) {
        QTextBrowser *edit = makeRichEdit(QStringLiteral("RichEditPer%1").arg(i + 1), nullptr);
        edit->setProperty("schemeRole", QStringLiteral("translationWindow"));
        edit->setAccessibleName(QStringLiteral("Окно перевода %1").arg(i + 1));
        edit->setDocument(m_panel.windows().document(i));
        edit->installEventFilter(this);
        edit->viewport()->installEventFilter(this);
        m_windows << edit;
        m_editing << false;
        const int index = m_pages->addTab(edit, m_panel.windows().caption(i));
        m_pages->widget(index)->setProperty("tabSheet", QStringLiteral("TabSheetPer%1").arg(i + 1));
        // Comes after addTab because nameTab reads the caption back from the tab.
        nameTab(index);
    }
    m_shortLine = new QLineEdit;
    m_shortLine->setObjectName(QStringLiteral("EditSimplPer"));
    m_shortLine->setAccessibleName(QStringLiteral("Строка краткого перевода"));
    m_shortLine->setProperty("schemeRole", QStringLiteral("shortField"));
    m_shortLine->setReadOnly(true);
    m_shortLine->installEventFilter(this);
    m_shortLine->setVisible(false);
    middleLayout->addWidget(m_pages, 1);
    middleLayout->addWidget(m_shortLine);

    // Right: the translated words and the symbols.
    m_rightTabs = new QTabWidget;
    m_rightTabs->setObjectName(QStringLiteral("PanelPer3"));
    m_rightTabs->setAccessibleName(QStringLiteral("Переводы и символы"));
    m_wordsList = new QListView;
    m_wordsList->setObjectName(QStringLiteral("ListBoxPer"));
    m_wordsList->setAccessibleName(QStringLiteral("Переведённые слова"));
    m_wordsList->setProperty("schemeRole", QStringLiteral("list"));
    m_wordsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a model, so the word list stays with the panel and must
    // outlive this view.
    m_wordsList->setModel(&m_panel.words());
    m_wordsList->viewport()->installEventFilter(this);
    m_wordsList->installEventFilter(this);
    m_rightTabs->addTab(m_wordsList, QStringLiteral("Переводы"));
    auto *symbolsPage = new QWidget;
    auto *symbolsLayout = new QVBoxLayout(symbolsPage);
    symbolsLayout->setContentsMargins(0, 0, 0, 0);
    m_symbols = makeRichEdit(QStringLiteral("RichEditSimv"), nullptr);
    m_symbols->setProperty("schemeRole", QStringLiteral("translationWindow"));
    m_symbols->setAccessibleName(QStringLiteral("Символы"));
    m_symbols->viewport()->installEventFilter(this);
    symbolsLayout->addWidget(m_symbols, 1);
    auto *symbolsLabel
        = new QLabel(QStringLiteral("Двойной клик при редактировании позволяет вставить символ в перевод"));
    symbolsLabel->setWordWrap(true);
    symbolsLayout->addWidget(symbolsLabel);
    m_rightTabs->addTab(symbolsPage, QStringLiteral("Символы"));

    // Pane numbers used throughout: 0 dictionary and abbreviations, 1 options, 2 translation
    // windows, 3 words and symbols. m_widths, paneWidth, setPaneWidth, followPane and the
    // splitter's handle index depend on this order. buildOptions runs here, so m_word and the
    // similarity buttons do not exist before this line.
    m_panes = { m_leftTabs, buildOptions(), middle, m_rightTabs };
    for (QWidget *pane : std::as_const(m_panes))
        m_splitter->addWidget(pane);
    // Extra width goes to the translation windows when the panel is widened; the other panes have
    // no stretch of their own.
    m_splitter->setStretchFactor(2, 1);
    // The side panes may be dragged down to nothing, but pane 2 may not, so the translation
    // windows cannot be lost by dragging.
    for (int i = 0; i < 4; ++i)
        m_splitter->setCollapsible(i, i != 2);
    m_splitter->setSizes({ 185, 185, 400, 182 });
    m_splitter->installEventFilter(this);
    // The sizes given above are provisional, as the splitter is not on screen yet. The flag makes
    // the first Show or Resize event that finds it visible put in the widths from m_widths.
    m_widthsPending = true;

    // Options 7 and 8 show the side panes; dragging a side pane shut unticks its option.
    const auto followPane = [this](int pane, TranslationPanel::Option option) {
        // The action reports later changes only, so the starting visibility is set by hand.
        m_panes[pane]->setVisible(m_panel.isOn(option));
        // When the option goes off, the pane's width is stored before the pane is hidden, while it
        // still has the width the user gave it.
        connect(m_panel.option(option), &QAction::toggled, this, [this, pane](bool on) {
            if (on)
                setPaneWidth(pane, m_widths[pane]);
            else if (m_panes[pane]->width() > 0)
                m_widths[pane] = m_panes[pane]->width();
            m_panes[pane]->setVisible(on);
        });
    };
    followPane(0, TranslationPanel::ShowDictionaryPane);
    followPane(3, TranslationPanel::ShowTranslationsPane);
    // QSplitter reports size 0 both for a hidden pane and for one dragged shut, so the visibility
    // test picks out the second case. Turning the option off then hides the pane through the
    // connection above. The loop skips zeros: with sizes 0, 185, 585, 182 it leaves m_widths[0] as
    // it was and stores the other three.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_splitter->sizes();
        if (m_panes[0]->isVisible() && sizes.value(0) == 0)
            m_panel.setOn(TranslationPanel::ShowDictionaryPane, false);
        if (m_panes[3]->isVisible() && sizes.value(3) == 0)
            m_panel.setOn(TranslationPanel::ShowTranslationsPane, false);
        for (int i = 0; i < 4; ++i)
            if (sizes.value(i) > 0)
                m_widths[i] = sizes.value(i);
    });

    // Windows and pages follow the logic.
    TranslationWindows &windows = m_panel.windows();
    connect(&windows, &TranslationWindows::captionChanged, this, &TranslationPanelWidget::updateTab);
    connect(
        &windows, &TranslationWindows::activeChanged, this, [this](int i) { m_pages->setCurrentIndex(i); });
    connect(&m_panel, &TranslationPanel::cardShown, this, &TranslationPanelWidget::showCard);
    // Page changes run both ways: the user picks a tab, or the logic changes the active window and
    // the page follows. The comparison with active() keeps a change that came from the logic from
    // being sent back to it. An index below 0 means there is no page. The edit command is found by
    // its object name and may still be missing while the panel is being built, hence the null
    // test.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && i != m_panel.windows().active())
            m_panel.pageActivated(i);
        // The edit command tells what it would do to this window.
        if (QAction *editCard = findChild<QAction *>(QStringLiteral("NEditCard")))
            editCard->setText(
                isEditing(i) ? QStringLiteral("Не редактировать") : QStringLiteral("Редактировать"));
    });
    // Both signals lead to the same method: one reports another row, the other a changed text. The
    // method reads the current row and line afresh, so it needs no arguments from either.
    connect(&m_panel.shortDictionary(), &ShortDictionary::rowSelected, this,
        &TranslationPanelWidget::showSelectedLine);
    connect(&m_panel.shortDictionary(), &ShortDictionary::lineChanged, this,
        &TranslationPanelWidget::showSelectedLine);
    connect(&m_panel.words(), &TranslatedWords::selectedRowChanged, this,
        [this](int row) { m_wordsList->setCurrentIndex(m_panel.words().index(row)); });
    // The buttons of both views only ask the panel for the change; the page is switched here, once
    // the panel reports it. A switch made elsewhere through setCompact therefore looks the same.
    connect(&m_panel, &TranslationPanel::compactChanged, this,
        [this](bool compact) { m_views->setCurrentIndex(compact ? 1 : 0); });

    // The pop-up menu of the page tabs.
    QAction *clearOne = new QAction(QStringLiteral("Очистить текущее окно перевода"), m_pages);
    QAction *clearAll = new QAction(QStringLiteral("Очистить ВСЕ окна"), m_pages);
    QAction *clearOthers = new QAction(QStringLiteral("Очистить ВСЕ кроме этого окна"), m_pages);
    m_pages->tabBar()->addActions({ clearOne, clearAll, clearOthers });
    m_pages->tabBar()->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The active window is looked up when the command runs, not when the menu is made. A right
    // click on a tab does not make it current, so the command applies to the page shown and not to
    // the tab under the pointer.
    connect(
        clearOne, &QAction::triggered, this, [this] { m_panel.windows().clear(m_panel.windows().active()); });
    connect(clearAll, &QAction::triggered, this, [this] { m_panel.windows().clearAll(); });
    connect(clearOthers, &QAction::triggered, this,
        [this] { m_panel.windows().clearAllBut(m_panel.windows().active()); });

    // Commands of the translation windows.
    connect(addCommand(this, QStringLiteral("NTranslateSelection"), QStringLiteral("Перевести выделенное"),
                QKeySequence(Qt::CTRL | Qt::Key_F3)),
        &QAction::triggered, this, &TranslationPanelWidget::translateSelection);
    connect(addCommand(this, QStringLiteral("NPrevWindow"), QStringLiteral("Предыдущее окно перевода"),
                QKeySequence(Qt::ALT | Qt::Key_Left)),
        &QAction::triggered, &m_panel, &TranslationPanel::previousWindow);
    connect(addCommand(this, QStringLiteral("NNextWindow"), QStringLiteral("Следующее окно перевода"),
                QKeySequence(Qt::ALT | Qt::Key_Right)),
        &QAction::triggered, &m_panel, &TranslationPanel::nextWindow);
    connect(addCommand(this, QStringLiteral("NScrollUp"), QStringLiteral("Листать перевод вверх"),
                QKeySequence(Qt::ALT | Qt::Key_PageUp)),
        &QAction::triggered, this, [this] { scrollActive(-1); });
    connect(addCommand(this, QStringLiteral("NScrollDown"), QStringLiteral("Листать перевод вниз"),
                QKeySequence(Qt::ALT | Qt::Key_PageDown)),
        &QAction::triggered, this, [this] { scrollActive(1); });
    connect(addCommand(this, QStringLiteral("NEditCard"), QStringLiteral("Редактировать"),
                QKeySequence(Qt::SHIFT | Qt::Key_F4)),
        &QAction::triggered, this, &TranslationPanelWidget::toggleEditMode);
    connect(addCommand(this, QStringLiteral("NAbbreviation"), QStringLiteral("Поиск аббревиатуры  [A]"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)),
        &QAction::triggered, this, &TranslationPanelWidget::searchAbbreviation);

    // Formatting of the focused translation window (or the symbols window).
    const auto format = [this](const std::function<void(QTextCharFormat &)> &change) {
        // The symbols window is the target while it has the focus, otherwise the active
        // translation window. The lambda is local to the constructor, so the handlers below hold
        // copies of it.
        QTextBrowser *target = formatTarget();
        if (!target)
            return;
        QTextCursor cursor = target->textCursor();
        // The format starts empty and is merged, so only the properties set by the change are
        // touched: a new colour leaves bold and size alone. The second merge, into the current
        // format, also lets text typed next take the change when nothing is selected.
        QTextCharFormat f;
        change(f);
        cursor.mergeCharFormat(f);
        target->mergeCurrentCharFormat(f);
    };
    connect(addCommand(this, QStringLiteral("NSelectionFont"), QStringLiteral("Шрифт выделения...")),
        &QAction::triggered, this, &TranslationPanelWidget::selectionFontRequested);
    connect(addCommand(this, QStringLiteral("NBold"), QStringLiteral("Жирный")), &QAction::triggered, this,
        [this, format] {
            const bool bold = activeWindow() && activeWindow()->fontWeight() >= QFont::Bold;
            format([bold](QTextCharFormat &f) { f.setFontWeight(bold ? QFont::Normal : QFont::Bold); });
        });
    connect(addCommand(this, QStringLiteral("NItalic"), QStringLiteral("Курсив")), &QAction::triggered, this,
        [this, format] {
            const bool italic = activeWindow() && activeWindow()->fontItalic();
            format([italic](QTextCharFormat &f) { f.setFontItalic(!italic); });
        });
    const QList<std::pair<QString, QColor>> colours = {
        { QStringLiteral("Цвет черный"), QColor(0, 0, 0) },
        { QStringLiteral("Цвет зелёный"), QColor(0, 128, 0) },
        { QStringLiteral("Цвет красно-коричневый"), QColor(128, 0, 0) },
        { QStringLiteral("Цвет синий"), QColor(0, 0, 255) },
        { QStringLiteral("Цвет серый"), QColor(128, 128, 128) },
    };
    int n = 0;
    for (const auto &[caption, colour] : colours) {
        // A plain copy is captured because a structured binding cannot be captured by a lambda
        // before C++20. The object names come from the position in the list, NColour1 to NColour5,
        // so putting a colour in the middle renames those after it.
        const QColor c = colour;
        connect(addCommand(this, QStringLiteral("NColour%1").arg(++n), caption), &QAction::triggered, this,
            [format, c] { format([c](QTextCharFormat &f) { f.setForeground(c); }); });
    }

    // Copying from the dictionary list.
    auto *copyRow = new QAction(QStringLiteral("Копировать"), m_dictionaryList);
    copyRow->setObjectName(QStringLiteral("NDicCopy"));
    auto *copyAll = new QAction(QStringLiteral("Копировать всё"), m_dictionaryList);
    copyAll->setObjectName(QStringLiteral("NDicCopyAll"));
    connect(copyRow, &QAction::triggered, this, [this] { copyList(m_dictionaryList, false); });
    connect(copyAll, &QAction::triggered, this, [this] { copyList(m_dictionaryList, true); });
    m_dictionaryList->addActions({ copyRow, copyAll });
    // Arrow keys move the dictionary's selection as a click does.
    connect(m_dictionaryList->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) {
            // Stops a loop. selectRow makes the dictionary announce the row, showSelectedLine may
            // set the list's current row, and that brings control back here; by then the row
            // matches the selected one and nothing more is called.
            if (current.isValid() && current.row() != m_panel.shortDictionary().selectedRow())
                m_panel.shortDictionary().selectRow(current.row());
        });

    // Each window takes the commands added to this panel so far as its pop-up menu. A command
    // added to the panel after this loop would work by its key but be absent from these menus.
    for (QTextBrowser *edit : std::as_const(m_windows)) {
        edit->setContextMenuPolicy(Qt::ActionsContextMenu);
        edit->addActions(actions());
    }
    // compactChanged reports later changes, so the view in force at the start is chosen here.
    m_views->setCurrentIndex(m_panel.isCompact() ? 1 : 0);
    // The lower panel decides the height (down to its minimum): the panes are cut, not the panel grown.
    for (QWidget *w : std::initializer_list<QWidget *> { this, m_views, m_splitter })
        w->setMinimumHeight(1);
}

// The widgets are made without a parent and get one when their layout takes them in. Each option
// check box is tied to its action by bind, so an option changed by a key, a menu or dragging a
// pane shows here too.
QWidget *TranslationPanelWidget::buildOptions()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("PanelPer1"));
    box->setProperty("schemeRole", QStringLiteral("panel"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    m_word = new QLineEdit;
    m_word->setObjectName(QStringLiteral("EditPer"));
    m_word->setAccessibleName(QStringLiteral("Слово для перевода"));
    m_word->setProperty("schemeRole", QStringLiteral("list"));
    auto *translate = new QPushButton(QStringLiteral("Перевод слова"));
    translate->setObjectName(QStringLiteral("ButtonPer1"));
    layout->addWidget(m_word);
    layout->addWidget(translate);
    connect(translate, &QPushButton::clicked, this, [this] { m_panel.translate(m_word->text()); });
    connect(m_word, &QLineEdit::returnPressed, this, [this] { m_panel.translate(m_word->text()); });

    // Captures by reference, which is fine because it is called only inside this function. The box
    // is bound before it is placed, so it already shows the option's state.
    const auto addBox = [&](const QString &name, const QString &caption, TranslationPanel::Option option) {
        auto *check = new QCheckBox(caption);
        check->setObjectName(name);
        bind(check, option);
        layout->addWidget(check);
        return check;
    };
    addBox(QStringLiteral("CheckBox10"), QStringLiteral("1. Отобразить с примерами  [P]"),
        TranslationPanel::WithExamples);
    auto *similarityRow = new QHBoxLayout;
    auto *similarity = new QCheckBox(QStringLiteral("2,3 Подобие"));
    similarity->setObjectName(QStringLiteral("CheckBox9"));
    bind(similarity, TranslationPanel::Similarity);
    m_shorter = new QRadioButton(QStringLiteral(" < "));
    m_shorter->setObjectName(QStringLiteral("RadioButton9_1"));
    m_shorter->setToolTip(QStringLiteral("Искать подобные короткие слова"));
    m_shorter->setAccessibleName(m_shorter->toolTip());
    m_longer = new QRadioButton(QStringLiteral(" > "));
    m_longer->setObjectName(QStringLiteral("RadioButton9_2"));
    m_longer->setToolTip(QStringLiteral("Искать подобные длинные слова"));
    m_longer->setAccessibleName(m_longer->toolTip());
    (m_panel.similarityLonger() ? m_longer : m_shorter)->setChecked(true);
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing the shorter one unticks this one and arrives as false. The starting choice is made
    // before the connection, so it is not written back to the panel.
    connect(m_longer, &QRadioButton::toggled, this, [this](bool on) { m_panel.setSimilarityLonger(on); });
    // The direction is read again whenever the similarity option is switched, because it may have
    // been changed without these buttons.
    connect(m_panel.option(TranslationPanel::Similarity), &QAction::toggled, this,
        [this] { (m_panel.similarityLonger() ? m_longer : m_shorter)->setChecked(true); });
    similarityRow->addWidget(similarity);
    similarityRow->addWidget(m_shorter);
    similarityRow->addWidget(m_longer);
    layout->addLayout(similarityRow);
    addBox(QStringLiteral("CheckBox13"), QStringLiteral("4. Перевод в следующем окне"),
        TranslationPanel::NextWindow);
    addBox(QStringLiteral("CheckBox14"), QStringLiteral("5. Перевод после озвучива-ия"),
        TranslationPanel::TranslateAfterSpeaking);
    addBox(QStringLiteral("CheckBox16"), QStringLiteral("6. Озвучи-е после перевода"),
        TranslationPanel::SpeakAfterTranslation);
    addBox(QStringLiteral("CheckBox11"), QStringLiteral("7. Показать словарь и аббрев."),
        TranslationPanel::ShowDictionaryPane);
    addBox(QStringLiteral("CheckBox12"), QStringLiteral("8. Показать переводы и симв."),
        TranslationPanel::ShowTranslationsPane);
    addBox(QStringLiteral("CheckBox15"), QStringLiteral("9. Уникальное слово для окна"),
        TranslationPanel::UniqueWordPerWindow);

    auto *compact = new QToolButton;
    compact->setObjectName(QStringLiteral("SpeedButton9"));
    compact->setText(QStringLiteral("▭"));
    compact->setToolTip(QStringLiteral("Вид \"Краткий перевод\"  [F11]"));
    compact->setAccessibleName(QStringLiteral("Вид \"Краткий перевод\""));
    connect(compact, &QToolButton::clicked, this, [this] { m_panel.setCompact(true); });
    auto *hint = new QLabel(QStringLiteral("Быстрый доступ:  Shift+Alt+N  флажка"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(compact);
    bottom->addWidget(hint, 1);
    layout->addLayout(bottom);
    layout->addStretch(1);
    return box;
}

// The compact view has its own word field and short line, since a widget can sit in just one
// place. showSelectedLine fills the short lines of both views, so switching views needs no copying
// of that line.
QWidget *TranslationPanelWidget::buildCompact()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("PanelPerevod00"));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_compactWord = new QLineEdit;
    m_compactWord->setObjectName(QStringLiteral("EditPer00"));
    m_compactWord->setAccessibleName(QStringLiteral("Слово для перевода"));
    m_compactWord->setProperty("schemeRole", QStringLiteral("list"));
    m_compactShortLine = new QLineEdit;
    m_compactShortLine->setObjectName(QStringLiteral("EditSimplPer00"));
    m_compactShortLine->setAccessibleName(QStringLiteral("Строка краткого перевода"));
    m_compactShortLine->setProperty("schemeRole", QStringLiteral("shortField"));
    m_compactShortLine->setReadOnly(true);
    m_compactShortLine->installEventFilter(this);
    auto *full = new QToolButton;
    full->setObjectName(QStringLiteral("SpeedButtonALLPer"));
    full->setText(QStringLiteral("▣"));
    full->setToolTip(QStringLiteral("Вид \"Полный перевод\"  [F11]"));
    full->setAccessibleName(QStringLiteral("Вид \"Полный перевод\""));
    layout->addWidget(m_compactWord, 1);
    layout->addWidget(m_compactShortLine, 3);
    layout->addWidget(full);
    connect(full, &QToolButton::clicked, this, [this] { m_panel.setCompact(false); });
    // The word is copied to the full view's field first, so that field shows the word just
    // translated when the user goes back to the full view.
    connect(m_compactWord, &QLineEdit::returnPressed, this, [this] {
        m_word->setText(m_compactWord->text());
        m_panel.translate(m_word->text());
    });
    return box;
}

// Ties the box and the action in both directions. This does not circle: ticking the box checks the
// action, the action sets the box to the state it already has, and an unchanged state sends no
// signal. The first setChecked comes before the connections, so it cannot write to the action.
void TranslationPanelWidget::bind(QCheckBox *box, TranslationPanel::Option option)
{
    QAction *action = m_panel.option(option);
    box->setChecked(action->isChecked());
    connect(box, &QCheckBox::toggled, action, &QAction::setChecked);
    connect(action, &QAction::toggled, box, &QCheckBox::setChecked);
}

// Gives the width to remember. A visible side pane answers with its real width, a hidden one with
// the last width kept in m_widths, so closing a pane does not lose it. The middle pane gives its
// present width, as it takes whatever the others leave. A number out of range gives 0.
int TranslationPanelWidget::paneWidth(int i) const
{
    if (i < 0 || i >= m_panes.size())
        return 0;
    if (i == 2)
        return m_panes[2]->width();
    return m_panes[i]->isVisible() && m_panes[i]->width() > 0 ? m_panes[i]->width() : m_widths[i];
}

// Negative widths and unknown panes are ignored. The middle width is stored but not applied,
// because applyPaneWidths works it out as the remainder; 0 is likewise stored without a new
// layout. For other values the request stays pending until the splitter can carry it out.
void TranslationPanelWidget::setPaneWidth(int i, int width)
{
    if (i < 0 || i >= m_panes.size() || width < 0)
        return;
    m_widths[i] = width;
    if (i == 2 || width == 0)
        return;
    m_widthsPending = true;
    applyPaneWidths();
}

// A splitter not yet on screen has no width of its own: sizes given then are scaled to whatever it
// has, and its first real width goes to the middle. The side panes get their widths once it is shown.
void TranslationPanelWidget::applyPaneWidths()
{
    // When the splitter is hidden or has no width the flag stays set, and the next Show or Resize
    // event tries again through eventFilter.
    if (!m_widthsPending || !m_splitter->isVisible() || m_splitter->width() <= 0)
        return;
    // Cleared once the widths can be applied, so ordinary resizing later does not lay the panes
    // out again.
    m_widthsPending = false;
    // The present sizes serve only for their total, which is then shared out anew. With a total of
    // 1000 and widths 185, 185 and 182 the sides take 552 and the middle 448; with pane 0 hidden
    // the sides take 367 and the middle 633.
    QList<int> sizes = m_splitter->sizes();
    int total = 0;
    for (int size : std::as_const(sizes))
        total += size;
    int sides = 0;
    for (int i : { 0, 1, 3 }) {
        // isVisibleTo asks whether the pane itself was hidden, whatever the state of the windows
        // above the splitter. A hidden pane must count as 0 or its width would be missing from the
        // middle.
        sizes[i] = m_panes[i]->isVisibleTo(m_splitter) ? m_widths[i] : 0;
        sides += sizes[i];
    }
    // If the remembered sides are wider than the splitter, the middle is asked for 0 instead of a
    // negative size, and QSplitter then fits the request to the room there is.
    sizes[2] = qMax(0, total - sides);
    m_splitter->setSizes(sizes);
}

void TranslationPanelWidget::showShortLine(bool shown)
{
    m_shortLine->setVisible(shown);
}

QTextBrowser *TranslationPanelWidget::activeWindow() const
{
    // value() gives null for a number outside the list, so callers test the result before using
    // it.
    return m_windows.value(m_panel.windows().active());
}

bool TranslationPanelWidget::isEditing(int i) const
{
    // A number outside the list gives false, which covers the -1 that the tab widget sends when it
    // has no current page.
    return m_editing.value(i);
}

// A newly shown card starts at its top and read-only, even if its window was being edited.
// m_editing[i] can be indexed after the null test because m_windows and m_editing have the same
// length.
void TranslationPanelWidget::showCard(int i)
{
    QTextBrowser *edit = m_windows.value(i);
    if (!edit)
        return;
    m_pages->setCurrentIndex(i);
    edit->moveCursor(QTextCursor::Start);
    edit->verticalScrollBar()->setValue(0);
    edit->setReadOnly(true);
    m_editing[i] = false;
}

// The text is set first because nameTab reads the caption back from the tab.
void TranslationPanelWidget::updateTab(int i, const QString &caption)
{
    m_pages->setTabText(i, caption);
    nameTab(i);
}

void TranslationPanelWidget::nameTab(int i)
{
    // A window not used yet has no caption on its tab: a screen reader says which window it is.
    const QString caption = m_pages->tabText(i);
    // Blank captions are replaced for the screen reader alone; the visible tab stays blank. For
    // example i = 2 with a caption of spaces is announced as window 3.
    m_pages->tabBar()->setAccessibleTabName(i,
        caption.trimmed().isEmpty() ? QStringLiteral("Окно перевода %1").arg(i + 1) : caption);
}

void TranslationPanelWidget::showSelectedLine()
{
    const ShortDictionary &dic = m_panel.shortDictionary();
    const QString line = dic.selectedLine();
    m_shortLine->setText(line);
    m_compactShortLine->setText(line);
    // setText leaves the cursor at the end, which would scroll a long line to its tail. Position 0
    // shows the beginning in both fields.
    m_shortLine->setCursorPosition(0);
    m_compactShortLine->setCursorPosition(0);
    const QModelIndex index = m_dictionaryModel->index(int(dic.selectedRow()));
    // When the arrow keys have moved the list, its current row is already this one, so it is
    // neither set again nor scrolled. A row chosen elsewhere is brought to the top of the list. An
    // invalid index, as for a row the model does not have, leaves the list as it is.
    if (index.isValid() && m_dictionaryList->currentIndex() != index) {
        m_dictionaryList->setCurrentIndex(index);
        m_dictionaryList->scrollTo(index, QAbstractItemView::PositionAtTop);
    }
}

// The RTF bytes are read into the documents the two browsers already hold, so the widgets and
// their event filters stay as they are.
void TranslationPanelWidget::loadDocuments(const QByteArray &abbreviations, const QByteArray &symbols)
{
    rtf::read(abbreviations, m_abbreviations->document());
    rtf::read(symbols, m_symbols->document());
}

// May return null when there is no active window, so each caller checks. Focus decides for the
// symbols window because it is not one of the numbered translation windows.
QTextBrowser *TranslationPanelWidget::formatTarget() const
{
    return m_symbols->hasFocus() ? m_symbols : activeWindow();
}

QFont TranslationPanelWidget::selectionFont() const
{
    QTextBrowser *target = formatTarget();
    return target ? target->currentFont() : font();
}

// setFont fills in the font properties, so family, size, weight and slant of the selection are all
// replaced together. The text colour is not part of a font and survives the merge.
void TranslationPanelWidget::setSelectionFont(const QFont &selected)
{
    QTextBrowser *target = formatTarget();
    if (!target)
        return;
    QTextCharFormat f;
    f.setFont(selected);
    target->textCursor().mergeCharFormat(f);
    target->mergeCurrentCharFormat(f);
}

// The source is chosen in order: a translation window with the focus, then the abbreviations if
// they have it, then the active window. The last case serves a command given while the focus is
// elsewhere, such as in the word field.
void TranslationPanelWidget::translateSelection()
{
    QTextBrowser *edit = nullptr;
    for (QTextBrowser *w : std::as_const(m_windows))
        if (w->hasFocus())
            edit = w;
    if (!edit && m_abbreviations->hasFocus())
        edit = m_abbreviations;
    if (!edit)
        edit = activeWindow();
    if (edit)
        m_panel.translateSelection(edit->textCursor().selectedText());
}

// Takes the selection of the active window, not of the abbreviations. The abbreviations tab is
// brought forward even when nothing is selected, so the command also serves to open it. A selected
// "?" returns to the start of the document instead of searching.
void TranslationPanelWidget::searchAbbreviation()
{
    QTextBrowser *edit = activeWindow();
    const QString selection = edit ? edit->textCursor().selectedText().trimmed() : QString();
    m_leftTabs->setCurrentWidget(m_abbreviations);
    if (selection.isEmpty())
        return;
    if (selection == u"?") {
        m_abbreviations->moveCursor(QTextCursor::Start);
        return;
    }
    // An abbreviation starts a paragraph of the document.
    QTextDocument *doc = m_abbreviations->document();
    // The search starts at the second paragraph and stops at the first one that begins with the
    // selection. Case counts, and the rest of the paragraph does not: "ab" also finds a paragraph
    // starting with "abc" if that comes first.
    for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(selection))
            continue;
        QTextCursor cursor(block);
        // Selects just the part that matched: for a three-letter selection and a paragraph at
        // position 120 it runs from 120 to 123.
        cursor.setPosition(block.position() + int(selection.size()), QTextCursor::KeepAnchor);
        m_abbreviations->setFocus();
        m_abbreviations->setTextCursor(cursor);
        m_abbreviations->ensureCursorVisible();
        return;
    }
}

// With the focus in the symbols window the command edits that window, otherwise the active
// translation window. symbolsEdited is sent when editing of the symbols ends, not when it begins,
// so a listener gets the finished text.
void TranslationPanelWidget::toggleEditMode()
{
    if (m_symbols->hasFocus()) {
        m_symbolsEditing = !m_symbolsEditing;
        m_symbols->setReadOnly(!m_symbolsEditing);
        if (!m_symbolsEditing)
            Q_EMIT symbolsEdited();
        return;
    }
    const int i = m_panel.windows().active();
    QTextBrowser *edit = m_windows.value(i);
    if (!edit)
        return;
    m_editing[i] = !m_editing[i];
    edit->setReadOnly(!m_editing[i]);
    // Comes after setReadOnly because that call sets interaction flags of its own, and the last
    // call wins. Editing allows typing and keyboard selection; the browser flags bring back
    // selectable text and links. isReadOnly follows these flags, which is how windowKey knows to
    // leave letters to the text while a window is edited. The handle coloured below, number 2, is
    // the one on the left of pane 2.
    edit->setTextInteractionFlags(m_editing[i] ? Qt::TextEditorInteraction : Qt::TextBrowserInteraction);
    // The splitter beside the windows turns red while one is edited.
    if (QSplitterHandle *handle = m_splitter->handle(2))
        handle->setStyleSheet(m_editing[i] ? QStringLiteral("background: red;") : QString());
    if (QAction *action = findChild<QAction *>(QStringLiteral("NEditCard")))
        action->setText(m_editing[i] ? QStringLiteral("Не редактировать") : QStringLiteral("Редактировать"));
    if (m_editing[i])
        Q_EMIT statusTextRequested(QStringLiteral(
            "Для вставки символа в текст перевода достаточно сделать двойной клик в окне \"Символы\""));
}

void TranslationPanelWidget::scrollActive(int pages)
{
    // pages is a signed number of screenfuls: with a page step of 200 and a position of 500, 1
    // goes to 700 and -1 to 300. The scroll bar keeps the value inside its range, so no test for
    // the ends is needed.
    if (QTextBrowser *edit = activeWindow()) {
        QScrollBar *bar = edit->verticalScrollBar();
        bar->setValue(bar->value() + pages * bar->pageStep());
    }
}

// Handles the one-letter commands of a translation window; returning true swallows the key. They
// apply only while the window is read-only, since otherwise the letters are text. Ctrl and Alt
// combinations are left to the shortcuts, while Shift makes no difference because the text is
// upper-cased first.
bool TranslationPanelWidget::windowKey(QTextBrowser *window, QKeyEvent *key)
{
    if (!window->isReadOnly() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString text = key->text().toUpper();
    const QString selection = window->textCursor().selectedText();
    // Each command accepts the Latin letter and the Russian one on the same physical key, so it
    // works without changing the keyboard layout. The other branches pair their letters the same
    // way.
    if (text == u"P" || text == u"З") {
        m_panel.setOn(TranslationPanel::WithExamples, !m_panel.isOn(TranslationPanel::WithExamples));
    } else if (text == u"A" || text == u"Ф") {
        searchAbbreviation();
    } else if (text == u"S" || text == u"Ы") {
        m_panel.speakWords(selection, true);
    } else if (text == u"T" || text == u"Е") {
        m_panel.translateSelection(selection);
    } else if (text == u"Q" || text == u"Й") {
        // With nothing selected the key does nothing but still counts as handled.
        if (!selection.trimmed().isEmpty())
            m_panel.addToShortTranslation(selection);
    } else {
        return false;
    }
    return true;
}

// Shift+press copies to the hint, with the translation if Ctrl is held too, and leaves the
// double-press timer alone. A plain press selects the entry and a quick second one opens it, Ctrl
// being passed on to openEntry. A press below the last row does nothing.
void TranslationPanelWidget::wordsListPressed(QMouseEvent *event)
{
    const int row = m_wordsList->indexAt(event->position().toPoint()).row();
    if (row < 0)
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) {
        m_panel.words().setSelectedRow(row);
        Q_EMIT copyToHintRequested(
            m_panel.words().word(row), m_panel.words().line(row), mods & Qt::ControlModifier);
        return;
    }
    // m_lastPressed and m_lastPress are shared with the dictionary list, so a press in one list
    // followed by one in the other is never a pair. The isValid test covers the very first press,
    // before the timer has been started.
    const bool second
        = m_lastPressed == m_wordsList && m_lastPress.isValid() && m_lastPress.elapsed() < kDoubleClickMs;
    // After a pair the list is forgotten, so a third quick press begins a new pair. Presses at 0,
    // 200 and 300 ms select, open and select.
    m_lastPressed = second ? nullptr : m_wordsList;
    m_lastPress.start();
    if (second)
        m_panel.openEntry(row, mods & Qt::ControlModifier);
    else
        m_panel.selectEntry(row);
}

void TranslationPanelWidget::dictionaryListPressed(QMouseEvent *event)
{
    const int row = m_dictionaryList->indexAt(event->position().toPoint()).row();
    if (row < 0)
        return;
    ShortDictionary &dic = m_panel.shortDictionary();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // The row is selected before the modifiers are looked at, so the short line follows every
    // press on a row, including Shift+press and the second press of a pair.
    dic.selectRow(row);
    if (mods & Qt::ShiftModifier) {
        Q_EMIT copyToHintRequested(dic.word(row), dic.line(row), mods & Qt::ControlModifier);
        return;
    }
    const bool second = m_lastPressed == m_dictionaryList && m_lastPress.isValid()
        && m_lastPress.elapsed() < kDoubleClickMs;
    m_lastPressed = second ? nullptr : m_dictionaryList;
    m_lastPress.start();
    if (second)
        m_panel.openDictionaryRow(row);
}

// For the dictionary a single copy takes the line selected in ShortDictionary, not the text drawn
// in the view. Copying everything joins the rows with newlines and puts none after the last.
void TranslationPanelWidget::copyList(QListView *list, bool all)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (list == m_wordsList) {
        clipboard->setText(all ? m_panel.words().words().join(QLatin1Char('\n'))
                               : m_panel.words().word(m_wordsList->currentIndex().row()));
        return;
    }
    ShortDictionary &dic = m_panel.shortDictionary();
    if (!all) {
        clipboard->setText(dic.selectedLine());
        return;
    }
    QStringList lines;
    lines.reserve(dic.lineCount());
    for (qsizetype i = 0; i < dic.lineCount(); ++i)
        lines << dic.line(i);
    clipboard->setText(lines.join(QLatin1Char('\n')));
}

// Returning true stops an event before the widget sees it, false lets it through. Handlers that
// only add to the usual behaviour therefore return false, and those that replace it return true.
bool TranslationPanelWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The splitter is watched just for the moment when it gets a real width; its events are passed
    // on.
    if (watched == m_splitter) {
        if (type == QEvent::Resize || type == QEvent::Show)
            applyPaneWidths();
        return false;
    }
    // Qt delivers the second press of a quick pair as a double-click event in place of a press, so
    // both types go to the list handlers, whose timer decides what counts as a pair. The plain
    // press still reaches the list for its own focus and selection handling, while the double
    // click stops here.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (watched == m_wordsList->viewport()) {
            wordsListPressed(mouse);
            return type == QEvent::MouseButtonDblClick;
        }
        if (watched == m_dictionaryList->viewport()) {
            dictionaryListPressed(mouse);
            return type == QEvent::MouseButtonDblClick;
        }
    }
    if (type == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_shortLine || watched == m_compactShortLine) {
            Q_EMIT editRequested();
            return true;
        }
        if (watched == m_symbols->viewport()) {
            QTextBrowser *edit = activeWindow();
            // A symbol is inserted only while the active window is being edited. Otherwise the
            // double click goes on to the symbols window as usual.
            if (edit && isEditing(m_panel.windows().active())) {
                QTextCursor at = m_symbols->cursorForPosition(mouse->position().toPoint());
                // The cursor found at the mouse stands between two characters, so it is stretched
                // over the one that follows to get a character to insert.
                at.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                edit->textCursor().insertText(at.selectedText());
                return true;
            }
            return false;
        }
        for (qsizetype i = 0; i < m_windows.size(); ++i) {
            QTextBrowser *edit = m_windows[i];
            if (watched != edit->viewport())
                continue;
            // With Ctrl the word is handed on by signal and is not spoken here. The event still
            // goes to the window, which makes its usual word selection.
            if (mouse->modifiers() & Qt::ControlModifier) {
                Q_EMIT outsideDictionaryRequested(edit, mouse->modifiers() & Qt::AltModifier);
                return false;
            }
            // The window selects the word itself after this filter; it is read once that is done.
            QPointer<QTextBrowser> target = edit;
            // A delay of 0 runs this after the current event has been handled. The timer is tied
            // to this panel and the window is held by a QPointer, so nothing runs on a widget
            // destroyed in between. i is captured by value because the loop variable is gone by
            // then.
            QTimer::singleShot(0, this, [this, target, i] {
                if (!target)
                    return;
                // The program's word ("isn't", a hyphenated word with a card), not the toolkit's.
                Dictionary &dictionary = m_panel.dictionary();
                // Looks the word up in lower case, and answers no while the dictionary is not
                // loaded so that its index is not searched.
                const auto hasCard = [&dictionary](const QString &w) {
                    return dictionary.isLoaded() && dictionary.index().find(w.toLower()).has_value();
                };
                // The corrected selection is put into the window first and the word is then read
                // back from it, so the word spoken is the one the user sees marked.
                target->setTextCursor(clickedWordSelection(target->textCursor(), hasCard));
                m_panel.speakDoubleClicked(int(i), target->textCursor().selectedText());
            });
            return false;
        }
    }
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        for (QTextBrowser *edit : std::as_const(m_windows))
            if (watched == edit && windowKey(edit, key))
                return true;
        // Copying and deleting in the list are its pop-up menu's commands, by their keys.
        if (watched == m_wordsList && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The keyboard opens an entry as a double press without Ctrl does.
            m_panel.openEntry(m_wordsList->currentIndex().row(), false);
            return true;
        }
        if (watched == m_dictionaryList) {
            ShortDictionary &dic = m_panel.shortDictionary();
            const int row = m_dictionaryList->currentIndex().row();
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_panel.openDictionaryRow(row);
                return true;
            }
            // Only Delete without modifiers removes a row; other combinations go on to the list.
            // The key is swallowed even when nothing was removed. After a removal the dictionary's
            // current row is selected again, because the same number may now stand for another
            // line.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                if (dic.remove(row))
                    dic.selectRow(dic.selectedRow());
                return true;
            }
            // Caught before the view's own copy command, so the clipboard gets the dictionary's
            // selected line.
            if (key->matches(QKeySequence::Copy)) {
                copyList(m_dictionaryList, false);
                return true;
            }
        }
    }
    // Keys not handled above go on to their widget. Arrow keys in the dictionary list move its
    // current row this way, and the selection model's signal then selects that row in the
    // dictionary.
    if (type == QEvent::KeyRelease || type == QEvent::KeyPress)
        return false;
    // Moving through the list with the keys shows the line of the row reached.
    if (watched == m_dictionaryList && type == QEvent::FocusIn)
        return false;
    return QWidget::eventFilter(watched, event);
}
