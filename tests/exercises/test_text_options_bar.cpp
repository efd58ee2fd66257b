/*
 * Checks that the option widgets and the actions of TextOptions stay in step whichever side is
 * changed: by a click on a label or box, from the menu, or by a call. Each test builds its own
 * TextOptions and ScriptedPrompts and hands both to the bar or to ParagraphOptions. The prompts
 * object answers questions from a queue and records what was asked, so the tests can check the
 * dialogs without opening any. Widgets and actions are found by object name, so renaming one
 * breaks the test that looks for it.
 */
#include "exercises/TextOptions.h"
#include "exercises/widgets/ParagraphOptions.h"
#include "platform/ScriptedPrompts.h"
#include "session/widgets/TextOptionsBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class TestTextOptionsBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row names three objects that belong together: the label to click, its check box and the
    // action that holds the option.
    void clickingALabelTogglesItsOption_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("action");
        QTest::newRow("word order") << "LabelCBx2"
                                    << "CheckBox2"
                                    << "N55";
        QTest::newRow("case") << "LabelCBx5"
                              << "CheckBox5"
                              << "N266";
        QTest::newRow("punctuation") << "LabelUchZ"
                                     << "CheckBoxUchZ"
                                     << "N267";
        QTest::newRow("auto shuffle") << "LabelCBx0"
                                      << "CheckBox00"
                                      << "N183";
    }
    void clickingALabelTogglesItsOption()
    {
        QFETCH(QString, label);
        QFETCH(QString, box);
        QFETCH(QString, action);
        TextOptions options;
        ScriptedPrompts prompts;
        TextOptionsBar bar(options, prompts);
        // With text in the hint window a click on the punctuation box would bring up the question.
        // The empty record at the end therefore shows that neither the label nor the menu item
        // asks.
        bar.setHintHasText([] { return true; });
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *labelWidget = bar.findChild<QLabel *>(label);
        auto *boxWidget = bar.findChild<QCheckBox *>(box);
        QAction *option = options.findChild<QAction *>(action);
        QVERIFY(labelWidget && boxWidget && option);
        // The starting state is read rather than assumed, so the same steps serve options that
        // start on and options that start off.
        const bool before = option->isChecked();
        QTest::mouseClick(labelWidget, Qt::LeftButton);
        QCOMPARE(option->isChecked(), !before);
        QCOMPARE(boxWidget->isChecked(), !before);
        option->trigger(); // the menu item
        QCOMPARE(boxWidget->isChecked(), before);
        QVERIFY(prompts.records().isEmpty()); // only the punctuation box itself asks
    }

    void punctuationBoxAsksBeforeReloading_data()
    {
        QTest::addColumn<bool>("hintHasText");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("checkedAfter");
        QTest::addColumn<int>("reloads");
        // An empty QVariant is the answer for Cancel. The option starts on, so after the click is
        // taken back it is on again and no reload is requested.
        QTest::newRow("Cancel switches it back") << true << QVariant() << true << 0;
        QTest::newRow("OK reloads") << true << QVariant(true) << false << 1;
        // Nothing is asked here, so the answer pushed by the test stays unused and the option
        // simply goes off.
        QTest::newRow("empty hint window, no question") << false << QVariant() << false << 0;
    }
    void punctuationBoxAsksBeforeReloading()
    {
        QFETCH(bool, hintHasText);
        QFETCH(QVariant, answer);
        QFETCH(bool, checkedAfter);
        QFETCH(int, reloads);
        TextOptions options;
        ScriptedPrompts prompts;
        // The answer has to be queued before the click, because the question comes up while the
        // click is being handled.
        prompts.push(answer);
        TextOptionsBar bar(options, prompts);
        bar.setHintHasText([hintHasText] { return hintHasText; });
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy reload(&bar, &TextOptionsBar::punctuationReloadRequested);
        auto *box = bar.findChild<QCheckBox *>(QStringLiteral("CheckBoxUchZ"));
        // The checkedAfter column only makes sense if the option starts switched on, so that is
        // checked first.
        QVERIFY(options.punctuationCounted() && box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(options.punctuationCounted(), checkedAfter);
        QCOMPARE(box->isChecked(), checkedAfter);
        QCOMPARE(reload.size(), reloads);
        if (hintHasText) {
            QCOMPARE(prompts.records().size(), 1);
            QCOMPARE(prompts.records().first().kind, QStringLiteral("question"));
            QCOMPARE(prompts.records().first().title, QStringLiteral("Внимание!"));
            QCOMPARE(prompts.records().first().text,
                QStringLiteral(
                    "Эта операция требует перезагрузки списка слов\nВыделится ПЕРВОЕ слово. Выполнить?"));
        } else {
            QVERIFY(prompts.records().isEmpty());
        }
    }

    // A label is grey while its option is off and blue while it is on, with a lighter blue in the
    // dark scheme. The colours must change at once both when the option changes and when the
    // scheme does.
    void optionColoursFollowStateAndScheme()
    {
        TextOptions options;
        ScriptedPrompts prompts;
        TextOptionsBar bar(options, prompts);
        auto *label = bar.findChild<QLabel *>(QStringLiteral("LabelCBx2"));
        auto *repeatLabel = bar.findChild<QLabel *>(QStringLiteral("LabelRW"));
        auto text = [](QWidget *w) { return w->palette().color(QPalette::WindowText); };
        QCOMPARE(text(label), QColor(128, 128, 128));
        options.wordOrderAction()->setChecked(true);
        QCOMPARE(text(label), QColor(0, 0, 255));
        bar.setDarkScheme(true);
        QCOMPARE(text(label), QColor(128, 128, 255));
        // Switching the scheme must not light up an option that is off: repetition keeps its grey
        // until the next call turns it on.
        QCOMPARE(text(repeatLabel), QColor(128, 128, 128));
        options.cycleRepetition();
        QCOMPARE(text(repeatLabel), QColor(128, 128, 255));
        QCOMPARE(repeatLabel->palette().color(QPalette::Window), QColor(0, 0, 0));
        bar.setDarkScheme(false);
        QCOMPARE(repeatLabel->palette().color(QPalette::Window), QColor(255, 255, 255));
    }

    void repetitionBoxAndMenuAgree()
    {
        TextOptions options;
        ScriptedPrompts prompts;
        TextOptionsBar bar(options, prompts);
        auto *box = bar.findChild<QComboBox *>(QStringLiteral("ComboBoxRW"));
        QCOMPARE(box->currentText(), QString());
        options.repeatNextAction()->trigger();
        QCOMPARE(box->currentText(), QStringLiteral("3"));
        QSignalSpy status(&options, &TextOptions::statusText);
        // QComboBox emits activated only for a choice made by the user, not when code sets the
        // index, so the signal is sent by hand. Index 3 stands for a target of 7.
        Q_EMIT box->activated(3); // the user picks "7"
        QCOMPARE(options.repeatTarget(), 7);
        QVERIFY(options.repeatAction(7)->isChecked());
        QCOMPARE(status.last().at(0).toString(), QStringLiteral("ВКЛ. повтор слов = 7"));
    }

    void autoAdvanceWarnsWhenTextIsShownAtLineEnd_data()
    {
        QTest::addColumn<bool>("showAtLineEnd");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("box, shown at line end") << true << false;
        QTest::newRow("menu, shown at line end") << true << true;
        QTest::newRow("box, not shown at line end") << false << false;
    }
    void autoAdvanceWarnsWhenTextIsShownAtLineEnd()
    {
        QFETCH(bool, showAtLineEnd);
        QFETCH(bool, fromMenu);
        TextOptions options;
        ScriptedPrompts prompts;
        ParagraphOptions paragraph(options, prompts);
        // The bar asks this function whether the text is shown at the end of a line, and the
        // warning depends on its answer.
        paragraph.setShowAtLineEnd([showAtLineEnd] { return showAtLineEnd; });
        paragraph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&paragraph));
        auto *box = paragraph.findChild<QCheckBox *>(QStringLiteral("CheckBox8"));
        // Both routes must give the same result. The click lands 5 pixels from the left edge, on
        // the box itself, since the middle of a wide widget may lie past its caption, where a
        // click does nothing.
        if (fromMenu)
            options.autoAdvanceAction()->trigger();
        else
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(options.autoAdvance());
        QVERIFY(box->isChecked());
        const QStringList expected = showAtLineEnd
            ? QStringList { QStringLiteral(
                "Так как включен \"автопереход к след абзацу\" то показ слов\nв конце не будет "
                "для \"Показывать текст по окончанию ввода слов и скрывать по Enter\".") }
            : QStringList {};
        // Comparing the whole list also catches a warning given twice, for instance once by the
        // action and once by the box that follows it.
        QCOMPARE(prompts.texts(), expected);
        // Switching it off says nothing.
        options.autoAdvanceAction()->trigger();
        QCOMPARE(prompts.texts(), expected);
        QVERIFY(!box->isChecked());
    }
};

QTEST_MAIN(TestTextOptionsBar)
#include "test_text_options_bar.moc"
