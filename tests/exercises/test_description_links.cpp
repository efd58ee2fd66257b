// Links clicked in the exercise description: what the page hands to the shell, and what the
// system's opener is then given. Nothing is ever run; every link reaches the opener as one URL.
#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseText.h"
#include "exercises/widgets/ExercisePage.h"
#include "platform/Shell.h"
#include "support/TestFolder.h"

#include <QDesktopServices>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// Takes the place of the system's opener for the schemes a description may link to.
class Opener : public QObject
{
    Q_OBJECT
public:
    // Handlers are registered for the whole process and called by slot name, which is why open()
    // must stay a slot taking one QUrl. A URL with a scheme outside this list would still go to
    // the system's real opener.
    Opener()
    {
        for (const char *scheme : { "http", "https", "file", "ftp" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Gives the schemes back, so that no row's opener stays registered when the next row makes its
    // own. The list must match the constructor's.
    ~Opener() override
    {
        for (const char *scheme : { "http", "https", "file", "ftp" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

// The target goes into the RTF as it stands, so it must hold no backslash, brace or double quote;
// those would end the field or start a control word.
QByteArray rtfWithLink(const QByteArray &target)
{
    return "{\\rtf1\\ansi\\ansicpg1251 Text:\\par\\par abc\\par\\par Goal: "
           "{\\field{\\*\\fldinst{HYPERLINK \""
        + target + "\"}}{\\fldrslt{see here}}}\\par}";
}

// Clicks the middle of the first occurrence of `text` in the description window.
bool clickText(QTextBrowser *view, const QString &text)
{
    const QTextCursor found = view->document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor at(view->document());
    // For "see here" this is four characters past the start, well away from the link's edges.
    at.setPosition(found.selectionStart() + int(text.size()) / 2);
    // cursorRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the view.
    const QPoint p = view->cursorRect(at).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
    return true;
}

} // namespace

class TestDescriptionLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clickedLinks_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("linkText");
        QTest::addColumn<QString>("toShell"); // "%1" stands for the Sys folder
        QTest::addColumn<QString>("opened"); // likewise

        QTest::newRow("web address with a blank") << rtfWithLink("http://example.com/a b.html") << "see here"
                                                  << "http://example.com/a b.html"
                                                  << "http://example.com/a%20b.html";
        QTest::newRow("file: address") << rtfWithLink("file:///tmp/notes and more.txt") << "see here"
                                       << "file:///tmp/notes and more.txt"
                                       << "file:///tmp/notes%20and%20more.txt";
        QTest::newRow("name beside the description") << rtfWithLink("upr3.up") << "see here"
                                                     << "file://%1/upr3.up"
                                                     << "file://%1/upr3.up";
        // Semicolon and blanks stay part of one path. Only the blanks need encoding, so the opener
        // sees a single URL ending in xterm%20-e%20sh;%20rm%20-rf%20~.
        QTest::newRow("command-like text is a file name")
            << rtfWithLink("xterm -e sh; rm -rf ~") << "see here"
            << "file://%1/xterm -e sh; rm -rf ~"
            << "file://%1/xterm%20-e%20sh;%20rm%20-rf%20~";
        // The full stop that closes the sentence isn't part of the detected address.
        QTest::newRow("address in a plain-text description")
            << QByteArray("Text:\r\n\r\nabc\r\n\r\nGoal: read http://example.com/help.html.\r\n")
            << "example.com"
            << "http://example.com/help.html"
            << "http://example.com/help.html";
        QTest::newRow("www address in a plain-text description")
            << QByteArray("Text:\r\n\r\nabc\r\n\r\nGoal: see www.example.org, then type.\r\n")
            << "example.org"
            << "http://www.example.org"
            << "http://www.example.org";
    }
    void clickedLinks()
    {
        QFETCH(QByteArray, description);
        QFETCH(QString, linkText);
        QFETCH(QString, toShell);
        QFETCH(QString, opened);

        TestFolder folder;
        folder.write(QStringLiteral("Sys/upr1.up"), description);
        const QString sys = folder.path(QStringLiteral("Sys"));
        ExerciseCatalogue catalogue { ProgramFolder(folder.root()) };
        catalogue.loadCaptions();
        ExercisePage page(&catalogue);
        page.resize(700, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.setSelectedIndex(0);

        // As the program passes a clicked link on.
        RecordingShell shell;
        // toString() without options gives the readable form, where %20 shows as a blank; hence
        // the blanks in the toShell column. The shell is held by reference and must live as long
        // as links can be clicked.
        connect(&page, &ExercisePage::linkActivated, this,
            [&shell](const QUrl &url) { shell.openLink(url.toString()); });
        QVERIFY(clickText(page.descriptionWindow(), linkText));
        QCOMPARE(shell.links, QStringList { toShell.replace(QLatin1String("%1"), sys) });

        Opener opener;
        DesktopShell().openLink(shell.links.first());
        QCOMPARE(opener.urls.size(), 1);
        // Both sides are encoded the same way, so odd characters in the temporary folder's path
        // can't make them differ.
        QCOMPARE(opener.urls.first().toString(QUrl::FullyEncoded),
            QUrl(opened.replace(QLatin1String("%1"), sys)).toString(QUrl::FullyEncoded));
    }

    // Making addresses live changes nothing of the text the exercise is cut from.
    void detectedAddressesLeaveTheTextAlone()
    {
        TestFolder folder;
        const QByteArray text = "Text:\r\n\r\nhttp://a.b/c www.d.e\r\n\r\nGoal: 1\r\n";
        folder.write(QStringLiteral("Sys/upr1.up"), text);
        ExerciseCatalogue catalogue { ProgramFolder(folder.root()) };
        catalogue.loadCaptions();
        ExercisePage page(&catalogue);
        page.setSelectedIndex(0);
        // A second, plain document loaded straight from the catalogue shows what the text is
        // without the page's link handling.
        QTextDocument loaded;
        catalogue.loadDescription(0, &loaded);
        QCOMPARE(page.descriptionText(), plainTextCrLf(loaded));
        QVERIFY(page.descriptionText().contains(QStringLiteral("http://a.b/c www.d.e")));
    }
};

QTEST_MAIN(TestDescriptionLinks)
#include "test_description_links.moc"
