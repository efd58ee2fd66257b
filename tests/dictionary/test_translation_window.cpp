/*
 * Checks the separate translation window on a Dictionary of its own, without the main window. The
 * dictionary holds what the window has to show, be it a word asked for earlier or the report on
 * missing files, and the window picks it up when it is made or shown. The tests declare folder,
 * short dictionary, Dictionary and window in that order, so that each is destroyed before the
 * things it was built on.
 */
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "dictionary/widgets/TranslationWindow.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

namespace {

// Writes a complete set of dictionary files. The short dictionary gets the single word "cat",
// while the card files are copied unchanged from the fixtures and hold more words.
void fillDic(const TestFolder &folder)
{
    for (const char *name : { "En-Ru-Lexaru.dsl", "En-Ru-Lexaru.ix1", "En-Ru-Lexaru.ix2" }) {
        QFile file(QStringLiteral(DK_DIC_FIXTURES "/cards/") + QLatin1String(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        folder.write(QStringLiteral("Dic/") + QLatin1String(name), file.readAll());
    }
    for (const char *name : { "En-Ru-Lexaru_abrv.rtf", "En-Ru-Lexaru_simv.rtf" })
        folder.write(QStringLiteral("Dic/") + QLatin1String(name), "{\\rtf1 x\\par}");
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt"), "cat\r\n");
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt"), "cat=\xea\xee\xf2\r\n");
}

} // namespace

class TestTranslationWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordAskedWhileHiddenIsShownWithTheWindow()
    {
        TestFolder folder;
        fillDic(folder);
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        // Marked hidden, the dictionary cannot show a card yet: showTranslation() returns false
        // and keeps the word for later.
        dictionary.setPanelVisible(false);
        dictionary.startLoading();
        QVERIFY(!dictionary.showTranslation(QStringLiteral("cat")));

        TranslationWindow window(dictionary);
        // Nobody asks for "cat" again after this. Showing the window alone has to bring up the
        // kept word.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.caption(), QStringLiteral("cat"));
        QVERIFY(window.card()->toPlainText().contains(QStringLiteral("кот")));
        QVERIFY(window.card()->isReadOnly());
        // The cursor stands at the start, so a long card opens at its first line and not at its
        // end.
        QCOMPARE(window.card()->textCursor().position(), 0);
        // The lookup also selects the word's row in the short dictionary, here 0.
        QCOMPARE(shortDic.selectedRow(), 0);
    }

    void typedWordIsLookedUp()
    {
        TestFolder folder;
        fillDic(folder);
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        TranslationWindow window(dictionary);
        window.show();
        auto *edit = window.findChild<QLineEdit *>(QStringLiteral("EditTranslationWord"));
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("walk"));
        // Nothing starts the load explicitly here. The card is compared right after the key, so it
        // must have been read by the time this call returns.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(window.caption(), QStringLiteral("walk"));
        // "walk" is not in the short dictionary written above, so this text can only come from the
        // card files.
        QCOMPARE(window.card()->toPlainText(), QStringLiteral("walk\n  ходьба"));
        // A word that is not there leaves the card as it was.
        edit->setText(QStringLiteral("zzz"));
        // A failed lookup must not clear the caption or the card, so both are compared with the
        // earlier word again.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(window.caption(), QStringLiteral("walk"));
        QCOMPARE(window.card()->toPlainText(), QStringLiteral("walk\n  ходьба"));
    }

    void missingFilesAreReportedInTheWindow()
    {
        TestFolder folder;
        ShortDictionary shortDic;
        Dictionary dictionary(ProgramFolder(folder.root()), &shortDic);
        TranslationWindow window(dictionary);
        window.show();
        // Returns for an empty folder too: the attempt ends with the dictionary disabled instead
        // of loaded.
        dictionary.waitUntilLoaded();
        QVERIFY(dictionary.isDisabled());
        QCOMPARE(window.card()->toPlainText(), Dictionary::missingFilesReport().join(QLatin1Char('\n')));
        // A window made after the report shows it too.
        TranslationWindow later(dictionary);
        // This window is never shown and was not there when the report was made, so it has to take
        // the text from the dictionary while it is being built.
        QCOMPARE(later.card()->toPlainText(), Dictionary::missingFilesReport().join(QLatin1Char('\n')));
    }
};

QTEST_MAIN(TestTranslationWindow)
#include "test_translation_window.moc"
