/*
 * Closes the program and starts it again over the same folder, then checks that the layout, a
 * half-typed exercise, the dark scheme and the translation panel come back. The layout test is
 * driven by a table: storedCases() pairs a function that sets a value with one that reads it, and
 * layoutComesBack() carries each pair through several runs. A restart gives a new main window, so
 * pointers into the former one must be fetched again. The expected sizes hold only on the screen
 * described in initMain(), which has to run before the application exists.
 */
#include "RestartFixture.h"
#include "dictionary/Dictionary.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "platform/IniFile.h"
#include "session/widgets/InfoPanel.h"
#include "session/widgets/TypingEdit.h"
#include "translation/TranslationFixture.h"
#include "translation/TranslationPanel.h"
#include "translation/TranslationWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <functional>

namespace {

// The screen of the machine the faults were seen on.
constexpr int ScreenWidth = 1400;
// The cases below need this room: their largest windows are 1380 wide and 850 high, which leaves
// 20 pixels across and 50 down for the frame.
constexpr int ScreenHeight = 900;

// Asks the action registry first and then the window's children by object name. The result is null
// when neither knows the name; the callers use it unchecked, so they must pass a name that exists.
QAction *action(MainWindow *w, const QString &name)
{
    QAction *a = w->actions()->action(name);
    return a ? a : w->findChild<QAction *>(name);
}

QSplitter *splitter(MainWindow *w, const char *name)
{
    return w->findChild<QSplitter *>(QLatin1String(name));
}

// A key of the keyboard as the window system delivers it: the system's own text and the physical key.
void physicalKey(QWidget *target, quint32 scanCode, const QString &systemText)
{
    // The key is Key_unknown, so only the scan code tells the receiver which key was pressed, and
    // systemText is what the system's layout would have typed.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, scanCode, 0, 0, systemText);
    // sendEvent() delivers the event before it returns, so an event on the stack is enough and its
    // effect can be checked straight after the call.
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, scanCode, 0, 0, systemText);
    QCoreApplication::sendEvent(target, &release);
}

// One stored width, size or flag: what the pupil does in the first run, and what is read on screen
// once the program was closed and started again (twice: a value that drifts shows at the second).
// Without an expected text the first run's reading is what must come back.
struct Stored
{
    const char *name;
    // Gets the fixture and the window of the first run. The window is passed in, not captured,
    // because every run has another one.
    std::function<void(RestartFixture &, MainWindow *)> set;
    // May switch the page or open a panel to reach its value, but must not change the value
    // itself: it is called twice in the first run, and whatever it leaves behind is saved at the
    // next close.
    std::function<QString(MainWindow *)> read;
    QString expected;
};

// The action is triggered only while the panel is hidden, so a call on a panel that is already
// open leaves it open. Readers can therefore call this after each restart.
void openTranslationPanel(MainWindow *w)
{
    w->showPage(Page::Execution);
    if (!part<TranslationPanel>(w).isShown())
        action(w, QStringLiteral("ActionTranslate"))->trigger();
}

// The index must be 0 to 3; it is not checked.
QWidget *pane(MainWindow *w, int i)
{
    static const char *names[] = { "PanelPer0", "PanelPer1", "PanelPer2", "PanelPer3" };
    return w->findChild<QWidget *>(QLatin1String(names[i]));
}

QString paneWidths(MainWindow *w)
{
    openTranslationPanel(w);
    QStringList widths;
    // Pane 2 is left out because it takes the width that the others leave, which depends on the
    // window. A pane that is not shown gives the word "hidden" in its place, so hiding one changes
    // the text as surely as resizing it.
    for (int i : { 0, 1, 3 })
        widths << (pane(w, i)->isVisible() ? QString::number(pane(w, i)->width()) : QStringLiteral("hidden"));
    return widths.join(QLatin1Char(' '));
}

// Gives the name of the panel's content and its height in one text, such as "PanelKeyboard 170",
// so a wrong panel of the right height fails too. A hidden keyboard picture keeps its name and
// reads "PanelKeyboard 0".
QString lowerPanel(MainWindow *w)
{
    w->showPage(Page::Execution);
    const LowerPanelHost *host = w->context().lowerPanel;
    const QWidget *content = host->lowerPanelContent();
    return (content ? content->objectName() : QStringLiteral("none")) + QLatin1Char(' ')
        + QString::number(host->lowerPanelHeight());
}

// Null while the window has no such grid; the reader of the grid's case counts that as hidden.
QWidget *choiceGrid(MainWindow *w)
{
    return w->findChild<QWidget *>(QStringLiteral("StringGridSelPer"));
}

// Goes to the statistics page first, so neither the setter nor the reader of the column width has
// to.
QHeaderView *statsHeader(MainWindow *w)
{
    w->showPage(Page::Statistics);
    return w->findChild<QTableView *>(QStringLiteral("StringGrid1"))->horizontalHeader();
}

// Built once and kept until the program ends, so the rows of the layout test can refer to a case
// by its position and hold a reference to it.
const QList<Stored> &storedCases()
{
    static const QList<Stored> cases {
        { "window size, placed on the screen",
            [](RestartFixture &, MainWindow *w) {
                // Moved to the corner, then made larger, as a pupil would.
                w->move(0, 0);
                w->resize(1300, 850);
            },
            [](MainWindow *w) {
                // frameGeometry() includes the title bar and borders, so "on" means that the whole
                // frame fits on the screen and not only the 1300x850 inside it.
                const bool inside = w->screen()->availableGeometry().contains(w->frameGeometry());
                return QStringLiteral("%1x%2 %3").arg(w->width()).arg(w->height()).arg(inside ? "on" : "off");
            },
            QStringLiteral("1300x850 on") },
        { "maximized", [](RestartFixture &, MainWindow *w) { w->setWindowState(Qt::WindowMaximized); },
            [](MainWindow *w) { return QString::number(bool(w->windowState() & Qt::WindowMaximized)); },
            QStringLiteral("1") },
        { "page Выполнение", [](RestartFixture &, MainWindow *w) { w->showPage(Page::Execution); },
            [](MainWindow *w) { return QString::number(int(w->currentPage())); }, QStringLiteral("1") },
        { "hint window height",
            [](RestartFixture &, MainWindow *w) {
                w->showPage(Page::Execution);
                QSplitter *split = executionPageOf(w)->splitter();
                // The two sizes have to add up to the present total. QSplitter shares out any
                // difference among its panes, and the first would then not stay at 160.
                const int total = split->sizes().value(0) + split->sizes().value(1);
                split->setSizes({ 160, total - 160 });
            },
            [](MainWindow *w) {
                w->showPage(Page::Execution);
                return QString::number(executionPageOf(w)->splitter()->sizes().value(0));
            },
            QStringLiteral("160") },
        { "keyboard picture at 50 %",
            [](RestartFixture &, MainWindow *w) {
                w->showPage(Page::Execution);
                // The menu entry is found by its text. The picture written by the test is 340
                // pixels high, so at 50% the panel must be 170.
                auto *menu = w->findChild<QMenu *>(QStringLiteral("PopupMenuImgKl"));
                for (QAction *a : menu->actions())
                    if (a->text() == QStringLiteral("50%"))
                        a->trigger();
            },
            lowerPanel, QStringLiteral("PanelKeyboard 170") },
        { "keyboard picture hidden",
            [](RestartFixture &, MainWindow *w) {
                w->showPage(Page::Execution);
                action(w, QStringLiteral("ActionHSKL"))->trigger();
            },
            lowerPanel, QStringLiteral("PanelKeyboard 0") },
        { "translation panel and its height",
            [](RestartFixture &, MainWindow *w) {
                openTranslationPanel(w);
                w->context().lowerPanel->setLowerPanelHeight(240);
            },
            lowerPanel, QStringLiteral("PanelPerevod 240") },
        { "translation panel's compact view and its height",
            [](RestartFixture &, MainWindow *w) {
                openTranslationPanel(w);
                // The height is set after the change of view, so nothing the change does to the
                // height can replace the 60.
                action(w, QStringLiteral("NCompactView"))->trigger();
                w->context().lowerPanel->setLowerPanelHeight(60);
            },
            [](MainWindow *w) {
                return lowerPanel(w) + (part<TranslationPanel>(w).isCompact() ? " compact" : " full");
            },
            QStringLiteral("PanelPerevod 60 compact") },
        { "translation panel's pane widths",
            [](RestartFixture &, MainWindow *w) {
                openTranslationPanel(w);
                QSplitter *split = splitter(w, "SplitterPer");
                QList<int> sizes = split->sizes();
                const int total = sizes[0] + sizes[1] + sizes[2] + sizes[3];
                // The third pane takes the rest, so the sum stays the same: with a total of 1000
                // it would get 1000 - 330 - 300 - 150 = 220.
                split->setSizes({ 330, 300, total - 330 - 300 - 150, 150 });
                // setSizes() does not emit splitterMoved, which a drag with the mouse does, so the
                // signal is sent by hand for those who listen to it. 330 is the position of handle
                // 1, between the first two panes.
                Q_EMIT split->splitterMoved(330, 1);
            },
            paneWidths, QStringLiteral("330 300 150") },
        { "translation panel's dictionary pane hidden",
            [](RestartFixture &, MainWindow *w) {
                openTranslationPanel(w);
                // This case has no expected text, because the widths left after hiding a pane
                // depend on how the splitter shares out the freed room. The first run's reading is
                // taken instead.
                part<TranslationPanel>(w).setOn(TranslationPanel::ShowDictionaryPane, false);
            },
            paneWidths, QString() },
        { "speedometer",
            [](RestartFixture &, MainWindow *w) { action(w, QStringLiteral("N57"))->setChecked(true); },
            [](MainWindow *w) { return QString::number(action(w, QStringLiteral("N57"))->isChecked()); },
            QStringLiteral("1") },
        { "big information panel",
            [](RestartFixture &, MainWindow *w) {
                w->resize(1380, 850);
                w->showPage(Page::Execution);
                action(w, QStringLiteral("ActionBigPanel"))->trigger();
            },
            [](MainWindow *w) {
                w->showPage(Page::Execution);
                return QString::number(w->findChild<InfoPanel *>()->isBig());
            },
            QStringLiteral("1") },
        { "choice grid shown on the right at its width",
            [](RestartFixture &, MainWindow *w) {
                w->showPage(Page::Execution);
                action(w, QStringLiteral("N141"))->trigger();
                action(w, QStringLiteral("N150"))->trigger();
                // The grid is now the second widget of this splitter, so its 300 pixels are the
                // second size and the first gets the rest. The signal is again sent by hand, with
                // the first width as the handle's position.
                QSplitter *split = splitter(w, "Splitter5");
                const int total = split->sizes().value(0) + split->sizes().value(1);
                split->setSizes({ total - 300, 300 });
                Q_EMIT split->splitterMoved(total - 300, 1);
            },
            [](MainWindow *w) {
                w->showPage(Page::Execution);
                QWidget *grid = choiceGrid(w);
                if (!grid || !grid->isVisible())
                    return QStringLiteral("hidden");
                // Position 1 in the splitter is the right side and 0 the left, so the text "300
                // right" checks the side together with the width.
                const bool right = splitter(w, "Splitter5")->indexOf(grid) == 1;
                return QString::number(grid->width()) + (right ? " right" : " left");
            },
            QStringLiteral("300 right") },
        { "statistics column width",
            [](RestartFixture &, MainWindow *w) { statsHeader(w)->resizeSection(3, 130); },
            [](MainWindow *w) { return QString::number(statsHeader(w)->sectionSize(3)); },
            QStringLiteral("130") },
        { "sorting not allowed",
            [](RestartFixture &, MainWindow *w) {
                w->showPage(Page::Statistics);
                // click() flips the box as the pupil would. The expected 0 therefore relies on the
                // box being ticked in a new folder.
                w->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->click();
            },
            [](MainWindow *w) {
                w->showPage(Page::Statistics);
                return QString::number(w->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked());
            },
            QStringLiteral("0") },
    };
    return cases;
}

} // namespace

// What one run saved, the next run shows: through the settings file, with a new main window over
// the same folder.
class TestRestart : public QObject
{
    Q_OBJECT
public:
    // Tests run offscreen; this one on a screen as large as the one the pupil had.
    static void initMain()
    {
        // The platform plugin reads its settings while the application is being made, so the
        // screen must be described before that. The directory is static because the file is read
        // only after this function has returned.
        static QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(
                QStringLiteral("{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                               "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                    .arg(ScreenWidth)
                    .arg(ScreenHeight)
                    .toUtf8());
        file.close();
        // Only the plain offscreen platform gets the configuration. Any other setting is left as
        // it is, and initTestCase() then decides whether its screen will do.
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }

private Q_SLOTS:
    // When this check fails, Qt Test skips the tests that follow, so a wrong screen is reported
    // once here and not as a series of wrong sizes.
    void initTestCase()
    {
        QCOMPARE(
            QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(ScreenWidth, ScreenHeight));
    }

    // Every stored width, size and flag of the main window and its panels.
    void layoutComesBack_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < storedCases().size(); ++i)
            QTest::newRow(storedCases().at(i).name) << i;
    }
    void layoutComesBack()
    {
        QFETCH(int, index);
        const Stored &c = storedCases().at(index);
        RestartFixture f;
        // The keyboard picture's height is what the 50% case relies on: half of 340 is 170. The
        // picture and the dictionary are written before the first start, so that this run already
        // finds them.
        QImage picture(500, 340, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(f.folder.path(QStringLiteral("Sys/Img1.jpg")), "JPG"));
        fillTranslationDic(f.folder, fixtureShortLines());
        MainWindow *w = f.start();
        c.set(f, w);
        // The value is read once more in the next line even when this reading supplied the
        // expectation, which shows that reading does not disturb it.
        const QString expected = c.expected.isEmpty() ? c.read(w) : c.expected;
        QCOMPARE(c.read(w), expected);
        // A run in between that looks at nothing saves it as it found it.
        QVERIFY(f.restart());
        // With the run above that reads nothing, four windows in all use the folder: one sets the
        // value, one leaves it alone and two read it.
        for (int run = 0; run < 2; ++run) {
            w = f.restart();
            QVERIFY(w);
            // The reader has moved to its page by now, and that state is what the next restart
            // saves and has to bring back.
            QCOMPARE(c.read(w), expected);
        }
    }

    // An English exercise typed half-way goes on in English: the session's text comes back, and the
    // language it was typed in with it.
    void englishExerciseGoesOnInEnglish()
    {
        RestartFixture f;
        f.folder.write(QStringLiteral("Sys/upr51.up"), rtfDescription(QStringLiteral("isn't asdf jkl")));
        MainWindow *w = f.start();
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
        // The list counts from 0 and the exercises from 1, so index 50 is exercise 51, the one
        // whose description was written above.
        exercisePageOf(w)->setSelectedIndex(50);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        // Starting the exercise has switched the keyboard; nothing in this test asks for English
        // itself.
        QCOMPARE(f.keyboard.active(), KeyboardLayout::Language::English);
        // The space ends the first word, so the exercise is left between two words and the next
        // run has to go on with "asdf".
        f.typeTimed(QStringLiteral("isn't "), 200);

        w = f.restart();
        QCOMPARE(part<ExerciseRunner>(w).runningExercise(), 51);
        QCOMPARE(f.keyboard.active(), KeyboardLayout::Language::English);
        // isVisibleTo() tells whether the button would show whenever its window does, so the check
        // need not wait for the new window to appear on screen.
        QVERIFY(w->findChild<QToolButton *>(QStringLiteral("ToolButtonEn"))->isVisibleTo(w));
        // The key A of the keyboard types "a", and the word is right.
        TypingEdit *input = executionPageOf(w)->inputEdit();
        input->setFocus();
        // The four scan codes are the keys A, S, D and F, yet each comes with "ф" as the system's
        // text. "asdf" can only come out if the input goes by the physical key and the restored
        // language, and not by the text delivered.
        for (quint32 key : { 38u, 39u, 40u, 41u })
            physicalKey(input, key, QStringLiteral("ф"));
        typeText(input, QStringLiteral(" "));
        // The text typed before the restart is still there and the new word follows it, so the
        // whole input is compared and not only the new part.
        QCOMPARE(input->toPlainText(), QStringLiteral("isn't asdf "));
        QCOMPARE(part<TypingSession>(w).errorCount, 0);
    }

    // "Темная" chosen in one run: after a restart the information panel's unticked boxes are seen
    // on its black, and the choice grid and the word speed window are dark too, though neither
    // was made in the run that chose the scheme.
    void darkSchemeAfterARestart()
    {
        RestartFixture f;
        f.start();
        // A pupil who has used the program before: the grid's look is stored.
        MainWindow *w = f.restart();
        action(w, QStringLiteral("NSchemeDark"))->trigger();
        w = f.restart();
        QVERIFY(part<Appearance>(w).dark());
        w->showPage(Page::Execution);
        QWidget *panel = w->findChild<QWidget *>(QStringLiteral("PanelSt"));
        const QColor black = panel->palette().color(QPalette::Window);
        // The loops below count pixels that differ from this colour, so it is first made sure that
        // it is really black.
        QCOMPARE(black, QColor(Qt::black));
        for (const char *name : { "CheckBox2", "CheckBox5", "CheckBox00", "CheckBox3" }) {
            auto *box = panel->findChild<QCheckBox *>(QLatin1String(name));
            // The box must be unticked, since a tick would add pixels of its own and could hide an
            // outline that cannot be seen.
            QVERIFY2(box && !box->isChecked(), name);
            const QImage drawn = box->grab().toImage();
            int seen = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    seen += QColor(drawn.pixel(x, y)) != black;
            // Black drawn on black would count 0. Asking for more than 20 rules out a few stray
            // pixels passing for a visible box.
            QVERIFY2(seen > 20, name);
        }

        // The scheme was loaded before this action brings the grid up, so the grid has to take its
        // colours from the scheme in force and not from a change it could have witnessed.
        action(w, QStringLiteral("N141"))->trigger();
        QCOMPARE(choiceGrid(w)->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(choiceGrid(w)->palette().color(QPalette::Text), QColor(Qt::white));

        WordSpeedWindow *speeds = wordSpeedWindowOf(w);
        // This window is dark in greys and not in black: 0x80 for its background and the lighter
        // 0xc0 for the list in it.
        QCOMPARE(speeds->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        QCOMPARE(speeds->findChild<QWidget *>(QStringLiteral("ListBoxM"))->palette().color(QPalette::Base),
            QColor(0xc0, 0xc0, 0xc0));
    }

    // The translation panel shown when the program closed answers at once after the start.
    void translationPanelAnswersAfterARestart()
    {
        RestartFixture f;
        fillTranslationDic(f.folder, fixtureShortLines());
        MainWindow *w = f.start();
        // The panel is left open here, and the restart below saves it in that state.
        openTranslationPanel(w);
        QVERIFY(part<TranslationPanel>(w).isShown());

        w = f.restart();
        // The dictionary may still be loading after the start; the wait keeps the look-up below
        // from depending on how fast that goes.
        part<Dictionary>(w).waitUntilLoaded();
        // The page and the panel are checked without openTranslationPanel(), which would open them
        // itself and so hide a state that was not restored.
        QCOMPARE(w->currentPage(), Page::Execution);
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("PanelPerevod"))->isVisible());
        w->findChild<QLineEdit *>(QStringLiteral("EditPer"))->setText(QStringLiteral("dog"));
        w->findChild<QPushButton *>(QStringLiteral("ButtonPer1"))->click();
        QCOMPARE(part<TranslationPanel>(w).windows().caption(0), QStringLiteral("dog"));
        // Only the Russian word is looked for, so the rest of the entry and its layout may change
        // freely.
        QVERIFY(w->findChild<QTextBrowser *>(QStringLiteral("RichEditPer1"))
                    ->toPlainText()
                    .contains(QStringLiteral("собака")));
        // No request may be left waiting once the answer is on screen.
        QVERIFY(part<Dictionary>(w).pendingText().isEmpty());
    }
};

// The macro finds initMain() by its name and calls it before it makes the application, so the
// function has to stay public, static and so named.
QTEST_MAIN(TestRestart)
#include "test_restart.moc"
