/*
 * Drives the real main window to test the keyboard pictures shown in its lower panel. A test
 * builds a settings text with klav() or threePictures(), and PicturesFixture writes it beside
 * generated JPEGs before opening the window. The test then acts through keys, menu entries,
 * splitter drags and dialog buttons, and compares three places that must agree: the catalogue
 * (rows and selection), the state (shown flag and saved height) and the view (picture, caption,
 * colour). Questions the program would ask are answered from a queue in `prompts`, so an answer
 * has to be pushed before the click that needs it. Tests that reach into the dialog call
 * openDialogAt() first, because grid(), preview() and click() all go through dialog().
 */
#include "app/AppFixture.h"
#include "frame/widgets/ActionRegistry.h"
#include "pictures/KeyboardPictureState.h"
#include "pictures/PictureCatalogue.h"
#include "pictures/widgets/KeyboardPictureView.h"
#include "platform/IniFile.h"
#include "support/SendMouse.h"

#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace {

// The main window over a program folder whose Sys holds pictures; `ini` is the pupil's settings file
// (empty: the first start).
struct PicturesFixture : AppFixture
{
    // Set once in the constructor; the accessors below look up their objects through it at the
    // time of the call, so they hold no pointers of their own.
    MainWindow *w = nullptr;

    // The default height of 301 is odd on purpose of the arithmetic: halves and quarters of it
    // leave a remainder, so the size tests also pin down the rounding.
    explicit PicturesFixture(const QString &ini = {}, int pictureHeight = 301)
    {
        // The pictures and the settings file must be in place before open(), because the tests
        // expect the window to come up with them already loaded.
        for (const char *name : { "Img1.jpg", "Img2.jpg", "Img3.jpg" })
            picture(QLatin1String(name), pictureHeight);
        if (!ini.isEmpty())
            folder.write(QStringLiteral("Sys/sys.ini"), ini.toUtf8());
        w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void picture(const QString &name, int height) const
    {
        // Solid green differs from the red panel colour used by the scaling test, so one pixel
        // tells picture from panel. JPEG is lossy, so the pixels read back are only nearly green.
        QImage image(200, height, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(folder.path(QStringLiteral("Sys/") + name), "JPG");
    }
    QString sys(const QString &name) const { return folder.path(QStringLiteral("Sys/") + name); }
    QAction *action(const char *name) const { return w->actions()->action(QString::fromLatin1(name)); }
    PictureCatalogue &catalogue() const { return part<PictureCatalogue>(w); }
    KeyboardPictureState &state() const { return part<KeyboardPictureState>(w); }
    KeyboardPictureView *view() const
    {
        return w->findChild<KeyboardPictureView *>(QStringLiteral("PanelKeyboard"));
    }
    // Closing the dialog hides it but leaves it a child of the window: the tests still call
    // isVisible() on it after Esc or a choice.
    QWidget *dialog() const { return w->findChild<QWidget *>(QStringLiteral("TForm2")); }
    QTableView *grid() const { return dialog()->findChild<QTableView *>(QStringLiteral("StringGrid1")); }
    KeyboardPictureView *preview() const
    {
        return dialog()->findChild<KeyboardPictureView *>(QStringLiteral("Panel3"));
    }
    void click(const char *button) const
    {
        // QPushButton::click() does nothing on a disabled button, so a test that clicks one sees
        // no effect rather than an error.
        dialog()->findChild<QPushButton *>(QLatin1String(button))->click();
    }
    // F10 on "Выполнение", the cursor put on `row`.
    void openDialogAt(int row) const
    {
        // F10 belongs to a command that is disabled off this page, so the page has to come first.
        if (w->currentPage() != Page::Execution)
            showExecution();
        QTest::keyClick(w, Qt::Key_F10);
        // A failed QVERIFY returns from this helper only. That is enough to keep the next line
        // from using a dialog that is not there, but the calling test still runs on.
        QVERIFY(dialog() && dialog()->isVisible());
        // `row` counts from 1 like the catalogue, the model from 0: row 3 of the dialog is model
        // row 2.
        grid()->setCurrentIndex(grid()->model()->index(row - 1, 1));
    }
    // The picture on "Выполнение", in the lower panel.
    void showExecution() const
    {
        w->showPage(Page::Execution);
        // The cast gives both sides the same type, which QCOMPARE needs to compare them.
        QCOMPARE(w->lowerPanelContent(), static_cast<QWidget *>(view()));
    }
    // The pupil drags the splitter above the lower panel until the panel is `height` high.
    void dragLowerPanelTo(int height) const
    {
        auto *splitter = w->findChild<QSplitter *>(QStringLiteral("Splitter1"));
        // In a QSplitter handle(1) lies between the first and second widgets; handle(0) is
        // permanently hidden.
        QSplitterHandle *handle = splitter->handle(1);
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        // The panel is below the handle, so a higher panel means moving up, a negative offset.
        // From 150 to 260 the offset is 150 - 260 = -110.
        const QPoint to = grip + QPoint(0, w->lowerPanelHeight() - height);
        auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons held) { sendMouse(handle, type, at, held); };
        // The release carries no held button, as the left one is already up by then. The move
        // between the two has to report it as held to count as a drag.
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QString shownIcon() const { return action("ActionHSKL")->property("keyboardIcon").toString(); }
    // The order is fixed and the expected lists rely on it. The first is true while the picture is
    // shown, the second is false on the first picture (step back), and the third is false on the
    // last (step on). A hidden picture makes all three false.
    QList<bool> enabled() const
    {
        return { action("ActionRSL")->isEnabled(), action("ActionRKP")->isEnabled(),
            action("ActionRKS")->isEnabled() };
    }
};

// `|` stands for a line end, so "SHOW=1|KOLSTR=3" becomes two settings lines. The text ends with a
// line end as well, so a caller can append more keys and they still fall under [KLAV]. replace()
// changes its string in place, hence the copy of `body`.
QString klav(const QString &body)
{
    return QStringLiteral("[KLAV]\r\n") + QString(body).replace(QLatin1Char('|'), QStringLiteral("\r\n"))
        + QStringLiteral("\r\n");
}

// Three pictures of Sys, the given one selected, on colours 0000FF, 00FF00, FF0000.
QString threePictures(int selected)
{
    // The colour codes hold blue first and red last, so 0000FF is red, 00FF00 green and FF0000
    // blue. The leading ".../" stands for the program folder: Img1 is read back as the full path
    // of Sys/Img1.jpg.
    return klav(QStringLiteral(
        "VYBRSTR=%1|KOLSTR=3|STRFILE1=.../Sys/Img1.jpg|STRCOLOR1=0000FF|"
        "STRFILE2=.../Sys/Img2.jpg|STRCOLOR2=00FF00|STRFILE3=.../Sys/Img3.jpg|STRCOLOR3=FF0000")
                    .arg(selected));
}

QColor cellColour(QTableView *grid, int row, int column)
{
    // visualRect() is in viewport coordinates, so the viewport is grabbed, not the whole table
    // with its headers and frame. The cell's centre must be scrolled into view, and the image
    // pixels match these coordinates at a device pixel ratio of 1.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    return grid->viewport()->grab().toImage().pixelColor(cell.center());
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data: they fill the table for
// the slot of the same name, which then runs once per row. Every run builds its own fixture, so no
// window or catalogue is carried from one row to the next.
class TestPicturesWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The picture buttons of the tool bar are disabled off "Выполнение" and look it, in either scheme.
    void disabledToolBarButtonsLookDisabled_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("as started") << QString();
        QTest::newRow("light chosen") << "NSchemeLight";
        QTest::newRow("dark chosen") << "NSchemeDark";
    }
    void disabledToolBarButtonsLookDisabled()
    {
        QFETCH(QString, scheme);
        PicturesFixture f;
        // An empty scheme triggers nothing and so tests the colours the window starts with.
        if (!scheme.isEmpty())
            f.w->actions()->action(scheme)->trigger();
        f.w->showPage(Page::Exercise);
        auto *bar = f.w->findChild<QToolBar *>(QStringLiteral("ToolBar1"));
        for (const char *name : { "ActionRSL", "ActionRKP", "ActionRKS" }) {
            QAction *a = f.action(name);
            QVERIFY2(!a->isEnabled(), name);
            QWidget *button = bar->widgetForAction(a);
            QVERIFY2(button && !button->isEnabled(), name);
            // Being disabled is not enough. A scheme that gives one text colour to both palette
            // groups would leave a dead button looking live, so the two colours must differ.
            const QPalette p = button->palette();
            QVERIFY2(p.color(QPalette::Disabled, QPalette::ButtonText) != p.color(QPalette::Active, QPalette::ButtonText),
                name);
        }
    }

    void firstStart()
    {
        PicturesFixture f;
        // Without a settings file the catalogue falls back to a built-in list of 11 rows, with the
        // first selected and black panels.
        QCOMPARE(f.catalogue().count(), 11);
        QCOMPARE(f.catalogue().selected(), 1);
        f.showExecution();
        QVERIFY(f.view()->pictureVisible());
        QCOMPARE(f.view()->panelColour(), QColor(Qt::black));
        QCOMPARE(f.w->lowerPanelHeight(), 150);
        QCOMPARE(f.shownIcon(), QStringLiteral("shown"));
        QCOMPARE(f.enabled(), (QList<bool> { true, false, true }));
        // The four commands stand on the tool bar too.
        const QList<QAction *> onToolBar = f.w->findChild<QToolBar *>(QStringLiteral("ToolBar1"))->actions();
        for (const char *name : { "ActionHSKL", "ActionRSL", "ActionRKP", "ActionRKS" })
            QVERIFY2(onToolBar.contains(f.action(name)), name);

        f.openDialogAt(5);
        QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("Рисунки клавиатур"));
        // The preview sits between the grid and the buttons, all inside the dialog.
        const QRect buttons = f.dialog()->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->geometry();
        QVERIFY(f.grid()->geometry().bottom() < f.preview()->geometry().top());
        QVERIFY(f.preview()->geometry().bottom() < buttons.top());
        QVERIFY(f.dialog()->rect().contains(buttons));
        QCOMPARE(f.grid()->model()->rowCount(), 11);
        // Column 0 holds the row number, and " >" marks the selected row. The cursor is on row 5
        // here, so the mark does not follow the cursor.
        QCOMPARE(f.grid()->model()->index(0, 0).data().toString(), QStringLiteral("1 >"));
        for (int row = 0; row < 11; ++row)
            QCOMPARE(cellColour(f.grid(), row, 2).rgb(), QColor(Qt::black).rgb());
        // Img_KL2.jpg is not in this folder.
        QVERIFY(!f.preview()->pictureVisible());
        QCOMPARE(f.preview()->caption(), QStringLiteral("Файл не найден"));
        // Esc in the grid closes the dialog.
        QTest::keyClick(f.grid(), Qt::Key_Escape);
        QVERIFY(!f.dialog()->isVisible());
    }

    // The picture (200 × 301, green) in the lower panel on its red panel colour.
    void pictureScaledDownNeverEnlarged_data()
    {
        QTest::addColumn<int>("drawnBefore"); // the panel's height at an earlier drawing, 0: none
        QTest::addColumn<int>("panelHeight");
        QTest::addColumn<int>("drawnWidth");
        // The width follows the height in whole numbers: 200 * 150 / 301 = 30000 / 301 = 99.
        QTest::newRow("lower panel: shrunk in proportion") << 0 << 150 << 200 * 150 / 301;
        QTest::newRow("higher panel: its own size") << 0 << 340 << 200;
        // These two rows draw once at another height first. They fail if a scaled copy from the
        // first drawing is reused: a picture shrunk to 100 high must come back at its full 200
        // wide, not be stretched from the small copy.
        QTest::newRow("shrunk, then higher: its own size again") << 100 << 340 << 200;
        QTest::newRow("its own size, then shrunk") << 340 << 150 << 200 * 150 / 301;
    }
    void pictureScaledDownNeverEnlarged()
    {
        QFETCH(int, drawnBefore);
        QFETCH(int, panelHeight);
        QFETCH(int, drawnWidth);
        PicturesFixture f(threePictures(1), 301);
        // The window needs room for the highest panel of the table, 340.
        f.w->resize(f.w->width(), 800);
        f.showExecution();
        if (drawnBefore) {
            f.w->setLowerPanelHeight(drawnBefore);
            // grab() forces a drawing at the earlier height; without it the view might be painted
            // only once, at the final height.
            f.view()->grab();
        }
        f.w->setLowerPanelHeight(panelHeight);
        QCOMPARE(f.view()->height(), panelHeight);
        const QImage shot = f.view()->grab().toImage();
        const int middle = shot.width() / 2;
        // The limits are loose because of JPEG loss and smoothing. The panel around the picture is
        // plain colour and is compared exactly.
        auto green = [&shot](int x, int y) {
            const QColor c = shot.pixelColor(x, y);
            return c.green() > 180 && c.red() < 80;
        };
        const int y = shot.height() / 2;
        // Samples lie 3 pixels inside and outside each edge, which absorbs rounding. For a drawn
        // width of 99 the half is 49, so green is expected 46 pixels from the middle and red at
        // 52.
        QVERIFY(green(middle - drawnWidth / 2 + 3, y));
        QVERIFY(green(middle + drawnWidth / 2 - 3, y));
        QCOMPARE(shot.pixelColor(middle - drawnWidth / 2 - 3, y), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(middle + drawnWidth / 2 + 3, y), QColor(Qt::red));
        const int drawnHeight = qMin(panelHeight, 301);
        QVERIFY(green(middle, (panelHeight - drawnHeight) / 2 + 3));
        // A shrunk picture fills the panel's height and leaves no strip above it to sample.
        if (drawnHeight < panelHeight)
            QCOMPARE(shot.pixelColor(middle, (panelHeight - drawnHeight) / 2 - 3), QColor(Qt::red));
    }

    void loadedCatalogues_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("KOLSTR 0: Img1 on white, no steps")
            << klav(QStringLiteral("KOLSTR=0")) << 1 << "" << QColor(Qt::white)
            << QList<bool> { true, false, false };
        QTest::newRow("KOLSTR absent: the same") << klav(QStringLiteral("SHOW=1")) << 1 << ""
                                                 << QColor(Qt::white) << QList<bool> { true, false, false };
        // KOLSTR alone sets the count, so rows 3 to 5 exist without a file or colour. The given
        // rows are white, which shows that the black comes from the row without a colour and not
        // from a neighbour.
        QTest::newRow("selected row 3 of 5 missing: not found on black")
            << klav(QStringLiteral("VYBRSTR=3|KOLSTR=5|STRFILE1=.../Sys/"
                                   "Img1.jpg|STRCOLOR1=FFFFFF|STRFILE2=.../Sys/Img2.jpg|STRCOLOR2=FFFFFF"))
            << 5 << "Файл не найден" << QColor(Qt::black) << QList<bool> { true, true, true };
        QTest::newRow("last of three, FF0000 pure blue")
            << threePictures(3) << 3 << "" << QColor(Qt::blue) << QList<bool> { true, true, false };
        QTest::newRow("ff0000 in lower case is black")
            << klav(QStringLiteral("KOLSTR=1|STRFILE1=.../Sys/Img1.jpg|STRCOLOR1=ff0000")) << 1 << ""
            << QColor(Qt::black) << QList<bool> { true, false, false };
    }
    void loadedCatalogues()
    {
        QFETCH(QString, ini);
        QFETCH(int, count);
        QFETCH(QString, caption);
        QFETCH(QColor, panel);
        QFETCH(QList<bool>, enabled);
        PicturesFixture f(ini);
        QCOMPARE(f.catalogue().count(), count);
        f.showExecution();
        QCOMPARE(f.view()->caption(), caption);
        // The caption and the picture exclude each other: a caption appears only in place of a
        // picture.
        QCOMPARE(f.view()->pictureVisible(), caption.isEmpty());
        QCOMPARE(f.view()->panelColour(), panel);
        QCOMPARE(f.enabled(), enabled);
    }

    // The page, the lower panel and SHOW/PANELHEIGHT as stored; the height once "Выполнение" shows.
    void startStates_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("heightAtStart");
        QTest::addColumn<int>("heightOnExecution");
        QTest::newRow("on Выполнение, shown at 180") << "ACTIVEPAGE=1|PANEL1_HEIGHT=180"
                                                     << "SHOW=1|PANELHEIGHT=180" << 180 << 180;
        QTest::newRow("on Упражнения: collapsed until Выполнение") << "ACTIVEPAGE=0|PANEL1_HEIGHT=180"
                                                                   << "SHOW=1|PANELHEIGHT=180" << 0 << 180;
        QTest::newRow("hidden on Выполнение") << "ACTIVEPAGE=1|PANEL1_HEIGHT=0"
                                              << "SHOW=0|PANELHEIGHT=180" << 0 << 0;
        // No usable height is stored, so the panel opens at 150, the same height as on a first
        // start.
        QTest::newRow("PANELHEIGHT -1: the start height") << "ACTIVEPAGE=0|PANEL1_HEIGHT=0"
                                                          << "SHOW=1|PANELHEIGHT=-1" << 0 << 150;
    }
    void startStates()
    {
        QFETCH(QString, form);
        QFETCH(QString, shown);
        QFETCH(int, heightAtStart);
        QFETCH(int, heightOnExecution);
        // `shown` goes last with no header of its own, so its keys join the [KLAV] section that
        // threePictures() leaves open. Another section put between them would take SHOW and
        // PANELHEIGHT away from it.
        const QString ini = QStringLiteral("[FORM]\r\n")
            + QString(form).replace(QLatin1Char('|'), QStringLiteral("\r\n")) + QStringLiteral("\r\n")
            + threePictures(2) + QString(shown).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
        PicturesFixture f(ini);
        QCOMPARE(f.w->lowerPanelHeight(), heightAtStart);
        f.w->showPage(Page::Execution);
        QCOMPARE(f.w->lowerPanelHeight(), heightOnExecution);
        QCOMPARE(f.shownIcon(), heightOnExecution ? QStringLiteral("shown") : QStringLiteral("hidden"));
        QCOMPARE(f.action("ActionRSL")->isEnabled(), heightOnExecution > 0);
        // The expected 180 is a literal, so a table row that ends hidden has to store
        // PANELHEIGHT=180.
        if (heightOnExecution == 0) {
            // F9 opens it at the stored height.
            QTest::keyClick(f.w, Qt::Key_F9);
            QCOMPARE(f.w->lowerPanelHeight(), 180);
        }
    }

    void stepsThroughTheCatalogue()
    {
        PicturesFixture f(threePictures(1));
        f.showExecution();
        QCOMPARE(f.enabled(), (QList<bool> { true, false, true }));
        QTest::keyClick(f.w, Qt::Key_F12);
        QCOMPARE(f.catalogue().selected(), 2);
        QCOMPARE(f.view()->panelColour(), QColor(Qt::green));
        QTest::keyClick(f.w, Qt::Key_F12);
        QCOMPARE(f.catalogue().selected(), 3);
        QCOMPARE(f.enabled(), (QList<bool> { true, true, false }));
        // Disabled at the end: the key does nothing.
        QTest::keyClick(f.w, Qt::Key_F12);
        QCOMPARE(f.catalogue().selected(), 3);
        QTest::keyClick(f.w, Qt::Key_F11);
        QCOMPARE(f.catalogue().selected(), 2);

        // A missing file: "Файл не найден", the colour as it was.
        QFile::remove(f.sys(QStringLiteral("Img1.jpg")));
        QTest::keyClick(f.w, Qt::Key_F11);
        QCOMPARE(f.catalogue().selected(), 1);
        QCOMPARE(f.view()->caption(), QStringLiteral("Файл не найден"));
        QVERIFY(!f.view()->pictureVisible());
        QCOMPARE(f.view()->panelColour(), QColor(Qt::green));
    }

    void showAndHide()
    {
        PicturesFixture f(threePictures(2));
        f.showExecution();
        // 200 differs from the start height of 150, so getting it back proves that the height was
        // remembered and not reset.
        f.w->setLowerPanelHeight(200);
        QTest::keyClick(f.w, Qt::Key_F9);
        QCOMPARE(f.w->lowerPanelHeight(), 0);
        QCOMPARE(f.shownIcon(), QStringLiteral("hidden"));
        QCOMPARE(f.enabled(), (QList<bool> { false, false, false }));
        QVERIFY(!f.state().keyboardShown());
        // F11 and F12 are off while the picture is hidden.
        QTest::keyClick(f.w, Qt::Key_F12);
        QCOMPARE(f.catalogue().selected(), 2);

        QTest::keyClick(f.w, Qt::Key_F9);
        QCOMPARE(f.w->lowerPanelHeight(), 200);
        QCOMPARE(f.shownIcon(), QStringLiteral("shown"));
        QCOMPARE(f.enabled(), (QList<bool> { true, true, true }));
        QVERIFY(f.state().keyboardShown());

        // Other pages collapse the panel; coming back opens the picture again.
        f.w->showPage(Page::Exercise);
        QCOMPARE(f.w->lowerPanelHeight(), 0);
        QCOMPARE(f.shownIcon(), QStringLiteral("hidden"));
        f.w->showPage(Page::Execution);
        QCOMPARE(f.w->lowerPanelHeight(), 200);
        QCOMPARE(f.enabled(), (QList<bool> { true, true, true }));
    }

    void draggingTheSplitter_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("saved");
        QTest::newRow("higher: the picture's new height")
            << 260 << "shown" << QList<bool> { true, true, true } << 260;
        QTest::newRow("above the minimum") << 21 << "shown" << QList<bool> { true, true, true } << 21;
        // At 20 the panel stays 20 high but counts as hidden, and the saved height remains the
        // start height of 150. Otherwise the next F9 would open a strip too low to count as shown.
        QTest::newRow("at the minimum counts as hidden")
            << 20 << "hidden" << QList<bool> { false, false, false } << 150;
    }
    void draggingTheSplitter()
    {
        QFETCH(int, height);
        QFETCH(QString, icon);
        QFETCH(QList<bool>, enabled);
        QFETCH(int, saved);
        PicturesFixture f(threePictures(2));
        f.showExecution();
        f.dragLowerPanelTo(height);
        QCOMPARE(f.w->lowerPanelHeight(), height);
        QCOMPARE(f.shownIcon(), icon);
        QCOMPARE(f.enabled(), enabled);
        QCOMPARE(f.state().savedHeight(), saved);
    }

    void sizeCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("panelHeight");
        // A size command sets the panel to that share of the picture's 301, cut to a whole number,
        // and at most half the window. 301 * 125 / 100 gives 376, under the limit of 400; at a
        // window height of 700 the limit of 350 applies. 50% gives 150 and 25% gives 75.
        QTest::newRow("125% of 301 in a high window") << "125%" << 800 << 376;
        QTest::newRow("125% capped at half of 700") << "125%" << 700 << 350;
        QTest::newRow("200% capped") << "200%" << 700 << 350;
        QTest::newRow("50%") << "50%" << 700 << 150;
        QTest::newRow("25%") << "25%" << 700 << 75;
    }
    void sizeCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, windowHeight);
        QFETCH(int, panelHeight);
        PicturesFixture f(threePictures(1));
        f.w->resize(f.w->width(), windowHeight);
        // The limit depends on the window height, so this makes sure that the resize was really
        // granted.
        QCOMPARE(f.w->height(), windowHeight);
        f.showExecution();
        auto *popup = f.view()->findChild<QMenu *>(QStringLiteral("PopupMenuImgKl"));
        QAction *size = nullptr;
        for (QAction *a : popup->actions())
            if (a->text() == command)
                size = a;
        QVERIFY(size);
        size->trigger();
        QCOMPARE(f.w->lowerPanelHeight(), panelHeight);
        // The four commands follow the sizes.
        QVERIFY(popup->actions().contains(f.action("ActionRKS")));
    }

    void deletion_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QColor>("panel");
        QTest::newRow("last row selected: the new last row shown") << 3 << 3 << 2 << QColor(Qt::green);
        QTest::newRow("row above the selected: same picture") << 3 << 1 << 2 << QColor(Qt::blue);
        QTest::newRow("selected middle row: the one moving up") << 2 << 2 << 2 << QColor(Qt::blue);
    }
    void deletion()
    {
        QFETCH(int, selected);
        QFETCH(int, row);
        QFETCH(int, selectedAfter);
        QFETCH(QColor, panel);
        PicturesFixture f(threePictures(selected));
        // The file that must be shown afterwards is read now, because numbers shift on deletion.
        // Deleting the selected row 3 shows old row 2; deleting the selected row 2 shows old row
        // 3, which moves up; otherwise the selected file stays. Deleting a selected row 1 is not
        // covered by this formula.
        const QString shownFile = f.catalogue().entry(selected == row ? (row == 3 ? 2 : 3) : selected).file;
        f.showExecution();
        f.openDialogAt(row);
        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        f.click("BitBtn2");
        QCOMPARE(f.prompts.records().last().text, QStringLiteral("Удалить рисунок?"));
        QCOMPARE(f.catalogue().count(), 2);
        QCOMPARE(f.catalogue().selected(), selectedAfter);
        QCOMPARE(f.catalogue().selectedEntry().file, shownFile);
        QCOMPARE(f.view()->panelColour(), panel);
        QCOMPARE(f.grid()->model()->index(selectedAfter - 1, 0).data().toString(),
            QStringLiteral("%1 >").arg(selectedAfter));
        // The preview follows the row now under the cursor.
        const int cursor = f.grid()->currentIndex().row() + 1;
        // The cursor stays on its number unless that row is gone: 3 becomes 2, while 1 and 2
        // remain. It can differ from the selection: with 3 selected and row 1 deleted, the view is
        // blue and the preview green.
        QCOMPARE(cursor, qMin(row, 2));
        QCOMPARE(f.preview()->panelColour(), panelOf(f, cursor));
    }

    void deletionRefusedAndAnswers()
    {
        {
            PicturesFixture f(threePictures(1));
            f.openDialogAt(1);
            // "НЕТ" keeps the row.
            f.click("BitBtn2");
            QCOMPARE(f.catalogue().count(), 3);
            // Yes to all: no more questions in this run.
            f.prompts.pushConfirm(Prompts::Confirm::YesToAll);
            f.click("BitBtn2");
            f.click("BitBtn2");
            // Both clicks delete, 3 to 2 to 1, yet only the first asks. The last row is refused
            // with an error before any question, so the records hold two confirms and one error.
            QCOMPARE(f.catalogue().count(), 1);
            f.click("BitBtn2");
            QCOMPARE(f.catalogue().count(), 1);
            QStringList kinds;
            for (const auto &r : f.prompts.records())
                kinds << r.kind;
            QCOMPARE(kinds, (QStringList { "confirm", "confirm", "error" }));
            QCOMPARE(f.prompts.records().last().text, QStringLiteral("Запрещено удалять единственный рисунок!"));
        }

        // After a restart (the first window gone) the question comes again.
        PicturesFixture again(threePictures(1));
        again.openDialogAt(1);
        again.click("BitBtn2");
        QCOMPARE(again.prompts.records().size(), 1);
        QCOMPARE(again.catalogue().count(), 3);
    }

    void chooseAddAndReplace()
    {
        PicturesFixture f(threePictures(1));
        f.showExecution();
        // A height of 40 sets this picture apart from the others at 301, so naturalHeight() later
        // proves which file was loaded.
        f.picture(QStringLiteral("Mine.jpg"), 40);
        f.openDialogAt(1);
        f.prompts.push(f.sys(QStringLiteral("Mine.jpg")));
        f.click("BitBtn1");
        QCOMPARE(f.catalogue().count(), 4);
        // An added picture goes to the end with a white panel, and the selection does not move.
        QCOMPARE(f.catalogue().entry(4),
            (PictureEntry { f.sys(QStringLiteral("Mine.jpg")), QStringLiteral("FFFFFF") }));
        QCOMPARE(f.catalogue().selected(), 1);
        QCOMPARE(f.grid()->model()->index(3, 0).data().toString(), QStringLiteral("4"));

        // A new colour shows in the preview only, until chosen.
        f.grid()->setCurrentIndex(f.grid()->model()->index(3, 1));
        const QColor chosen(0x10, 0xab, 0xcd);
        f.prompts.push(chosen);
        f.click("BitBtn5");
        // The code is written blue first: red 10, green AB, blue CD become CDAB10.
        QCOMPARE(f.catalogue().entry(4).colourCode, QStringLiteral("CDAB10"));
        QCOMPARE(f.preview()->panelColour(), chosen);
        QCOMPARE(f.view()->panelColour(), QColor(Qt::red));
        f.click("BitBtn3");
        QVERIFY(!f.dialog()->isVisible());
        QCOMPARE(f.catalogue().selected(), 4);
        QCOMPARE(f.view()->naturalHeight(), 40);
        QCOMPARE(f.view()->panelColour(), chosen);
        QCOMPARE(f.enabled(), (QList<bool> { true, true, false }));

        // Enter in the grid chooses the row under the cursor.
        f.openDialogAt(1);
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QVERIFY(!f.dialog()->isVisible());
        QCOMPARE(f.catalogue().selected(), 2);

        // "ВЫБРАТЬ" on a missing file: the selection stays, the row's colour comes.
        f.openDialogAt(3);
        // This file is never created. Replacing a row's file accepts the path anyway, and the
        // preview reports that it is missing.
        f.prompts.push(f.sys(QStringLiteral("Gone.jpg")));
        f.click("BitBtn4");
        QCOMPARE(f.preview()->caption(), QStringLiteral("Файл не найден"));
        f.click("BitBtn3");
        QCOMPARE(f.catalogue().selected(), 2);
        QCOMPARE(f.view()->caption(), QStringLiteral("Файл не найден"));
        QCOMPARE(f.view()->panelColour(), QColor(Qt::blue));

        QCOMPARE(f.prompts.records().first().title, QStringLiteral("Выберите файл рисунка клавиатуры"));
    }

    void savedAndReadBack()
    {
        QString elsewhere;
        {
            PicturesFixture f(threePictures(2));
            elsewhere = QStringLiteral("/somewhere/else/k.jpg");
            f.showExecution();
            // Row 3 is not the selected one, so the picture on show is untouched. Its path lies
            // outside the program folder and must be saved in full, while Img1 gets the ".../"
            // form.
            f.catalogue().setFile(3, elsewhere);
            f.dragLowerPanelTo(180);
            QVERIFY(f.w->saveSettings());
            IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
            QVERIFY(ini.load());
            QCOMPARE(ini.value(u"KLAV", u"STRFILE1"), QStringLiteral(".../Sys/Img1.jpg"));
            QCOMPARE(ini.value(u"KLAV", u"STRFILE3"), elsewhere);
            QCOMPARE(ini.value(u"KLAV", u"VYBRSTR"), QStringLiteral("2"));
            QCOMPARE(ini.value(u"KLAV", u"SHOW"), QStringLiteral("1"));
            QCOMPARE(ini.value(u"KLAV", u"PANELHEIGHT"), QStringLiteral("180"));

            // On another page SHOW is the remembered flag.
            f.w->showPage(Page::Exercise);
            QVERIFY(f.w->saveSettings());
            QVERIFY(ini.load());
            QCOMPARE(ini.value(u"KLAV", u"SHOW"), QStringLiteral("1"));
            f.w->showPage(Page::Execution);
            QTest::keyClick(f.w, Qt::Key_F9);
            QVERIFY(f.w->saveSettings());
            QVERIFY(ini.load());
            QCOMPARE(ini.value(u"KLAV", u"SHOW"), QStringLiteral("0"));
            // Hiding must not overwrite the height with 0, or F9 would have nothing to go back to
            // after a restart.
            QCOMPARE(ini.value(u"KLAV", u"PANELHEIGHT"), QStringLiteral("180"));

            f.w->loadSettings();
            QCOMPARE(f.catalogue().entry(1).file, f.sys(QStringLiteral("Img1.jpg")));
            QCOMPARE(f.catalogue().entry(3).file, elsewhere);
            QCOMPARE(f.w->lowerPanelHeight(), 0);
            QVERIFY(!f.state().keyboardShown());
        }
    }

    void translationPanelTakesTheLowerPanel()
    {
        PicturesFixture f(threePictures(2));
        f.showExecution();
        f.w->setLowerPanelHeight(170);
        QSignalSpy ran(&f.state(), &KeyboardPictureState::keyboardCommandRan);

        // What the translation panel does when it opens.
        auto *translation = new QWidget(f.w->lowerPanel());
        // The picture gives way before the panel changes content and height, and its own 170 has
        // to remain the saved height, not the 225 set afterwards.
        f.state().yieldToTranslationPanel();
        f.w->setLowerPanelContent(translation);
        f.w->setLowerPanelHeight(225);
        QCOMPARE(f.shownIcon(), QStringLiteral("hidden"));
        QCOMPARE(f.enabled(), (QList<bool> { false, false, false }));
        QVERIFY(!f.state().keyboardShown());
        QCOMPARE(f.state().savedHeight(), 170);

        // F9 takes the panel back at the picture's height and gives the translation panel's height.
        QTest::keyClick(f.w, Qt::Key_F9);
        QCOMPARE(f.w->lowerPanelContent(), static_cast<QWidget *>(f.view()));
        QCOMPARE(f.w->lowerPanelHeight(), 170);
        // Exactly one signal is expected, from F9; giving way must not send it. Its first argument
        // is the height the panel had just before the picture took it back.
        QCOMPARE(ran.size(), 1);
        QCOMPARE(ran.first().first().toInt(), 225);
        QCOMPARE(f.enabled(), (QList<bool> { true, true, true }));
    }

private:
    // Turns the codes of threePictures() into colours independently of the program's own
    // conversion. Any other code comes out blue, so it fits only catalogues with those three
    // colours.
    static QColor panelOf(const PicturesFixture &f, int number)
    {
        const QString code = f.catalogue().entry(number).colourCode;
        return code == QStringLiteral("0000FF") ? QColor(Qt::red)
            : code == QStringLiteral("00FF00")  ? QColor(Qt::green)
                                                : QColor(Qt::blue);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPicturesWindow)
#include "test_pictures_window.moc"
