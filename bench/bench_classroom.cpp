// The class window over 40 pupils with 1 000 results each. Budget: open in under 200 ms on a
// 2-core machine.
//
// Times, as the median and the slowest of the rounds:
//   read      every pupil's column files read and their results parsed (FolderClassSource);
//   overview  the overview rows computed from them;
//   open      the window made and shown with all of it ("Класс..." chosen), as the teacher waits.
//
// Usage: bench_classroom [rounds]
#include "classroom/ClassOverview.h"
#include "classroom/ClassSettings.h"
#include "classroom/FolderClassSource.h"
#include "classroom/widgets/ClassWindow.h"
#include "platform/ScriptedPrompts.h"
#include "platform/TextFiles.h"
#include "stats/StatsTable.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Pupils = 40;
constexpr int Results = 1000;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double slowest(const QList<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Ученик1 ... Ученик40, each with 1 000 results in the column files as the statistics table writes
// them: sorted by speed, so that the order of adding comes from the row numbers.
void prepareClass(const TestFolder &folder)
{
    QStringList list;
    for (int p = 1; p <= Pupils; ++p) {
        const QString name = QStringLiteral("Ученик%1").arg(p);
        list.append(name + QStringLiteral("-Pr"));
        QList<QStringList> rows;
        for (int i = 0; i < Results; ++i) {
            const int speed = 100 + (i * 37 + p * 11) % 300;
            rows.append({ QString::number(i + 1), QString::number(i % 100 + 1),
                QDate(2025, 1, 1).addDays(i / 3).toString(QStringLiteral("dd.MM.yyyy")),
                QString::number(speed), QString::number(60 + i % 40), QString::number(i % 7),
                QString::number(40 + i % 30), QString::number(200 + i % 150),
                QStringLiteral("00:0%1:%2").arg(i % 6).arg(10 + i % 50) });
        }
        std::sort(rows.begin(), rows.end(),
            [](const QStringList &a, const QStringList &b) { return a[3].toInt() > b[3].toInt(); });
        QStringList sortRow(StatsTable::ColumnCount, QStringLiteral(" "));
        sortRow[3] = QStringLiteral("  <--");
        rows.prepend(StatsTable::defaultHeaders());
        rows.prepend(sortRow);
        rows.append(QStringList(StatsTable::ColumnCount));
        const QString dir = folder.path(QStringLiteral("Sys/") + name);
        folder.write(QStringLiteral("Sys/%1/sys.ini").arg(name), "[STAT]\r\nSORT=1\r\n");
        for (int c = 0; c < StatsTable::ColumnCount; ++c) {
            QStringList column;
            for (const QStringList &row : rows)
                column.append(row[c]);
            textfiles::writeLines(dir + QLatin1Char('/') + StatsTable::columnFileName(c), column);
        }
    }
    textfiles::writeLines(folder.path(QStringLiteral("Sys/Usr.rhp")), list);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    TestFolder folder;
    prepareClass(folder);
    const ProgramFolder program(folder.root());
    const QDate today(2025, 12, 1);

    QList<double> read;
    QList<double> overview;
    QList<double> open;
    int rows = 0;
    for (int round = 0; round < rounds; ++round) {
        classroom::FolderClassSource source(program);
        QList<classroom::PupilRecord> pupils;
        read.append(timed([&] { pupils = source.readPupils(); }));
        overview.append(timed([&] { rows = int(classroom::overviewOf(pupils, today).size()); }));

        ClassSettings settings;
        ScriptedPrompts prompts;
        open.append(timed([&] {
            ClassWindow window(source, settings, prompts, nullptr, folder.path(QStringLiteral("Txt")));
            window.setToday([today] { return today; });
            window.showClass();
            QCoreApplication::processEvents();
        }));
        for (const classroom::PupilRecord &p : pupils) {
            if (p.results.size() != Results || !p.problem.isEmpty()) {
                std::fprintf(stderr, "%s: %lld results, %s\n", qPrintable(p.name),
                    qlonglong(p.results.size()), qPrintable(p.problem));
                return 1;
            }
        }
    }
    if (rows != Pupils)
        return 1;

    std::printf("%d pupils x %d results, %d rounds (median / slowest, ms)\n", Pupils, Results, rounds);
    std::printf("  read      %7.1f / %7.1f\n", median(read), slowest(read));
    std::printf("  overview  %7.1f / %7.1f\n", median(overview), slowest(overview));
    std::printf("  open      %7.1f / %7.1f   (budget 200)\n", median(open), slowest(open));
    return 0;
}
