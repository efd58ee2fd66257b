/*
 * Drives TextOptions through its actions, the way menu items, shortcuts and stored settings do,
 * and watches the signals and prompts that come out. A user's choice arrives as trigger() and is
 * announced in the status text, while setChecked() changes a menu switch in silence; the tests
 * lean on that difference. Forced settings take another path: applyForcedSettings() goes by the
 * exercise number, corrects the switches set beforehand and reports through the prompts object
 * passed in, which records the messages here.
 */
#include "exercises/TextOptions.h"
#include "platform/ScriptedPrompts.h"

#include <QAction>
#include <QActionGroup>
#include <QSignalSpy>
#include <QTest>

class TestTextOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void altWCyclesThroughTheRepeatCounts()
    {
        TextOptions options;
        QSignalSpy status(&options, &TextOptions::statusText);
        QSignalSpy changed(&options, &TextOptions::repetitionChanged);
        const QList<int> targets { 3, 5, 7, 0 };
        // Starts from no repetition, so the fourth step has to come back round to 0.
        for (int target : targets) {
            options.repeatNextAction()->trigger();
            QCOMPARE(options.repeatTarget(), target);
            QCOMPARE(options.repeatGroup()->checkedAction(), options.repeatAction(target));
        }
        QStringList texts;
        for (const QList<QVariant> &args : status)
            texts << args.at(0).toString();
        // The list is compared whole, so an extra message or a swapped order fails as well.
        QCOMPARE(texts,
            (QStringList { "ВКЛ. повтор слов = 3", "ВКЛ. повтор слов = 5", "ВКЛ. повтор слов = 7",
                "Выкл. повтор слов" }));
        QCOMPARE(changed.size(), 4);
        QCOMPARE(options.repeatNextAction()->shortcut(), QKeySequence(QStringLiteral("Alt+W")));
    }

    void choosingTheSameCountAgainRestartsTheCount()
    {
        TextOptions options;
        // The first choice is made before the spy exists, so the one signal counted belongs to the
        // second. The target is 5 already by then, so the signal can't depend on a change of
        // value.
        options.repeatAction(5)->trigger();
        QSignalSpy changed(&options, &TextOptions::repetitionChanged);
        options.repeatAction(5)->trigger();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(options.repeatTarget(), 5);
    }

    void menuSwitchAnnounces_data()
    {
        // Object names, by which findChild() looks the action up among the children of
        // TextOptions.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("onText");
        QTest::addColumn<QString>("offText");
        QTest::newRow("word order") << "N55"
                                    << "ВКЛ. Учёт слов"
                                    << "Выкл. Учёт слов";
        QTest::newRow("bracket skipping") << "N168"
                                          << "ВКЛ. Пропускать слова в () Будет надпись: ! Ошибок "
                                          << "Выкл. Пропускать слова в () Будет надпись: ! Ошибок ";
        QTest::newRow("auto advance") << "N205"
                                      << "ВКЛ. Автопереход к следующему абзацу"
                                      << "Выкл. Автопереход к следующему абзацу";
    }
    void menuSwitchAnnounces()
    {
        QFETCH(QString, name);
        QFETCH(QString, onText);
        QFETCH(QString, offText);
        TextOptions options;
        QAction *action = options.findChild<QAction *>(name);
        QVERIFY(action);
        QSignalSpy status(&options, &TextOptions::statusText);
        action->setChecked(true); // settings and check boxes do not announce
        // Leaves the switch off whatever its default, so the first trigger() below turns it on and
        // the second off.
        action->setChecked(false);
        QCOMPARE(status.size(), 0);
        action->trigger();
        action->trigger();
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(0).at(0).toString(), onText);
        QCOMPARE(status.at(1).at(0).toString(), offText);
        // The menu mnemonic's "&" must not reach the status text.
        QCOMPARE(TextOptions::announcement(QStringLiteral("&Светлая"), true), QStringLiteral("ВКЛ. Светлая"));
    }

    void forcedSettings_data()
    {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<bool>("brackets");
        QTest::addColumn<bool>("punctuation");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("bracketsAfter");
        QTest::addColumn<bool>("punctuationAfter");
        QTest::addColumn<bool>("autoShuffleAfter");
        const QString bracketsReset
            = QStringLiteral("Был сброшен флаг \"Пропускать слова в () [Shift+Ctrl+W]\"");
        const QString punctuationSet
            = QStringLiteral("Был выставлен флаг \"уч.,:;!?\"-'()\" - учитывать ввод символов пунктуации");
        // Exercise 48 only needs punctuation counted; skipping of brackets stays on and nothing is
        // said about it.
        QTest::newRow("48, punctuation off")
            << 48 << true << false << QStringList { punctuationSet } << true << true << true;
        QTest::newRow("48, punctuation on") << 48 << true << true << QStringList {} << true << true << true;
        // Exercise 50 also switches bracket skipping off, and that message comes first.
        QTest::newRow("50, both changed in order")
            << 50 << true << false << QStringList { bracketsReset, punctuationSet } << false << true << true;
        QTest::newRow("50, nothing to change")
            << 50 << false << true << QStringList {} << false << true << true;
        // Auto shuffle goes off without a message; only the punctuation change is reported.
        QTest::newRow("97 also stops auto shuffle")
            << 97 << false << false << QStringList { punctuationSet } << false << true << false;
        // Unlike with 97, punctuation stays off here and the user is told nothing.
        QTest::newRow("98 only stops auto shuffle")
            << 98 << true << false << QStringList {} << true << false << false;
        QTest::newRow("10 untouched") << 10 << true << false << QStringList {} << true << false << true;
    }
    void forcedSettings()
    {
        QFETCH(int, exercise);
        QFETCH(bool, brackets);
        QFETCH(bool, punctuation);
        QFETCH(QStringList, messages);
        QFETCH(bool, bracketsAfter);
        QFETCH(bool, punctuationAfter);
        QFETCH(bool, autoShuffleAfter);
        TextOptions options;
        options.bracketSkippingAction()->setChecked(brackets);
        options.punctuationAction()->setChecked(punctuation);
        // Switched on for each row, since a forced switch-off could not be seen otherwise. All
        // three switches must be set before applyForcedSettings() runs.
        options.autoShuffleAction()->setChecked(true);
        ScriptedPrompts prompts;
        options.applyForcedSettings(exercise, prompts);
        QCOMPARE(prompts.texts(), messages);
        // Runs zero times for rows that expect no message; the comparison above covers those.
        for (const ScriptedPrompts::Record &r : prompts.records()) {
            QCOMPARE(r.kind, QStringLiteral("information"));
            QCOMPARE(r.title, QStringLiteral("Внимание!"));
        }
        QCOMPARE(options.bracketSkipping(), bracketsAfter);
        QCOMPARE(options.punctuationCounted(), punctuationAfter);
        QCOMPARE(options.autoShuffle(), autoShuffleAfter);
    }
};

QTEST_MAIN(TestTextOptions)
#include "test_text_options.moc"
