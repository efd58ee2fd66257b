/*
 * Drives the main window's game page through its own controls: the menu action, the start button
 * and the site link. Most cases open the window from AppFixture, whose shell and prompts keep
 * records, so a start, an opened link or an error message is checked without reaching the desktop.
 * One case puts in a DesktopShell instead and starts real processes from a small script. Fixture
 * and window are built anew in each case, so nothing carries over between them.
 */
#include "app/AppFixture.h"
#include "frame/widgets/ActionRegistry.h"
#include "game/GameLauncher.h"
#include "game/widgets/GamePage.h"
#include "platform/Shell.h"
#include "translation/TranslationPanel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Matches class and object name together and gives null when there is no such page; the menu case
// checks for that before it goes on.
GamePage *gamePageOf(MainWindow *w)
{
    return w->findChild<GamePage *>(QStringLiteral("TabSheet4"));
}

// The window's registry is asked first, then its child objects. The callers use the result
// unchecked, so the name must exist in one of the two.
QAction *action(MainWindow *w, const QString &name)
{
    QAction *a = w->actions()->action(name);
    return a ? a : w->findChild<QAction *>(name);
}

// A file that is not there yet reads as no lines, so a caller can poll it before the script has
// written it. Empty parts are dropped because of the closing line break: "12\n" is one line, not
// two.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Relies on Linux, where a process has a folder under /proc until it has ended and been reaped.
bool running(const QString &pid)
{
    return QFile::exists(QStringLiteral("/proc/") + pid);
}

} // namespace

class TestGamePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theMenuShowsThePageWithItsButtonNoteAndLink()
    {
        AppFixture f;
        MainWindow *w = f.open();
        action(w, QStringLiteral("N272"))->trigger();
        QCOMPARE(w->currentPage(), Page::Game);
        GamePage *page = gamePageOf(w);
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QCOMPARE(page->gameButton()->text(), QStringLiteral("Тирогон"));
        // The link reads as words and fits the window.
        QVERIFY(page->siteLink()->text().contains(QStringLiteral("игры+для+тренировки")));
        QVERIFY(page->minimumSizeHint().width() <= w->minimumWidth());

        // Emitting the label's signal stands for a click on the link and needs no position inside
        // the text.
        Q_EMIT page->siteLink()->linkActivated(GameLauncher::gamesSite());
        QCOMPARE(f.shell.links, QStringList { GameLauncher::gamesSite() });
        QVERIFY(f.shell.programs.isEmpty());
    }

    // A real, detached start: the second game starts while the first still runs, and the button
    // comes back at once both times.
    void theButtonTwiceStartsTwoGames()
    {
        AppFixture f;
        const QString started = f.folder.path(QStringLiteral("Tirogon/started"));
        // The shell writes its own process number, and exec then turns that same process into
        // sleep, so the number stays alive for three seconds. The path comes from $0, so the
        // working folder does not matter.
        f.folder.write(QStringLiteral("Tirogon/Tirogon"),
            "#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/started\"\nexec sleep 3\n");
        QFile::setPermissions(f.folder.path(QStringLiteral("Tirogon/Tirogon")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Declared before the window, so it is destroyed after it: the window's services point to
        // this shell.
        DesktopShell shell;
        AppServices services = f.services();
        services.shell = &shell;
        MainWindow w(services);
        w.show();
        w.showPage(Page::Game);

        QElapsedTimer clock;
        clock.start();
        gamePageOf(&w)->gameButton()->click();
        QTRY_COMPARE(linesOf(started).size(), 1);
        gamePageOf(&w)->gameButton()->click();
        // The limit lies below the script's three seconds: a click that waited for its game could
        // not pass.
        QVERIFY2(clock.elapsed() < 2000, "the button waited for the game");
        QTRY_COMPARE(linesOf(started).size(), 2);
        const QStringList pids = linesOf(started);
        QVERIFY(pids[0] != pids[1]);
        QVERIFY(running(pids[0]));
        QVERIFY(running(pids[1]));

        // The program goes on meanwhile.
        w.showPage(Page::Execution);
        QCOMPARE(w.currentPage(), Page::Execution);
    }

    // A button that does nothing looks broken: a game that is not there, or that cannot be
    // started, is reported in words, and the shell is not asked to start it.
    void aMissingGameIsReported_data()
    {
        QTest::addColumn<QByteArray>("program"); // empty: no file
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("reported");
        QTest::newRow("missing") << QByteArray() << false << true;
        QTest::newRow("not executable") << QByteArray("#!/bin/sh\n") << false << true;
        QTest::newRow("there") << QByteArray("#!/bin/sh\n") << true << false;
    }
    void aMissingGameIsReported()
    {
        QFETCH(QByteArray, program);
        QFETCH(bool, executable);
        QFETCH(bool, reported);
        AppFixture f;
        const QString path = f.folder.root() + QStringLiteral("/Tirogon/Tirogon");
        if (!program.isEmpty()) {
            f.folder.write(QStringLiteral("Tirogon/Tirogon"), program);
            // The call replaces the whole set of permissions, so the owner's right to execute is
            // there only when the row asks for it.
            QFile::setPermissions(path,
                QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
        }
        MainWindow *w = f.open();
        w->showPage(Page::Game);
        gamePageOf(w)->gameButton()->click();

        if (reported) {
            QCOMPARE(f.prompts.records().size(), 1);
            QCOMPARE(f.prompts.records().at(0).kind, QStringLiteral("error"));
            QCOMPARE(f.prompts.records().at(0).title, QStringLiteral("Внимание!"));
            // Both messages carry the path; a row without a program expects the missing text, one
            // without the right to execute the other.
            QCOMPARE(f.prompts.records().at(0).text,
                program.isEmpty() ? GameLauncher::missingText(path) : GameLauncher::notStartedText(path));
            QVERIFY(f.prompts.records().at(0).text.contains(QStringLiteral("Тирогон")));
            QVERIFY(f.shell.programs.isEmpty());
        } else {
            QVERIFY(f.prompts.records().isEmpty());
            QCOMPARE(f.shell.programs, QStringList { path });
        }
        // The program goes on after the message.
        w->showPage(Page::Execution);
        QCOMPARE(w->currentPage(), Page::Execution);
    }

    // The translation panel's height is kept over a visit to the game page.
    void thePageCollapsesTheLowerPanelAndExecutionReopensIt()
    {
        AppFixture f;
        MainWindow *w = f.open();
        w->resize(800, 900);
        w->showPage(Page::Execution);
        LowerPanelHost *host = w->context().lowerPanel;
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        QVERIFY(part<TranslationPanel>(w).isShown());
        host->setLowerPanelHeight(180);

        action(w, QStringLiteral("N272"))->trigger();
        QCOMPARE(host->lowerPanelHeight(), 0);
        QCOMPARE(action(w, QStringLiteral("ActionHSKL"))->property("keyboardIcon").toString(),
            QStringLiteral("hidden"));

        w->showPage(Page::Execution);
        // The content is checked as well as the height: another panel reopened at 180 would not
        // do.
        QCOMPARE(host->lowerPanelContent()->objectName(), QStringLiteral("PanelPerevod"));
        QCOMPARE(host->lowerPanelHeight(), 180);
    }
};

QTEST_MAIN(TestGamePage)
#include "test_game_page.moc"
