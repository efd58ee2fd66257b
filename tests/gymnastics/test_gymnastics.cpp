/*
 * Checks when the finger gymnastics window and the news page appear after start-up, what the
 * window shows and what is saved about both. Start-up work hangs on a timer, so the tests open the
 * main window, wait past the delay and only then look. The settings are prepared by writing
 * Sys/sys.ini before the window opens and are checked by reading the saved file afresh. Help
 * windows are searched for in the whole application, so they have to be closed between cases.
 */
#include "app/AppFixture.h"
#include "appearance/Appearance.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "gymnastics/GymnasticsStartup.h"
#include "gymnastics/widgets/GymnasticsWindow.h"
#include "platform/IniFile.h"
#include "platform/widgets/HelpViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// The exercise text the program ships.
QByteArray shippedText()
{
    QFile file(QStringLiteral(DK_SHIPPED_SYS "/uprPal.uph"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

GymnasticsWindow *gymnasticsOf(MainWindow *w)
{
    return w->findChild<GymnasticsWindow *>(QStringLiteral("TFormGimPal"));
}

// Covers both a window that does not exist yet and one that exists but is hidden.
bool gymnasticsShown(MainWindow *w)
{
    GymnasticsWindow *window = gymnasticsOf(w);
    return window && window->isVisible();
}

// The page the help window shows; empty while no help window is open.
QString helpShown()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *help = qobject_cast<HelpViewer *>(top); help && help->isVisible())
            return help->currentPage();
    }
    return {};
}

// A help window left open would be found by the next helpShown(), so this runs after each test and
// also before the second start within startUp().
void closeHelp()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<HelpViewer *>(top))
            top->close();
    }
}

// Past the start-up timer, with room for a loaded machine.
void waitForStartUp()
{
    QTest::qWait(GymnasticsStartup::DelayMs + 300);
}

} // namespace

class TestGymnastics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot after each test function and after each row of a table.
    void cleanup() { closeHelp(); }

    // The news are due when FILEVERSION is absent or below 1865. The saved number never goes down:
    // 1864 becomes 1865, while 1900 stays 1900 and brings no news.
    void startUp_data()
    {
        QTest::addColumn<QByteArray>("ini"); // empty: no settings file yet
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("news");
        QTest::addColumn<QString>("saved");

        QTest::newRow("first start") << QByteArray() << true << true << "1865";
        QTest::newRow("no FILEVERSION")
            << QByteArray("[GIMPAL]\r\nShowGimPal=1\r\n") << true << true << "1865";
        QTest::newRow("window off, news due")
            << QByteArray("[GIMPAL]\r\nShowGimPal=0\r\n[APP]\r\nFILEVERSION=1864\r\n") << false << true
            << "1865";
        // ShowGimPal is absent here, and the window still appears: without the setting it counts
        // as on.
        QTest::newRow("news seen") << QByteArray("[APP]\r\nFILEVERSION=1865\r\n") << true << false << "1865";
        QTest::newRow("window off, news seen")
            << QByteArray("[APP]\r\nFILEVERSION=1865\r\n[GIMPAL]\r\nShowGimPal=0\r\n") << false << false
            << "1865";
        QTest::newRow("a later release")
            << QByteArray("[APP]\r\nFILEVERSION=1900\r\n") << true << false << "1900";
    }
    void startUp()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, window);
        QFETCH(bool, news);
        QFETCH(QString, saved);
        AppFixture f;
        if (!ini.isEmpty())
            f.folder.write(QStringLiteral("Sys/sys.ini"), ini);
        MainWindow *w = f.open();
        // Nothing may appear during the opening itself; the window is the timer's work.
        QVERIFY(!gymnasticsShown(w));
        waitForStartUp();
        QCOMPARE(gymnasticsShown(w), window);
        if (window) {
            // The modal window goes first; the news wait until it is closed.
            QCOMPARE(helpShown(), QString());
            QVERIFY(gymnasticsOf(w)->isModal() || gymnasticsOf(w)->windowModality() != Qt::NonModal);
            gymnasticsOf(w)->reject();
        }
        // There is no wait between the reject and this comparison, so the news page must already
        // be open when closing the window returns.
        QCOMPARE(helpShown(), news ? QStringLiteral("vers.html") : QString());

        QVERIFY(w->saveSettings());
        IniFile stored(f.folder.path(QStringLiteral("Sys/sys.ini")));
        stored.load();
        QCOMPARE(stored.value(u"APP", u"FILEVERSION"), saved);
        // The setting is written out even when the file did not have it: the first start saves
        // "1".
        QCOMPARE(stored.value(u"GIMPAL", u"ShowGimPal"), window ? QStringLiteral("1") : QStringLiteral("0"));

        // Started again from what was saved: the news do not come back.
        closeHelp();
        // The first main window is destroyed before another opens on the same folder, so the
        // second start knows only what was saved.
        f.window.reset();
        MainWindow *again = f.open();
        waitForStartUp();
        // The modal window holds the news back, so it has to be closed before their absence means
        // anything.
        if (gymnasticsShown(again))
            gymnasticsOf(again)->reject();
        QCOMPARE(helpShown(), QString());
    }

    void theMenuOpensTheWindowEvenWhenItIsOffAtStart()
    {
        AppFixture f;
        // Version 1865 keeps the news away and ShowGimPal=0 the start-up window, so whatever
        // appears later comes from the menu.
        f.folder.write(
            QStringLiteral("Sys/sys.ini"), "[APP]\r\nFILEVERSION=1865\r\n[GIMPAL]\r\nShowGimPal=0\r\n");
        f.folder.write(QStringLiteral("Sys/uprPal.uph"), shippedText());
        MainWindow *w = f.open();
        waitForStartUp();
        QVERIFY(!gymnasticsShown(w));

        w->actions()->action(QStringLiteral("N21"))->trigger();
        GymnasticsWindow *window = gymnasticsOf(w);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Гимнастика для пальцев"));
        // Opening from the menu does not change the setting: the box still shows the stored "off".
        QVERIFY(!window->showAtStartBox()->isChecked());
        QVERIFY(window->textArea()->toPlainText().startsWith(QStringLiteral("Гимнастика для пальцев")));
        // The text opens at its beginning with nothing selected, although it has just been filled
        // in.
        QCOMPARE(window->textArea()->textCursor().position(), 0);
        QVERIFY(!window->textArea()->textCursor().hasSelection());

        // Ticking the box is what the next save stores.
        window->showAtStartBox()->setChecked(true);
        // Closing by reject does not undo the tick; the save below must store it.
        window->reject();
        QVERIFY(w->saveSettings());
        IniFile stored(f.folder.path(QStringLiteral("Sys/sys.ini")));
        stored.load();
        QCOMPARE(stored.value(u"GIMPAL", u"ShowGimPal"), QStringLiteral("1"));

        // The argument is a dummy. Only the number of links passed to the shell is checked, not
        // their address.
        Q_EMIT window->videoLink()->linkActivated(QStringLiteral("x"));
        QCOMPARE(f.shell.links.size(), 1);
    }

    void aMissingTextIsReportedInTheWindow()
    {
        AppFixture f;
        // No uprPal.uph is written in this case. The window must still open at start, with the
        // error and the full path in place of the exercises.
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[APP]\r\nFILEVERSION=1865\r\n");
        MainWindow *w = f.open();
        waitForStartUp();
        QVERIFY(gymnasticsShown(w));
        const QString path = f.folder.root() + QStringLiteral("/Sys/uprPal.uph");
        QCOMPARE(gymnasticsOf(w)->textArea()->toPlainText(),
            QStringLiteral("ОШИБКА. Не найден файл: ") + QDir::toNativeSeparators(path));
    }

    // Face, size and pitch of the description window; each character keeps its colour and weight.
    void theDescriptionFontIsUsedAtTheNextOpening()
    {
        AppFixture f;
        f.folder.write(
            QStringLiteral("Sys/sys.ini"), "[APP]\r\nFILEVERSION=1865\r\n[GIMPAL]\r\nShowGimPal=0\r\n");
        f.folder.write(QStringLiteral("Sys/uprPal.uph"), shippedText());
        MainWindow *w = f.open();
        Appearance &appearance = part<Appearance>(w);
        // A copy is changed and handed back through setFont(); altering the copy alone has no
        // effect on the appearance.
        FontGroup look = appearance.font(Appearance::Window::Description);
        look.font = QFont(QStringLiteral("DejaVu Serif"), 17);
        look.background = QColor(Qt::yellow);
        appearance.setFont(Appearance::Window::Description, look);

        w->actions()->action(QStringLiteral("N21"))->trigger();
        QTextEdit *text = gymnasticsOf(w)->textArea();
        const QTextBlock title = text->document()->firstBlock();
        // The first fragment of the first block is the title, whose own colour and weight must
        // survive the change of font.
        const QTextCharFormat first = title.begin().fragment().charFormat();
        QCOMPARE(first.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        QCOMPARE(first.fontPointSize(), 17.0);
        // The title of the shipped text is dark blue and bold.
        QCOMPARE(first.foreground().color(), QColor(0, 0, 128));
        QVERIFY(first.fontWeight() >= QFont::Bold);
        QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::yellow));
        gymnasticsOf(w)->reject();

        // Family and size both differ from the first round, so formats left over from the earlier
        // opening would show up.
        look.font = QFont(QStringLiteral("DejaVu Sans Mono"), 11);
        appearance.setFont(Appearance::Window::Description, look);
        w->actions()->action(QStringLiteral("N21"))->trigger();
        // The pointer from the first opening is used again: the window is kept and reused, and its
        // document must carry the new font.
        const QTextCharFormat again = text->document()->firstBlock().begin().fragment().charFormat();
        QCOMPARE(again.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(again.fontPointSize(), 11.0);
        gymnasticsOf(w)->reject();
    }

    // Another pupil's show-at-start setting decides anew, the timer started again.
    void aNewPupilRestartsTheTimer()
    {
        AppFixture f;
        // The common settings have the window off, so its later appearance can only come from the
        // pupil's own file.
        f.folder.write(
            QStringLiteral("Sys/sys.ini"), "[APP]\r\nFILEVERSION=1865\r\n[GIMPAL]\r\nShowGimPal=0\r\n");
        f.folder.write(QStringLiteral("Sys/Петя/sys.ini"), "[GIMPAL]\r\nShowGimPal=1\r\n");
        MainWindow *w = f.open();
        waitForStartUp();
        QVERIFY(!gymnasticsShown(w));
        w->loadStudentData(QStringLiteral("Петя"));
        // Loading the pupil does not show the window at once; the full delay has to pass again.
        QVERIFY(!gymnasticsShown(w));
        waitForStartUp();
        QVERIFY(gymnasticsShown(w));
        // FILEVERSION was held already: Петя's file without it brings no news.
        gymnasticsOf(w)->reject();
        QCOMPARE(helpShown(), QString());
    }
};

QTEST_MAIN(TestGymnastics)
#include "test_gymnastics.moc"
