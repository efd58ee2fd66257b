// Start-up: from creating the main window to its first showing, with the settings and the
// saved session of a pupil loaded (a half-typed exercise, its lists and the statistics table),
// and the resident memory once the window is idle.
// Budgets: start-up under 150 ms warm (goal 60 ms); memory under 60 MiB (goal 40 MiB). This is
// the window alone, in-process: the program folder of the fixture has no dictionary, and the
// sound device and the speech engine wait for the first key. bench_startup_process measures a
// start as the user sees it.
//
// Usage: bench_startup [runs]
#include "../tests/app/AppFixture.h"
#include "../tests/app/TypingHelpers.h"

#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"
#include "stats/WordLists.h"

#include <QAction>
#include "ResidentMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// A pupil's folder: the first exercise half typed, word lists and a few results, saved.
void preparePupil(AppFixture &f)
{
    QFile description(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
                      + QStringLiteral("/../data/program/Sys/upr1.up"));
    if (description.open(QIODevice::ReadOnly))
        f.folder.write(QStringLiteral("Sys/upr1.up"), description.readAll());
    MainWindow *w = f.open();
    part<TextOptions>(w).wordOrderAction()->setChecked(true);
    exercisePageOf(w)->setSelectedIndex(0);
    w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    const QString hint = executionPageOf(w)->hintEdit()->toPlainText();
    typeText(executionPageOf(w)->inputEdit(), hint.left(hint.size() / 2));
    QStringList speeds, problems;
    for (int i = 0; i < 2000; ++i) {
        speeds.append(QStringLiteral("слово%1 %2").arg(i).arg(100 + i % 300));
        problems.append(QStringLiteral("слово%1  %2").arg(i).arg(1 + i % 9));
    }
    part<WordLists>(w).setList(WordLists::WordSpeeds, speeds);
    part<WordLists>(w).setList(WordLists::ProblemWords, problems);
    w->saveSettings();
    f.window.reset();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 20;

    AppFixture f;
    preparePupil(f);

    QList<qint64> times;
    double memory = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        bool shown = false;
        f.window = std::make_unique<MainWindow>(f.services());
        QObject::connect(f.window.get(), &MainWindow::firstShown, f.window.get(), [&shown] { shown = true; });
        f.window->show();
        while (!shown)
            QApplication::processEvents();
        QApplication::processEvents();
        times.append(t.nsecsElapsed());
        if (i == 0)
            memory = residentMiB();
        f.window.reset();
    }
    const qint64 first = times.first();
    std::sort(times.begin(), times.end());
    const double median = ms(times[times.size() / 2]);
    std::printf("start-up with a saved session: first %.1f ms, warm median %.1f ms over %d runs (budget 150 ms, goal 60 ms)\n",
                ms(first), median, runs);
    std::printf("resident memory with the main window idle: %.1f MiB (budget 60 MiB, goal 40 MiB)\n", memory);
    return median < 150.0 && memory < 60.0 ? 0 : 1;
}
