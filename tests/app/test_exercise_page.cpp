/*
 * Checks how an exercise's description is cut into the text to type, and how choosing and starting
 * an exercise drives the main window. The first tests call the cutting functions on plain strings;
 * the others open the window through a fixture and work its widgets by object name, most of them
 * after writing description files into the fixture's folder. Those files go in before open(). The
 * list index counts from 0 while file names and running exercise numbers count from 1, so index 4
 * stands for upr5.up.
 */
#include "AppFixture.h"
#include "TypingHelpers.h"

#include "exercises/ExerciseText.h"
#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "session/TypingSession.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>

namespace {

// A description laid out as the shipped ones: the text in its own paragraph
// with one empty line before and after it.
QByteArray description(const QString &text)
{
    // The text has to stand between "Текст:" and "Цель:"; without the second mark cutsTheText()
    // expects an empty result.
    const QString plain = QStringLiteral("Упражнение\r\nТекст:\r\n\r\n") + text
        + QStringLiteral("\r\n\r\nЦель: научиться.\r\n");
    QByteArray out;
    for (QChar c : plain) {
        // Encodes by hand into Windows-1251: ASCII passes through, and А to я shift to 0xC0-0xFF,
        // so т (U+0442) becomes 0xC0 + 0x32 = 0xF2. Other characters, such as ё or №, are dropped
        // without notice, so test texts must keep to these two ranges.
        const ushort u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else if (u >= 0x410 && u <= 0x44F)
            out.append(char(0xC0 + (u - 0x410)));
    }
    return out;
}

} // namespace

class TestExercisePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with cutsTheText() by the _data suffix and runs that test once per row.
    void cutsTheText_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("text");
        QTest::newRow("own paragraph")
            << QStringLiteral("Заголовок\r\nТекст:\r\n\r\nфыва олдж\r\n\r\nЦель: ряд") << QStringLiteral("фыва олдж");
        // The line break goes and no space takes its place, so олдж and ждло come out as the
        // single word олджждло.
        QTest::newRow("two paragraphs glue the words")
            << QStringLiteral("Текст:\r\n\r\nфыва олдж\r\nждло авыф\r\n\r\nЦель:") << QStringLiteral("фыва олджждло авыф");
        QTest::newRow("no goal gives nothing") << QStringLiteral("Текст:\r\n\r\nфыва\r\n\r\n") << QString();
    }
    void cutsTheText()
    {
        QFETCH(QString, plain);
        QFETCH(QString, text);
        QCOMPARE(cutExerciseText(plain), text);
    }

    void phraseFileName()
    {
        QCOMPARE(cutPhraseFileName(QStringLiteral("Текст в файле:\r\n phrases.up \r\nЦель: фразы")),
                 QStringLiteral("phrases.up"));
    }

    void captionsFromUprspIni()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/uprsp.ini"), "one\r\ntwo\r\nthree\r\n");
        f.folder.write(QStringLiteral("Sys/upr3.up"), description(QStringLiteral("три")));
        MainWindow *w = f.open();
        auto *list = w->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        auto *upDown = w->findChild<QSpinBox *>(QStringLiteral("UpDown1"));
        // Three lines in uprsp.ini give three entries and a highest index of 2. Only upr3.up is
        // written, so finding три proves that index 2 led to that file.
        QCOMPARE(list->count(), 3);
        QCOMPARE(upDown->maximum(), 2);
        list->setCurrentIndex(2);
        QCOMPARE(upDown->value(), 2);
        QVERIFY(exercisePageOf(w)->descriptionText().contains(QStringLiteral("три")));
    }

    void missingDescriptionIsNamed()
    {
        AppFixture f;
        MainWindow *w = f.open();
        exercisePageOf(w)->setSelectedIndex(4);
        const QString shown = w->findChild<QTextBrowser *>(QStringLiteral("JvRichEditUp1"))->toPlainText();
        // Only the two ends of the message are compared, so the folder part of the path between
        // them may vary.
        QVERIFY(shown.startsWith(QStringLiteral("ОШИБКА. Не найден файл: ")));
        QVERIFY(shown.endsWith(QStringLiteral("upr5.up")));
    }

    // An exercise chosen while its page is not on screen (a restored session, the next-exercise
    // keys) has its description when the page is shown, and its text whenever it is asked for.
    void descriptionOfAnExerciseChosenOffThePage()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr1.up"), description(QStringLiteral("раз")));
        f.folder.write(QStringLiteral("Sys/upr2.up"), description(QStringLiteral("два")));
        MainWindow *w = f.open();
        auto *window = w->findChild<QTextBrowser *>(QStringLiteral("JvRichEditUp1"));
        w->context().pages->showPage(Page::Execution);
        exercisePageOf(w)->setSelectedIndex(1);
        // The description must be right while the Execution page is still up; the browser widget
        // itself is read only after its own page is back.
        QVERIFY(exercisePageOf(w)->descriptionText().contains(QStringLiteral("два")));
        exercisePageOf(w)->setSelectedIndex(0);
        w->context().pages->showPage(Page::Exercise);
        QVERIFY(window->toPlainText().contains(QStringLiteral("раз")));
    }

    void enterInTheListStartsTheExercise()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr1.up"), description(QStringLiteral("фыва олдж фыва")));
        MainWindow *w = f.open();
        auto *list = w->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        exercisePageOf(w)->setSelectedIndex(0);
        list->setFocus();
        // The key is sent to the combo box, so this covers a start from the list without a click
        // on the button.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w->currentPage(), Page::Execution);
        QCOMPARE(executionPageOf(w)->hintEdit()->toPlainText(), QStringLiteral("фыва олдж фыва"));
        QVERIFY(executionPageOf(w)->hintEdit()->isReadOnly());
        QCOMPARE(part<ExerciseRunner>(w).runningExercise(), 1);
        auto *finish = w->findChild<QPushButton *>(QStringLiteral("BitBtn4"));
        QVERIFY(finish->isVisible());
        QCOMPARE(finish->text(), QStringLiteral("Закончить упражнение №1"));
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->text(),
                 QStringLiteral("Выполнить НОВОЕ упражнение"));
    }

    void englishExerciseStartsUnderEnglish()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr51.up"), description(QStringLiteral("asdf jkl; asdf")));
        MainWindow *w = f.open();
        exercisePageOf(w)->setSelectedIndex(50);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(f.keyboard.active(), KeyboardLayout::Language::English);
        QVERIFY(f.keyboard.englishActive());
    }

    void punctuationExerciseSwitchesPunctuationOn()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr48.up"), description(QStringLiteral("да, нет.")));
        MainWindow *w = f.open();
        // Switched off first, so the check below can pass only if starting the exercise turned the
        // option on again.
        part<TextOptions>(w).punctuationAction()->setChecked(false);
        exercisePageOf(w)->setSelectedIndex(47);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(part<TextOptions>(w).punctuationCounted());
        QVERIFY(f.prompts.texts().contains(
            QStringLiteral("Был выставлен флаг \"уч.,:;!?\"-'()\" - учитывать ввод символов пунктуации")));
    }

    void garbageDescriptionDoesNotCrash()
    {
        AppFixture f;
        // Unclosed groups, a broken hex escape, control characters and a long run of 0xFF bytes:
        // input that starts like RTF and never becomes valid.
        QByteArray junk("{\\rtf1{{{{\\'zz\x01\x02");
        junk.append(QByteArray(5000, '\xff'));
        f.folder.write(QStringLiteral("Sys/upr2.up"), junk);
        MainWindow *w = f.open();
        exercisePageOf(w)->setSelectedIndex(1);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        typeText(executionPageOf(w)->inputEdit(), QStringLiteral("abc "));
        const bool hintEmpty = executionPageOf(w)->hintEdit()->toPlainText().trimmed().isEmpty();
        // What survives the parsing is left open. With an empty hint no error is expected; with
        // any text in it, abc, ended by its space, must count as one error.
        QCOMPARE(part<TypingSession>(w).errorCount, hintEmpty ? 0 : 1);
    }
};

// The test class is declared in a .cpp file, so the meta-object code generated for its slots has
// to be included right here.
QTEST_MAIN(TestExercisePage)
#include "test_exercise_page.moc"
