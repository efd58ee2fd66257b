/*
 * Drives Dictionary from files in a temporary program folder to the text that reaches a
 * QTextDocument. The usual path is: fillDic writes the folder, a Dictionary is made with a
 * ShortDictionary beside it, a target document is set, and showTranslation is judged by its
 * result, its signal and the document. Other slots test shorterForm, the index format and
 * cardreader on their own, and realDictionary runs on a converted dictionary if one is built.
 * Loading also fills the ShortDictionary, so a test with its own word lists has to set them after
 * the load.
 */
#include "dictionary/CardReader.h"
#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryIndex.h"
#include "dictionary/ShortDictionary.h"
#include "platform/Cp1251.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

// Lets the enum serve as a column type in the data of lookUp.
Q_DECLARE_METATYPE(Dictionary::Similarity)

namespace {

QByteArray builtFixture(const QString &set, const QString &name)
{
    QFile file(QStringLiteral(DK_DIC_FIXTURES "/") + set + QLatin1Char('/') + name);
    // A missing fixture ends the whole run. QVERIFY cannot be used here, because on failure it
    // returns without a value.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s/%s is missing", qPrintable(set), qPrintable(name));
    return file.readAll();
}

QByteArray lines1251(const QStringList &lines)
{
    // The last line gets its CR LF as well: "a" and "b" become "a\r\nb\r\n". In this code page a
    // Russian letter takes one byte.
    return cp1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// A program folder whose Dic holds the fixture cards (or another set) with their built index.
void fillDic(const TestFolder &folder, const QString &set = QStringLiteral("cards"))
{
    // These three files must come from the same set: the prefix table holds offsets into the .ix1
    // file, whose entries in turn hold positions in the .dsl text.
    for (const char *name : { "En-Ru-Lexaru.dsl", "En-Ru-Lexaru.ix1", "En-Ru-Lexaru.ix2" })
        folder.write(QStringLiteral("Dic/") + QLatin1String(name), builtFixture(set, QLatin1String(name)));
    // These four files have to exist too, or the dictionary disables itself, as
    // missingFilesDisableTheDictionary shows for one of them. Both word lists hold just "walk",
    // which is where the word count of 1 in lookUpWaitsForTheBackgroundLoad comes from.
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_abrv.rtf"), "{\\rtf1 n. noun\\par}");
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_simv.rtf"), "{\\rtf1 \\'e6\\par}");
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt"), lines1251({ QStringLiteral("walk") }));
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt"), lines1251({ QStringLiteral("walk=ходьба") }));
}

} // namespace

class TestDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookUp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Dictionary::Similarity>("similarity");
        QTest::addColumn<QStringList>("shortWords");
        QTest::addColumn<QString>("caption"); // empty: nothing shown
        QTest::addColumn<QString>("cardText");

        using S = Dictionary::Similarity;
        const QStringList none;
        QTest::newRow("Russian word is not looked up") << "кот" << S::Off << none << ""
                                                       << "";
        QTest::newRow("blanks around") << "  cat " << S::Off << none << "cat"
                                       << "cat\n  I [kæt]\n    1) кот; tom cat — кот";
        // The prefix table is keyed by two characters. A one-letter word uses a blank as the
        // second, and "a-bomb" and "a priori" are sought in that same slot, so the three rows
        // share one starting point in the index.
        QTest::newRow("one letter, blank as second character") << "a" << S::Off << none << "a"
                                                               << "a\n  [ɛɪ] n. буква A";
        QTest::newRow("second character - looked up under a blank") << "a-bomb" << S::Off << none << "a-bomb"
                                                                    << "a-bomb\n  атомная бомба";
        QTest::newRow("blank as second character") << "a priori" << S::Off << none << "a priori"
                                                   << "a priori\n  априори";
        // A word that begins with "-" has no slot to start from, so the scan begins at the first
        // entry, which in the fixture is "-dale" itself.
        QTest::newRow("starting with - scans from the start") << "-dale" << S::Off << none << "-dale"
                                                              << "-dale\n  суффикс долины";
        QTest::newRow("- alone") << "-" << S::Off << none << ""
                                 << "";
        // The fixture has no card for "walked". With Off that is a miss even though the short
        // dictionary knows "walk"; the next row turns on Shorter and gets there.
        QTest::newRow("walked absent") << "walked" << S::Off << QStringList { "walk" } << ""
                                       << "";
        QTest::newRow("< walked -> walk") << "walked" << S::Shorter << QStringList { "walk" } << "walk"
                                          << "walk\n  ходьба";
        QTest::newRow("< berries -> berry") << "berries" << S::Shorter << QStringList { "berry" } << "berry"
                                            << "berry\n  ягода";
        // Both "wolf" and "wolfe" are in the list and have cards. The ending -ves is turned into
        // -fe and not into -f, so "wolfe" is the one shown.
        QTest::newRow("< wolves -> wolfe")
            << "wolves" << S::Shorter << QStringList { "wolf", "wolfe" } << "wolfe"
            << "wolfe\n  ненастоящее слово";
        // The word itself is in the list, so it is not shortened, although "walk" is there as
        // well.
        QTest::newRow("< word in the list is kept")
            << "walking" << S::Shorter << QStringList { "walk", "walking" } << "walking"
            << "walking\n  ходьба пешком";
        // The first headword in index order that begins with the text is taken: "walk" stands
        // before "walking". In the next row "walki" no longer fits "walk", so "walking" is shown.
        QTest::newRow("> prefix shows the first longer headword") << "wal" << S::Longer << none << "walk"
                                                                  << "walk\n  ходьба";
        QTest::newRow("> longer prefix") << "walki" << S::Longer << none << "walking"
                                         << "walking\n  ходьба пешком";
        QTest::newRow("prefix alone is not a match without >") << "wal" << S::Off << none << ""
                                                               << "";
        QTest::newRow("missing prefix") << "xy" << S::Off << none << ""
                                        << "";
        // "bel" shares the slot for "be" with "berry". The scan has to end with that prefix and
        // not run on to "Bill".
        QTest::newRow("scan stops after its prefix") << "bel" << S::Off << none << ""
                                                     << "";
        QTest::newRow("bill") << "bill" << S::Off << none << "bill"
                              << "bill\n  1) клюв; to bill and coo — ворковать";
        // Bill and bill are separate headwords with separate cards. The spelling found in the
        // short dictionary picks between them, and a capitalised word that is not listed falls
        // back to small letters, as the next row shows.
        QTest::newRow("Bill written so in the short dictionary")
            << "Bill" << S::Off << QStringList { "Bill" } << "Bill"
            << "Bill\n  Билл (имя)";
        QTest::newRow("Bill not in the short dictionary is bill")
            << "Bill" << S::Off << none << "bill"
            << "bill\n  1) клюв; to bill and coo — ворковать";
        QTest::newRow("BILL keeps its first capital") << "BILL" << S::Off << QStringList { "Bill" } << "Bill"
                                                      << "Bill\n  Билл (имя)";
        // The short dictionary's spelling decides: a list with only Bill finds Bill for bill too.
        QTest::newRow("bill when the list has only Bill")
            << "bill" << S::Off << QStringList { "Bill" } << "Bill"
            << "Bill\n  Билл (имя)";
        QTest::newRow("bill when the list has both")
            << "bill" << S::Off << QStringList { "Bill", "bill" } << "bill"
            << "bill\n  1) клюв; to bill and coo — ворковать";
    }

    void lookUp()
    {
        QFETCH(QString, text);
        QFETCH(Dictionary::Similarity, similarity);
        QFETCH(QStringList, shortWords);
        QFETCH(QString, caption);
        QFETCH(QString, cardText);

        TestFolder folder;
        fillDic(folder);
        // Declared before the dictionary and so destroyed after it, which keeps the pointer passed
        // below valid for the dictionary's whole life.
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        // The load puts the words from the files into shortDic. Waiting here keeps it from
        // replacing the lists of the test row, which are set two lines further down.
        dictionary.waitUntilLoaded();
        QVERIFY(!dictionary.isDisabled());
        shortDic.setLists(shortWords, shortWords);
        QTextDocument doc;
        // This text must survive a failed look-up, which may not clear or change the target
        // document.
        doc.setPlainText(QStringLiteral("as it was"));
        dictionary.setTarget(&doc);
        dictionary.setSimilarity(similarity);
        QSignalSpy shown(&dictionary, &Dictionary::translationShown);

        // The result is true exactly for the rows that expect a caption.
        QCOMPARE(dictionary.showTranslation(text, true), !caption.isEmpty());
        // This pins the value for failed look-ups, which must keep the text as it was asked for.
        // For a hit both sides are the same call.
        QCOMPARE(dictionary.lastRequestedText(), caption.isEmpty() ? text : dictionary.lastRequestedText());
        if (caption.isEmpty()) {
            QCOMPARE(shown.count(), 0);
            QCOMPARE(doc.toPlainText(), QStringLiteral("as it was"));
            return;
        }
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), caption);
        QCOMPARE(doc.toPlainText(), cardText);
        QCOMPARE(dictionary.lastShownWord(), caption);
    }

    void shorterForm_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("shortWords");
        QTest::addColumn<QString>("expected"); // empty: none

        // A word that is in the list has no shorter form, and capitals make no difference to that,
        // as the next row shows.
        QTest::newRow("present itself") << "walk" << QStringList { "walk" } << "";
        QTest::newRow("present in another case") << "Walk" << QStringList { "walk" } << "";
        // Replacing the ending comes before cutting letters: "carr" is also in the list and is a
        // plain prefix of "carried", but "carry" wins.
        QTest::newRow("-ied -> y") << "carried" << QStringList { "carry", "carr" } << "carry";
        QTest::newRow("-ier -> y") << "happier" << QStringList { "happy" } << "happy";
        QTest::newRow("-iest -> y") << "happiest" << QStringList { "happy" } << "happy";
        // "wolfe" is not in the list and "wolf" is never tried, so letters are cut from the end
        // instead: wolve, wolv, wol.
        QTest::newRow("-ves -> fe, never f") << "wolves" << QStringList { "wolf", "wol" } << "wol";
        QTest::newRow("shorter prefixes down to one letter") << "xyzzy" << QStringList { "x" } << "x";
        // A word of four letters may still lose one, so "cats" gives "cat". The next row has only
        // three letters and stays whole, although "ca" is in the list.
        QTest::newRow("three letters are not cut") << "cats" << QStringList { "cat" } << "cat";
        QTest::newRow("short word not cut") << "cat" << QStringList { "ca" } << "";
        QTest::newRow("nothing") << "qqqq" << QStringList { "walk" } << "";
    }

    void shorterForm()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, shortWords);
        QFETCH(QString, expected);
        ShortDictionary shortDic;
        shortDic.setLists(shortWords, shortWords);
        // shorterForm works from the lists set above, so this dictionary can do without any files.
        Dictionary dictionary(ProgramFolder(QStringLiteral("/nonexistent")), &shortDic);
        // No result is turned into an empty string, which is how the data rows write "none".
        QCOMPARE(dictionary.shorterForm(target).value_or(QString()), expected);
    }

    void examplesFollowTheOption()
    {
        TestFolder folder;
        fillDic(folder);
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        // The card of "bill" has its example in an optional part, so the text ends after "клюв".
        // Nothing was loaded beforehand: showTranslation does that itself when it is first needed.
        dictionary.setWithExamples(false);
        QVERIFY(dictionary.showTranslation(QStringLiteral("bill")));
        QCOMPARE(doc.toPlainText(), QStringLiteral("bill\n  1) клюв"));
    }

    void userCardIsShownInstead()
    {
        TestFolder folder;
        fillDic(folder);
        // A user card lies in a folder named by the first two letters in capitals, and "~" at the
        // end of the name marks the version with examples: "cat" becomes RTF/CA/cat~.rtf.
        folder.write(QStringLiteral("Dic/RTF/CA/cat~.rtf"), "{\\rtf1 my own cat\\par}");
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        QSignalSpy shown(&dictionary, &Dictionary::translationShown);
        QVERIFY(dictionary.showTranslation(QStringLiteral("cat")));
        // The closing \par of the card can leave an empty line at the end, so the text is trimmed
        // before it is compared.
        QCOMPARE(doc.toPlainText().trimmed(), QStringLiteral("my own cat"));
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("cat"));
        // Without examples the other file name is looked for: the dictionary card is shown.
        dictionary.setWithExamples(false);
        QVERIFY(dictionary.showTranslation(QStringLiteral("cat")));
        QVERIFY(doc.toPlainText().startsWith(QStringLiteral("cat\n")));
        // With no word the folder is "__" and just the "~" is left as the name. A one-letter word
        // has a one-letter folder, and without examples the "~" is missing: RTF/A/a.rtf.
        QCOMPARE(
            dictionary.userCardPath(QString(), true), folder.path(QStringLiteral("Dic")) + "/RTF/__/~.rtf");
        QCOMPARE(dictionary.userCardPath(QStringLiteral("a"), false),
            folder.path(QStringLiteral("Dic")) + "/RTF/A/a.rtf");
    }

    void hiddenPanelKeepsThePendingText()
    {
        TestFolder folder;
        fillDic(folder);
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        // While the panel is hidden a look-up returns false and leaves the document alone, but it
        // remembers the text so that the request can be repeated later.
        dictionary.setPanelVisible(false);
        QVERIFY(!dictionary.showTranslation(QStringLiteral("cat")));
        QCOMPARE(dictionary.pendingText(), QStringLiteral("cat"));
        QVERIFY(doc.isEmpty());
        dictionary.setPanelVisible(true);
        // Taking the text hands it to the repeated look-up, and afterwards nothing is pending.
        QVERIFY(dictionary.showTranslation(dictionary.takePendingText()));
        QVERIFY(dictionary.pendingText().isEmpty());
    }

    void lookUpWaitsForTheBackgroundLoad()
    {
        TestFolder folder;
        fillDic(folder);
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        // The spy is set up before the load starts, so that the signal cannot be missed.
        QSignalSpy loaded(&dictionary, &Dictionary::loaded);
        dictionary.startLoading();
        QTextDocument doc;
        dictionary.setTarget(&doc);
        // No event loop has run since startLoading(), so nothing queued can have arrived yet. The
        // look-up has to finish the load by itself and announce it once.
        QVERIFY(dictionary.showTranslation(QStringLiteral("walk")));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(shortDic.wordCount(), 1);
        // The queued hand-over that follows does not load again.
        QTest::qWait(20);
        QCOMPARE(loaded.count(), 1);
    }

    void missingFilesDisableTheDictionary_data()
    {
        QTest::addColumn<QStringList>("remove");
        // The names stand in the order in which missingFiles() returns them, because the two lists
        // are compared position by position. This row removes all seven files that fillDic writes.
        QTest::newRow("empty folder")
            << QStringList { "En-Ru-Lexaru_abrv.rtf", "En-Ru-Lexaru.dsl", "En-Ru-Lexaru_simv.rtf",
                   "En-Ru-Lexaru.ix1", "En-Ru-Lexaru_dic.txt", "En-Ru-Lexaru_dic2.txt", "En-Ru-Lexaru.ix2" };
        // One missing file is enough to disable the dictionary.
        QTest::newRow("no prefix table") << QStringList { "En-Ru-Lexaru.ix2" };
        QTest::newRow("no translation lines") << QStringList { "En-Ru-Lexaru_dic2.txt" };
    }

    void missingFilesDisableTheDictionary()
    {
        QFETCH(QStringList, remove);
        TestFolder folder;
        fillDic(folder);
        for (const QString &name : remove)
            QVERIFY(QFile::remove(folder.path(QStringLiteral("Dic/") + name)));
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        // Set up before the load, since the report comes while the files are being checked. The
        // target is also set by then, because the report is written into it.
        QSignalSpy reported(&dictionary, &Dictionary::missingFilesReported);
        dictionary.waitUntilLoaded();
        QCOMPARE(dictionary.missingFiles(), remove);
        QVERIFY(dictionary.isDisabled());
        QCOMPARE(reported.count(), 1);
        QCOMPARE(doc.toPlainText(), Dictionary::missingFilesReport().join(QLatin1Char('\n')));
        QVERIFY(doc.toPlainText().contains(QStringLiteral("mueller7-dict")));
        // A disabled dictionary turns the look-up down but still records what was asked for.
        QVERIFY(!dictionary.showTranslation(QStringLiteral("cat")));
        QCOMPARE(dictionary.lastRequestedText(), QStringLiteral("cat"));
    }

    void truncatedDictionaryText()
    {
        TestFolder folder;
        fillDic(folder, QStringLiteral("truncated"));
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        QVERIFY(dictionary.showTranslation(QStringLiteral("dog")));
        QCOMPARE(doc.toPlainText(), QStringLiteral("dog\n  собака"));
        // The file ends inside the card: the end of the file ends the card.
        QVERIFY(dictionary.showTranslation(QStringLiteral("door")));
        QCOMPARE(doc.toPlainText(), QStringLiteral("door\n "));
        // Cut further, the index points past the end of the text: an empty card.
        const QByteArray dsl = folder.read(QStringLiteral("Dic/En-Ru-Lexaru.dsl"));
        // The file is replaced under a dictionary that is already loaded, so this relies on the
        // card text being read from the disk at the look-up. 40 bytes are 20 UTF-16 units, which
        // ends before the position stored for "door".
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru.dsl"), dsl.left(40));
        // The headword is still found in the index, so the look-up succeeds and the document
        // becomes empty instead of keeping the card shown before.
        QVERIFY(dictionary.showTranslation(QStringLiteral("door")));
        QCOMPARE(doc.toPlainText(), QString());
    }

    void corruptIndex_data()
    {
        QTest::addColumn<QByteArray>("ix1");
        // The mark is -2 because -1 already has a meaning in the table: no headword has this
        // prefix.
        QTest::addColumn<int>("prefixValue"); // written at the entry of "ca"; -2: the built table

        const QByteArray built = builtFixture(QStringLiteral("cards"), QStringLiteral("En-Ru-Lexaru.ix1"));
        QTest::newRow("empty index") << QByteArray() << -2;
        // The first entry, "-dale", takes 17 bytes, so 20 bytes end 3 bytes into the second one.
        QTest::newRow("index cut inside an entry") << built.left(20) << -2;
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end. The prefix value 0 leads the look-up straight to this entry.
        QTest::newRow("length byte past the end") << QByteArray("\xff\x63\x00", 3) << 0;
        QTest::newRow("prefix entry past the end") << built << int(built.size() + 100);
        // Offset 3 lies within the first entry, so the scan starts on bytes that are not the
        // beginning of an entry.
        QTest::newRow("prefix entry inside an entry") << built << 3;
        QTest::newRow("garbage") << QByteArray(500, '\x07') << 0;
    }

    void corruptIndex()
    {
        QFETCH(QByteArray, ix1);
        QFETCH(int, prefixValue);
        TestFolder folder;
        fillDic(folder);
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru.ix1"), ix1);
        if (prefixValue != -2) {
            QByteArray ix2 = folder.read(QStringLiteral("Dic/En-Ru-Lexaru.ix2"));
            // The slot number is first letter times 256 plus second letter, with 4 bytes to a
            // slot: (99 * 256 + 97) * 4 = 101764 for "ca".
            const int slot = ('c' * 256 + 'a') * 4;
            // The lowest byte is written first, so 3 becomes 03 00 00 00. The unsigned cast keeps
            // the shifts well defined for a negative value.
            for (int b = 0; b < 4; ++b)
                ix2[slot + b] = char((quint32(prefixValue) >> (8 * b)) & 0xff);
            folder.write(QStringLiteral("Dic/En-Ru-Lexaru.ix2"), ix2);
        }
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        // "cat" enters the index through its prefix slot, while "-cat" scans from the first entry,
        // so both ways in are tried. Damage has to end in an ordinary miss.
        QVERIFY(!dictionary.showTranslation(QStringLiteral("cat")));
        QVERIFY(!dictionary.showTranslation(QStringLiteral("-cat")));
    }

    void prefixTableLongerThanItsSize()
    {
        TestFolder folder;
        fillDic(folder);
        // The built table is complete and 1000 bytes follow it. They must be ignored, so "cat" is
        // still found and the table is not rejected for its size.
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru.ix2"),
            builtFixture(QStringLiteral("cards"), QStringLiteral("En-Ru-Lexaru.ix2"))
                + QByteArray(1000, '\xff'));
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        QVERIFY(dictionary.showTranslation(QStringLiteral("cat")));
    }

    void builtIndexFormat()
    {
        // Entries in order, prefixes contiguous, each prefix entry at its first headword, and
        // card positions 4 bytes before each headword line.
        const QByteArray dsl = builtFixture(QStringLiteral("cards"), QStringLiteral("En-Ru-Lexaru.dsl"));
        const QByteArray ix2 = builtFixture(QStringLiteral("cards"), QStringLiteral("En-Ru-Lexaru.ix2"));
        // 65536 slots of 4 bytes each. A wrong size leaves the test here, so the copy below cannot
        // run past the end of the vector.
        QCOMPARE(ix2.size(), 262144);
        std::vector<qint32> prefixes(65536);
        memcpy(prefixes.data(), ix2.constData(), ix2.size());
        const DictionaryIndex index(
            builtFixture(QStringLiteral("cards"), QStringLiteral("En-Ru-Lexaru.ix1")), prefixes);
        const auto entries = index.entries();
        QStringList headwords;
        for (const auto &e : entries) {
            headwords << e.headword;
            // One unit more than the headword is read, so that the line end is compared too: for
            // "cat" that is four units. This shows that the position is exact and that the
            // headword fills its whole line.
            const QString line = QString::fromUtf16(
                reinterpret_cast<const char16_t *>(dsl.constData() + e.cardPosition), e.headword.size() + 1);
            QCOMPARE(line, e.headword + QLatin1Char('\n'));
        }
        // This is not plain character order: "a-bomb" stands before "a priori" although a blank
        // has a lower code than "-", and "Bill" comes after "berry" in spite of its capital.
        QCOMPARE(headwords,
            (QStringList { "-dale", "a", "a-bomb", "a priori", "berry", "Bill", "bill", "cat", "walk",
                "walking", "wolf", "wolfe" }));
        // An entry takes two bytes for each letter of its headword and 7 more. "-dale" has five
        // letters, so the next entry starts at 17.
        QCOMPARE(prefixes[('a' << 8) | ' '], 10 + 7); // after "-dale"
        QCOMPARE(prefixes[('b' << 8) | 'i'], prefixes[('b' << 8) | 'e'] + 10 + 7); // after "berry"
        // A prefix that no headword has is marked by -1, not by 0, which is the valid offset of
        // the first entry.
        QCOMPARE(prefixes[('x' << 8) | 'y'], -1);
    }

    void cardReaderLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("card");
        // Two line feeds in a row end the card, and the second is not part of it. In the next row
        // a CR stands between them, so the text is read to its end.
        QTest::newRow("stops at an empty line") << "a\nb\n\nc\n"
                                                << "a\nb\n";
        QTest::newRow("CR LF is no empty line") << "a\r\n\r\nb"
                                                << "a\r\n\r\nb";
        QTest::newRow("end of file") << "a\nb"
                                     << "a\nb";
        // The limit counts the headword line as well: "long" and its line end use 5 units, which
        // leaves 63995 for the x's.
        QTest::newRow("cut at 64000 units") << "long\n" + QString(70000, QLatin1Char('x')) + "\n\n"
                                            << "long\n" + QString(64000 - 5, QLatin1Char('x'));
    }

    void cardReaderLimits()
    {
        QFETCH(QString, text);
        QFETCH(QString, card);
        TestFolder folder;
        // The length is needed because of the zero bytes. The card then starts at byte 6, the
        // position passed to read() below.
        QByteArray bytes("\xff\xfe\0\0\0\0", 6); // byte order mark and two units before the card
        bytes += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        folder.write(QStringLiteral("t.dsl"), bytes);
        QCOMPARE(cardreader::read(folder.path(QStringLiteral("t.dsl")), 6), card);
        // A position past the end and a file that is not there both give an empty card instead of
        // an error.
        QCOMPARE(cardreader::read(folder.path(QStringLiteral("t.dsl")), bytes.size() + 10), QString());
        QCOMPARE(cardreader::read(folder.path(QStringLiteral("missing.dsl")), 6), QString());
    }

    void realDictionary_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("translation");
        QTest::newRow("cat") << "cat"
                             << "кот";
        QTest::newRow("time") << "time"
                              << "время";
        QTest::newRow("house") << "house"
                               << "дом";
        QTest::newRow("run") << "run"
                             << "бег";
        // The word has to equal the headword that is shown, capital included, so it is written
        // here as the dictionary spells it.
        QTest::newRow("a-bomb") << "A-bomb"
                                << "атомная бомба";
    }

    void realDictionary()
    {
        QFETCH(QString, word);
        QFETCH(QString, translation);
        const QString program = qEnvironmentVariable("DAKTILON_PROGRAM_DIR");
        if (!QFile::exists(program + QStringLiteral("/Dic/En-Ru-Lexaru.ix1")))
            QSKIP("the converted dictionary is not built (DAKTILON_BUILD_DATA is off)");
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(program), &shortDic);
        QTextDocument doc;
        dictionary.setTarget(&doc);
        QVERIFY(dictionary.showTranslation(word));
        QVERIFY(!dictionary.isDisabled());
        QCOMPARE(dictionary.lastShownWord(), word);
        const QString text = doc.toPlainText();
        QVERIFY2(text.startsWith(word + QLatin1Char('\n')), qPrintable(text.left(200)));
        QVERIFY2(text.contains(translation), qPrintable(text.left(200)));
        // Card markup that reached the document would show up as these pieces of tags.
        QVERIFY2(!text.contains(QStringLiteral("[/")) && !text.contains(QStringLiteral("[m")),
            qPrintable(text.left(200)));
        const qsizetype row = shortDic.indexOf(word, true);
        QVERIFY(row >= 0);
        // A line of the short dictionary has the form word=translation, and three letters of the
        // translation are compared, because the line may be worded differently from the card: for
        // "time" it has to begin with "time=вре".
        QVERIFY2(shortDic.line(row).startsWith(word + QLatin1Char('=') + translation.left(3)),
            qPrintable(shortDic.line(row)));
    }
};

QTEST_MAIN(TestDictionary)
#include "test_dictionary.moc"
