/*
 * Sends key presses to a real main window and checks what F1, Esc, F9, F11, F12 and typed
 * characters do there, depending on the page, the panel's height and the windows that are open.
 * Each case starts with openWithHelp, which writes the help pages and makes the window active,
 * then sets the scene through actions found by object name and presses the key. Results are read
 * from what is visible, from action states, or from the filter and panel that part gives.
 */
#include "app/AppFixture.h"
#include "frame/widgets/GlobalKeyRegistry.h"
#include "globalkeys/widgets/GlobalKeyFilter.h"
#include "platform/widgets/HelpViewer.h"
#include "translation/TranslationPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QAction *action(MainWindow *w, const char *name)
{
    const QString n = QLatin1String(name);
    QAction *a = w->actions()->action(n);
    return a ? a : w->findChild<QAction *>(n);
}

QTextEdit *input(MainWindow *w)
{
    return w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit0"));
}

// The find action is looked up as a child of this box, not of the window.
QTextEdit *hint(MainWindow *w)
{
    return w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
}

// A program folder whose help pages exist, so the help window shows the page asked for.
MainWindow *openWithHelp(AppFixture &f)
{
    // Written before the window opens; the list covers every page that the F1 rows expect.
    for (const char *page : { "index.html", "rUpr.html", "rVypoln.html", "transl.html", "risklav.html",
             "rStat_ob.html" })
        f.folder.write(QStringLiteral("HELP/") + QLatin1String(page), "<html><body>page</body></html>");
    MainWindow *w = f.open();
    w->activateWindow();
    // Only a warning, since QVERIFY returns without a value and cannot be used in a function that
    // returns a pointer.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the main window is not active");
    return w;
}

} // namespace

class TestGlobalKeysApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void f1OpensThePageOfTheScreen_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("translationHeight"); // -1: the translation panel is not opened
        QTest::addColumn<bool>("pictureDialog");
        QTest::addColumn<QString>("help");
        QTest::newRow("exercises") << 0 << -1 << false << "rUpr.html";
        QTest::newRow("execution") << 1 << -1 << false << "rVypoln.html";
        QTest::newRow("translation panel") << 1 << 150 << false << "transl.html";
        // The panel is open here too, but 10 px counts as collapsed, so the page below decides; at
        // 150 px in the row above the panel does.
        QTest::newRow("translation panel collapsed to 10 px") << 1 << 10 << false << "rVypoln.html";
        QTest::newRow("picture dialog over execution") << 1 << -1 << true << "risklav.html";
        QTest::newRow("statistics") << 2 << -1 << false << "rStat_ob.html";
    }
    void f1OpensThePageOfTheScreen()
    {
        QFETCH(int, page);
        QFETCH(int, translationHeight);
        QFETCH(bool, pictureDialog);
        QFETCH(QString, help);
        AppFixture f;
        MainWindow *w = openWithHelp(f);
        w->showPage(Page(page));
        // Opened first and sized afterwards, so the row's height is the one in force when the key
        // is pressed. A row with -1 skips both.
        if (translationHeight >= 0) {
            action(w, "ActionTranslate")->trigger();
            w->setLowerPanelHeight(translationHeight);
        }
        // The key goes to the window the user would be in: the picture dialog when it is open,
        // otherwise the main window.
        QWidget *target = w;
        if (pictureDialog) {
            action(w, "ActionRSL")->trigger();
            target = w->findChild<QWidget *>(QStringLiteral("TForm2"));
            QVERIFY(target && target->isVisible());
        }
        QTest::keyClick(target, Qt::Key_F1);
        QVERIFY(w->helpViewer()->isVisible());
        QCOMPARE(w->helpViewer()->currentPage(), help);
    }

    // The floating short-translation window gives way to typing: at a blank with its option, only to
    // Esc without.
    void floatingWindowClosesAtTheBlank_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<QString>("shownAfterEachKey");
        // One digit for each key of "a b", 1 while the window is visible: it outlives the letter,
        // goes at the blank and stays away at the next letter.
        QTest::newRow("option on") << true << "100";
        QTest::newRow("option off") << false << "111";
    }
    void floatingWindowClosesAtTheBlank()
    {
        QFETCH(bool, option);
        QFETCH(QString, shownAfterEachKey);
        AppFixture f;
        MainWindow *w = openWithHelp(f);
        w->showPage(Page::Execution);
        input(w)->setPlainText(QStringLiteral("x"));
        input(w)->moveCursor(QTextCursor::End);
        input(w)->setFocus();

        QWidget floating(nullptr, Qt::Tool);
        // Showing the window must not take the focus from the input box, where the keys are typed;
        // the check after show() confirms it.
        floating.setAttribute(Qt::WA_ShowWithoutActivating);
        floating.setObjectName(QStringLiteral("TFormPanelPer"));
        auto *box = new QCheckBox(&floating);
        box->setObjectName(QStringLiteral("CheckBoxPPerHideP"));
        box->setChecked(option);
        // The option is handed over as a function that reads the box, not as a fixed value.
        part<GlobalKeyRegistry>(w).hideOnTyping(&floating, [box] { return box->isChecked(); });
        floating.show();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(input(w)));

        const QString keys = QStringLiteral("a b");
        QString shown;
        for (QChar c : keys) {
            QTest::keyClick(input(w), c.toLatin1());
            shown += floating.isVisible() ? u'1' : u'0';
        }
        QCOMPARE(shown, shownAfterEachKey);
        // Holds in both rows: the last character is remembered whether or not the window has
        // closed.
        QCOMPARE(part<GlobalKeyFilter>(w).lastTyped(), QChar(u'b'));
        // With the option on the blank has hidden the window, so it is shown again to give Esc
        // something to close in both rows.
        floating.show();
        QTest::keyClick(input(w), Qt::Key_Escape);
        QVERIFY(!floating.isVisible());
    }

    // Esc closes the windows their features registered for it, wherever it is pressed.
    void escapeClosesTheWindowsRegisteredForIt_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("finger gymnastics") << "TFormGimPal";
        QTest::newRow("find in the hint window") << "TFormFind";
    }
    void escapeClosesTheWindowsRegisteredForIt()
    {
        QFETCH(QString, opened);
        AppFixture f;
        MainWindow *w = openWithHelp(f);
        w->showPage(Page::Execution);
        // The two windows are opened from different places: one by an action of the main window,
        // the other by an action of the hint box.
        if (opened == u"TFormGimPal")
            action(w, "N21")->trigger();
        else
            hint(w)->findChild<QAction *>(QStringLiteral("NFind"))->trigger();
        QWidget *window = w->findChild<QWidget *>(opened);
        QVERIFY(window && window->isVisible());
        // Sent to the main window, not to the one that is to close.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // While the word speed window is open the global keys step aside: its own keys rule.
    void theWordSpeedWindowKeepsItsOwnKeys()
    {
        AppFixture f;
        MainWindow *w = openWithHelp(f);
        w->showPage(Page::Execution);
        hint(w)->findChild<QAction *>(QStringLiteral("NFind"))->trigger();
        QWidget *find = w->findChild<QWidget *>(QStringLiteral("TFormFind"));
        QVERIFY(find && find->isVisible());
        action(w, "N180")->trigger();
        auto *speeds = w->findChild<QWidget *>(QStringLiteral("TFormStatWV"));
        QVERIFY(speeds && speeds->isVisible());
        // The find window is registered for Esc and would close here, but the word speed window is
        // open as well, so it has to stay.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(find->isVisible());
        speeds->hide();
        // The same key on the same target now works, which shows that only the word speed window
        // held it back.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!find->isVisible());
    }

    // F11 switches the translation panel between its full and compact views while the lower panel
    // shows it at all.
    void f11SwitchesTheTranslationView_data()
    {
        QTest::addColumn<int>("translationHeight"); // -1: the translation panel is not opened
        QTest::addColumn<bool>("compact");
        QTest::newRow("panel shown") << 150 << true;
        // This row and the next mark the limit: from 2 px the panel counts as shown and F11
        // switches it, at 1 px it does not.
        QTest::newRow("panel 2 px tall") << 2 << true;
        QTest::newRow("panel collapsed to 1 px") << 1 << false;
        QTest::newRow("panel not opened") << -1 << false;
    }
    void f11SwitchesTheTranslationView()
    {
        QFETCH(int, translationHeight);
        QFETCH(bool, compact);
        AppFixture f;
        MainWindow *w = openWithHelp(f);
        w->showPage(Page::Execution);
        if (translationHeight >= 0) {
            action(w, "ActionTranslate")->trigger();
            w->setLowerPanelHeight(translationHeight);
        }
        QTest::keyClick(input(w), Qt::Key_F11);
        QCOMPARE(part<TranslationPanel>(w).isCompact(), compact);
    }

    // F12 belongs to the keyboard picture while it is on screen; without it, to the choice mode.
    void f12TogglesTheChoiceOnlyWithoutThePicture_data()
    {
        QTest::addColumn<bool>("hidePicture");
        QTest::addColumn<bool>("choice");
        QTest::newRow("picture shown") << false << false;
        QTest::newRow("picture hidden (F9)") << true << true;
    }
    void f12TogglesTheChoiceOnlyWithoutThePicture()
    {
        QFETCH(bool, hidePicture);
        QFETCH(bool, choice);
        AppFixture f;
        MainWindow *w = openWithHelp(f);
        w->showPage(Page::Execution);
        if (hidePicture)
            QTest::keyClick(w, Qt::Key_F9);
        // Checks the starting point before F12 is tried: the lower panel is at least 20 px high
        // with the picture, and lower once F9 has hidden it.
        QCOMPARE(w->lowerPanelHeight() >= 20, !hidePicture);
        QTest::keyClick(input(w), Qt::Key_F12);
        QCOMPARE(action(w, "N141")->isChecked(), choice);
        // A second press returns to the start: the choice goes on and off without the picture, and
        // stays off both times with it.
        QTest::keyClick(input(w), Qt::Key_F12);
        QVERIFY(!action(w, "N141")->isChecked());
    }
};

QTEST_MAIN(TestGlobalKeysApp)
#include "test_global_keys_app.moc"
