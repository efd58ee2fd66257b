#pragma once

#include "classroom/ClassSource.h"

#include <QDate>
#include <QDialog>
#include <QLocale>
#include <functional>
#include <optional>

class ClassSettings;
class Prompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TableCharts;

namespace classroom {
class ClassOverviewModel;
class ClassSortModel;
class PupilResultsModel;
struct ClassReport;
}

// "Класс": every pupil in one table, sortable and filtered by name, the chosen pupil's results
// beneath it with their chart, and the exports. It only reads.
class ClassWindow : public QDialog
{
    Q_OBJECT

public:
    // charts may be null: no chart then.
    ClassWindow(classroom::ClassSource &source, ClassSettings &settings, Prompts &prompts,
        TableCharts *charts, QString exportFolder, QWidget *parent = nullptr);
    ~ClassWindow() override;

    // The day "the last 7 and 30 days" end with; the system's date by default.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // How decimal fractions are written, on screen and in the exports; the system's by default.
    void setNumberLocale(const QLocale &locale);

    // Reads the class afresh and shows the window (modal).
    void showClass();
    void reload();

    // The pupil of the current row; empty for none.
    QString selectedPupil() const;
    void selectPupil(const QString &name);

    void exportOverviewCsv();
    void exportPupilCsv();
    void exportReportPdf();
    void exportReportHtml();
    void showPupilChart();

    QTableView *overviewView() const { return m_overviewView; }
    QTableView *resultsView() const { return m_resultsView; }
    QLineEdit *filterEdit() const { return m_filter; }
    QLineEdit *classEdit() const { return m_class; }
    QCheckBox *semicolonBox() const { return m_semicolon; }
    classroom::ClassSortModel *sortModel() const { return m_sorted; }
    classroom::PupilResultsModel *resultsModel() const { return m_results; }

private:
    const classroom::PupilRecord *selectedRecord() const;
    void showSelected();
    classroom::ClassReport report() const;
    QChar separator() const;
    // The file chosen for an export, its extension added when the name has none; a file that exists
    // is replaced only when the user says so.
    std::optional<QString> chooseFile(
        const QString &title, const QString &name, const QString &extension, const QString &filter);
    void write(const QString &path, const QByteArray &bytes);

    classroom::ClassSource &m_source;
    ClassSettings &m_settings;
    Prompts &m_prompts;
    TableCharts *m_charts;
    QString m_exportFolder;
    std::function<QDate()> m_today;
    QList<classroom::PupilRecord> m_pupils;
    classroom::ClassOverviewModel *m_overview;
    classroom::ClassSortModel *m_sorted;
    classroom::PupilResultsModel *m_results;
    QLineEdit *m_class;
    QLineEdit *m_filter;
    QTableView *m_overviewView;
    QTableView *m_resultsView;
    QLabel *m_pupilLabel;
    QPushButton *m_chartButton;
    QPushButton *m_pupilCsvButton;
    QCheckBox *m_semicolon;
};
