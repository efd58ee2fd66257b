#include "app/MainWindow.h"

#include "app/MainMenu.h"
#include "app/TypingController.h"
#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "exercises/widgets/ParagraphOptions.h"
#include "exercises/widgets/TextOptionsBar.h"
#include "platform/IniFile.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/widgets/HelpViewer.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/InfoPanel.h"
#include "session/widgets/Speedometer.h"
#include "session/widgets/TypingEdit.h"
#include "stats/ResultRow.h"
#include "stats/SlowWords.h"
#include "stats/StatsTable.h"
#include "stats/widgets/ProgressWindow.h"
#include "stats/widgets/StatsPage.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

MainWindow::MainWindow(const AppServices &services, QWidget *parent) : QMainWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("TForm1"));
    setMinimumSize(652, 441);
    resize(1125, 700);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_typing = new TypingController(m_services, this);

    buildPages();
    buildToolBar();
    buildMenus();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_status, 1);

    connect(m_typing, &TypingController::statusTextRequested, this, &MainWindow::setStatusText);
    connect(m_typing, &TypingController::runningExerciseChanged, this, [this] { composeTitle(); });

    if (m_services.keyboard) {
        m_services.keyboard->loadLayouts();
        m_services.keyboard->attach(m_executionPage->inputEdit());
        m_services.keyboard->attach(m_executionPage->hintEdit());
        connect(m_services.keyboard, &KeyboardLayout::languageChanged, this, [this] {
            const bool english = m_services.keyboard->englishActive();
            m_enButton->setVisible(english);
            m_ruButton->setVisible(!english);
        });
    }

    composeTitle();
    m_exercisePage->setSelectedIndex(-1);
    showPage(Page::Exercise);
    m_descriptionFont.font = m_exercisePage->descriptionWindow()->font();
    m_descriptionFont.text = m_exercisePage->descriptionWindow()->palette().color(QPalette::Text);
    m_descriptionFont.background = m_exercisePage->descriptionWindow()->palette().color(QPalette::Base);

    // Every window exists now: the saved state can be applied.
    loadSettings();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    m_exercisePage = new ExercisePage(&m_typing->catalogue(), m_pages);
    m_executionPage = new ExecutionPage(m_pages);
    m_typing->attach(m_exercisePage, m_executionPage);
    {
        const HintDisplay &display = m_typing->session()->display();
        TypingEdit *hint = m_executionPage->hintEdit();
        connect(&display, &HintDisplay::markChanged, hint, [hint, &display] {
            hint->setMark(display.markStart(), display.markEnd(), display.markFormat());
        });
    }

    TextOptions *options = m_typing->textOptions();
    auto *bar = new TextOptionsBar(*options, *m_services.prompts, m_executionPage);
    bar->setHintHasText([this] { return !m_executionPage->hintEdit()->document()->isEmpty(); });
    connect(bar, &TextOptionsBar::punctuationReloadRequested, this,
            [this] { m_typing->session()->restartAtFirstWord(true); });
    connect(bar, &TextOptionsBar::repetitionPopupClosed, this,
            [this] { m_executionPage->inputEdit()->setFocus(); });
    m_infoPanel = new InfoPanel(m_typing->timer(), m_executionPage);
    m_infoPanel->optionsArea()->layout()->addWidget(bar);
    // Sound on error: the box, its label "звук"; a right click on either chooses the sound.
    auto *soundBox = m_soundBox = new QCheckBox(m_infoPanel);
    soundBox->setObjectName(QStringLiteral("CheckBox3"));
    soundBox->setToolTip(QStringLiteral("Звук при ошибке"));
    soundBox->setFocusPolicy(Qt::NoFocus);
    auto *soundLabel = new QLabel(QStringLiteral("звук"), m_infoPanel);
    soundLabel->setObjectName(QStringLiteral("LabelCBx3"));
    soundLabel->setToolTip(QStringLiteral("Звук при ошибке"));
    for (QWidget *wdg : std::initializer_list<QWidget *>{soundBox, soundLabel}) {
        wdg->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(wdg, &QWidget::customContextMenuRequested, m_typing, &TypingController::chooseErrorSound);
    }
    m_infoPanel->optionsArea()->layout()->addWidget(soundBox);
    m_infoPanel->optionsArea()->layout()->addWidget(soundLabel);
    connect(soundBox, &QCheckBox::toggled, this, [this](bool on) {
        TypingSession::Options o = m_typing->session()->options();
        o.soundOnError = on;
        m_typing->session()->setOptions(o);
        if (!on)
            m_typing->stopErrorSound();
    });
    m_executionPage->setInfoPanel(m_infoPanel);
    m_speedometer = new Speedometer(m_typing->timer(), m_services.prompts, m_executionPage);
    m_executionPage->setSpeedometer(m_speedometer);

    TypingSession *session = m_typing->session();
    connect(session, &TypingSession::errorsChanged, m_infoPanel, [this](int kolerr, bool red) {
        m_infoPanel->setErrorsText(QString::number(kolerr));
        m_infoPanel->setErrorsRed(red);
    });
    connect(session, &TypingSession::charactersChanged, m_infoPanel,
            [this](int kolsim) { m_infoPanel->setCharsText(QString::number(kolsim)); });
    connect(session, &TypingSession::wordsLabelReset, m_infoPanel,
            [this] { m_typing->timer()->setWordCountText(QStringLiteral("0")); });
    connect(options, &TextOptions::bracketSkippingChanged, m_infoPanel, [this](bool on) {
        if (auto *label = m_infoPanel->findChild<QLabel *>(QStringLiteral("Label8")))
            label->setText(TextOptions::errorsLabelCaption(on));
    });

    m_paragraphOptions = new ParagraphOptions(*options, *m_services.prompts, m_exercisePage);
    m_exercisePage->setParagraphOptions(m_paragraphOptions);

    m_statsPage = new QWidget(m_pages);
    m_statsPage->setObjectName(QStringLiteral("TabSheet3"));
    auto *statsLayout = new QVBoxLayout(m_statsPage);
    statsLayout->setContentsMargins(0, 0, 0, 0);
    auto *statsTabs = new QTabWidget(m_statsPage);
    statsTabs->setObjectName(QStringLiteral("PageControl2"));
    m_statsTable = new StatsTable(this);
    m_statsTable->setProgressSink(new ProgressWindow(this));
    m_generalStats = new StatsPage(*m_statsTable, *m_services.prompts, statsTabs);
    statsTabs->addTab(m_generalStats, QStringLiteral("Общая"));
    statsLayout->addWidget(statsTabs);
    connect(m_typing, &TypingController::exerciseFinished, this, &MainWindow::recordResult);

    m_gamePage = new QWidget(m_pages);
    m_gamePage->setObjectName(QStringLiteral("TabSheet4"));
    auto *gameLayout = new QVBoxLayout(m_gamePage);
    auto *gameText = new QLabel(QStringLiteral("Игра"), m_gamePage);
    gameText->setAlignment(Qt::AlignCenter);
    gameLayout->addWidget(gameText);

    m_pages->addWidget(m_exercisePage);
    m_pages->addWidget(m_executionPage);
    m_pages->addWidget(m_statsPage);
    m_pages->addWidget(m_gamePage);

    m_lowerPanel = new QWidget(this);
    m_lowerPanel->setObjectName(QStringLiteral("Panel1"));
    m_lowerPanel->setAutoFillBackground(true);
    QPalette p = m_lowerPanel->palette();
    p.setColor(QPalette::Window, Qt::black);
    m_lowerPanel->setPalette(p);

    m_mainSplitter = new QSplitter(Qt::Vertical, this);
    m_mainSplitter->setObjectName(QStringLiteral("Splitter1"));
    m_mainSplitter->addWidget(m_pages);
    m_mainSplitter->addWidget(m_lowerPanel);
    m_mainSplitter->setCollapsible(0, false);
    m_mainSplitter->setCollapsible(1, true);
    m_pages->setMinimumHeight(200);
    connect(m_mainSplitter, &QSplitter::splitterMoved, this, &MainWindow::enforceLowerPanelCap);
    setCentralWidget(m_mainSplitter);

    connect(m_exercisePage, &ExercisePage::linkActivated, this,
            [this](const QUrl &url) { m_services.shell->openLink(url.toString()); });
    connect(m_exercisePage, &ExercisePage::executionPageRequested, this, [this] { showPage(Page::Execution); });
}

void MainWindow::buildToolBar()
{
    QToolBar *tb = addToolBar(QStringLiteral("ToolBar1"));
    tb->setObjectName(QStringLiteral("ToolBar1"));
    tb->setMovable(false);
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct { const char *name; const char *caption; Page page; } buttons[] = {
        {"ToolButton6", "Упражнения", Page::Exercise},
        {"ToolButton8", "Выполнение", Page::Execution},
        {"ToolButton10", "Статистика", Page::Statistics},
    };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(tb);
        b->setObjectName(QString::fromLatin1(buttons[i].name));
        b->setText(QString::fromUtf8(buttons[i].caption));
        b->setCheckable(true);
        b->setAutoRaise(true);
        const Page page = buttons[i].page;
        connect(b, &QToolButton::clicked, this, [this, page] { showPage(page); });
        tb->addWidget(b);
        m_pageButtons[i] = b;
    }
    tb->addSeparator();
    m_ruButton = new QToolButton(tb);
    m_ruButton->setObjectName(QStringLiteral("ToolButtonRu"));
    m_ruButton->setText(QStringLiteral("RU"));
    m_ruButton->setToolTip(QStringLiteral("Язык ввода"));
    m_enButton = new QToolButton(tb);
    m_enButton->setObjectName(QStringLiteral("ToolButtonEn"));
    m_enButton->setText(QStringLiteral("EN"));
    m_enButton->setToolTip(QStringLiteral("Язык ввода"));
    tb->addWidget(m_ruButton);
    QAction *enAction = tb->addWidget(m_enButton);
    enAction->setVisible(true);
    m_enButton->setVisible(false);
    connect(m_ruButton, &QToolButton::clicked, this, [this] {
        if (m_services.keyboard)
            m_services.keyboard->activate(KeyboardLayout::Language::English);
    });
    connect(m_enButton, &QToolButton::clicked, this, [this] {
        if (m_services.keyboard)
            m_services.keyboard->activate(KeyboardLayout::Language::Russian);
    });

    m_speechPanel = new QWidget(tb);
    m_speechPanel->setObjectName(QStringLiteral("Panel9"));
    new QHBoxLayout(m_speechPanel);
    m_speechPanel->layout()->setContentsMargins(0, 0, 0, 0);
    tb->addWidget(m_speechPanel);
}

void MainWindow::buildMenus()
{
    m_menu = new MainMenu(menuBar(), this);
    QMenu *file = m_menu->menu(QStringLiteral("N1"));
    QMenu *edit = m_menu->menu(QStringLiteral("N2"));
    QMenu *view = m_menu->menu(QStringLiteral("N3"));
    QMenu *help = m_menu->menu(QStringLiteral("N5"));

    QAction *exit = m_menu->add(file, QStringLiteral("N14"), QStringLiteral("&Выход"), QStringLiteral("Alt+F4"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // Editing acts on whichever text window has the focus.
    const struct { const char *name; const char *caption; const char *key; void (QTextEdit::*slot)(); } edits[] = {
        {"N6", "Отменить", "Ctrl+Z", &QTextEdit::undo},
        {"N7", "&Вырезать", "Ctrl+X", &QTextEdit::cut},
        {"N8", "&Копировать", "Ctrl+C", &QTextEdit::copy},
        {"N9", "Вст&авить", "Ctrl+V", &QTextEdit::paste},
        {"N13", "&Удалить", "", nullptr},
        {"N15", "Выделить в&се", "Ctrl+A", &QTextEdit::selectAll},
    };
    for (const auto &e : edits) {
        QAction *a = m_menu->add(edit, QString::fromLatin1(e.name), QString::fromUtf8(e.caption),
                                 QString::fromLatin1(e.key));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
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

    const struct { const char *name; const char *caption; const char *key; Page page; } pages[] = {
        {"N10", "Упражнения", "F2", Page::Exercise},
        {"N11", "Выполнение", "F3", Page::Execution},
        {"N12", "Статистика", "F4", Page::Statistics},
        {"N272", "Игра", "", Page::Game},
    };
    for (const auto &p : pages) {
        QAction *a = m_menu->add(view, QString::fromLatin1(p.name), QString::fromUtf8(p.caption),
                                 QString::fromLatin1(p.key), p.page != Page::Game);
        const Page page = p.page;
        connect(a, &QAction::triggered, this, [this, page] { showPage(page); });
    }
    view->addSeparator();

    TextOptions *options = m_typing->textOptions();
    QMenu *textMenu = m_menu->addMenu(view, QStringLiteral("NText"), QStringLiteral("Текст упражнения"));
    for (QAction *a : {options->wordOrderAction(), options->caseAction(), options->punctuationAction(),
                       options->bracketSkippingAction(), options->autoShuffleAction(), options->shuffleAction(),
                       options->wholeParagraphAction(), options->autoAdvanceAction()})
        m_menu->adopt(textMenu, a);
    QMenu *repeat = m_menu->addMenu(textMenu, QStringLiteral("NRepeat"), TextOptions::repetitionMenuTitle());
    for (QAction *a : options->repeatGroup()->actions())
        m_menu->adopt(repeat, a);
    m_menu->adopt(repeat, options->repeatNextAction());

    QMenu *sound = m_menu->addMenu(view, QStringLiteral("N64"), QStringLiteral("О&звучивание"));
    QAction *morse = m_menu->add(sound, QStringLiteral("N285"), QStringLiteral("Озвучить кодом Морзе"), {}, true);
    QAction *morseAfter =
        m_menu->add(sound, QStringLiteral("N286"), QStringLiteral("Озвучивать кодом Морзе после написания"), {}, true);
    morse->setChecked(false);
    // Without the Morse sounds there is nothing to play them with.
    if (!QFileInfo(m_services.folder.path(u"Morse")).isDir()) {
        for (QAction *a : {morse, morseAfter}) {
            a->setCheckable(false);
            a->setVisible(false);
        }
    }
    // The hint window: hidden text, show at the end of a line, highlight colour and font.
    QAction *hide = m_menu->add(view, QStringLiteral("N188"), QStringLiteral("Скрыть текст окна подсказки ввода"),
                                QStringLiteral("F5"), true);
    QAction *showAtEnd = m_menu->add(
        view, QStringLiteral("N268"), QStringLiteral("Показывать текст по окончанию ввода слов и скрывать по Enter"),
        QStringLiteral("Shift+F5"), true);
    QAction *warning = m_menu->add(nullptr, QStringLiteral("N189"), QString());
    menuBar()->addAction(warning);
    warning->setVisible(false);
    auto warningCaption = [showAtEnd] {
        return showAtEnd->isChecked() ? QStringLiteral("== ВНИМАНИЕ! ТЕКСТ СКРЫТ. НАЖМИТЕ F5 (SHIFT+F5) ==")
                                      : QStringLiteral("== ВНИМАНИЕ! ТЕКСТ СКРЫТ. НАЖМИТЕ F5 ==");
    };
    warning->setText(warningCaption());
    connect(showAtEnd, &QAction::toggled, this, [this, warning, warningCaption](bool on) {
        warning->setText(warningCaption());
        TypingSession::Options o = m_typing->session()->options();
        o.showAtLineEnd = on;
        m_typing->session()->setOptions(o);
        if (on && m_typing->textOptions()->autoAdvance())
            m_services.prompts->information(
                QStringLiteral("Внимание!"),
                QStringLiteral("Так как включен \"автопереход к след абзацу\" то показ слов в конце не будет."));
    });
    connect(hide, &QAction::toggled, this, [this, warning](bool on) {
        warning->setVisible(on);
        m_typing->setHidden(on);
    });
    connect(hide, &QAction::triggered, this, [this, hide](bool on) { announceOption(hide->text(), on); });
    connect(warning, &QAction::triggered, hide, &QAction::toggle);
    connect(m_typing->session(), &TypingSession::setHiddenRequested, hide, &QAction::setChecked);
    m_paragraphOptions->setShowAtLineEnd([showAtEnd] { return showAtEnd->isChecked(); });

    QAction *colour = m_menu->add(view, QStringLiteral("N245"),
                                  QStringLiteral("Цвет набираемого слова для этой цветовой схемы..."),
                                  QStringLiteral("Ctrl+F7"));
    connect(colour, &QAction::triggered, m_typing, &TypingController::chooseHighlightColour);
    QAction *noUnderline = m_menu->add(view, QStringLiteral("N244"), QStringLiteral("Не подчеркивать набираемое слово"),
                                       QStringLiteral("Shift+Ctrl+F7"), true);
    connect(noUnderline, &QAction::toggled, m_typing, &TypingController::setNoUnderline);

    QAction *fromCaret = m_menu->add(nullptr, QStringLiteral("N202"),
                                     QStringLiteral("Выполнение с этой позиции если учёт слов вкл."),
                                     QStringLiteral("Shift+Return"));
    fromCaret->setShortcutContext(Qt::WidgetShortcut);
    m_executionPage->hintEdit()->addAction(fromCaret);
    connect(fromCaret, &QAction::triggered, this, [this] {
        if (!m_typing->textOptions()->wordOrder())
            return;
        m_typing->session()->startFromCaret(m_executionPage->hintEdit()->textCursor().position());
        if (currentPage() == Page::Execution)
            m_executionPage->inputEdit()->setFocus();
    });
    QAction *hideTwin = m_menu->add(nullptr, QStringLiteral("N200"), hide->text());
    hideTwin->setCheckable(true);
    connect(hideTwin, &QAction::triggered, hide, &QAction::trigger);
    connect(hide, &QAction::toggled, hideTwin, &QAction::setChecked);
    QAction *warningTwin = m_menu->add(nullptr, QStringLiteral("NF5"), warning->text());
    warningTwin->setVisible(false);
    connect(warningTwin, &QAction::triggered, hide, &QAction::toggle);
    connect(warning, &QAction::changed, warningTwin, [warning, warningTwin] {
        warningTwin->setText(warning->text());
        warningTwin->setVisible(warning->isVisible());
    });
    for (QAction *a : {warningTwin, hideTwin, fromCaret})
        m_executionPage->hintEdit()->addAction(a);
    m_executionPage->inputEdit()->addAction(warningTwin);
    m_executionPage->inputEdit()->addAction(hideTwin);

    QAction *font = m_menu->add(view, QStringLiteral("N246"), QStringLiteral("Шрифт текста..."), QStringLiteral("F7"));
    connect(font, &QAction::triggered, this, &MainWindow::chooseTextFont);
    QAction *background = m_menu->add(view, QStringLiteral("ActionColorEdit"), QStringLiteral("Цвет фона..."),
                                      QStringLiteral("Shift+F7"));
    background->setToolTip(QStringLiteral("Цвет фона"));
    connect(background, &QAction::triggered, this, &MainWindow::chooseBackgroundColour);

    // F6: the word speed window; the execution page's button opens it too and shows by its
    // icon whether slow words are offered for retyping.
    QAction *wordSpeeds = m_menu->add(view, QStringLiteral("N180"),
                                      QStringLiteral("Текущая статистика скорости набора слов..."), QStringLiteral("F6"));
    connect(wordSpeeds, &QAction::triggered, m_typing, &TypingController::showWordSpeedWindow);
    QPushButton *speedsButton = m_executionPage->statsButton();
    speedsButton->setToolTip(QStringLiteral("Текущая статистика скорости набора слов [F6]"));
    connect(speedsButton, &QPushButton::clicked, m_typing, &TypingController::showWordSpeedWindow);
    connect(m_typing->slowWordSettings(), &SlowWordSettings::repeatTypingChanged, this,
            &MainWindow::updateWordSpeedButton);
    updateWordSpeedButton();
    connect(m_typing, &TypingController::wordSpeedHelpRequested, this,
            [this] { helpViewer()->raiseOrShowPage(QStringLiteral("tstatw.html")); });

    m_menu->adopt(view, m_speedometer->showAction());
    connect(m_speedometer->showAction(), &QAction::triggered, this,
            [this](bool on) { announceOption(m_speedometer->showAction()->text(), on); });

    QAction *errorSound =
        m_menu->add(view, QStringLiteral("N287"), QStringLiteral("Стандартный звук ошибки..."));
    connect(errorSound, &QAction::triggered, m_typing, &TypingController::chooseErrorSound);

    QAction *finish = m_menu->add(nullptr, QStringLiteral("N181"), QStringLiteral("Закончить упражнение"),
                                  QStringLiteral("Shift+Ctrl+Return"));
    connect(finish, &QAction::triggered, this, [this] {
        if (m_executionPage->finishButton()->isVisible())
            m_executionPage->finishButton()->click();
        else if (m_executionPage->clearButton()->isVisible())
            m_executionPage->clearButton()->click();
    });
    m_executionPage->inputEdit()->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {finish, options->wordOrderAction(), options->caseAction(), options->punctuationAction(),
                       options->bracketSkippingAction(), options->autoShuffleAction(), options->shuffleAction()})
        m_executionPage->inputEdit()->addAction(a);
    m_executionPage->hintEdit()->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {options->wordOrderAction(), options->shuffleAction()})
        m_executionPage->hintEdit()->addAction(a);

    QAction *helpAction = m_menu->add(help, QStringLiteral("N20"), QStringLiteral("Справка программы..."));
    connect(helpAction, &QAction::triggered, this, [this] { helpViewer()->raiseOrShowIndex(); });
    QAction *about = m_menu->add(help, QStringLiteral("N22"), QStringLiteral("О программе..."));
    connect(about, &QAction::triggered, this, [this] {
        m_services.prompts->information(QStringLiteral("О программе"),
                                        baseTitle() + QStringLiteral("\nКлавиатурный тренажёр для Linux."));
    });

    connect(options, &TextOptions::statusText, this, &MainWindow::setStatusText);
}

HelpViewer *MainWindow::helpViewer()
{
    if (!m_help)
        m_help = new HelpViewer(m_services.folder.path(u"HELP"), this);
    return m_help;
}

void MainWindow::showPage(Page page)
{
    const int index = int(page);
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < 3; ++i)
        m_pageButtons[i]->setChecked(i == index);
    for (const char *name : {"N10", "N11", "N12"}) {
        if (QAction *a = m_menu ? m_menu->action(QString::fromLatin1(name)) : nullptr)
            a->setChecked(a->objectName() == QStringLiteral("N1%1").arg(index));
    }
    onPageShown(page);
}

Page MainWindow::currentPage() const
{
    return Page(m_pages->currentIndex());
}

void MainWindow::onPageShown(Page page)
{
    const bool execution = page == Page::Execution;
    if (execution) {
        restoreLowerPanel();
        m_executionPage->statsButton()->setVisible(true);
        m_executionPage->showFinishFor(m_typing->runningExercise());
        m_executionPage->inputEdit()->setFocus();
    } else {
        collapseLowerPanel();
    }
    if (m_menu)
        m_menu->menu(QStringLiteral("N2"))->setEnabled(execution);
    applyWidthRules();
    if (page == Page::Exercise)
        m_exercisePage->setRunning(m_typing->runningExercise() != 0);
    if (page == Page::Statistics)
        m_generalStats->pageShown(m_studentName, dataFolder());
}

QString MainWindow::dataFolder() const
{
    return m_services.folder.dataFolder(m_studentName);
}

void MainWindow::recordResult(int exercise)
{
    // The table is loaded by showing its page, as the pupil would see it.
    if (!m_statsTable->isLoaded()) {
        const Page back = currentPage();
        showPage(Page::Statistics);
        showPage(back);
    }
    const TimingTexts &t = m_typing->timer()->texts();
    ResultRow row;
    row.exercise = exercise;
    row.date = QDate::currentDate();
    row.speed = t.averageSpeed;
    row.rhythm = t.averageRhythm;
    row.errors = QString::number(m_typing->session()->kolerr);
    row.words = t.wordCount;
    row.characters = QString::number(m_typing->session()->kolsim);
    row.time = t.time;
    m_statsTable->appendResult(row);
}

void MainWindow::collapseLowerPanel()
{
    const QList<int> sizes = m_mainSplitter->sizes();
    if (sizes.size() == 2 && sizes[1] > 20)
        m_lowerPanelHeight = sizes[1];
    m_mainSplitter->setSizes({sizes.value(0) + sizes.value(1), 0});
}

void MainWindow::restoreLowerPanel()
{
    if (!m_lowerPanelOpen)
        return;
    const QList<int> sizes = m_mainSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int h = qMin(m_lowerPanelHeight, height() / 2);
    m_mainSplitter->setSizes({total - h, h});
}

void MainWindow::enforceLowerPanelCap()
{
    const QList<int> sizes = m_mainSplitter->sizes();
    if (sizes.size() != 2)
        return;
    const int cap = height() / 2;
    if (sizes[1] > cap)
        m_mainSplitter->setSizes({sizes[0] + sizes[1] - cap, cap});
    if (sizes[1] > 20)
        m_lowerPanelHeight = qMin(sizes[1], cap);
}

void MainWindow::applyWidthRules()
{
    m_speechPanel->setVisible(currentPage() == Page::Execution && width() > 1124);
    // The large information panel needs room; a narrow window takes it back.
    m_infoPanel->setSwitchOffered(width() > 1275);
}

void MainWindow::updateWordSpeedButton()
{
    const bool repeat = m_typing->slowWordSettings()->repeatTyping();
    m_executionPage->statsButton()->setIcon(
        style()->standardIcon(repeat ? QStyle::SP_BrowserReload : QStyle::SP_FileDialogDetailedView));
}

void MainWindow::composeTitle()
{
    QString title = baseTitle();
    if (!m_studentName.trimmed().isEmpty())
        title += QStringLiteral("  -  ") + m_studentName;
    if (!m_currentFile.trimmed().isEmpty())
        title += QStringLiteral("  -  ") + QFileInfo(m_currentFile).fileName();
    setWindowTitle(title);
}

void MainWindow::setStudentName(const QString &name)
{
    m_studentName = name;
    composeTitle();
}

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
    const Prompts::Confirm answer =
        m_services.prompts->confirm(QStringLiteral("Внимание!!!"), QString(), QStringLiteral("Закрыть программу?"), false);
    if (answer == Prompts::Confirm::No) {
        event->ignore();
        return;
    }
    // A failed save must not keep the program from closing.
    saveSettings();
    event->accept();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstShowDone)
        return;
    m_firstShowDone = true;
    applyHintHeight();
    Q_EMIT firstShown();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyWidthRules();
    enforceLowerPanelCap();
}

void MainWindow::chooseTextFont()
{
    QWidget *focused = QApplication::focusWidget();
    TypingEdit *hint = m_executionPage->hintEdit();
    TypingEdit *input = m_executionPage->inputEdit();
    auto *target = qobject_cast<QTextEdit *>(focused);
    if (!target || (target != hint && target != input && target != static_cast<QTextEdit *>(m_exercisePage->descriptionWindow())))
        return;
    const std::optional<QFont> chosen = m_services.prompts->chooseFont(QStringLiteral("Шрифт текста..."), target->font());
    if (!chosen)
        return;
    const QTextCursor caret = target->textCursor();
    target->setFont(*chosen);
    target->setTextCursor(caret);
    if (target == hint || target == input) {
        QTextEdit *other = target == hint ? static_cast<QTextEdit *>(input) : hint;
        if (m_services.prompts->question(QStringLiteral("Внимание!"),
                                         QStringLiteral("Установить такой же шрифт и для второго текстового окна?"))) {
            HintDisplay::Guard g(m_typing->session()->display());
            other->setFont(*chosen);
        }
        m_typing->rehighlight();
        m_typing->checkHighlightColour();
    }
}
