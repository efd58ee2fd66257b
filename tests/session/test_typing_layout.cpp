// The input window's line-by-line layout: after every edit its lines are the lines Qt's own
// layout makes of the same document, and a key at the end of a long paragraph lays out only the
// lines next to it.
#include "session/TypingLayout.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace {

constexpr int PageWidth = 420;

struct Edit
{
    int position; // -1: the end
    int removed;
    QString inserted;
    QColor colour = {}; // valid: recolour the removed span instead of removing it
    int pixelSize = 0;  // not 0: the window's font takes this size instead
};

QString proverbs(int length)
{
    static const QString source = QStringLiteral(
        "Без труда не выловишь и рыбку из пруда. Терпение и труд всё перетрут. Делу время, потехе час. "
        "Семь раз отмерь, один раз отрежь. Tiptoe through the tulips, then type quickly. ");
    QString text;
    while (text.size() < length)
        text += source;
    return text.left(length);
}

// The test's font and page width, and the line layout on the document (which owns it).
TypingLayout *setUp(QTextDocument &doc)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    doc.setDefaultFont(font);
    doc.setPageSize(QSizeF(PageWidth, -1));
    auto *layout = new TypingLayout(&doc);
    doc.setDocumentLayout(layout);
    return layout;
}

void apply(QTextDocument &doc, const Edit &e)
{
    if (e.pixelSize > 0) {
        QFont font = doc.defaultFont();
        font.setPixelSize(e.pixelSize);
        doc.setDefaultFont(font);
        return;
    }
    QTextCursor c(&doc);
    c.setPosition(e.position < 0 ? doc.characterCount() - 1 : e.position);
    c.setPosition(qMin(c.position() + e.removed, doc.characterCount() - 1), QTextCursor::KeepAnchor);
    if (e.colour.isValid()) {
        QTextCharFormat f;
        f.setForeground(e.colour);
        c.mergeCharFormat(f);
        return;
    }
    c.insertText(e.inserted);
}

// The lines Qt's own layout makes of a copy of the document.
QList<TypingLayout::LineSpan> qtLines(const QTextDocument &doc)
{
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->setDefaultFont(doc.defaultFont());
    copy->setPageSize(doc.pageSize());
    copy->documentLayout(); // Qt's own
    QList<TypingLayout::LineSpan> lines;
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        copy->documentLayout()->blockBoundingRect(b);
        const QTextLayout *l = b.layout();
        for (int i = 0; i < l->lineCount(); ++i)
            lines.append({ b.position() + l->lineAt(i).textStart(), l->lineAt(i).textLength() });
    }
    return lines;
}

QString describe(const QList<TypingLayout::LineSpan> &lines)
{
    QStringList parts;
    for (const TypingLayout::LineSpan &l : lines)
        parts << QStringLiteral("%1+%2").arg(l.start).arg(l.length);
    return parts.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(QList<Edit>)

class TestTypingLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void linesAsQtMakesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Edit>>("edits");
        QList<Edit> typing;
        for (QChar c : proverbs(700))
            typing.append({ -1, 0, QString(c) });
        QTest::newRow("typing at the end") << QString() << typing;
        QList<Edit> backspaces;
        for (int i = 0; i < 120; ++i)
            backspaces.append({ 600 - i - 1, 1, QString() });
        QTest::newRow("backspaces across line ends") << proverbs(600) << backspaces;
        QTest::newRow("a word put in and taken out mid-paragraph")
            << proverbs(1200)
            << QList<Edit> { { 333, 0, QStringLiteral("непредвиденно ") }, { 333, 14, QString() },
                   { 40, 0, QStringLiteral("x") }, { 41, 0, QStringLiteral(" ") } };
        QList<Edit> shorten;
        for (int i = 0; i < 8; ++i)
            shorten.append({ 200, 1, QString() }); // cut from wherever line 4 or so starts
        QTest::newRow("a line's first word shortened") << proverbs(900) << shorten;
        QTest::newRow("paragraphs split and joined")
            << proverbs(900)
            << QList<Edit> { { 300, 0, QStringLiteral("\n") }, { 500, 0, QStringLiteral("\n\n") },
                   { 300, 1, QString() }, { 0, 0, QStringLiteral("\n") }, { -1, 0, QStringLiteral("\n") } };
        QTest::newRow("a long word pasted, judged and removed")
            << proverbs(300)
            << QList<Edit> { { -1, 0, QString(3000, QChar(0x0436)) }, { -1, 0, QStringLiteral(" ") },
                   { 300, 3001, QString() } };
        QTest::newRow("a span recoloured") << proverbs(800) << QList<Edit> { { 100, 400, {}, Qt::red } };
        QTest::newRow("a larger font, then typing")
            << proverbs(800) << QList<Edit> { { 0, 0, {}, {}, 22 }, { -1, 0, QStringLiteral(" и ещё") } };
        QTest::newRow("everything replaced") << proverbs(800) << QList<Edit> { { 0, 800, proverbs(50) } };
    }

    void linesAsQtMakesThem()
    {
        QFETCH(QString, text);
        QFETCH(QList<Edit>, edits);
        QTextDocument doc;
        TypingLayout *layout = setUp(doc);
        QTextCursor(&doc).insertText(text);
        QCOMPARE(describe(layout->lines()), describe(qtLines(doc)));
        for (int i = 0; i < edits.size(); ++i) {
            apply(doc, edits[i]);
            const QString ours = describe(layout->lines());
            const QString qts = describe(qtLines(doc));
            if (ours != qts)
                QFAIL(qPrintable(QStringLiteral("after edit %1:\n ours %2\n Qt's %3").arg(i).arg(ours, qts)));
        }
    }

    void aKeyLaysOutTheLinesNextToIt()
    {
        QTextDocument doc;
        TypingLayout *layout = setUp(doc);
        QTextCursor c(&doc);
        c.insertText(proverbs(10000));
        QVERIFY(layout->lines().size() > 100);
        for (const QString &key : { QStringLiteral("ж"), QStringLiteral(" ") }) {
            c.movePosition(QTextCursor::End);
            c.insertText(key);
            QVERIFY2(layout->linesLaidOut() <= 2, qPrintable(QString::number(layout->linesLaidOut())));
            c.deletePreviousChar();
            QVERIFY2(layout->linesLaidOut() <= 2, qPrintable(QString::number(layout->linesLaidOut())));
        }
        // In the middle the lines after the change are kept once one starts where it did.
        c.setPosition(5000);
        c.insertText(QStringLiteral("ж"));
        QVERIFY2(layout->linesLaidOut() <= 12, qPrintable(QString::number(layout->linesLaidOut())));

        // Cleared, as the button clears the window, and typed into again.
        doc.clear();
        QCOMPARE(describe(layout->lines()), QStringLiteral("0+0"));
        QTextCursor(&doc).insertText(proverbs(300));
        QCOMPARE(describe(layout->lines()), describe(qtLines(doc)));
    }

    // A window not shown yet holds its layout: its text, fonts and the widths its layout tries lay
    // out nothing until it is shown, and then once; a question in between gets the current lines.
    void heldLinesWaitForTheShowing()
    {
        QTextDocument doc;
        TypingLayout *layout = setUp(doc);
        layout->setHeld(true);
        QSignalSpy sized(layout, &QAbstractTextDocumentLayout::documentSizeChanged);
        QTextCursor c(&doc);
        c.insertText(proverbs(3000));
        for (int width : { 90, 60, 300 })
            doc.setPageSize(QSizeF(width, -1));
        apply(doc, Edit { 0, 0, {}, {}, 17 });
        QCOMPARE(layout->linesLaidOut(), 0);
        QVERIFY(sized.isEmpty());

        doc.setPageSize(QSizeF(PageWidth, -1));
        layout->setHeld(false);
        QVERIFY(layout->linesLaidOut() > 10);
        QCOMPARE(sized.size(), 1);
        QCOMPARE(describe(layout->lines()), describe(qtLines(doc)));

        layout->setHeld(true);
        c.insertText(QStringLiteral(" ж"));
        QCOMPARE(describe(layout->lines()), describe(qtLines(doc)));
        layout->setHeld(false);
        c.insertText(QStringLiteral("ж"));
        QVERIFY(layout->linesLaidOut() <= 2);
        QCOMPARE(describe(layout->lines()), describe(qtLines(doc)));
    }

    void caretAndClicksMeet()
    {
        QTextDocument doc;
        TypingLayout *layout = setUp(doc);
        QTextCursor(&doc).insertText(proverbs(500) + QStringLiteral("\n\nконец"));
        const QList<TypingLayout::LineSpan> lines = layout->lines();
        QVERIFY(lines.size() > 4);
        for (int p = 0; p < doc.characterCount() - 1; ++p) {
            const QRectF caret = layout->caretRect(p);
            QVERIFY(caret.height() > 0);
            QCOMPARE(layout->hitTest(caret.center(), Qt::FuzzyHit), p);
        }
        // Down from the first line keeps to the caret's x on the second; the end of a wrapped line
        // is before its last blank.
        const int second = lines[1].start;
        const int down = layout->positionOnLine(3, 1, layout->caretX(3));
        QVERIFY(down >= second && down < second + lines[1].length);
        QCOMPARE(layout->lineEnd(0), lines[0].length - 1);
        QCOMPARE(layout->lineStart(second + 4), second);
        QCOMPARE(layout->hitTest(QPointF(PageWidth * 2, layout->caretRect(0).center().y()), Qt::FuzzyHit),
            lines[0].length - 1);
    }
};

QTEST_MAIN(TestTypingLayout)
#include "test_typing_layout.moc"
