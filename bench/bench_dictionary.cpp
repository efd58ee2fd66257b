// Dictionary: start-up loading of the index, the prefix table and the short dictionary (off the
// user-interface thread in the program, timed here in one piece), and a look-up with its card
// rendering for common words, the longest cards among them. Budget for look-up and rendering:
// under 5 ms on a 2-core machine. Runs over the converted dictionary of the built program folder:
//   bench_dictionary [PROGRAM_FOLDER]   (default: $DAKTILON_PROGRAM_DIR, else ../Daktilon beside it)
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString folder
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("DAKTILON_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Daktilon"));
    if (!QFile::exists(folder + QStringLiteral("/Dic/En-Ru-Lexaru.ix1"))) {
        std::fprintf(stderr, "no converted dictionary in %s/Dic (build the target program_dictionary)\n",
            qPrintable(folder));
        return 1;
    }

    QList<double> loadTimes;
    long memory = 0;
    for (int i = 0; i < 10; ++i) {
        const long before = residentKiB();
        ShortDictionary shortDic;
        Dictionary dictionary { ProgramFolder(folder), &shortDic };
        QElapsedTimer timer;
        timer.start();
        dictionary.waitUntilLoaded();
        loadTimes.append(timer.nsecsElapsed() / 1e6);
        if (dictionary.isDisabled())
            return 1;
        memory = std::max(memory, residentKiB() - before);
    }

    ShortDictionary shortDic;
    Dictionary dictionary { ProgramFolder(folder), &shortDic };
    dictionary.waitUntilLoaded();
    QTextDocument doc;
    dictionary.setTarget(&doc);
    const QStringList words { "cat", "time", "house", "run", "set", "take", "go", "walk", "bill", "zebra",
        "A-bomb" };
    // Each word's median over the rounds: the machine is shared, single runs can be held up.
    QList<double> all;
    double slowest = 0;
    QString slowestWord;
    for (const QString &word : words) {
        QList<double> times;
        for (int round = 0; round < 21; ++round) {
            QElapsedTimer timer;
            timer.start();
            if (!dictionary.showTranslation(word)) {
                std::fprintf(stderr, "%s not found\n", qPrintable(word));
                return 1;
            }
            times.append(timer.nsecsElapsed() / 1e6);
        }
        all.append(times);
        if (median(times) > slowest) {
            slowest = median(times);
            slowestWord = word;
        }
    }
    std::printf("start-up loading (index, prefix table, short dictionary of %lld rows): median %.1f ms over "
                "%lld runs, "
                "about %ld KiB resident\n",
        static_cast<long long>(shortDic.wordCount()), median(loadTimes),
        static_cast<long long>(loadTimes.size()), memory);
    std::printf(
        "look-up and card rendering, %lld common words: median %.3f ms; slowest word %s, median %.3f ms "
        "(budget 5 ms)\n",
        static_cast<long long>(words.size()), median(all), qPrintable(slowestWord), slowest);
    return 0;
}
