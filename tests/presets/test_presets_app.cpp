/*
 * Drives the main window through its menu actions and reads the outcome back from the window
 * itself: check marks, the lower panel, the status line and palettes. The preset tests pick a
 * preset by its action and compare the options as a string of letters, one per option, before and
 * after. The scheme tests switch between dark and light and look at the colours the widgets really
 * have. Each test builds its own AppFixture, so no setting passes from one to the next through the
 * window.
 */
#include "app/AppFixture.h"
#include "frame/WordServices.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>

namespace {

// Looks in the window's own action list first, then among its child objects by object name. The
// result is null when neither knows the name, and the callers use it unchecked, so they must pass
// a name that exists.
QAction *action(MainWindow *w, const char *name)
{
    const QString n = QLatin1String(name);
    QAction *a = w->actions()->action(n);
    return a ? a : w->findChild<QAction *>(n);
}

// The right content alone is not enough: a panel squeezed below 20 pixels counts as closed even
// though PanelPerevod is still in it.
bool panelShown(MainWindow *w)
{
    const QWidget *content = w->lowerPanelContent();
    return content && content->objectName() == u"PanelPerevod" && w->lowerPanelHeight() >= 20;
}

// Options A–K as letters, upper case on: word order, hidden text, the five sounds, speaking on
// pick, the choice grid, the translation panel, the short-translation picture.
QString states(MainWindow *w)
{
    QString s;
    int i = 0;
    // The order of the names fixes the letters, as i grows by one per name: N55 gives A, N188
    // gives B, and N152, the eighth, gives H. Reordering the list would change the meaning of the
    // strings compared below.
    for (const char *name : { "N55", "N188", "N67", "N65", "N66", "N193", "N194", "N152" })
        s += QChar((action(w, name)->isChecked() ? u'A' : u'a') + i++);
    // The choice grid is read from the drill state in the window's context. When there is no such
    // state yet, the option counts as off.
    const TranslationDrillState *drill = w->context().find<TranslationDrillState>();
    s += QChar(drill && drill->choiceShown() ? u'I' : u'i');
    s += QChar(panelShown(w) ? u'J' : u'j');
    s += QChar(action(w, "N157")->isChecked() ? u'K' : u'k');
    return s;
}

void choosePreset(MainWindow *w, int n)
{
    // The temporary byte array lives until the end of the whole statement, so the name stays valid
    // during the lookup.
    action(w, QStringLiteral("NPreset%1").arg(n).toLatin1().constData())->trigger();
}

} // namespace

class TestPresetsApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetOneAfterNine()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("one two three"));
        w->showPage(Page::Execution);
        choosePreset(w, 9);
        // Preset 9 must really have switched on hidden text (B), a sound (D) and the choice grid
        // (I); otherwise preset 1 would have nothing to undo.
        QVERIFY(states(w).startsWith(QStringLiteral("ABcDefg")));
        QVERIFY(states(w).contains(u'I'));
        choosePreset(w, 1);
        // Text shown, choice mode and every sound off, word order on.
        QCOMPARE(states(w).left(7), QStringLiteral("Abcdefg"));
        // Index 8 is I. H, J and K are not compared here, only A–G and I.
        QCOMPARE(states(w).at(8), QChar(u'i'));
        // The check mark of N188 is not proof enough: the hint's style must have followed it.
        QVERIFY(!part<HintStyle>(w).hidden());
        QCOMPARE(w->statusText(), QStringLiteral("НАСТРОЙКИ: 1. Стандартный без звука"));
    }

    void translationPanelFollowsThePreset_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("shown");
        QTest::newRow("4 opens it") << false << 4 << true;
        QTest::newRow("4 leaves it open") << true << 4 << true;
        // The panel is open before each of these, so a preset that merely ignored it would fail
        // the row.
        for (int n = 5; n <= 9; ++n)
            QTest::addRow("%d closes it", n) << true << n << false;
        // Preset 1 has no say over the panel, so both starting states must survive it.
        QTest::newRow("1 leaves it open") << true << 1 << true;
        QTest::newRow("1 leaves it closed") << false << 1 << false;
    }
    void translationPanelFollowsThePreset()
    {
        QFETCH(bool, openBefore);
        QFETCH(int, preset);
        QFETCH(bool, shown);
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("one two three"));
        w->showPage(Page::Execution);
        // The action is triggered only to open the panel. The comparison that follows also proves
        // that the panel starts closed when it was not triggered.
        if (openBefore)
            action(w, "ActionTranslate")->trigger();
        QCOMPARE(panelShown(w), openBefore);
        choosePreset(w, preset);
        QCOMPARE(panelShown(w), shown);
    }

    // A preset whose options already match changes nothing but the status line.
    void matchingPresetOnlyAnnounces_data()
    {
        QTest::addColumn<int>("preset");
        for (int n : { 1, 3, 4, 7 })
            QTest::addRow("%d", n) << n;
    }
    void matchingPresetOnlyAnnounces()
    {
        QFETCH(int, preset);
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("one two three"));
        w->showPage(Page::Execution);
        // The first choice brings the options into line, whatever they were; the second one is the
        // case under test.
        choosePreset(w, preset);
        const QString before = states(w);
        // Clearing the status line ensures that the text checked at the end comes from the second
        // choice.
        w->setStatusText(QString());
        choosePreset(w, preset);
        QCOMPARE(states(w), before);
        QVERIFY(w->statusText().startsWith(QStringLiteral("НАСТРОЙКИ: %1. ").arg(preset)));
    }

    void darkSchemeShowsHiddenTextAndRecolours()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("one two three"));
        w->showPage(Page::Execution);
        auto *input = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit0"));
        auto *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        // Typed before the switch, so that the input has characters whose colour must be changed
        // afterwards.
        typeText(input, QStringLiteral("one "));
        // Hides the text first, so that the dark scheme has something to undo.
        action(w, "N188")->trigger();
        QVERIFY(part<HintStyle>(w).hidden());
        QVERIFY(action(w, "NSchemeLight")->isChecked());

        action(w, "NSchemeDark")->trigger();
        QVERIFY(!action(w, "N188")->isChecked());
        QVERIFY(!part<HintStyle>(w).hidden());
        QVERIFY(action(w, "NSchemeDark")->isChecked());
        QVERIFY(!action(w, "NSchemeLight")->isChecked());
        QCOMPARE(input->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(hint->palette().color(QPalette::Base), QColor(Qt::black));
        // The characters already there take the scheme's text colour.
        for (QTextEdit *edit : { input, hint }) {
            QTextCursor c(edit->document());
            // A cursor's charFormat() is that of the character before it, so position 2 reads the
            // second character, which was there before the scheme changed.
            c.setPosition(2);
            QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::white));
        }
    }

    void darkBackgroundIsRememberedForDarkOnly()
    {
        AppFixture f;
        MainWindow *w = f.open();
        w->showPage(Page::Execution);
        auto *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        action(w, "NSchemeDark")->trigger();
        const QColor chosen(0, 0, 120);
        // Set while the dark scheme is on, so the colour belongs to dark: light still shows its
        // grey, and returning to dark brings 0, 0, 120 back.
        part<Appearance>(w).setBackground(Appearance::Window::Hint, chosen);
        QCOMPARE(hint->palette().color(QPalette::Base), chosen);
        action(w, "NSchemeLight")->trigger();
        QCOMPARE(hint->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0));
        action(w, "NSchemeDark")->trigger();
        QCOMPARE(hint->palette().color(QPalette::Base), chosen);
    }

    // A window made after the choice gets the scheme's look when it is first shown.
    void laterWindowsGetTheLook()
    {
        AppFixture f;
        MainWindow *w = f.open();
        action(w, "NSchemeDark")->trigger();
        QWidget later;
        // The role has to be set before show(), since the look is given at the first showing.
        later.setProperty("schemeRole", QStringLiteral("panel"));
        later.show();
        QCOMPARE(later.palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        action(w, "NSchemeLight")->trigger();
        // A window already on screen follows the switch too, and in the light scheme it has the
        // application's ordinary palette again.
        QCOMPARE(later.palette().color(QPalette::Window), QApplication::palette(&later).color(QPalette::Window));
    }
};

QTEST_MAIN(TestPresetsApp)
#include "test_presets_app.moc"
