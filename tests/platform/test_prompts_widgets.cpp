/*
 * Drives the confirmation dialog, the prompts and the help window as a user would, with simulated
 * clicks and keys. The prompt calls block while their dialog is open, so those tests first queue
 * an action with whenModalShown, which runs inside the dialog's own event loop, reads what it
 * needs and closes the dialog. The help tests use a small set of pages written for the purpose,
 * and then the program's real pages, located through an environment variable.
 */
#include "platform/widgets/ConfirmDialog.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/QtPrompts.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using Confirm = Prompts::Confirm;
// Allows the expected answer to be a column of the test table, whose values are held by meta type.
Q_DECLARE_METATYPE(Prompts::Confirm)

namespace {

// Runs fn on the modal dialog as soon as it is up.
template <typename Fn> void whenModalShown(Fn fn)
{
    // Has to be called before the blocking prompt: the timer fires once an event loop runs, which
    // is then the dialog's. The function is captured by value, so it outlives this call.
    QTimer::singleShot(0, qApp, [fn] {
        QWidget *w = QApplication::activeModalWidget();
        // Null means that no modal dialog is up yet, so the same function is queued again for the
        // next turn of the loop.
        if (!w) {
            whenModalShown(fn);
            return;
        }
        // The function must close the dialog, or the prompt call that opened it does not return.
        fn(w);
    });
}

QString helpSourceFolder()
{
    // The path is taken from the test data folder: with /src/tests/data in the variable it leads
    // to /src/data/program/HELP. If the variable is unset, the base is the current folder.
    return QDir(qEnvironmentVariable("DAKTILON_TEST_DATA"))
        .absoluteFilePath(QStringLiteral("../../data/program/HELP"));
}

} // namespace

class TestPromptsWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The tick changes the answer only together with ДА, where it gives YesToAll; НЕТ stays No
    // with the box ticked, and Esc counts as НЕТ.
    void confirmDialog_data()
    {
        QTest::addColumn<bool>("checkBoxShown");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Confirm>("expected");
        QTest::newRow("ДА") << false << false << "yes" << Confirm::Yes;
        QTest::newRow("НЕТ") << false << false << "no" << Confirm::No;
        QTest::newRow("Esc") << true << false << "esc" << Confirm::No;
        QTest::newRow("Enter on the focused ДА") << false << false << "enter" << Confirm::Yes;
        QTest::newRow("ticked, ДА") << true << true << "yes" << Confirm::YesToAll;
        QTest::newRow("ticked, НЕТ") << true << true << "no" << Confirm::No;
        QTest::newRow("shown, not ticked, ДА") << true << false << "yes" << Confirm::Yes;
    }
    void confirmDialog()
    {
        QFETCH(bool, checkBoxShown);
        QFETCH(bool, tick);
        QFETCH(QString, action);
        QFETCH(Confirm, expected);

        ConfirmDialog dialog;
        dialog.setLines(QString(), QStringLiteral("Удалить рисунок?"));
        dialog.setCheckBoxShown(checkBoxShown);
        dialog.show();
        // Focus is meaningful only in an active window, and both the focus check and the Enter row
        // below depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.objectName(), QStringLiteral("TFormDel"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Внимание!!!"));

        auto *yes = dialog.findChild<QPushButton *>(QStringLiteral("ButtonYes"));
        auto *no = dialog.findChild<QPushButton *>(QStringLiteral("ButtonNo"));
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxNoShow"));
        // Stops the test here if a child was renamed, before the pointers are used.
        QVERIFY(yes && no && box);
        QCOMPARE(yes->text(), QStringLiteral("ДА"));
        // The ampersand is part of the text and marks the Н as the shortcut letter.
        QCOMPARE(no->text(), QStringLiteral("&НЕТ"));
        QCOMPARE(box->text(), QStringLiteral("Не показывать это окно в следующий раз"));
        QCOMPARE(box->isVisible(), checkBoxShown);
        // ДА has the focus from the start, which is what makes a plain Enter answer yes.
        QCOMPARE(QApplication::focusWidget(), yes);

        if (tick) {
            // Clicks near the left edge, where the tick mark is; the middle of a wide box may lie
            // past its text and not toggle it.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            QVERIFY(box->isChecked());
            // The click on the box may have taken the focus, so ДА gets it back, as when the
            // dialog opened.
            yes->setFocus();
        }
        if (action == QLatin1String("yes"))
            QTest::mouseClick(yes, Qt::LeftButton);
        else if (action == QLatin1String("no"))
            QTest::mouseClick(no, Qt::LeftButton);
        else if (action == QLatin1String("esc"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QFAIL(qPrintable(QStringLiteral("unknown action ") + action));

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.answer(), expected);
        // Yes and YesToAll both end as Accepted, so result() tells only yes from no; answer() is
        // needed for the difference.
        QCOMPARE(dialog.result(), expected == Confirm::No ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }

    void promptsShowTheConfirmDialogModally()
    {
        QWidget owner;
        QtPrompts prompts(&owner);
        QString caption;
        QString secondLine;
        // Capturing by reference is fine, since confirm returns only after the dialog has closed
        // and these locals are still alive. The texts are copied out because the dialog may be
        // gone by then.
        whenModalShown([&](QWidget *w) {
            caption = w->windowTitle();
            secondLine = w->findChild<QLabel *>(QStringLiteral("Label2"))->text();
            // setChecked works on a hidden box as well, so this puts the dialog in a state that a
            // user could not reach by clicking.
            w->findChild<QCheckBox *>(QStringLiteral("CheckBoxNoShow"))->setChecked(true);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("ButtonYes")), Qt::LeftButton);
        });
        QCOMPARE(prompts.confirm(
                     QStringLiteral("Внимание!!!"), QString(), QStringLiteral("Закрыть программу?"), false),
            Confirm::Yes); // the box was hidden, so ticking it counts for nothing
        QCOMPARE(caption, QStringLiteral("Внимание!!!"));
        QCOMPARE(secondLine, QStringLiteral("Закрыть программу?"));
    }

    void questionHasRussianButtons()
    {
        QtPrompts prompts;
        QStringList buttons;
        whenModalShown([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!prompts.question(QStringLiteral("Внимание!"), QStringLiteral("Удалить?")));
        // Button order differs between platforms, so the texts are sorted; the Latin "OK" comes
        // before the Cyrillic "Отмена".
        buttons.sort();
        QCOMPARE(buttons, (QStringList { QStringLiteral("OK"), QStringLiteral("Отмена") }));

        // Return with no button chosen must press OK, so the default answer is yes, while Esc
        // above gave no.
        whenModalShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
        QVERIFY(prompts.question(QStringLiteral("Внимание!"), QStringLiteral("Удалить?")));
    }

    void fileFilters_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        // The description already lists its masks in brackets, and they must not appear twice. The
        // mask part's semicolon becomes a space and the blanks round the bar go.
        QTest::newRow("sound") << "Файлы звука (*.wav, *.mp3) | *.wav; *.mp3"
                               << "Файлы звука (*.wav *.mp3)";
        // Description and mask alternate between the bars; each pair becomes one Qt entry, joined
        // by two semicolons.
        QTest::newRow("two kinds") << "Текст|*.txt|Все файлы|*.*"
                                   << "Текст (*.txt);;Все файлы (*.*)";
        QTest::newRow("already Qt's") << "Рисунки (*.jpg *.jpeg)"
                                      << "Рисунки (*.jpg *.jpeg)";
        // A last description without a mask is dropped, as it would have nothing to filter by.
        QTest::newRow("dangling description") << "Текст|*.txt|Лишнее"
                                              << "Текст (*.txt)";
    }
    void fileFilters()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QCOMPARE(QtPrompts::qtFileFilter(given), expected);
    }

    void defaultSuffixes_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("text") << "Сохранить текст | *.txt" << "txt";
        // With several entries the first one decides the suffix.
        QTest::newRow("first of two") << "Текст|*.txt|Все файлы|*.*" << "txt";
        QTest::newRow("bracket only") << "(*.rtf)" << "rtf";
        // The mask for any file names no real suffix, so none is added to the typed name.
        QTest::newRow("any file") << "Все файлы|*.*" << "";
    }
    void defaultSuffixes()
    {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        // The filter goes through qtFileFilter first, so defaultSuffix is tested on Qt's bracket
        // form, never on the form with bars.
        QCOMPARE(QtPrompts::defaultSuffix(QtPrompts::qtFileFilter(filter)), suffix);
    }

    // The save dialog asks nothing before a file is replaced (the program asks its own question),
    // and gives a name without a suffix the filter's.
    void saveDialogLeavesTheQuestionToTheProgram()
    {
        QtPrompts prompts;
        bool checked = false;
        whenModalShown([&checked](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
            checked = true;
            // Ends the blocking call below; a cancelled dialog must give back no file name.
            dialog->reject();
        });
        QVERIFY(!prompts.saveFileName(QStringLiteral("Сохранить"), QDir::tempPath(), QStringLiteral("Текст | *.txt")));
        // Shows that the dialog did come up and that the checks inside the lambda were reached and
        // passed.
        QVERIFY(checked);
    }

    void helpViewerIsOneWindow()
    {
        TestFolder folder;
        folder.write(QStringLiteral("HELP/index.html"),
            "<html><head><meta charset=\"utf-8\"></head><body><h1>Содержание</h1>"
            "<a href=\"rUpr.html\">Упражнение</a></body></html>");
        folder.write(QStringLiteral("HELP/rUpr.html"),
            "<html><head><meta charset=\"utf-8\"></head><body><h1>Страница Упражнение</h1>"
            "<a href=\"nothere.html\">x</a></body></html>");
        HelpViewer viewer(folder.path(QStringLiteral("HELP")));
        auto *browser = viewer.findChild<QTextBrowser *>();
        QVERIFY(browser);

        // The order of these two showPage calls matters: it leaves rUpr.html behind index.html in
        // the history, where the Back action must find it.
        viewer.showPage(QStringLiteral("rUpr.html"));
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Дактилон - справка"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Страница Упражнение")));

        viewer.showPage(QStringLiteral("index.html"));
        QCOMPARE(viewer.currentPage(), QStringLiteral("index.html"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Содержание")));
        // Counts visible top-level windows by object name, each adding 0 or 1, so a second window
        // opened by the second page would give 2.
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += w->objectName() == QLatin1String("HelpViewer") && w->isVisible();
        QCOMPARE(windows, 1);

        viewer.findChild<QAction *>(QStringLiteral("HelpBack"))->trigger();
        QCOMPARE(viewer.currentPage(), QStringLiteral("rUpr.html"));

        // Open already: the window comes to the front as it is.
        viewer.raiseOrShowIndex();
        QCOMPARE(viewer.currentPage(), QStringLiteral("rUpr.html"));
        // A hidden window is treated differently from an open one: it comes back on the index
        // page, not on the page it was showing.
        viewer.hide();
        viewer.raiseOrShowIndex();
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.currentPage(), QStringLiteral("index.html"));

        // Missing pages, asked for or linked, show a note; a name never leaves the folder.
        viewer.showPage(QStringLiteral("nothere.html"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Страница справки не найдена")));
        // The file really exists just above the help folder, so its text staying away is due to
        // the viewer and not to a missing file.
        folder.write(QStringLiteral("secret.html"), "<p>outside</p>");
        viewer.showPage(QStringLiteral("../secret.html"));
        QVERIFY(!browser->toPlainText().contains(QStringLiteral("outside")));
    }

    // The pages that F1 and the help menu open are there, and every link between
    // the pages leads to a page that exists.
    void programHelpPagesResolve()
    {
        const QDir help(helpSourceFolder());
        const QStringList required { "index.html", "vers.html", "keys.html", "rUpr.html", "rVypoln.html",
            "transl.html", "rStat_ob.html", "rStat_pw.html", "rStat_ers.html", "rGame.html", "pred.html",
            "lic.html", "dopv.html", "risklav.html", "tstatw.html", "gotostr.html", "sapi.html" };
        for (const QString &page : required)
            QVERIFY2(help.exists(page), qPrintable(page));

        // Captures the file name up to .html. Leaving out the colon skips web addresses, and
        // leaving out # skips links within a page, while "rUpr.html#top" still yields rUpr.html.
        const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+\\.html)"));
        for (const QFileInfo &file : help.entryInfoList({ QStringLiteral("*.html") }, QDir::Files)) {
            QFile f(file.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            // The pages are decoded as UTF-8 above, so each has to declare that same encoding.
            QVERIFY2(html.contains(QStringLiteral("charset=\"utf-8\"")), qPrintable(file.fileName()));
            // The message names both the page and its target, for example "index.html ->
            // rUpr.html", so a broken link can be found at once.
            for (const auto &m : link.globalMatch(html))
                QVERIFY2(help.exists(m.captured(1)),
                    qPrintable(file.fileName() + QStringLiteral(" -> ") + m.captured(1)));
        }
    }
};

// A full QApplication is needed here, as the tests show real windows and use the focus.
QTEST_MAIN(TestPromptsWidgets)
#include "test_prompts_widgets.moc"
