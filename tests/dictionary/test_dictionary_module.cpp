/*
 * Runs a whole main window over a temporary program folder to check when the dictionary is read
 * and how a word that was asked for reaches the translation panel. Folder writes the dictionary
 * files, Rig builds the services on top of them and then the window, and the tests reach the
 * dictionary parts through the window's context. Each test makes its own Rig, so nothing loaded in
 * one is seen by another. Both start with nothing loaded, cause the load, and only then compare
 * words and cards.
 */
#include "app/MainWindow.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "frame/AppContext.h"
#include "frame/AppServices.h"
#include "frame/widgets/Shell.h"
#include "platform/Clock.h"
#include "platform/KeyboardLayout.h"
#include "platform/ScriptedPrompts.h"
#include "platform/Shell.h"
#include "support/TestFolder.h"
#include "translation/TranslationPanel.h"
#include "translation/TranslationWindows.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

namespace {

// A program folder with a one-word dictionary.
struct Folder
{
    Folder()
    {
        for (const char *name : { "En-Ru-Lexaru.dsl", "En-Ru-Lexaru.ix1", "En-Ru-Lexaru.ix2" }) {
            QFile file(QStringLiteral(DK_DIC_FIXTURES "/cards/") + QLatin1String(name));
            // QVERIFY returns from the function it stands in, which here is the constructor, after
            // marking the test as failed.
            QVERIFY(file.open(QIODevice::ReadOnly));
            folder.write(QStringLiteral("Dic/") + QLatin1String(name), file.readAll());
        }
        for (const char *name : { "En-Ru-Lexaru_abrv.rtf", "En-Ru-Lexaru_simv.rtf" })
            folder.write(QStringLiteral("Dic/") + QLatin1String(name), "{\\rtf1 x\\par}");
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt"), "cat\r\n");
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt"), "cat=\xea\xee\xf2\r\n");
    }
    TestFolder folder;
};

// The main window over it.
struct Rig
{
    Folder files;
    ManualClock clock { 1000 };
    ScriptedPrompts prompts;
    RecordingShell shell;
    KeyboardLayout keyboard;
    // Must stay the last member: its initializer calls services(), which takes the addresses of
    // the members above. It is also destroyed first, while they still exist.
    MainWindow window { services() };

    // The result points into this Rig, so the Rig has to stay in place as long as the window
    // lives.
    AppServices services()
    {
        AppServices s;
        s.folder = ProgramFolder(files.folder.root());
        s.clock = &clock;
        s.prompts = &prompts;
        s.shell = &shell;
        s.keyboard = &keyboard;
        return s;
    }
};

} // namespace

class TestDictionaryModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An idle window reads no dictionary; the first key starts the load, and a list read before
    // the load is done waits for it.
    void loadsAtTheFirstKeyOrFirstUse_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("the first key") << true;
        QTest::newRow("the short dictionary read first") << false;
    }

    void loadsAtTheFirstKeyOrFirstUse()
    {
        QFETCH(bool, key);
        Rig rig;
        Dictionary &dictionary = rig.window.context().get<Dictionary>();
        // Attached before the window is shown, so a load that starts early is still counted.
        QSignalSpy loaded(&dictionary, &Dictionary::loaded);
        rig.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        // Lets the event loop run for a moment, so that a load started by mere idling would show
        // up in the next check.
        QTest::qWait(50);
        QVERIFY(!dictionary.isLoaded());
        if (key) {
            QTest::keyClick(&rig.window, Qt::Key_Shift);
            // wait() sees only signals emitted after it begins. The count covers a load that was
            // over before that.
            QVERIFY(loaded.wait(5000) || loaded.count() == 1);
        }
        // In the row without a key nothing has started the load yet, so this call has to start it
        // and wait for its end before it can answer 1.
        QCOMPARE(rig.window.context().get<ShortDictionary>().wordCount(), 1);
        QVERIFY(dictionary.isLoaded());
        QCOMPARE(rig.window.context().get<ShortDictionary>().line(0), QStringLiteral("cat=кот"));
    }

    void showsCardsOnceLoaded()
    {
        Rig rig;
        MainWindow &window = rig.window;
        Dictionary &dictionary = window.context().get<Dictionary>();
        QSignalSpy loaded(&dictionary, &Dictionary::loaded);
        QVERIFY(!dictionary.isLoaded());

        window.show();
        QTest::keyClick(&window, Qt::Key_Shift);
        QVERIFY(loaded.wait(5000) || loaded.count() == 1);
        QCOMPARE(window.context().get<ShortDictionary>().wordCount(), 1);

        // A word asked for before the translation panel is shown waits for it.
        QVERIFY(!dictionary.showTranslation(QStringLiteral("cat")));
        window.context().pages->showPage(Page::Execution);
        QAction *open = window.findChild<QAction *>(QStringLiteral("ActionTranslate"));
        QVERIFY(open);
        // Opening the panel is what shows the waiting word: no second request for "cat" is made
        // before the caption and card are compared.
        open->trigger();
        auto *card = window.findChild<QTextBrowser *>(QStringLiteral("RichEditPer1"));
        QVERIFY(card);
        QVERIFY(card->isVisible());
        const TranslationWindows &windows = window.context().get<TranslationPanel>().windows();
        QCOMPARE(windows.caption(0), QStringLiteral("cat"));
        QVERIFY(card->toPlainText().contains(QStringLiteral("кот")));
    }
};

QTEST_MAIN(TestDictionaryModule)
#include "test_dictionary_module.moc"
