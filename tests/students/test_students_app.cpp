/*
 * Runs the main window on a temporary program folder and checks that changing the pupil keeps
 * everybody's data apart. Pupils are created and chosen in the modal dialog, exercises are typed,
 * and the results are read back from the window and from the files under Sys/<name>. While no
 * pupil is chosen, the data lies directly in Sys. A change of pupil first saves the one before,
 * then loads the new one and moves the folder lock. The tests also make this sequence fail at the
 * save, at the lock and at the password, and check that the pupil then stays the same.
 */
#include "app/AppFixture.h"
#include "platform/Cp1251.h"
#include "platform/DataFolderLock.h"
#include "platform/IniFile.h"
#include "platform/Rtf.h"
#include "platform/TextFiles.h"
#include "session/widgets/TypingEdit.h"
#include "students/widgets/StudentsDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <functional>

// Two pupils sharing the program, each typing through the real windows.
class TestStudentsApp : public QObject
{
    Q_OBJECT
private:
    // Opens "Ученики..." and acts on the dialog while it runs modally.
    static void inStudentsDialog(MainWindow *w, const std::function<void(StudentsDialog *)> &act)
    {
        // The timer must be set before the action is triggered: trigger() does not return until
        // the dialog closes, and the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, w, [w, act] {
            auto *dialog = w->findChild<StudentsDialog *>(QStringLiteral("TForm6"));
            QVERIFY(dialog);
            act(dialog);
            // A refused choice leaves the dialog open. It has to be closed here, or trigger()
            // would never return and the test would hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        w->actions()->action(QStringLiteral("N16"))->trigger();
    }
    static void create(StudentsDialog *d, const QString &name)
    {
        // The password fields are left as they are, so a test that wants a password fills them
        // beforehand.
        d->findChild<QLineEdit *>(QStringLiteral("EditName"))->setText(name);
        d->createStudent();
    }
    static void choose(MainWindow *w, const QString &name)
    {
        inStudentsDialog(w, [name](StudentsDialog *d) {
            // Rows of the list box follow the order of the list, so an index in one serves as the
            // row in the other.
            d->findChild<QListWidget *>(QStringLiteral("ListBoxStudents"))
                ->setCurrentRow(d->list().indexOf(name));
            d->chooseSelected();
        });
        // This helper is for choices that must succeed. Tests of a refusal drive the dialog
        // themselves.
        QCOMPARE(w->studentName(), name);
    }
    static void typeExercise(AppFixture &f, MainWindow *w, int index, const QString &text)
    {
        // The index counts from 0, while the exercise files and the recorded results count from 1:
        // index 0 is upr1.up and is recorded as "1".
        exercisePageOf(w)->setSelectedIndex(index);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        f.typeTimed(text, 200);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
    }
    static QStringList lines(AppFixture &f, const QString &relative)
    {
        return textfiles::readLines(f.folder.path(relative)).lines;
    }
    static QString hintText(AppFixture &f, const QString &student)
    {
        // The hint is read from the pupil's own folder on disk, so it shows what was saved and not
        // what the window holds now.
        QTextDocument doc;
        rtf::readFile(f.folder.path(QStringLiteral("Sys/%1/Rich1.rh").arg(student)), &doc);
        return doc.toPlainText().trimmed();
    }

private Q_SLOTS:
    void eachPupilKeepsOwnData()
    {
        AppFixture f;
        // The two exercises share no word, so a word found with the wrong pupil proves that data
        // was mixed up.
        f.folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(QStringLiteral("дом кот")));
        f.folder.write(QStringLiteral("Sys/upr2.up"), rtfDescription(QStringLiteral("мама мыла")));
        MainWindow *w = f.open();
        part<TextOptions>(w).wordOrderAction()->setChecked(true);

        // Both are created but neither is chosen, so the window still has no pupil afterwards.
        inStudentsDialog(w, [](StudentsDialog *d) {
            create(d, QStringLiteral("Аня"));
            create(d, QStringLiteral("Боря"));
        });
        QCOMPARE(lines(f, QStringLiteral("Sys/Usr.rhp")), (QStringList { "Аня-Pr", "Боря-Pr" }));

        choose(w, QStringLiteral("Аня"));
        // Sys was saved as Аня was chosen from no pupil: its index opens the dialog at the next start.
        IniFile programWide(f.folder.path(QStringLiteral("Sys/sys.ini")));
        QVERIFY(programWide.load());
        // Аня is the first of the two sorted names, hence index 0.
        QCOMPARE(programWide.value(u"USER", u"NIdx"), QStringLiteral("0"));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("  -  Аня")));
        typeExercise(f, w, 0, QStringLiteral("дом кот "));
        choose(w, QStringLiteral("Боря"));
        // filter() looks for the text anywhere in a row, so no row of Аня's word may have come
        // along to Боря.
        QVERIFY(part<WordLists>(w).list(WordLists::WordSpeeds).filter(QStringLiteral("дом")).isEmpty());
        typeExercise(f, w, 1, QStringLiteral("мама мыла "));
        // Going back to Аня also makes the window save Боря, whose files are read below.
        choose(w, QStringLiteral("Аня"));

        const QStringList speeds = part<WordLists>(w).list(WordLists::WordSpeeds);
        // The blank after the word keeps longer words with the same beginning out of the count.
        // One row means the speeds were loaded once and not added to older ones.
        QCOMPARE(speeds.filter(QStringLiteral("дом ")).size(), 1);
        QVERIFY(speeds.filter(QStringLiteral("мама")).isEmpty());
        QCOMPARE(hintText(f, QStringLiteral("Аня")), QStringLiteral("дом кот"));
        QCOMPARE(hintText(f, QStringLiteral("Боря")), QStringLiteral("мама мыла"));

        // The exercise column of the statistics table: one result each, in each one's folder.
        const QString exerciseColumn = StatsTable::columnFileName(1);
        // contains() on a list compares whole lines, so "1" is not satisfied by a line such as
        // "10".
        QVERIFY(lines(f, QStringLiteral("Sys/Аня/") + exerciseColumn).contains(QStringLiteral("1")));
        QVERIFY(!lines(f, QStringLiteral("Sys/Аня/") + exerciseColumn).contains(QStringLiteral("2")));
        QVERIFY(lines(f, QStringLiteral("Sys/Боря/") + exerciseColumn).contains(QStringLiteral("2")));
        QVERIFY(!lines(f, QStringLiteral("Sys/Боря/") + exerciseColumn).contains(QStringLiteral("1")));
        QCOMPARE(lines(f, QStringLiteral("Sys/Боря/LBox4.rh")).filter(QStringLiteral("мама ")).size(), 1);
        QVERIFY(lines(f, QStringLiteral("Sys/Боря/LBox4.rh")).filter(QStringLiteral("дом")).isEmpty());
    }

    // The pupil before could not be saved (a list file cannot be written): the pupil does not change,
    // so what was typed stays with the pupil it belongs to; once it can be written, the change goes on.
    void aPupilChangeWaitsForTheSave()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(QStringLiteral("дом кот")));
        MainWindow *w = f.open();
        inStudentsDialog(w, [](StudentsDialog *d) { create(d, QStringLiteral("Аня")); });
        // Аня exists but is not chosen yet, so this text belongs to no pupil and has to be saved
        // directly in Sys.
        typeExercise(f, w, 0, QStringLiteral("дом кот "));
        f.folder.write(QStringLiteral("Sys/Rich0.rh/x"), "x"); // a folder where the file must go

        bool stillOpen = false;
        inStudentsDialog(w, [&stillOpen](StudentsDialog *d) {
            d->findChild<QListWidget *>(QStringLiteral("ListBoxStudents"))->setCurrentRow(0);
            d->chooseSelected();
            // This is read inside the callback, because the helper closes the dialog straight
            // afterwards and its state would no longer tell whether the choice was refused.
            stillOpen = d->isVisible();
        });
        QVERIFY(stillOpen);
        // An empty name stands for no pupil, the state before the attempt.
        QCOMPARE(w->studentName(), QString());
        QVERIFY(f.prompts.texts().last().startsWith(QStringLiteral("Настройки не сохранены: ")));
        QCOMPARE(executionPageOf(w)->inputEdit()->toPlainText(), QStringLiteral("дом кот "));

        // With the folder and the file inside it gone, the same choice can save the text and go
        // through.
        QVERIFY(QDir(f.folder.path(QStringLiteral("Sys/Rich0.rh"))).removeRecursively());
        choose(w, QStringLiteral("Аня"));
        QTextDocument saved;
        QVERIFY(rtf::readFile(f.folder.path(QStringLiteral("Sys/Rich0.rh")), &saved));
        // The text went to the file in Sys and not to Аня's folder, with the blank at its end
        // preserved.
        QCOMPARE(saved.toPlainText(), QStringLiteral("дом кот "));
    }

    // Each list on the statistics page shows the pupil chosen, row for row: Вася has one problem
    // word, Петя fifteen, five selected words and twelve word speeds.
    void listsShowThePupilChosen()
    {
        AppFixture f;
        MainWindow *w = f.open();
        // Row rectangles are checked later, which needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The files below are written before either pupil is chosen, so the first choice loads
        // them.
        inStudentsDialog(w, [](StudentsDialog *d) {
            create(d, QStringLiteral("Вася"));
            create(d, QStringLiteral("Петя"));
        });
        // Builds the bytes of a list file: numbered("слово", 2, "  ") gives the lines "слово1  1"
        // and "слово2  2". Only the stem needs encoding, as the rest is ASCII. The gap is two
        // blanks for LBox1 and LBox2 and one for LBox4.
        const auto numbered = [](const char *stem, int n, const char *gap) {
            QByteArray lines;
            for (int i = 1; i <= n; ++i)
                lines += cp1251::encode(QString::fromUtf8(stem) + QString::number(i)) + gap
                    + QByteArray::number(i) + "\r\n";
            return lines;
        };
        f.folder.write(QStringLiteral("Sys/Вася/sys.ini"), "[UPR]\r\nVYBR=0\r\n");
        f.folder.write(QStringLiteral("Sys/Вася/LBox1.rh"), cp1251::encode(QStringLiteral("жук  10\r\n")));
        f.folder.write(QStringLiteral("Sys/Петя/sys.ini"), "[UPR]\r\nVYBR=0\r\n");
        f.folder.write(QStringLiteral("Sys/Петя/LBox1.rh"), numbered("слово", 15, "  "));
        f.folder.write(QStringLiteral("Sys/Петя/LBox2.rh"), numbered("выбор", 5, "  "));
        f.folder.write(QStringLiteral("Sys/Петя/LBox4.rh"), numbered("скорость", 12, " "));

        const auto view = [w](const char *name) { return w->findChild<QListView *>(QLatin1String(name)); };
        // The row count alone would come from the model. The rectangle and the text of each row
        // show that the view itself has followed the change.
        const auto showsRows = [view](const char *name, int rows) {
            QListView *v = view(name);
            QCoreApplication::processEvents(); // a view lays its rows out after the change
            QCOMPARE(v->model()->rowCount(), rows);
            for (int r = 0; r < rows; ++r) {
                QVERIFY2(v->visualRect(v->model()->index(r, 0)).isValid(), name);
                QVERIFY2(!v->model()->index(r, 0).data().toString().isEmpty(), name);
            }
        };
        const auto caption = [w] { return w->findChild<QLabel *>(QStringLiteral("Label2"))->text(); };

        choose(w, QStringLiteral("Вася"));
        // The tab's lists are made when the pupil first looks at them.
        w->showPage(Page::Statistics);
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("PageControl2"));
        tabs->setCurrentWidget(w->findChild<QWidget *>(QStringLiteral("TabSheet6")));
        // The page and tab had to be shown first, since findChild would return null for lists not
        // made yet. Вася has no LBox2.rh, and a missing file shows as an empty list.
        showsRows("ListBox1", 1);
        showsRows("ListBox2", 0);

        // QSignalSpy can be neither copied nor moved, so the vector holds pointers. Each spy is
        // tied to the model its view has now, so the pupil change has to reset that same model.
        std::vector<std::unique_ptr<QSignalSpy>> told;
        for (const char *name : { "ListBox1", "ListBox2", "ListBox4" })
            told.push_back(std::make_unique<QSignalSpy>(view(name)->model(), &QAbstractItemModel::modelReset));
        choose(w, QStringLiteral("Петя"));
        showsRows("ListBox1", 15);
        showsRows("ListBox2", 5);
        showsRows("ListBox4", 12);
        // The number in the caption is the count of lines in LBox2.rh.
        QCOMPARE(caption(), QStringLiteral("Выбранные слова (5)"));

        // Back to fewer rows: every view hears of it and keeps no row of the other pupil.
        for (auto &spy : told)
            spy->clear();
        choose(w, QStringLiteral("Вася"));
        for (auto &spy : told)
            QVERIFY(!spy->isEmpty());
        showsRows("ListBox1", 1);
        showsRows("ListBox2", 0);
        showsRows("ListBox4", 0);
        QCOMPARE(caption(), QStringLiteral("Выбранные слова (0)"));
    }

    // Another running copy works on Аня's folder: choosing her is refused with a message, and the
    // pupil stays as he was; once that copy is gone, the change goes on and the lock moves with it.
    void aPupilHeldByAnotherCopyIsRefused()
    {
        AppFixture f;
        DataFolderLock ours;
        // The lock on Sys is taken before the window exists, and the window then works with this
        // same lock object.
        QCOMPARE(ours.acquire(f.folder.path(QStringLiteral("Sys"))), DataFolderLock::Acquired);
        AppServices s = f.services();
        s.dataFolderLock = &ours;
        // The window is built by hand instead of with open(), so that the services carrying the
        // lock reach it.
        f.window = std::make_unique<MainWindow>(s);
        MainWindow *w = f.window.get();
        w->show();
        inStudentsDialog(w, [](StudentsDialog *d) { create(d, QStringLiteral("Аня")); });
        // A second lock object in this process plays the other copy. The pointer allows it to be
        // released in the middle of the test.
        auto other = std::make_unique<DataFolderLock>();
        QCOMPARE(other->acquire(f.folder.path(QStringLiteral("Sys/Аня"))), DataFolderLock::Acquired);

        bool stillOpen = false;
        inStudentsDialog(w, [&stillOpen](StudentsDialog *d) {
            d->findChild<QListWidget *>(QStringLiteral("ListBoxStudents"))->setCurrentRow(0);
            d->chooseSelected();
            stillOpen = d->isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(w->studentName(), QString());
        QVERIFY(f.prompts.texts().last().startsWith(QStringLiteral("Данные ученика Аня открыты в другой запущенной копии")));
        // The refused change must leave our lock where it was, on the folder still in use.
        QCOMPARE(QFileInfo(ours.folder()).fileName(), QStringLiteral("Sys"));

        other.reset();
        choose(w, QStringLiteral("Аня"));
        QCOMPARE(QFileInfo(ours.folder()).fileName(), QStringLiteral("Аня"));
    }

    // A second "петя" beside Петя with a password once shared his folder and skipped his password.
    void caseTwinNeverReachesAnotherPupil()
    {
        AppFixture f;
        MainWindow *w = f.open();
        // The password is filled in before the first creation, so Петя gets a digest.
        inStudentsDialog(w, [](StudentsDialog *d) {
            for (const char *field : { "EditPassword", "EditConfirm" })
                d->findChild<QLineEdit *>(QLatin1String(field))->setText(QStringLiteral("секрет"));
            create(d, QStringLiteral("Петя"));
            create(d, QStringLiteral("петя"));
        });
        // The one prompt is the refusal of петя; creating Петя shows none.
        QCOMPARE(f.prompts.records().size(), 1);
        QCOMPARE(f.prompts.records().constFirst().text,
            QStringLiteral("Такой ученик уже есть. Впишите другое имя ученика."));
        QStringList listFile = lines(f, QStringLiteral("Sys/Usr.rhp"));
        QCOMPARE(listFile.size(), 1);
        // The "$" right after "-Pr" begins the digest, so the password was really stored.
        QVERIFY(listFile.constFirst().startsWith(QStringLiteral("Петя-Pr$")));
        QVERIFY(QFileInfo::exists(f.folder.path(QStringLiteral("Sys/Петя"))));
        QVERIFY(!QFileInfo::exists(f.folder.path(QStringLiteral("Sys/петя"))));

        // The twin added by hand, without a password, is not listed and cannot be chosen.
        listFile.append(QStringLiteral("петя-Pr"));
        // The twin goes after Петя, and the first in the file wins. The dialog opened next reads
        // this changed file.
        QVERIFY(textfiles::writeLines(f.folder.path(QStringLiteral("Sys/Usr.rhp")), listFile));
        QStringList listed;
        int asked = 0;
        inStudentsDialog(w, [&listed, &asked](StudentsDialog *d) {
            listed = d->list().names();
            QCOMPARE(d->list().indexOf(QStringLiteral("петя")), -1);
            // This replaces the real password box, which would wait for input. The empty answer
            // counts as cancelling, so the choice must not go through.
            d->askPassword = [&asked](const QString &, const QString &) {
                ++asked;
                return QString();
            };
            d->findChild<QListWidget *>(QStringLiteral("ListBoxStudents"))->setCurrentRow(0);
            d->chooseSelected();
        });
        QCOMPARE(listed, QStringList { "Петя" });
        QCOMPARE(w->statusText(),
            QStringLiteral("Ученики с одинаковыми именами без учёта регистра пропущены: петя"));
        // Петя's own password is still asked for, once, although a twin without one is in the
        // file.
        QCOMPARE(asked, 1);
        QCOMPARE(w->studentName(), QString());
        // Neither opening the dialog nor the cancelled choice may rewrite the file, so the line
        // added by hand is still there.
        QCOMPARE(lines(f, QStringLiteral("Sys/Usr.rhp")), listFile);
    }
};

// Real windows are used, so a full application object is needed here.
QTEST_MAIN(TestStudentsApp)
#include "test_students_app.moc"
