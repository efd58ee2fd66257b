#include "ServerFixture.h"
#include "app/AppFixture.h"
#include "classroom/ClassOverview.h"
#include "classroom/FolderClassSource.h"
#include "classroom/widgets/ClassWindow.h"
#include "classserver/ClassSchema.h"
#include "classserver/ServerClassSource.h"
#include "classserver/ServerSession.h"
#include "frame/widgets/Shell.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "stats/ResultLog.h"
#include "stats/ResultRow.h"

#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTableView>
#include <QTest>

#include <clocale>
#include <memory>

using namespace classserver;
using namespace serverfixture;

namespace {

const QString PupilPassword = QStringLiteral("pupil-secret");
const QString TeacherPassword = QStringLiteral("teacher-secret");

QStringList namesOf(const QList<classroom::PupilRecord> &pupils)
{
    QStringList names;
    for (const classroom::PupilRecord &p : pupils)
        names.append(p.name);
    return names;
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
    row.time = QStringLiteral("00:00:45");
    return row;
}

} // namespace

class TestClassServer : public QObject
{
    Q_OBJECT

    PgCluster m_cluster;

    QString pupilConnection(const QString &database = QStringLiteral("daktilon")) const
    {
        return m_cluster.connection(database, PupilRole);
    }
    QString teacherConnection(const QString &database = QStringLiteral("daktilon")) const
    {
        return m_cluster.connection(database, TeacherRole);
    }
    QSqlDatabase admin(const QString &database = QStringLiteral("postgres")) const
    {
        return openDatabase(m_cluster, database, PgCluster::superuser());
    }
    int rowsOf(const QString &database, const QString &pupil) const
    {
        QSqlQuery query(admin(database));
        query.prepare(QStringLiteral("SELECT count(*) FROM daktilon.results WHERE pupil = ?"));
        query.addBindValue(pupil);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }
    // The results of a pupil as the teacher reads them back.
    QList<SentResult> storedOf(const QString &database, const QString &pupil) const
    {
        ServerSession teacher(QStringLiteral("test-teacher-read"));
        teacher.setConnection(teacherConnection(database));
        QList<SentResult> own;
        for (const SentResult &r : teacher.readResults().value_or(QList<SentResult>())) {
            if (r.pupil == pupil)
                own.append(r);
        }
        return own;
    }
    // A class's database as the README makes it, its tables made by the teacher's connection.
    void makeClassDatabase(const QString &database)
    {
        QCOMPARE(exec(admin(), classDatabaseSql(database)), QString());
        ServerSession teacher(QStringLiteral("test-teacher"));
        teacher.setConnection(teacherConnection(database));
        QString problem;
        QVERIFY2(teacher.open(&problem), qPrintable(problem));
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name : { "PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGPASSWORD", "PGSERVICE", "PGSERVICEFILE" })
            qunsetenv(name);
        // The reasons are compared with libpq's and the system's own English messages, whatever
        // language the tests run under.
        std::setlocale(LC_MESSAGES, "C");
        QString problem;
        if (!m_cluster.start(&problem))
            QSKIP(qPrintable(QStringLiteral("PostgreSQL cannot run here: ") + problem));
        const QStringList setup = readmeSetupSql();
        QVERIFY2(!setup.isEmpty(), "the README has no administrator's SQL");
        QCOMPARE(exec(admin(), setup), QString());
        QCOMPARE(exec(admin(),
                     { QStringLiteral("ALTER ROLE daktilon_pupil PASSWORD '%1'").arg(PupilPassword),
                         QStringLiteral("ALTER ROLE daktilon_teacher PASSWORD '%1'").arg(TeacherPassword),
                         QStringLiteral("CREATE ROLE outsider LOGIN PASSWORD 'outsider-secret'"),
                         QStringLiteral("CREATE ROLE wrongpass LOGIN PASSWORD 'the-real-one'"),
                         QStringLiteral("CREATE ROLE nopass LOGIN PASSWORD 'nobody-knows'"),
                         QStringLiteral("GRANT CONNECT ON DATABASE daktilon TO wrongpass, nopass") }),
            QString());
        m_cluster.setPasswords({ { PupilRole, PupilPassword }, { TeacherRole, TeacherPassword },
            { QStringLiteral("outsider"), QStringLiteral("outsider-secret") },
            { QStringLiteral("wrongpass"), QStringLiteral("not-the-password") } });
        // The teacher sets the server first: the program makes its tables.
        ServerSession teacher(QStringLiteral("test-teacher"));
        teacher.setConnection(teacherConnection());
        QVERIFY2(teacher.open(&problem), qPrintable(problem));
    }

    void cleanupTestCase()
    {
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
        m_cluster.stop();
    }

    void schemaMadeAndUpgraded()
    {
        const QString database = QStringLiteral("schema_test");
        QCOMPARE(exec(admin(), classDatabaseSql(database)), QString());
        // A pupils' machine may not make the tables: its results wait until the teacher's has.
        {
            ServerSession pupil(QStringLiteral("test-pupil"));
            pupil.setConnection(pupilConnection(database));
            const SendOutcome outcome = pupil.send({ result(QStringLiteral("Аня"), QStringLiteral("pc-1"), 1) });
            QVERIFY(outcome.accepted.isEmpty());
            QVERIFY2(outcome.problem.startsWith(QStringLiteral("Таблицы программы на сервере класса не обновлены")),
                qPrintable(outcome.problem));
        }
        QVERIFY(value(admin(database), QStringLiteral("SELECT to_regclass('daktilon.results') IS NULL")).toBool());

        const int version = schemaSteps().constLast().version;
        QString problem;
        {
            ServerSession teacher(QStringLiteral("test-teacher"));
            teacher.setConnection(teacherConnection(database));
            QCOMPARE(teacher.schemaVersion(&problem), std::optional<int>(version));
        }
        {
            ServerSession pupil(QStringLiteral("test-pupil"));
            pupil.setConnection(pupilConnection(database));
            QCOMPARE(pupil.send({ result(QStringLiteral("Аня"), QStringLiteral("pc-1"), 1) }).accepted.size(), 1);
        }

        // An upgrade, the results kept.
        QList<SchemaStep> steps = schemaSteps();
        steps.append({ version + 1,
            { QStringLiteral("ALTER TABLE daktilon.results ADD COLUMN note text NOT NULL DEFAULT 'none'") } });
        {
            ServerSession teacher(QStringLiteral("test-teacher"));
            teacher.setConnection(teacherConnection(database));
            teacher.setSchemaSteps(steps);
            QCOMPARE(teacher.schemaVersion(&problem), std::optional<int>(version + 1));
        }
        QSqlDatabase db = admin(database);
        QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM daktilon.results")).toInt(), 1);
        QCOMPARE(value(db, QStringLiteral("SELECT note FROM daktilon.results")).toString(), QStringLiteral("none"));

        // A step that fails halfway leaves nothing of itself.
        steps.append({ version + 2,
            { QStringLiteral("ALTER TABLE daktilon.results ADD COLUMN extra integer"),
                QStringLiteral("SELECT no_such_function()") } });
        {
            ServerSession teacher(QStringLiteral("test-teacher"));
            teacher.setConnection(teacherConnection(database));
            teacher.setSchemaSteps(steps);
            QVERIFY(!teacher.open(&problem));
            QVERIFY2(problem.contains(QStringLiteral("no_such_function")), qPrintable(problem));
        }
        db = admin(database);
        QCOMPARE(value(db, QStringLiteral("SELECT max(version) FROM daktilon.schema_version")).toInt(), version + 1);
        QCOMPARE(value(db,
                     QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'daktilon' "
                                    "AND column_name = 'extra'"))
                     .toInt(),
            0);

        // Tables a newer program upgraded still take this program's results.
        ServerSession pupil(QStringLiteral("test-pupil"));
        pupil.setConnection(pupilConnection(database));
        const SendOutcome outcome = pupil.send({ result(QStringLiteral("Аня"), QStringLiteral("pc-1"), 2) });
        QCOMPARE(outcome.problem, QString());
        QCOMPARE(outcome.accepted.size(), 1);
    }

    void sendStoresEachResultOnce()
    {
        QList<SentResult> results;
        for (int k = 1; k <= 3; ++k)
            results.append(result(QStringLiteral("Дима"), QStringLiteral("pc-1"), k));
        results[1].exercise = QStringLiteral("Слабые клавиши");
        results[1].finished = results[1].finished.addMSecs(250);
        ServerSession pupil(QStringLiteral("test-pupil"));
        pupil.setConnection(pupilConnection());
        SendOutcome outcome = pupil.send(results);
        QCOMPARE(outcome.problem, QString());
        QCOMPARE(outcome.accepted.size(), 3);

        // Sent again, as after an answer lost with the connection, and one more: each is stored once.
        results.append(result(QStringLiteral("Дима"), QStringLiteral("pc-1"), 4));
        outcome = pupil.send(results);
        QCOMPARE(outcome.problem, QString());
        QCOMPARE(outcome.accepted.size(), 4);
        QCOMPARE(rowsOf(QStringLiteral("daktilon"), QStringLiteral("Дима")), 4);
        // What the server keeps is what was finished, to the millisecond.
        QCOMPARE(storedOf(QStringLiteral("daktilon"), QStringLiteral("Дима")), results);
    }

    void pupilRoleCannotRead()
    {
        ServerSession pupil(QStringLiteral("test-pupil"));
        pupil.setConnection(pupilConnection());
        QCOMPARE(pupil.send({ result(QStringLiteral("Женя"), QStringLiteral("pc-1"), 1) }).accepted.size(), 1);

        QSqlDatabase db = openDatabase(m_cluster, QStringLiteral("daktilon"), PupilRole);
        QVERIFY(db.isOpen());
        QSqlQuery query(db);
        for (const QString &statement :
            { QStringLiteral("SELECT count(*) FROM daktilon.results"),
                QStringLiteral("SELECT id FROM daktilon.results WHERE pupil = 'Женя'"),
                QStringLiteral("UPDATE daktilon.results SET speed = 0"), QStringLiteral("DELETE FROM daktilon.results"),
                QStringLiteral("TRUNCATE daktilon.results"),
                QStringLiteral("ALTER TABLE daktilon.results ADD COLUMN mine integer"),
                QStringLiteral("CREATE TABLE daktilon.mine (x integer)"),
                QStringLiteral("CREATE TABLE public.mine (x integer)"),
                QStringLiteral("UPDATE daktilon.schema_version SET version = 99") })
            QVERIFY2(!query.exec(statement), qPrintable(statement));
        QCOMPARE(value(db, QStringLiteral("SELECT max(version) FROM daktilon.schema_version")).toInt(),
            schemaSteps().constLast().version);

        QString problem;
        QVERIFY(!pupil.readResults(&problem));
        QVERIFY2(problem.startsWith(QStringLiteral("Сервер класса не даёт читать результаты")), qPrintable(problem));
        QCOMPARE(storedOf(QStringLiteral("daktilon"), QStringLiteral("Женя")).size(), 1);
        // Only the class's roles connect at all.
        QSqlDatabase outsider = openDatabase(m_cluster, QStringLiteral("daktilon"), QStringLiteral("outsider"));
        QVERIFY(!outsider.isOpen());
        QVERIFY2(outsider.lastError().text().contains(QStringLiteral("permission denied")),
            qPrintable(outsider.lastError().text()));
    }

    void refusalsKeepTheResults_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a wrong password") << "daktilon" << "wrongpass" << "wrongpass";
        QTest::newRow("no password in .pgpass") << "daktilon" << "nopass" << "no password supplied";
        QTest::newRow("no right to connect") << "daktilon" << "outsider" << "permission denied";
        QTest::newRow("no such database") << "nosuchdb" << PupilRole << "nosuchdb";
        QTest::newRow("no server there") << "" << PupilRole << "No such file or directory";
    }
    void refusalsKeepTheResults()
    {
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, reason);
        TestFolder folder;
        const QString pupilFolder = folder.path(QStringLiteral("Sys/Ева"));
        ClassServerLink link;
        link.setConnection(database.isEmpty()
                ? QStringLiteral("host=%1/nowhere dbname=daktilon user=%2").arg(folder.root(), user)
                : m_cluster.connection(database, user));
        link.setPupil(QStringLiteral("Ева"), pupilFolder);
        QStringList statuses;
        connect(&link, &ClassServerLink::statusTextRequested, this, [&statuses](const QString &t) { statuses.append(t); });
        QSignalSpy done(&link, &ClassServerLink::sendDone);
        link.start();
        link.addResult(finishRow());
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        link.addResult(finishRow());
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 15000);

        // The reason once, then only how many wait; the results stay in the outbox.
        QCOMPARE(statuses.size(), 2);
        QVERIFY2(statuses[0].startsWith(QStringLiteral("Нет подключения к серверу класса: ")), qPrintable(statuses[0]));
        QVERIFY2(statuses[0].contains(reason), qPrintable(statuses[0]));
        QVERIFY(statuses[0].endsWith(QStringLiteral(". Ждут отправки на сервер класса: 1")));
        QCOMPARE(statuses[1], QStringLiteral("Ждут отправки на сервер класса: 2"));
        QCOMPARE(link.waitingCount(), 2);
        Outbox outbox(pupilFolder + QStringLiteral("/outbox.txt"));
        QVERIFY(outbox.load());
        QCOMPARE(outbox.results(), link.outbox().results());
        // Never the password, whatever the server said.
        for (const QString &status : statuses)
            QVERIFY(!status.contains(QStringLiteral("not-the-password")));
    }

    void serverStoppedMidSendThenRestarted()
    {
        // The 51st result holds its transaction in the server until the server goes away.
        QCOMPARE(exec(admin(QStringLiteral("daktilon")),
                     { QStringLiteral("CREATE FUNCTION public.stall() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF NEW.exercise = 'stall' THEN PERFORM pg_sleep(60); END IF; RETURN NEW; END $$"),
                         QStringLiteral("CREATE TRIGGER stall BEFORE INSERT ON daktilon.results FOR EACH ROW "
                                        "EXECUTE FUNCTION public.stall()") }),
            QString());
        TestFolder folder;
        const QString pupilFolder = folder.path(QStringLiteral("Sys/Фёдор"));
        QList<SentResult> all;
        QStringList lines;
        for (int k = 0; k < 2 * ServerSession::Chunk; ++k) {
            all.append(result(QStringLiteral("Фёдор"), QStringLiteral("pc-3"), k));
            if (k == ServerSession::Chunk)
                all.last().exercise = QStringLiteral("stall");
            lines.append(outboxLine(all.last()));
        }
        QVERIFY(textfiles::writeLines(pupilFolder + QStringLiteral("/outbox.txt"), lines));

        ClassServerLink link;
        link.setConnection(pupilConnection());
        link.setPupil(QStringLiteral("Фёдор"), pupilFolder);
        QCOMPARE(link.waitingCount(), all.size());
        QStringList statuses;
        connect(&link, &ClassServerLink::statusTextRequested, this, [&statuses](const QString &t) { statuses.append(t); });
        QSignalSpy done(&link, &ClassServerLink::sendDone);
        link.start();
        QTRY_COMPARE_WITH_TIMEOUT(value(admin(), QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                                                 "wait_event = 'PgSleep'"))
                                      .toInt(),
            1, 15000);
        QVERIFY(m_cluster.stopServer(true));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        // The first transaction was in; the rest wait.
        QCOMPARE(link.waitingCount(), ServerSession::Chunk);
        Outbox outbox(pupilFolder + QStringLiteral("/outbox.txt"));
        QVERIFY(outbox.load());
        QCOMPARE(outbox.results(), all.mid(ServerSession::Chunk));
        QVERIFY(statuses.constLast().endsWith(QStringLiteral("Ждут отправки на сервер класса: 50")));

        // Back, without the stall: what waited goes, nothing twice.
        QString problem;
        QVERIFY2(m_cluster.startServer(&problem), qPrintable(problem));
        QCOMPARE(exec(admin(QStringLiteral("daktilon")), { QStringLiteral("DROP TRIGGER stall ON daktilon.results") }),
            QString());
        link.sendNow();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 15000);
        QCOMPARE(link.waitingCount(), 0);
        QCOMPARE(statuses.constLast(), QStringLiteral("Все результаты отправлены на сервер класса"));
        QCOMPARE(storedOf(QStringLiteral("daktilon"), QStringLiteral("Фёдор")), all);
        QVERIFY(outbox.load());
        QCOMPARE(outbox.size(), 0);
    }

    void classWindowReadsTheServer()
    {
        const QString database = QStringLiteral("class_window");
        makeClassDatabase(database);
        const SentResult anya1 = result(QStringLiteral("Аня"), QStringLiteral("pc-1"), 1);
        const SentResult anya2 = result(QStringLiteral("Аня"), QStringLiteral("pc-2"), 5);
        const SentResult borya = result(QStringLiteral("Боря"), QStringLiteral("pc-1"), 3);
        {
            ServerSession pupil(QStringLiteral("test-pupil"));
            pupil.setConnection(pupilConnection(database));
            QCOMPARE(pupil.send({ anya2, borya, anya1 }).accepted.size(), 3);
        }
        // This machine lists Аня and Вера; Вера's result still waits in her outbox.
        TestFolder folder;
        folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(QStringLiteral("Аня-Pr\r\nВера-Pr\r\n")));
        const SentResult vera = result(QStringLiteral("Вера"), QStringLiteral("this-pc"), 7);
        Outbox waiting(folder.path(QStringLiteral("Sys/Вера/outbox.txt")));
        QVERIFY(waiting.add(vera));

        ScriptedPrompts prompts;
        classroom::FolderClassSource local { ProgramFolder(folder.root()) };
        const QString teacher = teacherConnection(database);
        ServerClassSource source(ProgramFolder(folder.root()), prompts, local, [teacher] { return teacher; });
        const QList<classroom::PupilRecord> pupils = source.readPupils();
        QCOMPARE(prompts.records().size(), 0);
        QCOMPARE(namesOf(pupils), (QStringList { "Аня", "Боря", "Вера" }));
        QCOMPARE(pupils[0].results.size(), 2);
        QCOMPARE(pupils[0].machine, QStringLiteral("pc-2"));
        QCOMPARE(pupils[0].lastSeen, anya2.finished);
        QCOMPARE(pupils[1].machine, QStringLiteral("pc-1"));
        QCOMPARE(pupils[2].machine, QStringLiteral("this-pc"));
        QCOMPARE(pupils[2].results.size(), 1);

        // With the pupils' role the window says why and shows this machine's class.
        const QString pupilText = pupilConnection(database);
        ServerClassSource asPupil(ProgramFolder(folder.root()), prompts, local, [pupilText] { return pupilText; });
        const QList<classroom::PupilRecord> own = asPupil.readPupils();
        QCOMPARE(prompts.records().size(), 1);
        QVERIFY2(prompts.texts().constFirst().contains(QStringLiteral("не даёт читать")),
            qPrintable(prompts.texts().constFirst()));
        QCOMPARE(namesOf(own), (QStringList { "Аня", "Вера" }));
        QVERIFY(own[0].machine.isEmpty());
    }

    void programSendsEachFinish()
    {
        const QString database = QStringLiteral("app_class");
        makeClassDatabase(database);
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(QStringLiteral("Петя-Pr\r\nУчитель_1-Pr\r\n")));
        f.folder.write(QStringLiteral("Sys/sys.ini"),
            cp1251::encode(QStringLiteral("[CLASS]\r\nServer=") + pupilConnection(database) + QStringLiteral("\r\n")));
        MainWindow *w = f.open();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Петя"));
        auto &link = part<ClassServerLink>(w);
        QVERIFY(link.isOn());
        part<ResultLog>(w).add(finishRow());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(database, QStringLiteral("Петя")), 1, 15000);
        QTRY_COMPARE(link.waitingCount(), 0);
        QVERIFY(f.folder.exists(QStringLiteral("Sys/Петя/outbox.txt")));
        QCOMPARE(storedOf(database, QStringLiteral("Петя")).value(0).machine, QSysInfo::machineHostName());

        // Only the teacher sets the server.
        QAction *item = w->actions()->action(QStringLiteral("NClassServer"));
        QVERIFY(item);
        Q_EMIT w->actions()->menu(MenuId::File)->aboutToShow();
        QVERIFY(!item->isEnabled());
        // Its key or a stale menu does not get round the rule.
        item->setEnabled(true);
        item->trigger();
        QVERIFY(f.prompts.texts().contains(QStringLiteral("Сервер класса может задать только учитель.")));

        part<StudentHost>(w).loadStudentData(QStringLiteral("Учитель_1"));
        Q_EMIT w->actions()->menu(MenuId::File)->aboutToShow();
        QVERIFY(item->isEnabled());
        // A password is never kept.
        f.prompts.clear();
        f.prompts.push(teacherConnection(database) + QStringLiteral(" password=secret"));
        item->trigger();
        QVERIFY(f.prompts.texts().constLast().contains(QStringLiteral(".pgpass")));
        QCOMPARE(link.connection(), pupilConnection(database));

        f.prompts.clear();
        f.prompts.push(teacherConnection(database));
        item->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f.prompts.texts().contains(QStringLiteral("Сервер класса на связи.")), 15000);
        // Kept program-wide, at once.
        QTRY_VERIFY(textfiles::readText(f.folder.path(QStringLiteral("Sys/sys.ini")))
                        .value_or(QString())
                        .contains(QStringLiteral("Server=") + teacherConnection(database)));

        // The teacher's class window reads the server: where and when each pupil was last seen.
        w->actions()->action(QStringLiteral("NClass"))->trigger();
        auto *window = w->findChild<ClassWindow *>(QStringLiteral("TFormClass"));
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->overviewView()->isColumnHidden(classroom::MachineColumn));
        window->selectPupil(QStringLiteral("Петя"));
        const QModelIndex current = window->overviewView()->currentIndex();
        QVERIFY(current.isValid());
        const QAbstractItemModel *model = window->overviewView()->model();
        QCOMPARE(model->index(current.row(), classroom::MachineColumn).data().toString(), QSysInfo::machineHostName());
        QCOMPARE(model->index(current.row(), classroom::FinishedColumn).data().toString(), QStringLiteral("1"));
        QVERIFY(!model->index(current.row(), classroom::SeenColumn).data().toString().isEmpty());
        window->close();
    }

    void thirtyPupilsAtOnce()
    {
        const QString database = QStringLiteral("load_class");
        makeClassDatabase(database);
        TestFolder folder;
        std::vector<std::unique_ptr<QProcess>> pupils;
        for (int i = 1; i <= 30; ++i) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QStringLiteral(DK_PUPIL_PROCESS),
                { pupilConnection(database), folder.path(QStringLiteral("Sys/%1").arg(i)),
                    QStringLiteral("Ученик%1").arg(i), QStringLiteral("100") });
            pupils.push_back(std::move(process));
        }
        for (auto &process : pupils) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
        }
        QSqlDatabase db = admin(database);
        QCOMPARE(value(db, QStringLiteral("SELECT count(*) FROM daktilon.results")).toInt(), 3000);
        QCOMPARE(value(db, QStringLiteral("SELECT count(DISTINCT pupil) FROM daktilon.results")).toInt(), 30);
    }
};

QTEST_MAIN(TestClassServer)
#include "test_class_server.moc"
