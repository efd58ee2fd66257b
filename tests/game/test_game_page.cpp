/*
 * Exercises the game page of the main window through its menu action, its button and its site
 * link, and checks what reaches the platform shell. With the fixture's shell, a click only adds to
 * the recorded lists of links and programs. Where a real start matters, a DesktopShell takes its
 * place and a small script plays the game, leaving its process id in a file that the helpers read
 * back. The last case follows the lower panel's height as the window goes to the game page and
 * returns.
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

GamePage *gamePageOf(MainWindow *w)
{
    return w->findChild<GamePage *>(QStringLiteral("TabSheet4"));
}

// The window's action registry is asked first, then its child objects by name. Null comes back
// when neither knows the name, and the callers trigger the result at once, so pass only names that
// exist.
QAction *action(MainWindow *w, const QString &name)
{
    QAction *a = w->actions()->action(name);
    return a ? a : w->findChild<QAction *>(name);
}

// An absent file counts as no lines, so a test can poll before the script has written anything.
// Skipping empty parts drops the piece after the final newline: "12\n34\n" gives two entries.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Linux keeps a /proc directory for each live process, named by its id, so this test needs that
// platform.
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

        // Emitting the signal stands for a click, without having to hit the link's place in the
        // label.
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
        // The script appends its own id to "started" and then replaces itself with sleep. The exec
        // keeps the id, so the recorded number stays alive for three seconds.
        f.folder.write(QStringLiteral("Tirogon/Tirogon"),
            "#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/started\"\nexec sleep 3\n");
        QFile::setPermissions(f.folder.path(QStringLiteral("Tirogon/Tirogon")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
        // The limit lies below the script's three seconds: a click that waited for the game to end
        // would use at least 3000 ms.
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

    void aMissingGameIsLeftToTheShell()
    {
        AppFixture f;
        MainWindow *w = f.open();
        w->showPage(Page::Game);
        gamePageOf(w)->gameButton()->click();
        gamePageOf(w)->gameButton()->click();
        const QString expected = f.folder.root() + QStringLiteral("/Tirogon/Tirogon");
        // Two identical entries and no prompt: the page neither looks for the file first nor drops
        // the second click.
        QCOMPARE(f.shell.programs, (QStringList { expected, expected }));
        QVERIFY(f.prompts.records().isEmpty());

        DesktopShell real;
        GameLauncher(&real, ProgramFolder(f.folder.root())).start();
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

        // The height goes from 180 to 0 on the game page and back to 180 here, with the
        // translation panel still the content.
        w->showPage(Page::Execution);
        QCOMPARE(host->lowerPanelContent()->objectName(), QStringLiteral("PanelPerevod"));
        QCOMPARE(host->lowerPanelHeight(), 180);
    }
};

QTEST_MAIN(TestGamePage)
#include "test_game_page.moc"
