/*
 * Checks which text the licence falls back to, and the help menu with two of the windows it opens.
 * One test is data-driven: its rows set up a LICENSE file, or none, in a fresh temporary folder
 * and compare what about::licenceText returns for that path. The other fills a throw-away program
 * folder, opens a main window over it, triggers menu actions and finds the resulting dialogs by
 * object name.
 */
#include "about/AboutTexts.h"
#include "app/AppFixture.h"
#include "frame/widgets/ActionRegistry.h"
#include "platform/widgets/HelpViewer.h"

#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void licenceText_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file
        // True when the file's content must come back unchanged, false when the built-in notice
        // must.
        QTest::addColumn<bool>("ownText");
        QTest::newRow("the shipped file") << QByteArray("GNU GENERAL PUBLIC LICENSE\nVersion 3\n") << true;
        QTest::newRow("no file") << QByteArray() << false;
        // Three bytes of white space, so the file is written, yet it must count as having no text.
        QTest::newRow("blank file") << QByteArray(" \n\n") << false;
    }
    void licenceText()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, ownText);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LICENSE"));
        if (!file.isEmpty()) {
            // Leaving this block closes the file, which flushes the buffered bytes before
            // licenceText reads the path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        const QString text = about::licenceText(path);
        if (ownText)
            QCOMPARE(text, QString::fromUtf8(file));
        else
            QVERIFY(text.contains(QStringLiteral("GNU General Public License версии 3")));
    }

    void theHelpMenuAndItsWindows()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("LICENSE"), "GNU GENERAL PUBLIC LICENSE\n");
        f.folder.write(QStringLiteral("HELP/lic.html"), "<html><body>licence</body></html>");
        f.folder.write(QStringLiteral("HELP/pred.html"), "<html><body>about</body></html>");
        MainWindow *w = f.open();
        QStringList items;
        for (QAction *a : w->actions()->menu(QStringLiteral("N5"))->actions())
            if (!a->isSeparator())
                items << a->text();
        QCOMPARE(items,
            (QStringList { "Справка программы...", "Гимнастика для пальцев...", "Лицензионное соглашение...",
                "О программе..." }));

        // Each window is made when first opened, and F1 over it opens its own help page.
        QVERIFY(!w->findChild<QDialog *>(QStringLiteral("TForm8")));
        w->actions()->action(QStringLiteral("N24"))->trigger();
        auto *licence = w->findChild<QDialog *>(QStringLiteral("TForm8"));
        // A failed QVERIFY returns from the test, so the lines below can use the pointer.
        QVERIFY(licence && licence->isVisible());
        QCOMPARE(licence->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("GNU GENERAL PUBLIC LICENSE\n"));
        QTest::keyClick(licence, Qt::Key_F1);
        QCOMPARE(w->helpViewer()->currentPage(), QStringLiteral("lic.html"));
        licence->close();

        w->actions()->action(QStringLiteral("N22"))->trigger();
        auto *about = w->findChild<QDialog *>(QStringLiteral("TFormAbout"));
        QVERIFY(about && about->isVisible());
        QTest::keyClick(about, Qt::Key_F1);
        // The viewer still showed lic.html from the licence window, so this proves the second F1
        // changed the page.
        QCOMPARE(w->helpViewer()->currentPage(), QStringLiteral("pred.html"));
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
