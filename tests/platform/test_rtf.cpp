/*
 * Checks that RTF is recognised, read into a QTextDocument and written back without loss. Short
 * bodies are wrapped by doc() in a fixed header and compared as plain text, while formatting is
 * compared character by character through formatAt() and describe(). Reading must be all or
 * nothing: when it fails, the target document keeps its old text. The writer is tested by reading
 * its output again, and the reader also by damaged input from generators with fixed seeds, so that
 * a failure can be repeated.
 */
#include "platform/Rtf.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A document around body: Cyrillic default font 0, Western font 1, red and green in the colour table.
QByteArray doc(const QByteArray &body)
{
    // The colour table opens with an empty entry, so \cf1 is red and \cf2 green, and 0 means no
    // colour. \fs counts half points, so \fs20 is 10 points. The blank after it ends the control
    // word; without it a body starting with a digit would change the size.
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 "
           "Arial;}{\\f1\\fnil\\fcharset0 "
           "Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\pard\\f0\\fs20 "
        + body + "}";
}

// The format of character `offset` of block `block`.
QTextCharFormat formatAt(const QTextDocument &d, int block, int offset)
{
    // A cursor needs a non-const document, but here it only reads.
    QTextCursor c(const_cast<QTextDocument *>(&d));
    // A cursor reports the format of the character before it, hence the + 1: for a block starting
    // at 10, offset 0 needs position 11 to describe character 10.
    c.setPosition(d.findBlockByNumber(block).position() + offset + 1);
    return c.charFormat();
}

QString family(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// What a reader must give back: text, colours, styles, font, link, per character and per empty block.
QString describe(const QTextCharFormat &f)
{
    // An unset brush prints as "-", so "no colour" stays distinct from explicit black, "#000000".
    const auto brush
        = [](const QBrush &b) { return b.style() == Qt::NoBrush ? QString("-") : b.color().name(); };
    // Weight is reduced to bold or not, because RTF's \b is only a switch and finer weights could
    // not come back.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
        .arg(brush(f.foreground()), brush(f.background()))
        .arg(f.fontWeight() > QFont::Medium)
        .arg(f.fontItalic())
        .arg(f.fontUnderline())
        .arg(f.fontStrikeOut())
        .arg(family(f))
        .arg(f.fontPointSize())
        .arg(int(f.verticalAlignment()))
        .arg(f.anchorHref());
}

// Gives one line per block and one per character, so a failed comparison points at the first place
// that differs.
QStringList describe(const QTextDocument &d)
{
    QStringList out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        out << QStringLiteral("[%1] %2")
                   .arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask))
                   .arg(b.text());
        // A length of 1 is just the paragraph separator. With no character to carry a format, the
        // block's own character format is recorded.
        if (b.length() == 1)
            out << QStringLiteral("  empty: ") + describe(b.charFormat());
        // The last position is the separator, which is not part of text(), so the loop stops
        // before it.
        for (int i = 0; i < b.length() - 1; ++i)
            out << QStringLiteral("  ") + b.text()[i] + u' ' + describe(formatAt(d, b.blockNumber(), i));
    }
    return out;
}

// A failed read returns its error as text, so that a readsText row that breaks shows the reason in
// place of the expected string.
QString plainOf(const QByteArray &rtf)
{
    QTextDocument d;
    QString error;
    return rtf::read(rtf, &d, &error) ? d.toPlainText() : QStringLiteral("error: ") + error;
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recognisesRtf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("rtf") << QByteArray("{\\rtf1 a}") << true;
        // A byte order mark and white space may come before the opening brace.
        QTest::newRow("bom and blanks first") << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1}") << true;
        QTest::newRow("plain text") << QByteArray("Текст: abc") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // An opening brace alone is not enough; \rtf must follow.
        QTest::newRow("other group") << QByteArray("{\\html}") << false;
    }
    void recognisesRtf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, rtf);
        QCOMPARE(rtf::isRtf(bytes), rtf);
    }

    void readsHandWrittenFile()
    {
        QTextDocument d;
        QString error;
        QVERIFY2(rtf::read(TestFolder::fixture("fixtures/rtf/sample.rtf"), &d, &error), qPrintable(error));
        // The block and offset pairs below index this text: (0, 8) is the "м" of "мир", (1, 7) the
        // "u" of "under", (1, 13) the "g" of "gone" and (4, 6) the "b" of "blue". Block 3 is the
        // empty line.
        QCOMPARE(
            d.toPlainText(), QStringLiteral("Привет, мир!\nitalic under gone\ncafé ё ﬁ shown\n\ngreen blue"));
        QCOMPARE(d.blockCount(), 5);

        const QTextCharFormat privet = formatAt(d, 0, 0);
        QCOMPARE(family(privet), QStringLiteral("Arial"));
        QCOMPARE(privet.fontPointSize(), 12.0);
        // Text without a colour must get no brush at all rather than black, so it follows the
        // colours of whatever shows it.
        QCOMPARE(privet.foreground().style(), Qt::NoBrush);
        QCOMPARE(privet.fontWeight(), QFont::Normal);
        const QTextCharFormat mir = formatAt(d, 0, 8);
        QCOMPARE(mir.foreground().color(), QColor(255, 0, 0));
        QCOMPARE(mir.fontWeight(), QFont::Bold);

        QCOMPARE(
            d.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat italic = formatAt(d, 1, 0);
        QCOMPARE(family(italic), QStringLiteral("Times New Roman"));
        QCOMPARE(italic.fontPointSize(), 16.0);
        QVERIFY(italic.fontItalic() && !italic.fontUnderline());
        // Each style has to end where the next begins, so the neighbouring style is checked as
        // absent too.
        QVERIFY(formatAt(d, 1, 7).fontUnderline() && !formatAt(d, 1, 7).fontItalic());
        QVERIFY(formatAt(d, 1, 13).fontStrikeOut() && !formatAt(d, 1, 13).fontUnderline());

        QCOMPARE(family(formatAt(d, 2, 0)), QStringLiteral("Courier New"));
        QCOMPARE(formatAt(d, 2, 0).fontPointSize(), 10.0);
        QCOMPARE(formatAt(d, 4, 0).foreground().color(), QColor(0, 128, 0));
        QCOMPARE(formatAt(d, 4, 6).foreground().color(), QColor(0, 0, 255));
    }

    void readsText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::newRow("cp1251 escapes, upper-case hex") << doc("\\'cf\\'f0\\'E8") << "При";
        QTest::newRow("raw 8-bit text in the code page") << doc("\xe0\xe1") << "аб";
        // Font 1 has charset 0, so byte e9 is "é"; in Windows-1251 the same byte would be "й".
        QTest::newRow("code page of a Western font") << doc("\\f1 caf\\'e9") << "café";
        QTest::newRow("no \\ansicpg: Windows-1251")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\'e0}") << "а";
        QTest::newRow("\\uN skips one fallback") << doc("\\u1046?\\u1046\\'c6x") << "ЖЖx";
        QTest::newRow("\\uc2 skips two") << doc("\\uc2\\u1046??x") << "Жx";
        // The blank only ends the control word; x is not a fallback and stays.
        QTest::newRow("\\uc0 skips none") << doc("\\uc0\\u1046 x") << "Жx";
        // The parameter is a signed 16-bit number: -1279 + 65536 = 64257, which is U+FB01.
        QTest::newRow("negative \\uN") << doc("\\u-1279?") << "ﬁ";
        // The two halves are 55357 and 56832, or D83D and DE00, which join into U+1F600.
        QTest::newRow("surrogate pair") << doc("\\u-10179?\\u-8704?") << "😀";
        // The group closes before a fallback turns up, so the pending skip must not swallow the x
        // outside.
        QTest::newRow("fallback stops at a group end") << doc("{\\u1046}x") << "Жx";
        QTest::newRow("escaped braces and backslash") << doc("a\\{b\\}c\\\\d") << "a{b}c\\d";
        // toPlainText() turns the line separator into "\n" and the non-breaking space into an
        // ordinary one, so the plain forms are expected.
        QTest::newRow("tab, line, non-breaking space") << doc("a\\tab b\\line c\\~d") << "a\tb\nc d";
        QTest::newRow("optional and non-breaking hyphen") << doc("a\\-b\\_c") << "ab\u2011c";
        QTest::newRow("named characters")
            << doc("\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet") << "—–‘’“”•";
        // The blank after each unknown word goes with it, as for a known one.
        QTest::newRow("unknown control words") << doc("\\foo12 \\bar a\\|b") << "ab";
        QTest::newRow("control characters dropped") << doc("\\'00\\'0d\\'0aa\\u8233?b") << "a\nb";
        // \bin3 makes the next three bytes raw data. They are closing braces, and only the fourth
        // one ends the picture; counting them as syntax would close the groups too early.
        QTest::newRow("skipped destinations")
            << doc("{\\*\\unknown x}{\\info{\\title t}}{\\pict\\pngblip 0a\\bin3 }}}}{\\stylesheet{\\s1 H;}}"
                   "{\\header h}{\\footnote f}{\\*\\bkmkstart b}text")
            << "text";
        QTest::newRow("field keeps its result")
            << doc("{\\field{\\*\\fldinst HYPERLINK \"http://x.ru\"}{\\fldrslt link}} tail") << "link tail";
        // The inner field lies within the outer one's instruction, so even its result is dropped.
        QTest::newRow("field inside an instruction")
            << doc("{\\field{\\*\\fldinst A {\\field{\\*\\fldinst B}{\\fldrslt inner}}}{\\fldrslt outer}}")
            << "outer";
        // Tabs stand between cells only: the last \cell adds none, and \row ends the line.
        QTest::newRow("table row") << doc(
            "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row after\\par")
                                   << "a\tb\nafter";
        // \pntext holds the bullet as visible text and is kept, while the \*\pn description of the
        // list is skipped. Byte b7 is the middle dot.
        QTest::newRow("list bullet text kept")
            << doc("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb x}}item") << "·\titem";
        QTest::newRow("empty document") << doc("") << "";
        // \par ends a paragraph rather than separating two, so a single one at the end opens
        // nothing new and a second one leaves one empty paragraph.
        QTest::newRow("final \\par adds no paragraph") << doc("a\\par") << "a";
        QTest::newRow("two \\par end with an empty paragraph") << doc("a\\par\\par") << "a\n";
        QTest::newRow("text after the last \\par") << doc("a\\par b") << "a\nb";
        QTest::newRow("backslash-newline is \\par") << doc("a\\\nb") << "a\nb";
        QTest::newRow("raw line breaks ignored") << doc("a\r\nb\nc") << "abc";
        QTest::newRow("bytes after the last brace ignored") << doc("a") + "\0\r\n}}junk"
                                                            << "a";
    }
    void readsText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, plain);
        QCOMPARE(plainOf(rtf), plain);
    }

    void readsLinkAndBackground()
    {
        QTextDocument d;
        // The doubled backslash is RTF's escape for one, so the instruction holds a \o switch with
        // a tip; the link target must be the first quoted string and not the tip.
        QVERIFY(rtf::read(doc("{\\field{\\*\\fldinst{HYPERLINK \"http://example.com/\" \\\\o \"tip\"}}"
                              "{\\fldrslt{\\ul\\cf1 site}}} {\\highlight2 marked}\\cb0 x"),
            &d));
        const QTextCharFormat link = formatAt(d, 0, 0);
        QVERIFY(link.isAnchor());
        QCOMPARE(link.anchorHref(), QStringLiteral("http://example.com/"));
        // Offset 4 is the blank after "site". The link must end with its group.
        QVERIFY(!formatAt(d, 0, 4).isAnchor());
        QCOMPARE(formatAt(d, 0, 5).background().color(), QColor(0, 128, 0));
        // Offset 11 is the "x", after the group with \highlight2 has closed and \cb0 has chosen no
        // colour.
        QCOMPARE(formatAt(d, 0, 11).background().style(), Qt::NoBrush);
    }

    // Thousands of fonts made reading quadratic; only the first families used keep their name.
    void manyFontFamiliesFallBackToTheDefault()
    {
        // Builds 300 fonts, F0 to F299, and then one letter "a" in each.
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
        for (int i = 0; i < 300; ++i)
            rtf += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
        rtf += "}";
        for (int i = 0; i < 300; ++i)
            rtf += "\\f" + QByteArray::number(i) + " a";
        rtf += "}";
        QTextDocument doc;
        QVERIFY(rtf::read(rtf, &doc));
        // Falling back affects only the font names; each of the 300 letters must survive.
        QCOMPARE(doc.toPlainText(), QString(300, QLatin1Char('a')));
        QSet<QString> families;
        // There is no \par, so the first block holds the whole text. Its fragments are runs of
        // equal format, which is enough to gather the families.
        for (QTextBlock::iterator it = doc.begin().begin(); !it.atEnd(); ++it) {
            for (const QString &family : it.fragment().charFormat().fontFamilies().toStringList())
                families.insert(family);
        }
        // The paragraph mark (in the last font) may take one of the places.
        QVERIFY(families.size() >= 63 && families.size() <= 64);
        // F0 to F62 are the 63 names sure to be kept. F63 is not tested, as its place is the one
        // the paragraph mark may take.
        QVERIFY(families.contains(QStringLiteral("F0")));
        QVERIFY(families.contains(QStringLiteral("F62")));
        QVERIFY(!families.contains(QStringLiteral("F64")));
        QVERIFY(!families.contains(QStringLiteral("F298")));
    }

    void rejectsBadInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray sample = TestFolder::fixture("fixtures/rtf/sample.rtf");
        QTest::newRow("plain text") << QByteArray("Текст: привет\r\nЦель: скорость");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated file") << sample.left(sample.size() / 2);
        // Only the outermost group is left open, and that alone must be enough to refuse the file.
        QTest::newRow("last brace missing") << sample.left(sample.lastIndexOf('}'));
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 abc\\");
        // The picture announces 100 bytes, but only four follow.
        QTest::newRow("\\bin beyond the end") << QByteArray("{\\rtf1 {\\pict\\bin100 ab}}");
        // The control word is read as a whole, so "rtfoo" must not pass for "rtf" plus text.
        QTest::newRow("not \\rtf first") << QByteArray("{\\rtfoo1 a}");
        QTest::newRow("100 000 open braces") << QByteArray("{\\rtf1") + QByteArray(100'000, '{');
        // The header's brace and the 100 000 others are closed by 100 001, so nesting depth is the
        // only reason left to refuse it.
        QTest::newRow("deep but balanced")
            << QByteArray("{\\rtf1") + QByteArray(100'000, '{') + QByteArray(100'001, '}');
        // A backslash before a line break counts as \par, so two bytes make a paragraph and a
        // small file could ask for a huge document.
        QTest::newRow("a million and one paragraphs")
            << QByteArray("{\\rtf1 ") + QByteArray("\\\n").repeated(1'000'001) + "}";
        QByteArray random(4096, Qt::Uninitialized);
        // The fixed seed gives the same bytes on each run.
        QRandomGenerator gen(7);
        for (char &c : random)
            c = char(gen.bounded(256));
        QTest::newRow("random bytes") << random;
    }
    void rejectsBadInput()
    {
        QFETCH(QByteArray, bytes);
        QTextDocument d;
        // The text set beforehand shows whether a failed read has touched the document.
        d.setPlainText(QStringLiteral("keep me"));
        QString error;
        QVERIFY(!rtf::read(bytes, &d, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(d.toPlainText(), QStringLiteral("keep me"));
    }

    void keepsEverythingThroughWriteAndRead()
    {
        QTextDocument original;
        QTextCursor c(&original);
        QTextCharFormat base;
        base.setFontFamilies({ QStringLiteral("Arial") });
        base.setFontPointSize(14);
        // Each run starts from a fresh copy of base, so a change made for one does not leak into
        // the next.
        const auto with = [&](auto change) {
            QTextCharFormat f = base;
            change(f);
            return f;
        };
        // Later blocks get their character format from insertBlock; the first one already exists
        // and needs it set here.
        c.setBlockCharFormat(base);
        c.insertText(QStringLiteral("Красный"), with([](QTextCharFormat &f) {
            f.setForeground(QColor(200, 0, 0));
            f.setFontWeight(QFont::Bold);
        }));
        c.insertText(QStringLiteral(" и "), base);
        c.insertText(QStringLiteral("синий"), with([](QTextCharFormat &f) {
            f.setForeground(QColor(0, 0, 200));
            f.setFontItalic(true);
        }));
        // This block stays empty, so its 20-point size lives only in the block's character format
        // and must survive there.
        c.insertBlock(QTextBlockFormat(), with([](QTextCharFormat &f) { f.setFontPointSize(20); }));
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centred, base);
        // Braces and backslashes are RTF syntax, so the writer has to escape them to keep them as
        // text.
        c.insertText(QStringLiteral("{under}\\"), with([](QTextCharFormat &f) {
            f.setFontUnderline(true);
            f.setBackground(QColor(255, 255, 0));
        }));
        c.insertText(QStringLiteral(" зачёркнуто"), with([](QTextCharFormat &f) {
            f.setFontStrikeOut(true);
            f.setFontFamilies({ QStringLiteral("Times New Roman") });
            // RTF stores sizes in half points, so 10.5 becomes 21 and comes back exactly.
            f.setFontPointSize(10.5);
        }));
        c.insertBlock(QTextBlockFormat(), base);
        c.insertText(QStringLiteral("ñ 😀 €ё\tx²"), base);
        c.insertText(QStringLiteral("2"),
            with([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
        c.insertText(QStringLiteral(" сайт"), with([](QTextCharFormat &f) {
            f.setAnchor(true);
            // The address mixes Cyrillic, a blank and braces; unescaped braces would upset the
            // nesting of groups in the output.
            f.setAnchorHref(QStringLiteral("http://пример.рф/?q=a b&x={1}"));
            f.setForeground(QColor(0, 0, 255));
        }));
        c.insertBlock(QTextBlockFormat(), base); // trailing empty paragraph

        const QByteArray bytes = rtf::write(original);
        // The cast matters where char is signed: bytes from 0x80 up would be negative and pass the
        // comparison.
        for (const char b : bytes)
            QVERIFY2(uchar(b) < 0x80, "the output is 7-bit");
        QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
        QVERIFY(bytes.contains("\\fcharset204 Times New Roman;"));
        QVERIFY(bytes.contains("\\'ca\\'f0\\'e0")); // Кра
        QVERIFY(bytes.contains("\\u241?")); // ñ has no Windows-1251 byte

        QTextDocument back;
        QString error;
        QVERIFY2(rtf::read(bytes, &back, &error), qPrintable(error));
        QCOMPARE(back.blockCount(), original.blockCount());
        // Comparing the described lines covers formats as well as text, including those of empty
        // paragraphs.
        QCOMPARE(describe(back), describe(original));
        // Writing what was read gives the same bytes again.
        QCOMPARE(rtf::write(back), bytes);
    }

    void keepsPlainTextThroughWriteAndRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one empty line") << "\n";
        // Empty paragraphs at the end are the delicate case: the reader opens none for a final
        // \par, so the writer must allow for that.
        QTest::newRow("empty paragraphs inside and at the end") << "a\n\n\nb\n\n";
        // Text that looks like RTF must return letter for letter and not be interpreted.
        QTest::newRow("rtf syntax as text") << "{\\rtf1 \\par} \\'e0 \\u1046?";
        QTest::newRow("every Windows-1251 letter")
            << "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя №«»—";
        // None of these letters has a Windows-1251 byte, and the last symbol needs a surrogate
        // pair.
        QTest::newRow("beyond Windows-1251") << "日本語 Ελληνικά 𝄞";
    }
    void keepsPlainTextThroughWriteAndRead()
    {
        QFETCH(QString, text);
        QTextDocument original;
        original.setPlainText(text);
        QTextDocument back;
        QVERIFY(rtf::read(rtf::write(original), &back));
        QCOMPARE(back.toPlainText(), text);
    }

    void filesAreWrittenAndRead()
    {
        TestFolder folder;
        QTextDocument original;
        original.setPlainText(QStringLiteral("Текст:\n\nабв\n\nЦель:"));
        QString error;
        // The test does not create Sys/new, so writeFile has to make the folders itself.
        QVERIFY(rtf::writeFile(folder.path("Sys/new/Rich1.rh"), original, &error));
        QVERIFY(rtf::isRtf(folder.read("Sys/new/Rich1.rh")));
        QTextDocument back;
        QVERIFY2(rtf::readFile(folder.path("Sys/new/Rich1.rh"), &back, &error), qPrintable(error));
        QCOMPARE(back.toPlainText(), original.toPlainText());

        back.setPlainText(QStringLiteral("keep me"));
        QVERIFY(!rtf::readFile(folder.path("Sys/missing.rh"), &back, &error));
        QVERIFY(!error.isEmpty());
        folder.write("Sys/plain.up", "Текст: abc");
        // This file can be opened but is not RTF; like the absent one above, it must leave the
        // document as it was.
        QVERIFY(!rtf::readFile(folder.path("Sys/plain.up"), &back, &error));
        QCOMPARE(back.toPlainText(), QStringLiteral("keep me"));
    }

    void writeFileNamesThePathItCannotWrite()
    {
        TestFolder folder;
        folder.write("Sys/Rich0.rh", "x"); // a file where the folder should be made
        const QString path = folder.path("Sys/Rich0.rh/Rich1.rh");
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("abc"));
        QString error;
        QVERIFY(!rtf::writeFile(path, doc, &error));
        // The message shows the path with the platform's own separators, so the expected path is
        // converted first.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        // The failed attempt must not have replaced or emptied the file that stands in the way.
        QCOMPARE(folder.read("Sys/Rich0.rh"), QByteArray("x"));
    }

    // Mutated copies of real files: every one is read or refused, none crashes or half-fills the document.
    void survivesMutatedFiles()
    {
        QTextDocument written;
        QVERIFY(rtf::read(
            doc("{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt \\ul l}}\\uc2\\u1046??\\tab\\par x"),
            &written));
        const QList<QByteArray> seeds
            = { TestFolder::fixture("fixtures/rtf/sample.rtf"), rtf::write(written) };
        // Characters with a role in RTF syntax; inserting them hits the parser's branches more
        // often than random bytes would.
        const QByteArray specials = "{}\\'*;-0123456789 uabf";
        QRandomGenerator gen(2024);
        int accepted = 0;
        for (int i = 0; i < 3000; ++i) {
            QByteArray bytes = seeds[i % seeds.size()];
            // Makes one to four changes. The loop stops once the bytes run out, because a position
            // can only be drawn from a non-empty array.
            for (int m = 1 + gen.bounded(4); m > 0 && !bytes.isEmpty(); --m) {
                const qsizetype at = gen.bounded(bytes.size());
                switch (gen.bounded(4)) {
                case 0:
                    bytes[at] = char(gen.bounded(256));
                    break;
                case 1:
                    // The upper bound is exclusive, so 1 to 15 bytes go, or fewer near the end.
                    bytes.remove(at, gen.bounded(1, 16));
                    break;
                case 2:
                    bytes.insert(at, specials[gen.bounded(specials.size())]);
                    break;
                case 3:
                    // Position 0 leaves nothing, which the loop condition then catches.
                    bytes.truncate(at);
                    break;
                }
            }
            QTextDocument d;
            d.setPlainText(QStringLiteral("keep me"));
            // Both outcomes are fine for a damaged file; what is ruled out is a refusal that has
            // changed the document.
            if (rtf::read(bytes, &d))
                ++accepted;
            else
                QCOMPARE(d.toPlainText(), QStringLiteral("keep me"));
        }
        // Guards the test itself: if each copy were refused, the paths of successful reading would
        // not have been exercised.
        QVERIFY(accepted > 0);
    }
};

QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
