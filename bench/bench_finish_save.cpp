// A finished exercise is on disk within a second: what that costs beside the finish itself, with
// 1 000 result rows, 2 000 word speeds and problem words, over a saved session.
//
// Each round starts exercise 1, types it, and times
//   finish        "Закончить упражнение" (the result appended to the table): the reference, as it
//                 was before the record was kept while the program runs;
//   record save   the save that follows the finish (what the pupil's record timer runs);
//   clear + save  emptying the input (the session's words counted into the lists) and its save;
//   idle save     a save with nothing changed;
//   exit save     Save settings as "Выход → ДА" runs it, for comparison.
// Goal: the record save adds a few milliseconds at most to a finish.
//
// Usage: bench_finish_save [rounds]
#include "../tests/app/AppFixture.h"
#include "../tests/app/TypingHelpers.h"

#include "platform/AudioOutput.h"
#include "session/widgets/TypingEdit.h"
#include "stats/ResultRow.h"
#include "stats/StatsTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const QString Text = QStringLiteral("дом кот лес сад мама мыла раму");

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// 1 000 results in the column files, lists of 2 000 words, exercise 1 half typed, all saved.
void preparePupil(AppFixture &f)
{
    f.folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(Text));
    StatsTable table;
    table.applyFirstRunState();
    table.ensureLoaded(QString(), f.folder.path(QStringLiteral("Sys"))); // none yet: an empty table
    table.setSortAllowed(false);
    for (int i = 0; i < 1000; ++i) {
        ResultRow row;
        row.exercise = i % 100 + 1;
        row.date = QDate(2026, 1, 1).addDays(i / 3);
        row.speed = QString::number(100 + i % 300);
        row.rhythm = QString::number(50 + i % 50);
        row.errors = QString::number(i % 17);
        row.words = QString::number(20 + i % 80);
        row.characters = QString::number(120 + i % 900);
        row.time = QStringLiteral("00:0%1:%2").arg(i % 10).arg(10 + i % 50);
        table.appendResult(row);
    }
    table.saveColumnFiles(f.folder.path(QStringLiteral("Sys")));

    MainWindow *w = f.open();
    QStringList speeds, problems;
    for (int i = 0; i < 2000; ++i) {
        speeds.append(QStringLiteral("слово%1 %2").arg(i).arg(100 + i % 300));
        problems.append(QStringLiteral("слово%1  %2").arg(i).arg(1 + i % 9));
    }
    part<WordLists>(w).setList(WordLists::WordSpeeds, speeds);
    part<WordLists>(w).setList(WordLists::ProblemWords, problems);
    part<TextOptions>(w).wordOrderAction()->setChecked(true);
    exercisePageOf(w)->setSelectedIndex(0);
    w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    typeText(executionPageOf(w)->inputEdit(), Text.left(Text.size() / 2));
    w->saveSettings();
    f.window.reset();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 25;

    AppFixture f;
    preparePupil(f);
    AudioOutput audio;
    AppServices services = f.services();
    services.audio = &audio;
    f.window = std::make_unique<MainWindow>(services);
    MainWindow *w = f.window.get();
    w->show();
    QApplication::processEvents();

    QList<double> finish, recordSave, clearSave, idleSave, exitSave;
    for (int round = 0; round <= rounds; ++round) {
        exercisePageOf(w)->setSelectedIndex(0);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        f.typeTimed(Text + QLatin1Char(' '), 180);
        const double finishMs = timed([w] { w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click(); });
        const double recordMs = timed([w] { w->saveInBackground(); });
        const double clearMs = timed([w] {
            w->findChild<QPushButton *>(QStringLiteral("BitBtn13_Clear"))->click();
            w->saveInBackground();
        });
        const double idleMs = timed([w] { w->saveInBackground(); });
        const double exitMs = timed([w] { w->saveSettings(); });
        if (round == 0)
            continue; // the first finish loads the table
        finish.append(finishMs);
        recordSave.append(recordMs);
        clearSave.append(clearMs);
        idleSave.append(idleMs);
        exitSave.append(exitMs);
    }
    const int rows = part<StatsTable>(w).rowCount() - 3;
    std::printf("%d result rows at the end, medians over %d rounds:\n", rows, rounds);
    std::printf("  finish (reference)      %7.2f ms\n", median(finish));
    std::printf("  record save after it    %7.2f ms  (finish + save: x%.2f of the finish)\n", median(recordSave),
        (median(finish) + median(recordSave)) / median(finish));
    std::printf("  clear + its save        %7.2f ms\n", median(clearSave));
    std::printf("  save, nothing changed   %7.2f ms\n", median(idleSave));
    std::printf("  exit save (everything)  %7.2f ms\n", median(exitSave));
    return 0;
}
