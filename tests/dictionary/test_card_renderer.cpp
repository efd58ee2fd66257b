/*
 * Renders dictionary cards into a QTextDocument and checks what arrives there. The rows of
 * text_data fix the plain text: indentation, the headword put in for ~, escapes, optional parts
 * and dropped tags. The rows of format_data share one card and fix the colour, weight and slant of
 * a fragment of it. Both go through the render helper, which writes into a document owned by the
 * test so that its formats can still be read afterwards.
 */
#include "dictionary/CardRenderer.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

class TestCardRenderer : public QObject
{
    Q_OBJECT

private:
    static QString render(const QString &card, bool withExamples, QTextDocument &doc)
    {
        QTextCursor cursor(&doc);
        cardrenderer::render(card, cursor, withExamples);
        return doc.toPlainText();
    }

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("withExamples");
        QTest::addColumn<QString>("expected");

        // The blank that opens the body line is kept and [m1] adds one more, which makes two. In
        // the next row the line has no blank of its own, so the three come from [m3] alone.
        QTest::newRow("headword then indented body") << "cat\n [m1]кот[/m]\n" << true << "cat\n  кот";
        QTest::newRow("[m3] gives three blanks") << "w\n[m3]x[/m]\n" << true << "w\n   x";
        QTest::newRow("~ shows the headword") << "cat\n [ex]tom ~[/ex]\n" << true << "cat\n tom cat";
        QTest::newRow("optional part shown with examples") << "bill\n клюв[*]; пример[/*][/m]\n"
                                                           << true << "bill\n клюв; пример";
        QTest::newRow("optional part hidden without examples") << "bill\n клюв[*]; пример[/*][/m]\n"
                                                               << false << "bill\n клюв";
        // The [m2] inside the hidden part still counts: one blank from the line and two from the
        // tag stand before the word that follows.
        QTest::newRow("hidden optional part keeps its indentation for later")
            << "w\n [*][m2]пример[/*]слово[/m]\n"
            << false << "w\n   слово";
        // In the card itself each bracket has a single backslash before it; the doubling belongs
        // to the C++ literal.
        QTest::newRow("escaped brackets are shown") << "cat\n \\[kæt\\] кот[/m]\n"
                                                    << true << "cat\n [kæt] кот";
        QTest::newRow("escaped tilde and backslash") << "w\n a\\~b\\\\c[/m]\n" << true << "w\n a~b\\c";
        QTest::newRow("unknown tags are dropped") << "w\n [lang id=1]x[/lang][/m]\n" << true << "w\n x";
        QTest::newRow("two blank chunks give one blank line") << "w\n a[/m]\n [/p]\n [/p]\n b[/m]\n"
                                                              << true << "w\n a\n \n b";
        // Text is shown when a tag follows it. Here "def" comes after the closing [/m] and is
        // lost, and in the next row the whole body is lost because the card has no tag.
        QTest::newRow("text after the last tag is not shown") << "w\n [m1]abc[/m]\n def\n"
                                                              << true << "w\n  abc";
        QTest::newRow("card without a tag shows its headword only") << "w\n abc\n" << true << "w";
        QTest::newRow("empty card") << "" << true << "";
    }

    void text()
    {
        QFETCH(QString, card);
        QFETCH(bool, withExamples);
        QFETCH(QString, expected);
        QTextDocument doc;
        QCOMPARE(render(card, withExamples, doc), expected);
    }

    void format_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");

        // The test looks at the first place where a fragment occurs, so the order inside this card
        // matters: the plain "кот" must stay ahead of the one in the example, and the headword
        // ahead of "tom cat".
        const QString card = QStringLiteral(
            "cat\n [m1][b]I[/b] \\[kæt\\] [p]n.[/p] кот [com](зверь)[/com] [i]ласк.[/i][*]; [ex]tom ~ — кот "
            "[p]разг.[/p] мурлыка[/ex][/*][/m]\n");
        QTest::newRow("headword bold") << card << "cat" << QColor(Qt::black) << true << false;
        QTest::newRow("[b]") << card << "I" << QColor(Qt::black) << true << false;
        QTest::newRow("transcription green") << card << "[kæt]" << cardrenderer::kEscaped << false << false;
        QTest::newRow("label blue") << card << "n." << cardrenderer::kLabel << false << false;
        QTest::newRow("plain text black") << card << "кот" << QColor(Qt::black) << false << false;
        QTest::newRow("comment maroon") << card << "(зверь)" << cardrenderer::kComment << false << false;
        QTest::newRow("[i]") << card << "ласк." << QColor(Qt::black) << false << true;
        QTest::newRow("example grey") << card << "tom cat" << cardrenderer::kExample << false << false;
        // The inner tag wins while it is open, and its end must bring back the example colour
        // rather than black, which the next row checks.
        QTest::newRow("label inside an example blue")
            << card << "разг." << cardrenderer::kLabel << false << false;
        QTest::newRow("example grey again after its label")
            << card << "мурлыка" << cardrenderer::kExample << false << false;
    }

    void format()
    {
        QFETCH(QString, card);
        QFETCH(QString, fragment);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QTextDocument doc;
        const QString text = render(card, true, doc);
        const qsizetype at = text.indexOf(fragment);
        QVERIFY2(at >= 0, qPrintable(text));
        // Each character is looked at, so a fragment that changes its format halfway fails.
        for (qsizetype i = at; i < at + fragment.size(); ++i) {
            QTextCursor cursor(&doc);
            // charFormat() describes the character before the cursor, hence the + 1. In this card
            // "I" is at index 6, after "cat", the line end and two blanks, so the cursor goes to
            // 7.
            cursor.setPosition(int(i) + 1);
            const QTextCharFormat f = cursor.charFormat();
            QCOMPARE(f.foreground().color(), colour);
            QCOMPARE(f.fontWeight() == QFont::Bold, bold);
            QCOMPARE(f.fontItalic(), italic);
        }
    }
};

// Text documents work with fonts, which need a GUI application object, so the guiless main would
// not do.
QTEST_MAIN(TestCardRenderer)
#include "test_card_renderer.moc"
