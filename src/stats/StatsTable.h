#pragma once

#include "stats/StatsSort.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class IniFile;
class ProgressSink;
struct ResultRow;

// The general statistics table of the current student: one result row per finished
// exercise, kept in nine column files st0.st ... st8.st of the data folder.
//
// Rows of the grid: 0 the sort row (marks " ", "  >>", "  <--"), 1 the header row, 2 ... the
// result rows, and always one trailing empty row at the bottom. Column 0 holds the row number.
// Columns are addressed by position; the user may move them, so whoever looks for a value
// finds its column by the header text.
class StatsTable : public QObject
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 9;
    static constexpr int SortRow = 0;
    static constexpr int HeaderRow = 1;
    static constexpr int FirstResultRow = 2;
    // Above this row count (499 result rows) an append no longer sorts: the selection
    // sort is quadratic and sorting is switched off instead.
    static constexpr int AutoSortRowLimit = 502;
    // A row count from a damaged settings file is limited to this.
    static constexpr int MaxRowCount = 100000;

    static QStringList defaultHeaders();
    static QList<int> defaultWidths();
    // "st" + position + ".st"
    static QString columnFileName(int position);

    explicit StatsTable(QObject *parent = nullptr);
    ~StatsTable() override;

    // The progress window and busy cursor; may be null (no feedback).
    void setProgressSink(ProgressSink *sink) { m_progress = sink; }

    int rowCount() const { return int(m_rows.size()); }
    // ROWEND: the index of the trailing empty row.
    int trailingRow() const { return m_rowEnd; }
    QString cell(int row, int column) const;
    QString headerText(int column) const { return cell(HeaderRow, column); }
    QString sortMark(int column) const { return cell(SortRow, column); }
    // The position (1..8) whose header-row cell is this text, or -1.
    int columnOfHeader(QStringView header) const;
    int columnWidth(int column) const { return m_widths.value(column); }
    void setColumnWidth(int column, int width);
    // The column still has the width it starts with (for its header, wherever it stands), so
    // the view may widen it to fit its font; any other width is the user's and is kept.
    bool hasDefaultWidth(int column) const;
    bool isLoaded() const { return m_loaded; }

    // "Разрешить сортировку" (CheckBox1): switching it on sorts the table.
    bool sortAllowed() const { return m_sortAllowed; }
    void setSortAllowed(bool allowed);
    // "Запретить удалять статистику" (CheckBox6), program-wide.
    bool deletionForbidden() const { return m_deletionForbidden; }
    void setDeletionForbidden(bool forbidden);

    // --- Settings, in the places the settings loader and writer call them ---
    // Load step: the trailing row index becomes 2 before anything is read.
    void resetTrailingRow();
    // ROW and ROWEND of section STAT. A value that is not a number stops reading: false,
    // and *badValue names it; what was read before stays applied.
    bool readRowCounts(const IniFile &settings, QString *badValue = nullptr);
    // The header texts "1.0" ... "1.8", the widths "COLWIDTH"0 ... 8, then the row numbers
    // 1, 2, ... in column 0 of rows 2 to the last. Same error rule as readRowCounts.
    bool readColumnSettings(const IniFile &settings, QString *badValue = nullptr);
    // The state of a student without a settings file: default headers, a sort row of
    // single spaces, default widths, 3 rows.
    void applyFirstRunState();
    // `sd` of section UPR of the program-wide settings file: anything but "0" is set.
    void readDeletionForbidden(const IniFile &programWide);
    // ROW, ROWEND, COLWIDTH0 ... 8 and SORT into section STAT.
    void writeSettings(IniFile &settings) const;
    void writeDeletionForbidden(IniFile &programWide) const;

    // --- Files ---
    // Loads the table the first time it is needed for this student (showing the page
    // "Статистика"). Returns true when a load ran now.
    bool ensureLoaded(const QString &student, const QString &dataFolder);
    // Writes st0.st ... st8.st, only when the table was loaded, so that an unloaded table
    // never overwrites the stored one. Stops at the first failure.
    bool saveColumnFiles(const QString &dataFolder, QString *error = nullptr) const;
    // Before the student changes (after saving): every cell emptied, not loaded.
    void unload();

    // --- Operations ---
    // Keeps ROWEND within the table (at most the row count minus one).
    void clampTrailingRow();
    // A new result row from a finished exercise; returns its row. Sorts the table while it
    // holds at most 499 result rows, otherwise switches sorting off; when sorting is off the
    // new row is asked to be selected (rowSelectionRequested).
    int appendResult(const ResultRow &result);
    // Re-sorts every result row by the marks of the sort row; nothing when sorting is off.
    void sortTable();
    // A click in the sort-row cell of column (1..8). The left button makes it the only key,
    // the right or middle button adds it as a further key; the mark moves on, then the table sorts.
    void clickSortRow(int column, bool leftButton);
    // The user dragged the column at position from to position to (both 1..8). Re-sorts when
    // the moved column is a key and passed another key, because the key priority changed.
    void moveColumn(int from, int to);
    // Deletes the selected rows top..bottom (the trailing row is never deleted) and renumbers
    // the rows from top down. Returns how many rows went.
    int deleteRows(int top, int bottom);
    // Rows 1 ... last whose column 0 is not blank: cells joined by TAB, rows by CR LF.
    QString copyText() const;

Q_SIGNALS:
    // Around a change of the row count (the model resets).
    void rowsAboutToChange();
    void rowsChanged();
    // Cells of result rows changed in place (sorting, moving a column).
    void cellsChanged();
    // The sort row or the header row changed.
    void headerChanged();
    void columnWidthsChanged();
    void sortAllowedChanged(bool allowed);
    void deletionForbiddenChanged(bool forbidden);
    // The view should select this row (after an append with sorting off).
    void rowSelectionRequested(int row);
    // What the column files hold changed: a result appended, rows deleted, the sort marks or the
    // order of the columns changed.
    void edited();

private:
    void resizeRows(int count);
    void numberRows();
    void normaliseTrailingRow();
    int lastResultRow() const;
    void setCell(int row, int column, const QString &text);

    stats::Rows m_rows;
    QList<int> m_widths;
    int m_rowEnd = 2;
    bool m_loaded = false;
    bool m_loadAttempted = false;
    QString m_loadedFor;
    bool m_sortAllowed = true;
    bool m_sortSet = false; // by a load or in this run: else SORT is the file's
    bool m_deletionForbidden = false;
    ProgressSink *m_progress = nullptr;
};
