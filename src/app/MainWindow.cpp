#include "app/MainWindow.h"

#include "app/Modules.h"
#include "exercises/TextOptions.h"
#include "frame/ShellIds.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Module.h"
#include "frame/widgets/PageStack.h"
#include "platform/IniFile.h"
#include "platform/KeyboardLayout.h"
#include "platform/LateLibrary.h"
#include "platform/Prompts.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/TextFields.h"
#include "settings/SaveOrder.h"
#include "settings/SettingsReader.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString Form = QStringLiteral("FORM");

// Shows the hourglass for as long as it lives, over a window already on screen: before that,
// loading the cursor theme only delays the first window.
struct BusyCursor
{
    // Passing false makes an object that does nothing, so a caller can decide at run time and
    // still rely on the scope to end it.
    explicit BusyCursor(bool shown = true)
        : m_shown(shown)
    {
        if (m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }
    // Qt keeps override cursors on a stack. A copy would restore once more than was set and remove
    // a cursor that belongs to someone else.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    const bool m_shown;
};

} // namespace

MainWindow::MainWindow(const AppServices &services, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setMinimumSize(652, 441);
    resize(1125, 700);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_context.services = services;
    m_context.pages = this;
    m_context.status = this;
    m_context.lowerPanel = this;
    m_context.help = this;
    m_context.title = this;
    m_context.window = this;
    m_context.publish<StudentHost>(this);
    m_context.publish<RecordKeeper>(this);
    for (QTimer **timer : { &m_recordSave, &m_typingPauseSave, &m_typingLatestSave, &m_retrySave }) {
        *timer = new QTimer(this);
        (*timer)->setSingleShot(true);
        connect(*timer, &QTimer::timeout, this, &MainWindow::saveInBackground);
    }
    m_recordSave->setInterval(RecordSaveDelayMs);
    m_typingPauseSave->setInterval(TypingPauseSaveMs);
    m_typingLatestSave->setInterval(TypingLatestSaveMs);
    m_retrySave->setInterval(FailedSaveRetryMs);

    buildFrame();
    buildToolBar();
    buildMenus();
    m_context.actions = m_actions;

    if (m_context.services.keyboard) {
        m_context.services.keyboard->loadLayouts();
        // Names, passwords, searches and editors are typed in the program's language too.
        textfields::followLanguage(*m_context.services.keyboard);
    }
    showInputLanguage();

    // "Справка программы..." heads the help menu; the features add their items after it.
    QAction *helpAction = m_actions->add(
        m_actions->menu(MenuId::Help), QStringLiteral("N20"), QStringLiteral("Справка программы..."));
    connect(helpAction, &QAction::triggered, this,
        [this] { helpViewer()->raiseOrShowPage(QStringLiteral("vers.html")); });

    m_modules = makeModules();
    for (auto &module : m_modules)
        module->build(m_context);
    for (auto &module : m_modules)
        module->connect(m_context);


    declareSettings();
    for (auto &module : m_modules)
        module->declareSettings(m_settings);
    // The blocks' order is checked in every build: a block left out of saving, or an order of
    // loading that cannot be, is a mistake in the program, never the pupil's.
    QString problem;
    m_loadOrder = m_settings.loadOrder(&problem);
    if (m_loadOrder.isEmpty())
        qFatal("Settings: %s", qPrintable(problem));
    if (const QStringList wrong = m_settings.mismatches(settingsSaveOrder()); !wrong.isEmpty())
        qFatal("Settings, save order: %s", qPrintable(wrong.join(QStringLiteral("; "))));

    composeTitle();

    // Every window exists now: the saved state can be applied. It chooses the first page (so no
    // other page is prepared for nothing); where it does not (the first start, a settings file
    // without it), the exercise page comes first.
    loadSettings();
    if (!m_pageChosen)
        showPage(Page(0));
}

MainWindow::~MainWindow()
{
    LateLibrary::setReporter({});
    // The pages go while the modules whose handlers they may still reach exist (a focused window
    // reports the change of focus as it is destroyed); then the modules.
    delete m_mainSplitter;
    m_mainSplitter = nullptr;
    m_modules.clear();
}

void MainWindow::buildFrame()
{
    m_pages = new PageStack(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    m_lowerPanel = new QWidget(this);
    m_lowerPanel->setObjectName(QStringLiteral("Panel1"));
    m_lowerPanel->setAutoFillBackground(true);
    QPalette p = m_lowerPanel->palette();
    p.setColor(QPalette::Window, Qt::black);
    m_lowerPanel->setPalette(p);
    m_lowerPanelStack = new QStackedLayout(m_lowerPanel);
    m_lowerPanelStack->setContentsMargins(0, 0, 0, 0);
    m_lowerPanelStack->addWidget(new QWidget(m_lowerPanel)); // nothing shown yet

    m_mainSplitter = new QSplitter(Qt::Vertical, this);
    m_mainSplitter->setObjectName(QStringLiteral("Splitter1"));
    m_mainSplitter->addWidget(m_pages);
    m_mainSplitter->addWidget(m_lowerPanel);
    m_mainSplitter->setCollapsible(0, false);
    m_mainSplitter->setCollapsible(1, true);
    m_mainSplitter->setStretchFactor(0, 1);
    m_pages->setMinimumHeight(200);
    connect(m_mainSplitter, &QSplitter::splitterMoved, this, [this] { enforceLowerPanelCap(true); });
    // The panel's height changes without a command too (the window's first layout gives the splitter
    // its sizes): whoever shows something there hears of every change.
    m_lowerPanel->installEventFilter(this);
    setCentralWidget(m_mainSplitter);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_status, 1);
}

void MainWindow::addPage(Page page, QWidget *widget, const PageDoor &door)
{
    const int number = int(page);
    m_pages->setPage(number, widget);
    m_doors.insert(number, door);
    // Buttons and items go in the order of the pages' numbers, whatever the order of the modules.
    const auto next = m_doors.upperBound(number);
    const bool last = next == m_doors.end();
    if (!door.toolButton.isEmpty()) {
        QToolBar *bar = m_toolBar;
        auto *b = new QToolButton(bar);
        b->setObjectName(door.toolButton);
        b->setText(door.caption);
        b->setCheckable(door.checkable);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, page] { showPage(page); });
        QAction *before = m_pageButtonsEnd;
        for (auto it = next; it != m_doors.end(); ++it) {
            if (QAction *other = m_pageButtonActions.value(it.key())) {
                before = other;
                break;
            }
        }
        m_pageButtonActions.insert(number, bar->insertWidget(before, b));
        m_pageButtons.insert(number, b);
    }
    QMenu *view = m_actions->menu(MenuId::View);
    QAction *item = m_actions->add(nullptr, door.menuItem, door.caption, door.shortcut, door.checkable);
    QAction *before = last ? m_pageItemsEnd : m_pageItems.value(next.key(), m_pageItemsEnd);
    view->insertAction(before, item);
    m_pageItems.insert(number, item);
    connect(item, &QAction::triggered, this, [this, page] { showPage(page); });
}

void MainWindow::buildToolBar()
{
    QToolBar *tb = addToolBar(QStringLiteral("ToolBar1"));
    tb->setObjectName(QStringLiteral("ToolBar1"));
    // Its title is the name it was made with; a screen reader says what it is.
    tb->setAccessibleName(QStringLiteral("Панель инструментов"));
    tb->setProperty("schemeRole", QStringLiteral("panel"));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The pages' buttons go before the separator as the features add their pages.
    m_pageButtonsEnd = tb->addSeparator();
    // The input-language indicator: one of RU and EN shows; clicking it switches the language.
    m_ruButton = new QToolButton(tb);
    m_ruButton->setObjectName(QStringLiteral("ToolButtonRu"));
    m_ruButton->setText(QStringLiteral("RU"));
    m_ruButton->setToolTip(QStringLiteral("Язык ввода"));
    m_enButton = new QToolButton(tb);
    m_enButton->setObjectName(QStringLiteral("ToolButtonEn"));
    m_enButton->setText(QStringLiteral("EN"));
    m_enButton->setToolTip(QStringLiteral("Язык ввода"));
    // A widget in a tool bar is shown and hidden through its tool bar action.
    m_ruAction = tb->addWidget(m_ruButton);
    m_enAction = tb->addWidget(m_enButton);
    KeyboardLayout *keyboard = m_context.services.keyboard;
    showInputLanguage();
    if (keyboard) {
        connect(m_ruButton, &QToolButton::clicked, keyboard,
            [keyboard] { keyboard->activate(KeyboardLayout::Language::English); });
        connect(m_enButton, &QToolButton::clicked, keyboard,
            [keyboard] { keyboard->activate(KeyboardLayout::Language::Russian); });
        connect(keyboard, &KeyboardLayout::languageChanged, this, &MainWindow::showInputLanguage);
    }
    m_toolBar = tb;
}

void MainWindow::buildMenus()
{
    m_actions = new ActionRegistry(menuBar(), this);
    m_actions->setToolBar(m_toolBar);
    QMenu *file = m_actions->menu(MenuId::File);
    QMenu *edit = m_actions->menu(MenuId::Edit);
    QMenu *view = m_actions->menu(MenuId::View);

    QAction *exit
        = m_actions->add(file, shell::ids::Exit, QStringLiteral("&Выход"), QStringLiteral("Alt+F4"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // Editing acts on whichever text window has the focus, and is there only while one has it: a
    // list or a field keeps its own Ctrl+C and Ctrl+A.
    const struct { const char *name; const char *caption; const char *key; void (QTextEdit::*slot)(); } edits[] = {
        { "N6", "Отменить", "Ctrl+Z", &QTextEdit::undo },
        { "N7", "&Вырезать", "Ctrl+X", &QTextEdit::cut },
        { "N8", "&Копировать", "Ctrl+C", &QTextEdit::copy },
        { "N9", "Вст&авить", "Ctrl+V", &QTextEdit::paste },
        { "N13", "&Удалить", "", nullptr },
        { "N15", "Выделить в&се", "Ctrl+A", &QTextEdit::selectAll },
    };
    QList<QPointer<QAction>> editing;
    for (const auto &e : edits) {
        QAction *a = m_actions->add(
            edit, QString::fromLatin1(e.name), QString::fromUtf8(e.caption), QString::fromLatin1(e.key));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setEnabled(false);
        editing.append(a);
        const auto slot = e.slot;
        connect(a, &QAction::triggered, this, [slot] {
            auto *t = qobject_cast<QTextEdit *>(QApplication::focusWidget());
            if (!t)
                return;
            if (slot)
                (t->*slot)();
            else if (!t->isReadOnly())
                t->textCursor().removeSelectedText();
        });
    }

    connect(qApp, &QApplication::focusChanged, this, [this, editing](QWidget *, QWidget *now) {
        const bool text = qobject_cast<QTextEdit *>(now) && now->window() == this;
        // The focus also moves while the window's children go.
        for (const QPointer<QAction> &a : editing) {
            if (a)
                a->setEnabled(text);
        }
    });

    // The pages' items head the view menu, added as the features add their pages.
    m_pageItemsEnd = view->addSeparator();
}

// Exactly one of the two actions is visible after each call; with no keyboard service that is RU.
void MainWindow::showInputLanguage()
{
    const bool english = m_context.services.keyboard && m_context.services.keyboard->englishActive();
    m_enAction->setVisible(english);
    m_ruAction->setVisible(!english);
}

// The viewer is made on the first request for help, as a child of this window, and reused after
// that.
HelpViewer *MainWindow::helpViewer()
{
    if (!m_help)
        m_help = new HelpViewer(m_context.services.folder.path(u"HELP"), this);
    return m_help;
}

void MainWindow::showHelpPage(const QString &page)
{
    helpViewer()->showPage(page);
}

void MainWindow::showPage(Page page)
{
    const int index = int(page);
    m_pageChosen = true;
    m_pages->showPage(index);
    for (auto it = m_pageButtons.cbegin(); it != m_pageButtons.cend(); ++it)
        it.value()->setChecked(it.key() == index);
    for (auto it = m_pageItems.cbegin(); it != m_pageItems.cend(); ++it) {
        if (it.value()->isCheckable())
            it.value()->setChecked(it.key() == index);
    }
    onPageShownInternally(page);
}

Page MainWindow::currentPage() const
{
    return Page(m_pages->currentPage());
}

QString MainWindow::pageCaption(Page page) const
{
    return m_doors.value(int(page)).caption;
}

void MainWindow::onPageShown(std::function<void(Page)> handler)
{
    m_pageShownHandlers.append(std::move(handler));
}

void MainWindow::onPageShownInternally(Page page)
{
    const PageDoor door = m_doors.value(int(page));
    if (door.lowerPanel)
        restoreLowerPanel();
    else
        collapseLowerPanel();
    if (m_actions)
        m_actions->menu(MenuId::Edit)->setEnabled(door.editMenu);
    for (const auto &handler : std::as_const(m_pageShownHandlers))
        handler(page);
    // The page's main control has the focus, never the button or item that brought the page: a
    // page names it as its focus proxy.
    if (QWidget *shown = m_pages->widget(int(page)); shown && shown->focusProxy())
        shown->setFocus(Qt::OtherFocusReason);
}

// Hides the panel but remembers its height: sizes of 400 and 150 store 150 and become 550 and 0. A
// height of 20 or less is not stored, so the last useful one survives a second collapse. The open
// flag stays as it was, which lets restoreLowerPanel bring the panel back.
void MainWindow::collapseLowerPanel()
{
    const QList<int> sizes = m_mainSplitter->sizes();
    if (sizes.size() == 2 && sizes[1] > 20)
        m_lowerPanelHeight = sizes[1];
    m_mainSplitter->setSizes({ sizes.value(0) + sizes.value(1), 0 });
    lowerPanelResized(false);
}

void MainWindow::restoreLowerPanel()
{
    if (!m_lowerPanelOpen)
        return;
    const QList<int> sizes = m_mainSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The window may have shrunk since the height was stored. With a window 700 high, a stored 400
    // comes back as 350.
    const int h = qMin(m_lowerPanelHeight, height() / 2);
    m_mainSplitter->setSizes({ total - h, h });
    lowerPanelResized(false);
}

void MainWindow::enforceLowerPanelCap(bool byUser)
{
    const QList<int> sizes = m_mainSplitter->sizes();
    if (sizes.size() != 2)
        return;
    // The panel may take at most half of the window's height. In a window 700 high, sizes of 250
    // and 400 become 300 and 350.
    const int cap = height() / 2;
    if (sizes[1] > cap)
        m_mainSplitter->setSizes({ sizes[0] + sizes[1] - cap, cap });
    // The list still holds the sizes from before the correction, so the remembered height has to
    // be capped here again.
    if (sizes[1] > 20)
        m_lowerPanelHeight = qMin(sizes[1], cap);
    lowerPanelResized(byUser);
}

void MainWindow::lowerPanelResized(bool byUser)
{
    const int h = lowerPanelHeight();
    // A drag reports every step; a resize or a command only a real change.
    if (!byUser && h == m_lastReportedLowerHeight)
        return;
    m_lastReportedLowerHeight = h;
    // The loop runs over a copy, so a handler may register another one without disturbing it; the
    // new one is first called at the next report.
    const auto handlers = m_lowerPanelHandlers;
    for (const auto &handler : handlers)
        handler(h, byUser);
}

void MainWindow::setLowerPanelContent(QWidget *content)
{
    if (!content) {
        m_lowerPanelStack->setCurrentIndex(0);
        return;
    }
    // Content is added to the stack the first time it is set and stays there when something else
    // is shown. Adding it makes it a child of the panel, which then owns it.
    if (m_lowerPanelStack->indexOf(content) < 0)
        m_lowerPanelStack->addWidget(content);
    m_lowerPanelStack->setCurrentWidget(content);
}

QWidget *MainWindow::lowerPanelContent() const
{
    return m_lowerPanelStack->currentIndex() > 0 ? m_lowerPanelStack->currentWidget() : nullptr;
}

int MainWindow::lowerPanelHeight() const
{
    return m_mainSplitter->sizes().value(1);
}

// Asks for a height, held between 0 and the cap. 0 closes the panel but leaves the remembered
// height alone; 1 to 20 opens it without replacing that height. The total is kept, so the pages
// take up the difference.
void MainWindow::setLowerPanelHeight(int height)
{
    const QList<int> sizes = m_mainSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int h = qBound(0, height, lowerPanelCap());
    m_mainSplitter->setSizes({ total - h, h });
    if (h > 20)
        m_lowerPanelHeight = h;
    m_lowerPanelOpen = h > 0;
    lowerPanelResized(false);
}

void MainWindow::onLowerPanelResized(std::function<void(int height, bool byUser)> handler)
{
    m_lowerPanelHandlers.append(std::move(handler));
}

int MainWindow::storedLowerPanelHeight() const
{
    if (lowerPanelPageShown())
        return m_mainSplitter->sizes().value(1);
    return m_lowerPanelOpen ? m_lowerPanelHeight : 0;
}

bool MainWindow::lowerPanelPageShown() const
{
    return m_doors.value(int(currentPage())).lowerPanel;
}

// Joins the base title, the student and the file name without its folder; a blank student or file
// is left out together with its dash.
void MainWindow::composeTitle()
{
    QString title = baseTitle();
    if (!m_context.studentName.trimmed().isEmpty())
        title += QStringLiteral("  -  ") + m_context.studentName;
    if (!m_currentFile.trimmed().isEmpty())
        title += QStringLiteral("  -  ") + QFileInfo(m_currentFile).fileName();
    setWindowTitle(title);
}

void MainWindow::setStudentName(const QString &name)
{
    m_context.studentName = name;
    composeTitle();
}

bool MainWindow::saveStudentData()
{
    return saveSettings();
}

void MainWindow::recordChanged()
{
    // Not restarted by further changes: the first one is on disk within the delay.
    if (!m_recordSave->isActive())
        m_recordSave->start();
}

void MainWindow::typingChanged()
{
    if (m_loading)
        return;
    m_typingPauseSave->start();
    if (!m_typingLatestSave->isActive())
        m_typingLatestSave->start();
}

bool MainWindow::savePending() const
{
    return m_recordSave->isActive() || m_typingPauseSave->isActive() || m_typingLatestSave->isActive()
        || m_retrySave->isActive();
}

void MainWindow::stopBackgroundSaves()
{
    for (QTimer *timer : { m_recordSave, m_typingPauseSave, m_typingLatestSave, m_retrySave })
        timer->stop();
}

void MainWindow::saveInBackground()
{
    // A message box while loading or saving runs the event loop: come back when that is done.
    if (m_loading || m_saving || m_savedAtSessionEnd) {
        if (!m_savedAtSessionEnd)
            m_recordSave->start();
        return;
    }
    stopBackgroundSaves();
    QString error;
    if (writeSettings(&error, false)) {
        if (!m_lastSaveError.isEmpty()) {
            m_lastSaveError.clear();
            setStatusText(QStringLiteral("Данные ученика сохранены"));
        }
        return;
    }
    // No box while the pupil types: the status line says it, and the save is tried again. What is
    // on disk stays as it was.
    if (error != m_lastSaveError)
        qWarning("%s", qPrintable(QStringLiteral("Данные ученика не сохранены: ") + error));
    m_lastSaveError = error;
    setStatusText(QStringLiteral("Данные ученика не сохранены: ") + error);
    m_retrySave->start();
}

void MainWindow::loadStudentData(const QString &name)
{
    setStudentName(name);
    loadSettings();
    // setStudentName composed the title before the load; this second call takes in a file name
    // that may have been set during it.
    composeTitle();
}

// Only stores the path; the window title picks it up at the next composeTitle.
void MainWindow::setCurrentFileName(const QString &path)
{
    m_currentFile = path;
}

void MainWindow::announceOption(const QString &caption, bool on)
{
    setStatusText(TextOptions::announcement(caption, on));
}

void MainWindow::setStatusText(const QString &text)
{
    m_status->setText(text);
}

QString MainWindow::statusText() const
{
    return m_status->text();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const Prompts::Confirm answer = m_context.services.prompts->confirm(
        QStringLiteral("Внимание!!!"), QString(), QStringLiteral("Закрыть программу?"), false);
    if (answer == Prompts::Confirm::No) {
        event->ignore();
        return;
    }
    // A failed save does not end the program: the pupil's work would go with it.
    for (;;) {
        QString error;
        bool saved = false;
        {
            BusyCursor busy;
            saved = writeSettings(&error);
        }
        if (saved)
            break;
        const int choice = m_context.services.prompts->choice(QStringLiteral("Внимание!!!"),
            QStringLiteral("Настройки не сохранены: ") + error
                + QStringLiteral("\n\nФайлы на диске остались прежними. Можно освободить место или исправить "
                                 "причину и повторить сохранение; при выходе без сохранения всё несохранённое "
                                 "будет потеряно."),
            { QStringLiteral("Повторить"), QStringLiteral("Выйти без сохранения") });
        if (choice == 1)
            break;
        if (choice != 0) {
            event->ignore();
            return;
        }
    }
    stopBackgroundSaves();
    // Nothing is saved again on the way out (an ending session, a lost display).
    m_savedAtSessionEnd = true;
    event->accept();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstShowDone)
        return;
    m_firstShowDone = true;
    // An installed program keeps the pupil's data apart from its own folder: say where.
    if (!m_context.services.folder.userRoot().isEmpty() && statusText().isEmpty())
        setStatusText(QStringLiteral("Данные ученика: ") + QDir::toNativeSeparators(dataFolder()));
    // A library opened at its first use that is missing is named here, not only on a terminal
    // that a program started from the menu does not have. The reports come from worker threads.
    auto reported = std::make_shared<QStringList>();
    LateLibrary::setReporter([this, reported](const QString &text) {
        QMetaObject::invokeMethod(
            this,
            [this, reported, text] {
                reported->append(text);
                setStatusText(reported->join(QStringLiteral("; ")));
            },
            Qt::QueuedConnection);
    });
    for (auto &module : m_modules)
        module->firstShown();
    Q_EMIT firstShown();
    watchForFirstInput();
}

void MainWindow::watchForFirstInput()
{
    // One look at every event until the first key or mouse button anywhere in the program; the
    // modules then start what an idle window does not need, after that event is handled.
    class Watcher : public QObject
    {
    public:
        explicit Watcher(MainWindow *window)
            : QObject(window)
            , m_window(window)
        { }

        bool eventFilter(QObject *, QEvent *event) override
        {
            const QEvent::Type t = event->type();
            // Returning false lets the event travel on to its receiver, here and below. The flag
            // covers the time until deleteLater takes effect.
            if (m_done || (t != QEvent::KeyPress && t != QEvent::MouseButtonPress && t != QEvent::Wheel))
                return false;
            m_done = true;
            qApp->removeEventFilter(this);
            // Queued, so the modules start their work after the current event has been delivered.
            // The window is the context object: if it is destroyed first, the call is dropped.
            QMetaObject::invokeMethod(
                m_window,
                [window = m_window] {
                    for (auto &module : window->m_modules)
                        module->firstInput();
                },
                Qt::QueuedConnection);
            deleteLater();
            return false;
        }

    private:
        MainWindow *m_window;
        bool m_done = false;
    };
    qApp->installEventFilter(new Watcher(this));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lowerPanel && event->type() == QEvent::Resize)
        lowerPanelResized(false);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    enforceLowerPanelCap(false);
}

// The main window's own settings: its size and state, the page shown and the lower panel.
void MainWindow::declareSettings()
{
    m_settings.add(SettingsBlock(QStringLiteral("shell.window")).after({ QStringLiteral("gymnastics.version") })
            .onLoad([this](const SettingsReader &r, const SettingsFiles &) {
                // Maximized, or normal at the stored size within the screen.
                if (r.integer(Form, u"STATE", 0) == 2) {
                    setWindowState(Qt::WindowMaximized);
                    return;
                }
                const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 800, 600);
                const int width = qBound(minimumWidth(), r.integer(Form, u"WIDTH", 800), screen.width());
                const int height = qBound(minimumHeight(), r.integer(Form, u"HEIGHT", 600), screen.height());
                setWindowState(Qt::WindowNoState);
                resize(width, height);
                // The start placed the window for its designed size: centred again for this one, and
                // a window on screen (another pupil's size) kept within the screen.
                QRect frame = frameGeometry();
                if (!isVisible())
                    frame.moveCenter(screen.center());
                frame.moveRight(qMin(frame.right(), screen.right()));
                frame.moveBottom(qMin(frame.bottom(), screen.bottom()));
                frame.moveLeft(qMax(frame.left(), screen.left()));
                frame.moveTop(qMax(frame.top(), screen.top()));
                move(frame.topLeft());
            })
            .onSave([this](SettingsFiles &f, QString *) {
                const bool maximized = windowState() & Qt::WindowMaximized;
                const QRect normal = maximized ? normalGeometry() : geometry();
                f.student->setValue(Form, u"HEIGHT", normal.height());
                f.student->setValue(Form, u"WIDTH", normal.width());
                f.student->setValue(Form, u"STATE", maximized ? 2 : 0);
                return true;
            }));

    m_settings.add(SettingsBlock(QStringLiteral("shell.page")).after({ QStringLiteral("lines.files") })
            .integer(Form, QStringLiteral("ACTIVEPAGE"), 0, [this] { return int(currentPage()); },
                [this](int page) {
                    // Pages 0 and 1 come back; 2 (the statistics) opens page 0; other values leave
                    // the page the start chose.
                    if (page == 0 || page == 2)
                        showPage(Page(0));
                    else if (page == 1)
                        showPage(Page(1));
                })
            .onLoad([this](const SettingsReader &r, const SettingsFiles &) {
                const int lowerHeight = r.integer(Form, u"PANEL1_HEIGHT", -100);
                if (lowerHeight == -100)
                    return;
                m_lowerPanelHeight = qBound(0, lowerHeight, 10000);
                m_lowerPanelOpen = m_lowerPanelHeight > 0;
                if (lowerPanelPageShown())
                    restoreLowerPanel();
            })
            .onSave([this](SettingsFiles &f, QString *) {
                f.student->setValue(Form, u"PANEL1_HEIGHT", storedLowerPanelHeight());
                return true;
            }));

    // The settings files are read again before every save: a key whose block was not loaded keeps
    // what the file holds.
    m_settings.add(SettingsBlock(QStringLiteral("shell.settingsFiles")).after({ QStringLiteral("students.index") })
            .guardsItsOwnFiles()
            .onSave([](SettingsFiles &f, QString *error) {
                if (!f.student->save(error))
                    return false;
                return f.programWide == f.student || f.programWide->save(error);
            }));
}

QString MainWindow::settingsFilePath() const
{
    return dataFolder() + QStringLiteral("/sys.ini");
}

void MainWindow::loadSettings()
{
    IniFile settings(settingsFilePath());
    IniFile programWideFile(m_context.services.folder.sysFolder() + QStringLiteral("/sys.ini"));
    const bool same = QFileInfo(settings.path()).absoluteFilePath()
        == QFileInfo(programWideFile.path()).absoluteFilePath();
    SettingsFiles files { &settings, same ? &settings : &programWideFile, dataFolder(), m_context.services.folder };
    const QStringList &order = m_loadOrder;
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    m_settings.runBeforeLoad(files, order);

    QString error;
    if (!settings.load(&error)) {
        m_context.services.prompts->error(QStringLiteral("Внимание!!!"), error);
        return;
    }
    if (!same)
        programWideFile.load();
    if (!settings.exists()) {
        m_settings.applyFirstRun(files, order);
        return;
    }

    QString stoppedAt;
    {
        BusyCursor busy(isVisible());
        try {
            m_settings.load(SettingsReader(settings), files, order);
        } catch (const SettingsValueError &bad) {
            stoppedAt = bad.message();
        }
    }
    if (!stoppedAt.isEmpty())
        m_context.services.prompts->error(QStringLiteral("Внимание!!!"), stoppedAt);
}

// Reports a failure to the user itself, so closeEvent and saveStudentData can ignore the result.
bool MainWindow::saveSettings()
{
    QString error;
    bool ok = false;
    {
        BusyCursor busy;
        ok = writeSettings(&error);
    }
    if (!ok)
        m_context.services.prompts->error(
            QStringLiteral("Внимание!!!"), QStringLiteral("Настройки не сохранены: ") + error);
    return ok;
}

bool MainWindow::saveQuietly()
{
    stopBackgroundSaves();
    QString error;
    if (writeSettings(&error, false))
        return true;
    qWarning("%s", qPrintable(QStringLiteral("Настройки не сохранены: ") + error));
    m_retrySave->start();
    return false;
}

bool MainWindow::saveAtSessionEnd()
{
    if (m_savedAtSessionEnd)
        return true;
    m_savedAtSessionEnd = true;
    stopBackgroundSaves();
    QString error;
    if (writeSettings(&error))
        return true;
    // Nobody is there to answer a box while the session ends.
    qWarning("%s", qPrintable(QStringLiteral("Настройки не сохранены: ") + error));
    return false;
}

bool MainWindow::writeSettings(QString *error, bool closing)
{
    m_saving = true;
    const auto done = qScopeGuard([this] { m_saving = false; });
    const QString folder = dataFolder();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("не удалось создать папку ") + folder;
        return false;
    }
    IniFile student(settingsFilePath());
    IniFile programWide(m_context.services.folder.sysFolder() + QStringLiteral("/sys.ini"));
    const bool same
        = QFileInfo(student.path()).absoluteFilePath() == QFileInfo(programWide.path()).absoluteFilePath();
    if (!student.load(error) || (!same && !programWide.load(error)))
        return false;
    SettingsFiles files { &student, same ? &student : &programWide, folder, m_context.services.folder, closing };
    return m_settings.save(files, settingsSaveOrder(), error);
}
