/*
 * Tests two rules of the global keys on plain values, with no window involved. One turns a
 * description of the screen into the help page to open; the other decides whether a typed
 * character closes the floating window. Both are driven by tables, each row being one situation
 * with its expected answer.
 */
#include "globalkeys/GlobalKeys.h"

#include <QTest>

using namespace globalkeys;

class TestGlobalKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The page number is cast to Page in the test: 0 exercises, 1 execution, 2 statistics, 3 game.
    // The tab matters on the statistics page, and an open window listed in the windows column
    // takes precedence over the page beneath.
    void helpPageFitsTheScreen_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("statsTab");
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QString>("help");
        const QStringList none;
        QTest::newRow("exercises") << 0 << "" << false << none << "rUpr.html";
        QTest::newRow("execution") << 1 << "" << false << none << "rVypoln.html";
        QTest::newRow("execution, translation panel") << 1 << "" << true << none << "transl.html";
        QTest::newRow("statistics, general") << 2 << "Общая" << false << none << "rStat_ob.html";
        QTest::newRow("statistics, problem words") << 2 << "По проблемным словам" << false << none
                                                   << "rStat_pw.html";
        QTest::newRow("statistics, sound errors") << 2 << "Ошибки озвучивания" << false << none
                                                  << "rStat_ers.html";
        QTest::newRow("statistics, keys") << 2 << "По клавишам" << false << none << "rStat_keys.html";
        // A statistics tab without a help page of its own gives an empty name, not the general
        // page.
        QTest::newRow("statistics, other tab") << 2 << "Скорость" << false << none << "";
        QTest::newRow("game") << 3 << "" << false << none << "rGame.html";
        // The translation panel is shown too, yet the dialog decides: risklav.html, not
        // transl.html.
        QTest::newRow("picture dialog over execution") << 1 << "" << true << QStringList { "TForm2" }
                                                       << "risklav.html";
        QTest::newRow("students") << 0 << "" << false << QStringList { "TForm6" } << "dopv.html";
        QTest::newRow("voice settings") << 1 << "" << false << QStringList { "TFormSAPI" } << "sapi.html";
        QTest::newRow("line picker") << 1 << "" << false << QStringList { "TFormSelectStrFile" } << "gotostr.html";
        // The tab alone would give rStat_pw.html; the totals window changes that to rStat_ob.html.
        QTest::newRow("totals over statistics") << 2 << "По проблемным словам" << false
                                                << QStringList { "TFormItog" } << "rStat_ob.html";
        // Later lines win: the find window over the voice settings.
        QTest::newRow("two windows") << 1 << "" << false << QStringList { "TFormFind", "TFormSAPI" }
                                     << "transl.html";
        QTest::newRow("about") << 0 << "" << false << QStringList { "TFormAbout" } << "pred.html";
        QTest::newRow("agreement") << 0 << "" << false << QStringList { "TForm8" } << "lic.html";
    }
    void helpPageFitsTheScreen()
    {
        QFETCH(int, page);
        QFETCH(QString, statsTab);
        QFETCH(bool, translation);
        QFETCH(QStringList, windows);
        QFETCH(QString, help);
        Screen s;
        s.page = Page(page);
        s.statsTab = statsTab;
        s.translationPanelShown = translation;
        s.shownWindows = windows;
        QCOMPARE(helpPage(s), help);
    }

    // With the main window visible, the execution page gives rVypoln.html; hidden, it gives no
    // page at all.
    void hiddenMainWindowGivesNoPage()
    {
        Screen s;
        s.mainVisible = false;
        s.page = Page::Execution;
        QCOMPARE(helpPage(s), QString());
    }

    // Esc closes whatever the option says. With the option on, a blank closes, and so does a
    // letter that begins a word: one typed after a blank, or into an input that is empty or holds
    // a single line of blanks.
    void floatingWindowClosesOnTyping_data()
    {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<bool>("option");
        QTest::addColumn<QChar>("last");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("closes");
        const QChar none;
        QTest::newRow("Esc, option off") << Escape << false << QChar(u'a') << "word" << true;
        QTest::newRow("blank, option off") << QChar(u' ') << false << QChar(u'a') << "a" << false;
        QTest::newRow("blank, option on") << QChar(u' ') << true << QChar(u'a') << "a" << true;
        QTest::newRow("letter after a blank") << QChar(u'b') << true << QChar(u' ') << "a " << true;
        QTest::newRow("letter after a blank, option off") << QChar(u'b') << false << QChar(u' ') << "a " << false;
        // The last character is a letter and the input is not blank, so neither reason to close
        // applies.
        QTest::newRow("letter inside a word") << QChar(u'b') << true << QChar(u'a') << "a" << false;
        QTest::newRow("letter into an empty input") << QChar(u'b') << true << none << "" << true;
        QTest::newRow("letter into one blank line") << QChar(u'b') << true << QChar(u'x') << "   " << true;
        // The line break makes two lines, so this is no longer one blank line, although there is
        // nothing but white space.
        QTest::newRow("letter into two blank lines") << QChar(u'b') << true << QChar(u'x') << " \n " << false;
        // Character 13 follows a blank here, as the letter b does above, but a control character
        // does not begin a word.
        QTest::newRow("control character") << QChar(13) << true << QChar(u' ') << "a " << false;
    }
    void floatingWindowClosesOnTyping()
    {
        QFETCH(QChar, typed);
        QFETCH(bool, option);
        QFETCH(QChar, last);
        QFETCH(QString, input);
        QFETCH(bool, closes);
        // The look at the input is handed over as a function, so closesFloatingWindow can decide
        // for itself whether it needs the text.
        QCOMPARE(closesFloatingWindow(typed, option, last, [&input] { return isOneBlankLine(input); }), closes);
    }
};

QTEST_GUILESS_MAIN(TestGlobalKeys)
#include "test_global_keys.moc"
