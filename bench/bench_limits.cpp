// The largest inputs the program is meant to survive, each through the real windows: the time
// each takes and the resident memory it leaves. Nothing here may freeze the window for long or
// grow without bound.
//   - a hint text of 50 MB (an exercise-100 file of one line, or a paste);
//   - a problem-words list file of 100 000 lines;
//   - a general statistics table of 10 000 rows (loaded, then sorted by a click);
//   - a dictionary text of 200 MB (a card read at its end).
//
// Usage: bench_limits [hint-megabytes]   (default 50)
#include "../tests/app/AppFixture.h"

#include "dictionary/CardReader.h"
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "session/widgets/TypingEdit.h"
#include "stats/ResultRow.h"

#include "ResidentMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

namespace {

void report(const char *what, const QElapsedTimer &t)
{
    std::printf("  %-58s %9.1f ms   %7.1f MiB resident\n", what, t.nsecsElapsed() / 1e6, residentMiB());
    std::fflush(stdout);
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A data folder holding a statistics table of `rows` results and a problem-words list of `words`.
void prepare(AppFixture &f, int rows, int words)
{
    StatsTable table;
    table.applyFirstRunState();
    table.setSortAllowed(false);
    QRandomGenerator random(7);
    for (int i = 0; i < rows; ++i) {
        ResultRow r;
        r.exercise = 1 + i % 97;
        r.date = QDate(2020, 1, 1).addDays(random.bounded(2000));
        r.speed = QString::number(random.bounded(50, 400));
        r.rhythm = QString::number(random.bounded(40, 100));
        r.errors = QString::number(random.bounded(0, 30));
        r.words = QString::number(random.bounded(10, 200));
        r.characters = QString::number(random.bounded(50, 1500));
        r.time = QStringLiteral("00:%1:%2").arg(random.bounded(60), 2, 10, QLatin1Char('0')).arg(random.bounded(60), 2, 10, QLatin1Char('0'));
        table.appendResult(r);
    }
    // appendResult needs a loaded table to save: it is one, built here.
    table.ensureLoaded(QString(), f.folder.path(QStringLiteral("Sys")));
    IniFile settings(f.folder.path(QStringLiteral("Sys/sys.ini")));
    settings.load();
    table.writeSettings(settings);
    settings.save();
    table.saveColumnFiles(f.folder.path(QStringLiteral("Sys")));

    QStringList problems;
    for (int i = 0; i < words; ++i)
        problems.append(QStringLiteral("слово%1  %2").arg(i).arg(1 + i % 9));
    textfiles::writeLines(f.folder.path(QStringLiteral("Sys/LBox4.rh")), problems);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("limits (time of the step, memory after it):\n");

    AppFixture f;
    QElapsedTimer t;
    t.start();
    prepare(f, 10000, 100000);
    report("prepare 10 000 results and 100 000 problem words", t);

    t.restart();
    MainWindow *w = f.open();
    settle();
    report("start over them (the list file loads)", t);

    t.restart();
    w->showPage(Page::Statistics);
    settle();
    report("show the statistics page (10 000 rows load)", t);

    t.restart();
    part<StatsTable>(w).setSortAllowed(true);
    part<StatsTable>(w).clickSortRow(5, true);
    settle();
    report("click a sort cell of 10 000 rows", t);

    t.restart();
    QStringList many;
    for (int i = 0; i < 100000; ++i)
        many.append(QStringLiteral("слово%1  %2").arg(i).arg(1 + i % 9));
    part<WordLists>(w).setList(WordLists::ProblemWords, many);
    settle();
    report("replace the problem-words list by 100 000 lines", t);

    // A 50 MB hint: words of a paste, one paragraph.
    w->showPage(Page::Execution);
    settle();
    TypingEdit *hint = executionPageOf(w)->hintEdit();
    TypingEdit *input = executionPageOf(w)->inputEdit();
    const int megabytes = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 50;
    QString text;
    text.reserve(qsizetype(megabytes) * 1024 * 1024);
    for (int i = 0; text.size() < qsizetype(megabytes) * 1024 * 1024; ++i)
        text += QStringLiteral("слово%1 ").arg(i % 1000);
    t.restart();
    part<TextOptions>(w).wordOrderAction()->setChecked(true);
    hint->setPlainText(text);
    part<TypingSession>(w).restartAtFirstWord(false);
    settle();
    report(qPrintable(QStringLiteral("a %1 MB hint shown and its first word highlighted").arg(megabytes)), t);
    t.restart();
    typeText(input, QStringLiteral("слово0 "));
    settle();
    report("type its first word and a blank", t);
    text.clear();
    hint->clear();
    settle();

    // A dictionary text of 200 MB: one card at its very end.
    const QString dsl = f.folder.path(QStringLiteral("Dic/big.dsl"));
    {
        QFile out(dsl);
        out.open(QIODevice::WriteOnly);
        const QByteArray filler(1024 * 1024, 'a');
        for (int i = 0; i < 200; ++i)
            out.write(filler);
        const QString card = QStringLiteral("\ncat\n\t[m1]кошка\n\n");
        out.write(reinterpret_cast<const char *>(card.utf16()), card.size() * 2);
    }
    t.restart();
    const QString card = cardreader::read(dsl, 200LL * 1024 * 1024 + 2);
    report(card.contains(QStringLiteral("кошка")) ? "read a card at the end of a 200 MB dictionary text"
                                                  : "read a card at the end of a 200 MB text: NOT FOUND",
           t);
    return 0;
}
