/*
 * Checks the shipped HTML help pages as plain files, without opening a help window. One test goes
 * through a fixed list of pages and wants each to be present, titled and not almost empty. The
 * other takes whatever pages the folder holds and follows their links to files and anchors.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

namespace {

QString helpFolder()
{
    return QStringLiteral(DK_SHIPPED_HELP);
}

// A page that cannot be opened gives an empty string, which the tests treat as missing.
QString pageText(const QString &name)
{
    QFile file(helpFolder() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The pages F1, the help menu and the news open, as they ship.
class TestHelpPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageIsThere_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : { "index.html", "rUpr.html", "rVypoln.html", "transl.html", "rStat_ob.html",
                 "rStat_pw.html", "rStat_ers.html", "rStat_keys.html", "rGame.html", "pred.html", "lic.html", "dopv.html",
                 "risklav.html", "tstatw.html", "gotostr.html", "sapi.html", "vers.html" })
            QTest::newRow(page) << QString::fromLatin1(page);
    }
    void everyPageIsThere()
    {
        QFETCH(QString, page);
        const QString html = pageText(page);
        QVERIFY2(!html.isEmpty(), qPrintable(page));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QTextDocument doc;
        doc.setHtml(html);
        QVERIFY(!doc.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        // Counted on the text without markup, so a page of tags alone does not pass.
        QVERIFY(doc.toPlainText().size() > 200);
    }

    void everyLinkResolves_data()
    {
        QTest::addColumn<QString>("page");
        const QStringList pages = QDir(helpFolder()).entryList({ QStringLiteral("*.html") }, QDir::Files);
        // An empty folder fails here instead of leaving the link test without rows.
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages)
            QTest::newRow(qPrintable(page)) << page;
    }
    void everyLinkResolves()
    {
        QFETCH(QString, page);
        static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
        for (auto it = link.globalMatch(pageText(page)); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.contains(QLatin1Char(':')))
                continue; // an outside address
            // A link "rUpr.html#a" splits into the file "rUpr.html" and the anchor "a". For "#a"
            // the file part is empty, and the anchor is looked up in the page itself.
            const qsizetype hash = target.indexOf(QLatin1Char('#'));
            const QString file = hash < 0 ? target : target.left(hash);
            const QString anchor = hash < 0 ? QString() : target.mid(hash + 1);
            const QString text = pageText(file.isEmpty() ? page : file);
            QVERIFY2(!text.isEmpty(), qPrintable(page + QStringLiteral(" -> ") + target));
            // An anchor may be set by id or by name, but must be spelled as in the link, with
            // double quotes.
            if (!anchor.isEmpty())
                QVERIFY2(text.contains(QStringLiteral("id=\"%1\"").arg(anchor))
                        || text.contains(QStringLiteral("name=\"%1\"").arg(anchor)),
                    qPrintable(page + QStringLiteral(" -> ") + target));
        }
    }
};

QTEST_MAIN(TestHelpPages)
#include "test_help_pages.moc"
