/*
 * Tests the pupils dialog on its own, without the main window. DialogRig gives it a temporary
 * folder, scripted prompts and callbacks that record password requests, switches and status texts.
 * A test queues its answers, fills the fields or selects a row, calls the dialog's method
 * directly, then compares the recorded calls and the files. Opening the rig again builds a new
 * dialog that reads the file afresh, while the run state and the records carry over, which is how
 * rules depending on the current pupil are reached.
 */
#include "platform/Cp1251.h"
#include "platform/ScriptedPrompts.h"
#include "platform/TextFiles.h"
#include "students/StudentList.h"
#include "students/widgets/InputBox.h"
#include "students/widgets/StudentsDialog.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The dialog over a throw-away program folder; password answers and switches are recorded.
struct DialogRig
{
    TestFolder folder;
    ScriptedPrompts prompts;
    // This survives reopening: the pupil recorded by switchTo is the current one for the next
    // dialog.
    StudentsRunState state;
    // Once these run out, further prompts get an empty text, which the dialog takes as cancelled.
    QStringList answers; // password answers, in order
    QStringList asked; // captions of the password prompts
    // Names handed to switchTo, in order. It stays empty when a choice is refused.
    QStringList switches;
    QStringList statuses; // texts for the status line
    // Declared last and so destroyed first, before the folder, prompts and state it was built
    // with.
    std::unique_ptr<StudentsDialog> dialog;

    StudentsDialog &open()
    {
        // A second call replaces the dialog but clears none of the records, so a test that counts
        // from zero again has to clear them itself.
        dialog = std::make_unique<StudentsDialog>(ProgramFolder(folder.root()), prompts, nullptr, state);
        dialog->askPassword = [this](const QString &caption, const QString &) {
            asked.append(caption);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        // Stands in for the main window. Returning true reports that the switch succeeded, which
        // lets the dialog close as accepted.
        dialog->switchTo = [this](const QString &name) {
            switches.append(name);
            state.current = name;
            return true;
        };
        dialog->showStatus = [this](const QString &text) { statuses.append(text); };
        // This must follow the callbacks, because the message about ignored twins is sent through
        // showStatus while the dialog is being prepared.
        dialog->prepare();
        return *dialog;
    }
    QLineEdit *edit(const char *name) const { return dialog->findChild<QLineEdit *>(QLatin1String(name)); }
    QListWidget *names() const { return dialog->findChild<QListWidget *>(QStringLiteral("ListBoxStudents")); }
    QWidget *widget(const char *name) const { return dialog->findChild<QWidget *>(QLatin1String(name)); }
    // Password and confirmation are always equal here, so a test of differing ones has to fill the
    // fields itself.
    void create(const QString &name, const QString &password = {})
    {
        edit("EditName")->setText(name);
        edit("EditPassword")->setText(password);
        edit("EditConfirm")->setText(password);
        dialog->createStudent();
    }
    // An unlisted name gives index -1, which leaves no row selected.
    void select(const QString &name) { names()->setCurrentRow(dialog->list().indexOf(name)); }
    // Questions are recorded in the same place as errors, so the records are narrowed down by
    // kind.
    QStringList errors() const
    {
        QStringList texts;
        for (const auto &r : prompts.records())
            if (r.kind == QLatin1String("error"))
                texts.append(r.text);
        return texts;
    }
};

class TestStudentsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createAndChooseWithoutPassword()
    {
        DialogRig rig;
        rig.open();
        rig.create(QStringLiteral("Петя"));
        QVERIFY(rig.folder.exists(QStringLiteral("Sys/Петя")));
        // The expected bytes are Петя in code page 1251, written out so that the check does not
        // lean on the program's own encoder.
        QCOMPARE(rig.folder.read(QStringLiteral("Sys/Usr.rhp")), QByteArray("\xcf\xe5\xf2\xff-Pr\r\n"));
        rig.select(QStringLiteral("Петя"));
        rig.dialog->chooseSelected();
        // Without a stored digest there is nothing to verify, so no password may be asked for.
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.switches, QStringList { "Петя" });
        QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));

        // The reopened dialog finds Петя as the current pupil, so choosing him again gives a
        // message and no second switch.
        rig.open();
        rig.select(QStringLiteral("Петя"));
        rig.dialog->chooseSelected();
        QCOMPARE(rig.errors(), QStringList { "Пользователь уже и так выбран" });
        QCOMPARE(rig.switches.size(), 1);
    }

    void createRejects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("error");
        // Three blanks count as no name at all, not as wrong characters.
        QTest::newRow("blank name") << "   "
                                    << ""
                                    << ""
                                    << "Не введено имя ученика";
        QTest::newRow("listed name") << "Аня"
                                     << ""
                                     << ""
                                     << "Такой ученик уже есть. Впишите другое имя ученика.";
        // The name is new and valid, so the differing passwords are the one reason to refuse.
        QTest::newRow("passwords differ") << "Боря"
                                          << "a"
                                          << "b"
                                          << "Пароли не совпадают.";
        // setText does not go through the keyboard, so the dots reach createStudent() although the
        // field would drop them when typed.
        QTest::newRow("dot dot")
            << ".."
            << ""
            << ""
            << "Имя ученика может состоять только из русских и латинских букв (кроме «ё»), "
               "цифр, пробела и «_».";
    }
    void createRejects()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, error);
        DialogRig rig;
        rig.open();
        // This creation must succeed silently, since the error compared below has to be the one
        // record of its kind.
        rig.create(QStringLiteral("Аня"));
        rig.edit("EditName")->setText(name);
        rig.edit("EditPassword")->setText(password);
        rig.edit("EditConfirm")->setText(confirmation);
        rig.dialog->createStudent();
        QCOMPARE(rig.errors(), QStringList { error });
        QCOMPARE(rig.dialog->list().names(), QStringList { "Аня" });
    }

    void createRefusesCaseTwins_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("candidate");
        QTest::newRow("Cyrillic small") << QStringLiteral("Петя") << QStringLiteral("петя");
        QTest::newRow("Cyrillic capitals") << QStringLiteral("Вася") << QStringLiteral("ВАСЯ");
        QTest::newRow("Latin") << "Ivan"
                               << "ivan";
    }
    void createRefusesCaseTwins()
    {
        QFETCH(QString, listed);
        QFETCH(QString, candidate);
        DialogRig rig;
        rig.open();
        rig.create(listed, QStringLiteral("секрет"));
        // The whole file is kept as bytes, digest included, to show that the refused creation
        // leaves it untouched.
        const QByteArray file = rig.folder.read(QStringLiteral("Sys/Usr.rhp"));
        rig.create(candidate);
        QCOMPARE(rig.errors(), QStringList { "Такой ученик уже есть. Впишите другое имя ученика." });
        // The refusal has to come before a folder is made, so Sys holds the folder of the listed
        // pupil alone.
        QCOMPARE(QDir(rig.folder.path(QStringLiteral("Sys"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList { listed });
        QCOMPARE(rig.folder.read(QStringLiteral("Sys/Usr.rhp")), file);
        QCOMPARE(rig.dialog->list().names(), QStringList { listed });
    }

    void caseTwinsInAFileAreLeftOut()
    {
        DialogRig rig;
        // The line is put together as the program stores it. The name in the digest has to be the
        // one before "-Pr", or the right password would not verify.
        const QString locked = QStringLiteral("Петя-Pr")
            + students::passwordDigest(QStringLiteral("Петя"), QStringLiteral("секрет"));
        rig.folder.write(QStringLiteral("Sys/Usr.rhp"),
            cp1251::encode(locked + QStringLiteral("\r\nАня-Pr\r\nпетя-Pr\r\nПЕТЯ-Pr\r\n")));
        rig.open();
        // Both ignored names are reported in one text, in the order of the file.
        QCOMPARE(rig.statuses,
            QStringList { "Ученики с одинаковыми именами без учёта регистра пропущены: петя, ПЕТЯ" });
        QStringList shown;
        // The rows are read from the list box itself, so this checks what the user sees and not
        // just the list behind it.
        for (int i = 0; i < rig.names()->count(); ++i)
            shown.append(rig.names()->item(i)->text());
        QCOMPARE(shown, (QStringList { "Аня", "Петя" }));

        // The one listed keeps its password.
        rig.answers = { QStringLiteral("не то") };
        rig.select(QStringLiteral("Петя"));
        rig.dialog->chooseSelected();
        QCOMPARE(rig.asked, QStringList { "Внимание!" });
        QCOMPARE(rig.errors(), QStringList { "Пароль не верен" });
        QVERIFY(rig.switches.isEmpty());

        // Rewriting the list keeps the ignored lines, after the one they yield to.
        rig.create(QStringLiteral("Боря"));
        // Боря is sorted in between, and both twins follow Петя's line. Had they moved ahead of
        // it, one of them without a password would win at the next load.
        QCOMPARE(textfiles::readLines(rig.folder.path(QStringLiteral("Sys/Usr.rhp"))).lines,
            (QStringList { "Аня-Pr", "Боря-Pr", locked, "петя-Pr", "ПЕТЯ-Pr" }));

        // The texts add up over several dialogs, so the earlier message has to go first.
        rig.statuses.clear();
        rig.folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(locked));
        rig.open();
        QVERIFY2(rig.statuses.isEmpty(), "nothing to say without twins");
    }

    void passwordPrompt_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<bool>("switched");
        QTest::newRow("right") << "секрет" << QStringList() << true;
        // The capital letter makes this a different password.
        QTest::newRow("wrong") << "Секрет" << QStringList { "Пароль не верен" } << false;
        // An empty answer is what a cancelled prompt gives, so the dialog stays silent instead of
        // calling the password wrong.
        QTest::newRow("cancelled: no message") << "" << QStringList() << false;
    }
    void passwordPrompt()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, errors);
        QFETCH(bool, switched);
        DialogRig rig;
        rig.open();
        rig.create(QStringLiteral("Аня"), QStringLiteral("секрет"));
        rig.answers = { answer };
        rig.select(QStringLiteral("Аня"));
        rig.dialog->chooseSelected();
        QCOMPARE(rig.asked, QStringList { "Внимание!" });
        QCOMPARE(rig.errors(), errors);
        // Both the wrong and the cancelled answer must stop before the switch.
        QCOMPARE(rig.switches.size(), switched ? 1 : 0);
    }

    void teacherRulesAndWaiver()
    {
        DialogRig rig;
        rig.open();
        // Аня is created while the list has no teacher, so the limits tested below do not apply
        // yet.
        rig.create(QStringLiteral("Аня"), QStringLiteral("аня"));
        rig.create(QStringLiteral("Учитель_1"), QStringLiteral("учу"));

        // An ordinary pupil (or nobody) may not create or delete once a teacher exists.
        rig.open();
        QVERIFY(!rig.widget("ButtonCreate")->isEnabled());
        QVERIFY(!rig.widget("ButtonDelete")->isEnabled());
        QVERIFY(!rig.edit("EditName")->isEnabled());
        // The dialog is never shown in this test, so isVisible() would be false for all its parts.
        // isHidden() tells whether the box itself was hidden.
        QVERIFY(rig.widget("CheckBoxWaiver")->isHidden());

        rig.answers = { QStringLiteral("учу") };
        rig.select(QStringLiteral("Учитель_1"));
        rig.dialog->chooseSelected();
        // From here on the teacher is the current pupil in the run state, and the next dialog goes
        // by that.
        QCOMPARE(rig.switches, QStringList { "Учитель_1" });

        rig.open();
        // With the teacher current, creating and deleting are allowed and the waiver can be set.
        QVERIFY(rig.widget("ButtonCreate")->isEnabled());
        QVERIFY(rig.widget("ButtonDelete")->isEnabled());
        QVERIFY(!rig.widget("CheckBoxWaiver")->isHidden());
        rig.dialog->findChild<QCheckBox *>(QStringLiteral("CheckBoxWaiver"))->setChecked(true);

        // The waiver spares an ordinary pupil's password, never a teacher's.
        rig.asked.clear();
        rig.select(QStringLiteral("Аня"));
        rig.dialog->chooseSelected();
        // Аня has a password, so the empty record is due to the waiver alone.
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.switches.constLast(), QStringLiteral("Аня"));

        rig.open();
        // Аня is current now, so creating is barred again. The waiver box stays in view so that it
        // can still be unticked.
        QVERIFY(!rig.widget("ButtonCreate")->isEnabled());
        QVERIFY2(!rig.widget("CheckBoxWaiver")->isHidden(), "shown while ticked");
        rig.select(QStringLiteral("Учитель_1"));
        // The method is called directly, whatever the state of the button. No answer is queued, so
        // the teacher's password prompt counts as cancelled and both pupils remain.
        rig.dialog->deleteSelected();
        QCOMPARE(rig.asked, QStringList { "Введите пароль пользователя" });
        QCOMPARE(rig.dialog->list().size(), 2);

        rig.asked.clear();
        // This is the "no" to the question whether to delete. It is reached without a password
        // because of the waiver, and refusing it keeps Аня.
        rig.prompts.push(false);
        rig.select(QStringLiteral("Аня"));
        rig.dialog->deleteSelected();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.dialog->list().size(), 2);

        // Unticking it while an ordinary pupil is current hides it.
        rig.dialog->findChild<QCheckBox *>(QStringLiteral("CheckBoxWaiver"))->setChecked(false);
        QVERIFY(rig.widget("CheckBoxWaiver")->isHidden());
    }

    void deletingKeepsTheFolder()
    {
        DialogRig rig;
        rig.open();
        rig.create(QStringLiteral("Аня"));
        rig.folder.write(QStringLiteral("Sys/Аня/LBox1.rh"), "x  1\r\n");
        // The answer has to be queued before deleteSelected() asks its question.
        rig.prompts.push(true);
        rig.select(QStringLiteral("Аня"));
        rig.dialog->deleteSelected();
        QCOMPARE(rig.prompts.records().constLast().text, QStringLiteral("Удалить пользователя?"));
        QVERIFY(rig.dialog->list().lines().isEmpty());
        // Removing the last pupil leaves a list file without content.
        QCOMPARE(rig.folder.read(QStringLiteral("Sys/Usr.rhp")), QByteArray());
        QCOMPARE(rig.folder.read(QStringLiteral("Sys/Аня/LBox1.rh")), QByteArray("x  1\r\n"));

        // A folder left over from a deleted pupil is no obstacle: creating the same name again
        // takes it over with its files unchanged.
        rig.create(QStringLiteral("Аня"));
        QVERIFY(rig.errors().isEmpty());
        QCOMPARE(rig.folder.read(QStringLiteral("Sys/Аня/LBox1.rh")), QByteArray("x  1\r\n"));
    }

    void nameFieldDropsKeys()
    {
        DialogRig rig;
        rig.open();
        rig.dialog->show();
        QLineEdit *name = rig.edit("EditName");
        name->clear();
        name->setFocus();
        // One key event per character: keyClicks would narrow the Cyrillic letters.
        for (QChar c : QStringLiteral("Алёна-2.x_ Z"))
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Of the twelve characters "ё", the dash and the dot are dropped, and nine remain, among
        // them the blank and "_".
        QCOMPARE(name->text(), QStringLiteral("Ална2x_ Z"));
    }

    void storedIndexPreselects_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("selected");
        QTest::newRow("within the list") << 1 << 1;
        // An index beyond the end selects nothing; it is not moved to the last pupil.
        QTest::newRow("5 of three: nothing") << 5 << -1;
        QTest::newRow("none") << -1 << -1;
    }
    void storedIndexPreselects()
    {
        QFETCH(int, stored);
        QFETCH(int, selected);
        DialogRig rig;
        rig.folder.write(QStringLiteral("Sys/Usr.rhp"), "a-Pr\r\nb-Pr\r\nc-Pr\r\n");
        // The index has to be set before open(), since the preselection is made while the dialog
        // is being prepared.
        rig.state.storedIndex = stored;
        rig.open();
        QCOMPARE(rig.names()->currentRow(), selected);
    }

    void inputBoxGivesTextOrNothing()
    {
        InputBox box;
        box.prepare(QStringLiteral("Внимание!"), QStringLiteral("Введите пароль пользователя:"), true);
        QCOMPARE(box.edit()->echoMode(), QLineEdit::Password);
        // The timer is set before exec(), which blocks, and fires once the box runs its event
        // loop.
        QTimer::singleShot(0, &box, [&box] {
            box.edit()->setText(QStringLiteral("x"));
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        box.exec();
        // The text was typed but Escape cancelled the box, so it must not come back as an answer.
        QCOMPARE(box.answer(), QString());
        QTimer::singleShot(0, &box, [&box] {
            box.edit()->setText(QStringLiteral("x"));
            box.accept();
        });
        // The same box runs a second time, so the earlier cancelling must not stick to it.
        box.exec();
        QCOMPARE(box.answer(), QStringLiteral("x"));
    }
};

// Dialogs and key events need a full application object.
QTEST_MAIN(TestStudentsDialog)
#include "test_students_dialog.moc"
