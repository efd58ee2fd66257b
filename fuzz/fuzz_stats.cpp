// The general statistics table: its settings (ROW, ROWEND, COLWIDTH, SORT) and its nine column
// files from any bytes, then a sort click and a save.
#include "FuzzInput.h"

#include "platform/IniFile.h"
#include "stats/StatsTable.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parts separated by NUL bytes: the settings file, then st0.st ... st8.st.
    const QByteArrayView input = fuzz::view(data, size);
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\0') {
            parts.append(input.sliced(start, i - start));
            start = i + 1;
        }
    }
    const QString dir = fuzz::folder() + QStringLiteral("/stats");
    QDir().mkpath(dir);
    IniFile settings(fuzz::writeFile(QStringLiteral("stats/settings.ini"), parts.value(0)));
    settings.load();
    for (int column = 0; column < StatsTable::ColumnCount; ++column)
        fuzz::writeFile(QStringLiteral("stats/") + StatsTable::columnFileName(column), parts.value(column + 1));

    StatsTable table;
    if (!table.readRowCounts(settings) || !table.readColumnSettings(settings))
        table.applyFirstRunState();
    table.ensureLoaded(QString(), dir);
    table.clickSortRow(1 + int(size % 8), size % 2 == 0);
    table.saveColumnFiles(dir);
    return 0;
}
