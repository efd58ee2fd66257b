#include "app/AppFixture.h"
#include "classroom/ClassOverview.h"
#include "classserver/ClassServerLink.h"
#include "classserver/ConnectionString.h"
#include "classserver/Outbox.h"
#include "classserver/SentResult.h"
#include "classserver/ServerClassSource.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "stats/ExerciseNames.h"
#include "stats/ResultLog.h"
#include "stats/ResultRow.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

using namespace classserver;

namespace {

QStringList pairs(const QList<Keyword> &keywords)
{
    QStringList list;
    for (const Keyword &k : keywords)
        list.append(k.first + QLatin1Char('=') + k.second);
    return list;
}

SentResult sample(const QString &pupil, const QString &machine, const QDateTime &finished)
{
    SentResult r;
    r.id = QUuid::createUuid();
    r.pupil = pupil;
    r.machine = machine;
    r.finished = finished;
    r.exercise = QStringLiteral("Слабые клавиши");
    r.speed = 210;
    r.rhythm = 80;
    r.errors = 2;
    r.words = 30;
    r.characters = 170;
    r.seconds = 75;
    return r;
}

ResultRow finishRow()
{
    ResultRow row;
    row.exercise = 7;
    row.date = QDate::currentDate();
    row.speed = QStringLiteral("210");
    row.rhythm = QStringLiteral("90");
    row.errors = QStringLiteral("1");
    row.words = QStringLiteral("30");
    row.characters = QStringLiteral("160");
    row.time = QStringLiteral("01:02:03");
    return row;
}

} // namespace

class TestClassServerLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<QString>("problem"); // a part of the reason when refused
        QTest::newRow("keywords") << "host=school dbname=daktilon user=daktilon_pupil"
                                  << QStringList { "host=school", "dbname=daktilon", "user=daktilon_pupil" } << "";
        QTest::newRow("blanks around =, a quoted value with escapes")
            << "host = school   application_name='Класс \\'5А\\' \\\\ 2'"
            << QStringList { "host=school", "application_name=Класс '5А' \\ 2" } << "";
        QTest::newRow("a service name") << "  daktilon " << QStringList { "service=daktilon" } << "";
        QTest::newRow("a service keyword") << "service=daktilon" << QStringList { "service=daktilon" } << "";
        QTest::newRow("URI") << "postgresql://daktilon_pupil@school:5433/daktilon?sslmode=require"
                             << QStringList { "user=daktilon_pupil", "host=school", "port=5433", "dbname=daktilon",
                                    "sslmode=require" }
                             << "";
        QTest::newRow("URI: a socket folder and an address with a port")
            << "postgres://%2Fvar%2Frun%2Fpostgresql,[::1]:5433/%D0%BA%D0%BB%D0%B0%D1%81%D1%81"
            << QStringList { "host=/var/run/postgresql,::1", "port=,5433", "dbname=класс" } << "";
        QTest::newRow("a password keyword") << "host=school password=secret" << QStringList() << ".pgpass";
        QTest::newRow("a password in the URI") << "postgresql://pupil:secret@school/daktilon" << QStringList()
                                               << ".pgpass";
        QTest::newRow("no =") << "host school" << QStringList() << "после «host» нет знака «=»";
        QTest::newRow("an unclosed quote") << "host='school" << QStringList() << "не закрыта кавычка";
        QTest::newRow("a semicolon") << "host=school options='-c a=1;b'" << QStringList() << "«;»";
        QTest::newRow("blanks only") << "   " << QStringList() << "пуста";
    }
    void connectionText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keywords);
        QFETCH(QString, problem);
        QString why;
        const std::optional<QList<Keyword>> parsed = connectionKeywords(text, &why);
        QCOMPARE(bool(parsed), problem.isEmpty());
        if (!parsed) {
            QVERIFY2(why.contains(problem), qPrintable(why));
            return;
        }
        QCOMPARE(pairs(*parsed), keywords);
        // What libpq is given reads back as the same keywords, with the timeouts added.
        const std::optional<QList<Keyword>> again = connectionKeywords(libpqConnectionString(*parsed));
        QVERIFY(again);
        const QStringList withTimeouts = keywords + QStringList { "connect_timeout=5", "tcp_user_timeout=5000" };
        QCOMPARE(pairs(*again), withTimeouts);
    }

    void timeoutsGivenAreKept()
    {
        const QString text = libpqConnectionString(*connectionKeywords(QStringLiteral("service=x connect_timeout=3")));
        QCOMPARE(text, QStringLiteral("service='x' connect_timeout='3' tcp_user_timeout='5000'"));
    }

    void resultOfAFinish()
    {
        const QUuid id = QUuid::createUuid();
        const QDateTime at(QDate(2027, 1, 5), QTime(10, 31, 7, 250), Qt::UTC);
        const SentResult r = sentResultOf(finishRow(), id, QStringLiteral("Петя"), QStringLiteral("pc-12"), at);
        QCOMPARE(r.id, id);
        QCOMPARE(r.finished, at);
        QCOMPARE(r.exercise, QStringLiteral("7"));
        QCOMPARE((QList<int> { r.speed, r.rhythm, r.errors, r.words, r.characters, r.seconds }),
            (QList<int> { 210, 90, 1, 30, 160, 3723 }));
        ResultRow weak = finishRow();
        weak.exercise = stats::WeakKeysExercise;
        QCOMPARE(sentResultOf(weak, id, {}, {}, at).exercise, QStringLiteral("Слабые клавиши"));
    }

    void outboxKeepsWhatWaits()
    {
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("Sys/Петя/outbox.txt"));
        const QDateTime at(QDate(2027, 1, 5), QTime(10, 31, 7, 250), Qt::UTC);
        const SentResult first = sample(QStringLiteral("Петя"), QStringLiteral("pc\t12"), at);
        const SentResult second = sample(QStringLiteral("Петя"), QStringLiteral("pc-12"), at.addSecs(60));
        {
            Outbox outbox(path);
            QVERIFY(outbox.load());
            QVERIFY(outbox.add(first));
            QVERIFY(outbox.add(second));
        }
        // Windows-1251 lines ended by CR LF, like every text file of the pupil's folder; a tab in a
        // name cannot shift the fields after it.
        const QByteArray bytes = folder.read(QStringLiteral("Sys/Петя/outbox.txt"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(cp1251::decode(bytes).count(QLatin1Char('\t')), 20);
        folder.write(QStringLiteral("Sys/Петя/outbox.txt"), bytes + "a damaged line\r\n");

        Outbox outbox(path);
        QVERIFY(outbox.load());
        SentResult firstAsKept = first;
        firstAsKept.machine = QStringLiteral("pc 12");
        QCOMPARE(outbox.results(), (QList<SentResult> { firstAsKept, second }));
        QVERIFY(outbox.remove({ first.id }));
        Outbox reread(path);
        QVERIFY(reread.load());
        QCOMPARE(reread.results(), QList<SentResult> { second });
        // A line the program cannot read is neither sent nor lost.
        QVERIFY(textfiles::readLines(path).lines.contains(QStringLiteral("a damaged line")));
    }

    void pupilsOfTheServer()
    {
        const QDateTime t(QDate(2027, 1, 5), QTime(8, 0), Qt::UTC);
        const QList<SentResult> results {
            sample(QStringLiteral("Аня"), QStringLiteral("pc-2"), t.addSecs(120)),
            sample(QStringLiteral("Боря"), QStringLiteral("pc-1"), t),
            sample(QStringLiteral("Аня"), QStringLiteral("pc-1"), t.addSecs(60)),
        };
        const QList<classroom::PupilRecord> pupils = pupilsOf(results, { QStringLiteral("Вера") });
        QCOMPARE(pupils.size(), 3);
        const classroom::PupilRecord &anya = pupils[0];
        QCOMPARE(anya.name, QStringLiteral("Аня"));
        QCOMPARE(anya.results.size(), 2);
        QCOMPARE(anya.results[0].number, 1);
        QCOMPARE(anya.results[1].number, 2);
        QCOMPARE(anya.results[1].date, t.addSecs(120).toLocalTime().date());
        QCOMPARE(anya.machine, QStringLiteral("pc-2"));
        QCOMPARE(anya.lastSeen, t.addSecs(120));
        QCOMPARE(pupils[1].machine, QStringLiteral("pc-1"));
        QCOMPARE(pupils[2].name, QStringLiteral("Вера"));
        QVERIFY(pupils[2].results.isEmpty());
        QVERIFY(!pupils[2].lastSeen.isValid());

        // The overview says where and when; a class without a server keeps the columns it had.
        const QList<classroom::OverviewRow> rows = classroom::overviewOf(pupils, QDate(2027, 1, 5));
        QVERIFY(classroom::knowsPlaces(rows));
        const QStringList headers = classroom::overviewHeaders(true);
        const QStringList cells = classroom::overviewCells(rows, QLocale::c(), true).value(0);
        QCOMPARE(cells.value(headers.indexOf(QStringLiteral("Компьютер"))), QStringLiteral("pc-2"));
        QCOMPARE(cells.value(headers.indexOf(QStringLiteral("Последний раз"))),
            t.addSecs(120).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        QCOMPARE(classroom::overviewHeaders(false).size(), headers.size() - 2);
        QVERIFY(!classroom::overviewHeaders(false).contains(QStringLiteral("Компьютер")));
        QVERIFY(!classroom::knowsPlaces(classroom::overviewOf(QList<classroom::PupilRecord> { pupils[2] }, QDate(2027, 1, 5))));
    }

    void withoutAPupilNothingIsSent()
    {
        TestFolder folder;
        ClassServerLink link;
        link.setConnection(QStringLiteral("host=/nowhere dbname=daktilon user=daktilon_pupil"));
        link.setPupil(QString(), folder.path(QStringLiteral("Sys")));
        QStringList statuses;
        connect(&link, &ClassServerLink::statusTextRequested, this, [&statuses](const QString &t) { statuses.append(t); });
        link.start();
        link.addResult(finishRow());
        link.addResult(finishRow());
        // Said once; the results stay in the program folder's own table.
        QCOMPARE(statuses, QStringList { "Результат не отправлен на сервер класса: ученик не выбран" });
        QCOMPARE(link.waitingCount(), 0);
        QVERIFY(!link.isSending());
        QVERIFY(!folder.exists(QStringLiteral("Sys/outbox.txt")));
    }

    void aServerWaitsForTheWindow()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(QStringLiteral("Петя-Pr\r\n")));
        f.folder.write(QStringLiteral("Sys/sys.ini"),
            cp1251::encode(QStringLiteral("[CLASS]\r\nServer=host=%1/nowhere dbname=daktilon user=daktilon_pupil\r\n")
                               .arg(f.folder.root())));
        const SentResult waiting = sample(QStringLiteral("Петя"), QStringLiteral("pc-12"), QDateTime::currentDateTimeUtc());
        f.folder.write(QStringLiteral("Sys/Петя/outbox.txt"), cp1251::encode(outboxLine(waiting) + QStringLiteral("\r\n")));
        f.window = std::make_unique<MainWindow>(f.services());
        MainWindow *w = f.window.get();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Петя"));
        auto &link = part<ClassServerLink>(w);
        QVERIFY(link.isOn());
        QCOMPARE(link.waitingCount(), 1);
        // Nothing of Qt SQL before the window is on screen.
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY(!link.isSending());

        QSignalSpy done(&link, &ClassServerLink::sendDone);
        w->show();
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(link.waitingCount(), 1);
        QCOMPARE(link.outbox().results(), QList<SentResult> { waiting });
    }

    void withoutAServerNothingChanges()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(QStringLiteral("Петя-Pr\r\n")));
        MainWindow *w = f.open();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Петя"));
        part<ResultLog>(w).add(finishRow());
        QTest::qWait(20);
        QVERIFY(part<StudentHost>(w).saveStudentData());

        auto &link = part<ClassServerLink>(w);
        QVERIFY(!link.isOn());
        QCOMPARE(link.waitingCount(), 0);
        QVERIFY(!f.folder.exists(QStringLiteral("Sys/Петя/outbox.txt")));
        // No connection was made, no driver loaded.
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        IniFile programWide(f.folder.path(QStringLiteral("Sys/sys.ini")));
        QVERIFY(programWide.load());
        QVERIFY(!programWide.contains(u"CLASS", u"Server"));
    }
};

QTEST_MAIN(TestClassServerLogic)
#include "test_class_server_logic.moc"
