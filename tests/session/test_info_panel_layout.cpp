/*
 * Puts the information panel into its page in a real window, at several sizes and in both of the
 * panel's forms, and checks that no visible label is cut. PanelFixture assembles the widgets
 * around the timer of a TimingRig and measures the labels; the test shows the window, sets the
 * form and waits for the list of cut labels to become empty. It does so twice, first with the
 * texts the panel starts with, then with the wide figures, as longer texts make the layout divide
 * the space anew.
 */
#include "TimingRig.h"
#include "exercises/TextOptions.h"
#include "platform/ScriptedPrompts.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/InfoPanel.h"
#include "session/widgets/TextOptionsBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The page "Выполнение" with the information panel as the main window builds it: the text
// options bar, then the sound-on-error box and its label, in the panel's options area. The
// window has a minimum size of its own, as the main window does, so it may be narrower than
// its contents ask for.
struct PanelFixture
{
    TimingRig rig;
    TextOptions options;
    ScriptedPrompts prompts;
    // Declared after rig, options and prompts, so it is destroyed before them: the widgets inside
    // were given those three and must go first.
    QWidget window;
    ExecutionPage *page = new ExecutionPage(&window);
    InfoPanel *panel = new InfoPanel(&rig.timer, page);

    PanelFixture()
    {
        // Without an explicit minimum the layout would impose its own on the window, and a resize
        // to 652 x 441 could end up larger.
        window.setMinimumSize(652, 441);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        panel->optionsArea()->layout()->addWidget(new TextOptionsBar(options, prompts, page));
        auto *soundBox = new QCheckBox(panel);
        soundBox->setObjectName(QStringLiteral("CheckBox3"));
        panel->optionsArea()->layout()->addWidget(soundBox);
        auto *soundLabel = new QLabel(QStringLiteral("звук"), panel);
        soundLabel->setObjectName(QStringLiteral("LabelCBx3"));
        panel->optionsArea()->layout()->addWidget(soundLabel);
        page->setInfoPanel(panel);
    }

    QLabel *label(const char *name) const { return panel->findChild<QLabel *>(QLatin1String(name)); }

    // The widest texts the figures take while typing.
    void showWideFigures()
    {
        label("Label8")->setText(TextOptions::errorsLabelCaption(true));
        label("LabelVr")->setText(QStringLiteral("10:59:59"));
        label("LabelSc")->setText(QStringLiteral("2000"));
        label("LabelScn")->setText(QStringLiteral("(отлично)"));
        label("LabelRt")->setText(QStringLiteral("100"));
        label("LabelRtn")->setText(QStringLiteral("(хорошо)"));
        label("LabelEr")->setText(QStringLiteral("1000"));
        label("LabelKSt")->setText(QStringLiteral("9999"));
        label("LabelKSs")->setText(QStringLiteral("99999"));
        label("LabelSS")->setText(QStringLiteral("3000"));
        label("LabelSR")->setText(QStringLiteral("100"));
    }

    // Labels that do not show their whole text, as "name: shown width < text width".
    QStringList cutLabels() const
    {
        QStringList cut;
        const QRect inside = panel->contentsRect();
        const QList<QLabel *> labels = panel->findChildren<QLabel *>();
        for (const QLabel *l : labels) {
            // Hidden and empty labels have nothing to cut. isVisibleTo() asks about the label
            // within the panel, whatever the state of the window.
            if (!l->isVisibleTo(panel) || l->text().isEmpty())
                continue;
            const int textWidth = l->fontMetrics().horizontalAdvance(l->text());
            const QRect shown(l->mapTo(panel, QPoint(0, 0)), l->size());
            // A label is cut when its text is wider than its contents, when it is lower than a
            // line of its font, or when it sticks out of the panel. The message gives the widths
            // alone, so in the last two cases the first number may be the larger.
            if (l->contentsRect().width() < textWidth || l->height() < l->fontMetrics().height()
                || !inside.contains(shown))
                cut.append(QStringLiteral("%1 \"%2\": %3 < %4")
                               .arg(l->objectName(), l->text())
                               .arg(l->contentsRect().width())
                               .arg(textWidth));
        }
        return cut;
    }
};

} // namespace

class TestInfoPanelLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyLabelShowsItsWholeText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("big");
        QTest::newRow("default window") << 1125 << 700 << false;
        QTest::newRow("1280x800") << 1280 << 800 << false;
        QTest::newRow("1920x1080") << 1920 << 1080 << false;
        QTest::newRow("1280x800, large form") << 1280 << 800 << true;
        QTest::newRow("1920x1080, large form") << 1920 << 1080 << true;
        QTest::newRow("smallest window") << 652 << 441 << false;
    }
    void everyLabelShowsItsWholeText()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, big);
        PanelFixture f;
        f.window.resize(width, height);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The page fills the window without margins, so a different width means the window did not
        // get the size of the row.
        QCOMPARE(f.page->width(), width);
        f.panel->setBig(big);
        QTRY_VERIFY2(f.cutLabels().isEmpty(), qPrintable(f.cutLabels().join(QStringLiteral("; "))));

        f.showWideFigures();
        QTRY_VERIFY2(f.cutLabels().isEmpty(), qPrintable(f.cutLabels().join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestInfoPanelLayout)
#include "test_info_panel_layout.moc"
