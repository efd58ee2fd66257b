// The class server under a class's load: 30 pupils' machines (one process each, with the
// program's own link, worker thread and connection) send 100 results each at the same moment to
// a PostgreSQL cluster of the benchmark's own on a Unix socket. Every round must end with exactly
// 3 000 rows, each result once. Reported, as the median and the slowest: the time from the first
// spawn to the last exit, and inside each machine's process the time from the link's start (the
// outbox read, the worker started, the driver loaded, the login, two statements) to an empty
// outbox.
//
// Usage: bench_class_server [rounds]
#include "../tests/classserver/ServerFixture.h"

#include "classserver/ServerSession.h"
#include "support/TestFolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Pupils = 30;
constexpr int Results = 100;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double slowest(const QList<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // One pupil's machine, started by the rounds below.
    if (args.value(1) == QLatin1String("--pupil")) {
        if (!serverfixture::fillOutbox(args.value(3), args.value(4), Results))
            return 4;
        QElapsedTimer timer;
        timer.start();
        const int code = serverfixture::runPupilMachine(args.value(2), args.value(3), args.value(4));
        std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
        return code;
    }
    const int rounds = std::max(1, args.value(1, QStringLiteral("5")).toInt());

    PgCluster cluster;
    QString problem;
    if (!cluster.start(&problem)) {
        std::fprintf(stderr, "PostgreSQL cannot run here: %s\n", qPrintable(problem));
        return 1;
    }
    using serverfixture::exec;
    QSqlDatabase admin = serverfixture::openDatabase(cluster, QStringLiteral("postgres"), PgCluster::superuser());
    problem = exec(admin, serverfixture::readmeSetupSql());
    problem += exec(admin,
        { QStringLiteral("ALTER ROLE daktilon_pupil PASSWORD 'pupil'"),
            QStringLiteral("ALTER ROLE daktilon_teacher PASSWORD 'teacher'") });
    cluster.setPasswords({ { serverfixture::PupilRole, QStringLiteral("pupil") },
        { serverfixture::TeacherRole, QStringLiteral("teacher") } });
    {
        classserver::ServerSession teacher(QStringLiteral("bench-teacher"));
        teacher.setConnection(cluster.connection(QStringLiteral("daktilon"), serverfixture::TeacherRole));
        if (!teacher.open(&problem) || !problem.isEmpty()) {
            std::fprintf(stderr, "no class database: %s\n", qPrintable(problem));
            return 1;
        }
    }
    QSqlDatabase db = serverfixture::openDatabase(cluster, QStringLiteral("daktilon"), PgCluster::superuser());
    const QString connection = cluster.connection(QStringLiteral("daktilon"), serverfixture::PupilRole);

    QList<double> wholeMs;
    QList<double> sendMs;
    for (int round = 0; round < rounds; ++round) {
        exec(db, { QStringLiteral("TRUNCATE daktilon.results") });
        TestFolder folder;
        std::vector<std::unique_ptr<QProcess>> pupils;
        QElapsedTimer timer;
        timer.start();
        for (int i = 1; i <= Pupils; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(app.applicationFilePath(),
                { QStringLiteral("--pupil"), connection, folder.path(QStringLiteral("Sys/%1").arg(i)),
                    QStringLiteral("Ученик%1").arg(i) });
            pupils.push_back(std::move(process));
        }
        bool allSent = true;
        for (auto &process : pupils) {
            allSent = process->waitForFinished(120000) && process->exitCode() == 0 && allSent;
            sendMs.append(process->readAllStandardOutput().trimmed().toDouble() / 1000.0);
        }
        wholeMs.append(timer.nsecsElapsed() / 1e6);
        const int rows = serverfixture::value(db, QStringLiteral("SELECT count(*) FROM daktilon.results")).toInt();
        const int distinct
            = serverfixture::value(db, QStringLiteral("SELECT count(DISTINCT id) FROM daktilon.results")).toInt();
        if (!allSent || rows != Pupils * Results || distinct != rows) {
            std::fprintf(stderr, "round %d: %d rows (%d distinct), %s\n", round + 1, rows, distinct,
                allSent ? "every machine said it sent all" : "a machine failed");
            return 1;
        }
    }
    std::printf("%d pupils' machines x %d results at once, %d rounds, exactly %d rows each round:\n", Pupils, Results,
        rounds, Pupils * Results);
    std::printf("  spawn of the first to exit of the last   median %7.1f ms   slowest %7.1f ms\n", median(wholeMs),
        slowest(wholeMs));
    std::printf("  one machine, link start to empty outbox  median %7.1f ms   slowest %7.1f ms\n", median(sendMs),
        slowest(sendMs));
    return 0;
}
