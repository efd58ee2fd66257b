#include "stats/StatsTable.h"

#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "stats/ProgressSink.h"
#include "stats/ResultRow.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString statSection = QStringLiteral("STAT");
const QString programSection = QStringLiteral("UPR");
const QString settingsFileName = QStringLiteral("sys.ini");

QStringList emptyRow()
{
    // Nine cells from the start, which is why the rest of the class can index a row by column
    // without checking its length.
    return QStringList(StatsTable::ColumnCount, QString());
}

// Blank as the table understands it: nothing but spaces and control characters.
bool isBlank(QStringView text)
{
    // An empty text has nothing to reject and counts as blank as well.
    for (const QChar c : text) {
        if (c.unicode() > ' ')
            return false;
    }
    return true;
}

// A cell is one line of its column file.
QString oneLine(QString text)
{
    // A line break inside a cell would push all later rows of that column one line down, out of
    // step with the other eight files. CR LF turns into two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The data folder is the pupil's own, found by its exact name (another pupil's folder may differ
// from it only in letter case); only the file's name may be spelled otherwise (ST0.ST).
QString filePath(const QString &dataFolder, const QString &name)
{
    const QString exact = dataFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList found = QDir(dataFolder).entryList({ name }, QDir::Files | QDir::Hidden | QDir::System);
    return found.isEmpty() ? exact : dataFolder + QLatin1Char('/') + found.constFirst();
}

} // namespace

QStringList StatsTable::defaultHeaders()
{
    // The order must match defaultWidths entry by entry, since hasDefaultWidth uses a header's
    // place in this list to find its width.
    return {QStringLiteral("№ п/п"), QStringLiteral("Упр."), QStringLiteral("Дата"),
            QStringLiteral("Ср. скор."), QStringLiteral("Ср. ритм."), QStringLiteral("Ошибок"),
            QStringLiteral("Слов"), QStringLiteral("Символов"), QStringLiteral("Время")};
}

QList<int> StatsTable::defaultWidths()
{
    return {75, 50, 100, 80, 80, 70, 50, 95, 80};
}

QString StatsTable::columnFileName(int position)
{
    return QStringLiteral("st%1.st").arg(position);
}

StatsTable::StatsTable(QObject *parent) : QObject(parent), m_widths(defaultWidths())
{
    // Three rows are the smallest grid: sort row, header row and trailing row. The headers are set
    // at once so that lookups by header text work before any settings are read.
    resizeRows(3);
    m_rows[HeaderRow] = defaultHeaders();
}

StatsTable::~StatsTable() = default;

QString StatsTable::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // QList::value gives an empty string for a column out of range, so only the row needs a check.
    return m_rows[row].value(column);
}

void StatsTable::setCell(int row, int column, const QString &text)
{
    if (row >= 0 && row < m_rows.size() && column >= 0 && column < ColumnCount)
        m_rows[row][column] = text;
}

int StatsTable::columnOfHeader(QStringView header) const
{
    // Column 0 is left out of the search. The match is exact, and with equal headers the leftmost
    // one wins.
    for (int column = 1; column < ColumnCount; ++column) {
        if (m_rows[HeaderRow][column] == header)
            return column;
    }
    return -1;
}

void StatsTable::setColumnWidth(int column, int width)
{
    // An unchanged width sends no signal, so a view that reports back the width it was just given
    // starts no loop.
    if (column < 0 || column >= ColumnCount || m_widths[column] == width)
        return;
    m_widths[column] = width;
    Q_EMIT columnWidthsChanged();
}

bool StatsTable::hasDefaultWidth(int column) const
{
    if (column < 0 || column >= ColumnCount)
        return false;
    // The width is looked up by header, not by place: "Дата" moved to position 5 is still compared
    // with 100. A header that is not among the defaults is compared with the default of its
    // present position.
    const qsizetype known = defaultHeaders().indexOf(headerText(column));
    return m_widths[column] == defaultWidths().value(known >= 0 ? int(known) : column);
}

void StatsTable::setSortAllowed(bool allowed)
{
    m_sortSet = true;
    if (m_sortAllowed == allowed)
        return;
    m_sortAllowed = allowed;
    Q_EMIT sortAllowedChanged(allowed);
    if (allowed)
        sortTable();
}

void StatsTable::setDeletionForbidden(bool forbidden)
{
    if (m_deletionForbidden == forbidden)
        return;
    m_deletionForbidden = forbidden;
    Q_EMIT deletionForbiddenChanged(forbidden);
}

void StatsTable::resizeRows(int count)
{
    // Rows are dropped or added at the bottom and the remaining ones keep their cells. m_rowEnd is
    // not touched here, so the caller has to bring it in line.
    count = qBound(3, count, MaxRowCount);
    if (count < m_rows.size())
        m_rows.resize(count);
    while (m_rows.size() < count)
        m_rows.append(emptyRow());
}

void StatsTable::numberRows()
{
    // Row 2 gets "1". The trailing row is numbered too, until a load or an append replaces its
    // cells.
    for (int row = FirstResultRow; row < m_rows.size(); ++row)
        m_rows[row][0] = QString::number(row - 1);
}

void StatsTable::normaliseTrailingRow()
{
    // The trailing row is always the last one. An index above it (inconsistent settings) would
    // address rows that do not exist; one below it would make the next result overwrite a stored one.
    m_rowEnd = rowCount() - 1;
}

void StatsTable::clampTrailingRow()
{
    // Only lowers the index; one that is too small stays as it is, unlike in normaliseTrailingRow.
    if (m_rowEnd > rowCount() - 1)
        m_rowEnd = rowCount() - 1;
}

int StatsTable::lastResultRow() const
{
    // With 5 rows and m_rowEnd 4 this is row 3. With 3 rows it is 1, below FirstResultRow, which
    // makes the range to sort empty.
    return qMin(m_rowEnd, rowCount() - 1) - 1;
}

// --- Settings ---

void StatsTable::resetTrailingRow()
{
    m_rowEnd = 2;
}

bool StatsTable::readRowCounts(const IniFile &settings, QString *badValue)
{
    const QString rowText = settings.value(statSection, u"ROW", QStringLiteral("3"));
    const auto rows = parseIniInt(rowText);
    if (!rows) {
        if (badValue)
            *badValue = rowText;
        return false;
    }
    Q_EMIT rowsAboutToChange();
    resizeRows(*rows);
    Q_EMIT rowsChanged();

    // The new row count is already applied here, so a bad ROWEND leaves the resized grid in place.
    const QString endText = settings.value(statSection, u"ROWEND", QStringLiteral("2"));
    const auto end = parseIniInt(endText);
    if (!end) {
        if (badValue)
            *badValue = endText;
        return false;
    }
    // Only a row index: an edited value must not overflow the end arithmetic before the table is
    // loaded (which makes it the last row again).
    m_rowEnd = std::clamp(*end, 0, int(MaxRowCount));
    return true;
}

bool StatsTable::readColumnSettings(const IniFile &settings, QString *badValue)
{
    const QStringList headers = defaultHeaders();
    for (int column = 0; column < ColumnCount; ++column)
        m_rows[HeaderRow][column] = settings.value(statSection, QStringLiteral("1.%1").arg(column), headers[column]);
    Q_EMIT headerChanged();

    const QList<int> widths = defaultWidths();
    bool ok = true;
    for (int column = 0; column < ColumnCount && ok; ++column) {
        const QString text = settings.value(statSection, QStringLiteral("COLWIDTH%1").arg(column),
                                            QString::number(widths[column]));
        const auto width = parseIniInt(text);
        if (width) {
            m_widths[column] = *width;
        } else {
            if (badValue)
                *badValue = text;
            ok = false;
        }
    }
    // Sent even after a bad value, because the widths before it have already been replaced.
    Q_EMIT columnWidthsChanged();
    if (!ok)
        return false;

    // Numbers the rows that exist now, so readRowCounts has to run before this method.
    numberRows();
    Q_EMIT cellsChanged();
    return true;
}

void StatsTable::applyFirstRunState()
{
    Q_EMIT rowsAboutToChange();
    // Clearing first makes resizeRows build new rows; otherwise the first three would keep the
    // previous student's cells.
    m_rows.clear();
    resizeRows(3);
    m_rows[SortRow] = QStringList(ColumnCount, stats::markNone);
    m_rows[HeaderRow] = defaultHeaders();
    m_rowEnd = 2;
    m_widths = defaultWidths();
    Q_EMIT rowsChanged();
    Q_EMIT headerChanged();
    Q_EMIT columnWidthsChanged();
}

void StatsTable::readDeletionForbidden(const IniFile &programWide)
{
    // A missing key reads as "0", which leaves deletion allowed.
    setDeletionForbidden(programWide.value(programSection, u"sd", QStringLiteral("0")) != u"0");
}

void StatsTable::writeSettings(IniFile &settings) const
{
    settings.setValue(statSection, u"ROW", rowCount());
    settings.setValue(statSection, u"ROWEND", rowCount() - 1);
    for (int column = 0; column < ColumnCount; ++column)
        settings.setValue(statSection, QStringLiteral("COLWIDTH%1").arg(column), m_widths[column]);
    // The flag is read with the table: a run that neither loaded it nor set it leaves the file's value.
    if (m_loaded || m_sortSet)
        settings.setValue(statSection, u"SORT", m_sortAllowed ? 1 : 0);
}

void StatsTable::writeDeletionForbidden(IniFile &programWide) const
{
    programWide.setValue(programSection, u"sd", m_deletionForbidden ? 1 : 0);
}

// --- Files ---

bool StatsTable::ensureLoaded(const QString &student, const QString &dataFolder)
{
    if (student != m_loadedFor) {
        m_loadedFor = student;
        m_loadAttempted = false;
    }
    if (m_loadAttempted)
        return false;

    const BusyScope busy(m_progress);
    m_loadAttempted = true;

    const QString settingsPath = filePath(dataFolder, settingsFileName);
    QList<textfiles::Lines> files;
    bool anyColumnFile = false;
    if (QFileInfo::exists(settingsPath)) {
        for (int position = 0; position < ColumnCount; ++position) {
            files.append(textfiles::readLines(filePath(dataFolder, columnFileName(position))));
            anyColumnFile = anyColumnFile || files.last().status == textfiles::ReadStatus::Ok;
        }
    }

    Q_EMIT rowsAboutToChange();
    if (anyColumnFile) {
        // A column whose file is missing or unreadable keeps its header and stays empty: the
        // other columns are still this student's results, and starting empty would overwrite
        // them all at exit.
        if (m_progress) {
            m_progress->showProgress(QStringLiteral("Загрузка статистики"));
            m_progress->setBar(ProgressSink::Bar::Lower, 0, ColumnCount, 0);
        }
        // The files say how many rows there are: ROW and ROWEND of the settings file are only a
        // copy of that, and a damaged or stale copy must not cut the table short (the save at exit
        // would then write the shorter table over the pupil's results).
        qsizetype fileRows = 3;
        for (const textfiles::Lines &file : files) {
            if (file.status == textfiles::ReadStatus::Ok)
                fileRows = qMax(fileRows, file.lines.size());
        }
        m_rows.resize(qMin(m_rows.size(), fileRows));
        while (m_rows.size() < fileRows)
            m_rows.append(emptyRow());
        for (int position = 0; position < ColumnCount; ++position) {
            if (m_progress)
                m_progress->stepBar(ProgressSink::Bar::Lower);
            const textfiles::Lines &file = files[position];
            if (file.status != textfiles::ReadStatus::Ok)
                continue;
            for (int row = 0; row < rowCount(); ++row) {
                const QString line = file.lines.value(row);
                m_rows[row][position] = row < file.lines.size() && line.isEmpty() ? stats::markNone : line;
            }
        }
        // The last row is the trailing empty row, as an append leaves it (so a table read and
        // written back is the same file). A table whose last row holds a result (files written
        // elsewhere, or cut by hand) gets one after it, so that the next result does not land there.
        const QStringList &last = m_rows.constLast();
        if (std::all_of(last.begin() + 1, last.end(), [](const QString &cell) { return cell.trimmed().isEmpty(); }))
            m_rows.last() = emptyRow();
        else
            m_rows.append(emptyRow());
        if (m_progress)
            m_progress->hideProgress();
        m_loaded = true;
        normaliseTrailingRow();
        Q_EMIT rowsChanged();
        Q_EMIT headerChanged();
    } else {
        m_loaded = true;
        resizeRows(3);
        // The trailing row is always empty, whatever start-up numbered into it.
        m_rows[FirstResultRow] = emptyRow();
        normaliseTrailingRow();
        Q_EMIT rowsChanged();
    }
    IniFile settings(settingsPath);
    if (settings.load() && settings.exists()) {
        if (const auto sort = parseIniInt(settings.value(statSection, u"SORT", QStringLiteral("1"))))
            setSortAllowed(*sort != 0);
    }
    return true;
}

bool StatsTable::saveColumnFiles(const QString &dataFolder, QString *error) const
{
    // Having nothing to save is reported as success, not as an error.
    if (!m_loaded)
        return true;
    for (int position = 0; position < ColumnCount; ++position) {
        QStringList lines;
        lines.reserve(m_rows.size());
        // The sort, header and trailing rows are written as well, so line n of each file belongs
        // to grid row n.
        for (const QStringList &row : m_rows)
            lines.append(oneLine(row[position]));
        if (!textfiles::writeLines(filePath(dataFolder, columnFileName(position)), lines, error))
            return false;
    }
    return true;
}

void StatsTable::unload()
{
    Q_EMIT rowsAboutToChange();
    for (QStringList &row : m_rows)
        row = emptyRow();
    m_loaded = false;
    m_sortSet = false;
    // Choosing the same student again must load again too.
    m_loadAttempted = false;
    Q_EMIT rowsChanged();
    Q_EMIT headerChanged();
}

// --- Operations ---

int StatsTable::appendResult(const ResultRow &result)
{
    normaliseTrailingRow();

    Q_EMIT rowsAboutToChange();
    ++m_rowEnd;
    m_rows.append(emptyRow());
    const int row = m_rowEnd - 1;
    m_rows[row] = emptyRow();
    m_rows[row][0] = QString::number(row - 1);
    for (int column = 1; column < ColumnCount; ++column) {
        if (const auto value = result.valueFor(m_rows[HeaderRow][column]))
            m_rows[row][column] = *value;
    }
    Q_EMIT rowsChanged();

    if (rowCount() <= AutoSortRowLimit)
        sortTable();
    else
        setSortAllowed(false);
    if (!m_sortAllowed)
        Q_EMIT rowSelectionRequested(row);
    Q_EMIT edited();
    return row;
}

void StatsTable::sortTable()
{
    if (!m_sortAllowed)
        return;
    // The range leaves out the sort, header and trailing rows, so these keep their places.
    stats::sortRows(m_rows, stats::collectSortKeys(m_rows[SortRow]), FirstResultRow, lastResultRow(), m_progress);
    Q_EMIT cellsChanged();
}

void StatsTable::clickSortRow(int column, bool leftButton)
{
    if (column < 1 || column >= ColumnCount)
        return;
    QStringList &marks = m_rows[SortRow];
    if (leftButton) {
        for (int other = 1; other < ColumnCount; ++other) {
            if (other != column)
                marks[other] = stats::markNone;
        }
        if (marks[column].isEmpty())
            marks[column] = stats::markNone;
    }
    marks[column] = stats::nextSortMark(marks[column]);
    Q_EMIT headerChanged();
    sortTable();
    Q_EMIT edited();
}

void StatsTable::moveColumn(int from, int to)
{
    if (from == to || from < 1 || to < 1 || from >= ColumnCount || to >= ColumnCount)
        return;
    for (QStringList &row : m_rows)
        row.move(from, to);
    m_widths.move(from, to);
    Q_EMIT cellsChanged();
    Q_EMIT headerChanged();
    Q_EMIT columnWidthsChanged();
    Q_EMIT edited();

    const QStringList &marks = m_rows[SortRow];
    if (marks[to] == stats::markNone)
        return;
    const int passedFirst = from < to ? from : to + 1;
    const int passedLast = from < to ? to - 1 : from;
    for (int column = passedFirst; column <= passedLast; ++column) {
        if (marks[column] != stats::markNone) {
            sortTable();
            return;
        }
    }
}

int StatsTable::deleteRows(int top, int bottom)
{
    normaliseTrailingRow();
    const int trailing = rowCount() - 1;
    top = qMax(top, int(FirstResultRow));
    bottom = qMin(bottom, trailing);
    if (top > bottom)
        return 0;
    int count = bottom - top + 1;
    if (count == 1 && top == trailing)
        return 0;
    if (bottom == trailing)
        --count;

    Q_EMIT rowsAboutToChange();
    const int rows = rowCount();
    for (int row = top; row < rows - count; ++row) {
        for (int column = 1; column < ColumnCount; ++column)
            m_rows[row][column] = m_rows[row + count][column];
        m_rows[row][0] = QString::number(row - 1);
    }
    for (int row = rows - count - 1; row < rows; ++row)
        m_rows[row] = emptyRow();
    m_rows.resize(rows - count);
    m_rowEnd -= count;
    Q_EMIT rowsChanged();
    Q_EMIT edited();
    return count;
}

QString StatsTable::copyText() const
{
    QString text;
    for (int row = HeaderRow; row < rowCount(); ++row) {
        // Leaves out the trailing row, whose number cell is empty.
        if (isBlank(m_rows[row][0]))
            continue;
        if (row != HeaderRow)
            text += QLatin1String("\r\n");
        text += m_rows[row].join(QLatin1Char('\t'));
    }
    return text;
}
