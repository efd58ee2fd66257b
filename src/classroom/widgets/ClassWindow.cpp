/*
 * Shows the class as two linked tables, the overview above and the selected pupil's results below,
 * and exports them as CSV, PDF or HTML. reload() reads the pupils into m_pupils and gives their
 * overview rows to m_overview, which the view shows through the sorting and filtering m_sorted.
 * Row i of m_overview belongs to m_pupils[i], so the two must be replaced together, and
 * selectedRecord() maps the view's row back before it looks a pupil up. Changes of the selection,
 * filter or order lead to showSelected(), which refreshes the lower table, the label and the
 * buttons.
 */
#include "classroom/widgets/ClassWindow.h"

#include "charts/TableCharts.h"
#include "classroom/ClassExport.h"
#include "classroom/ClassModels.h"
#include "classroom/ClassOverview.h"
#include "classroom/ClassSettings.h"
#include "classroom/PupilResults.h"
#include "platform/Prompts.h"
#include "platform/TextFiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Attention = QStringLiteral("Внимание!");
// The chart as the report prints it.
const QSize ReportChartSize(960, 420);

QTableView *tableView(QWidget *parent, const char *name)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    // Whole rows, one at a time: the window works with a single current pupil, and
    // selectedRecord() needs only the row.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    return view;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter in the class or filter field would
    // otherwise press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The source and the settings are used by reference and must outlive the window. charts may be
// null: the chart button then stays disabled and the report has no chart. m_today is a function
// and not a date, so a window left open past midnight takes the new day at its next reload or
// export.
ClassWindow::ClassWindow(classroom::ClassSource &source, ClassSettings &settings, Prompts &prompts,
    TableCharts *charts, QString exportFolder, QWidget *parent)
    : QDialog(parent)
    , m_source(source)
    , m_settings(settings)
    , m_prompts(prompts)
    , m_charts(charts)
    , m_exportFolder(std::move(exportFolder))
    , m_today([] { return QDate::currentDate(); })
    , m_overview(new classroom::ClassOverviewModel(this))
    , m_sorted(new classroom::ClassSortModel(this))
    , m_results(new classroom::PupilResultsModel(this))
    , m_class(new QLineEdit(this))
    , m_filter(new QLineEdit(this))
    , m_overviewView(tableView(this, "GridClass"))
    , m_resultsView(tableView(this, "GridPupil"))
    , m_pupilLabel(new QLabel(this))
    , m_chartButton(button(this, "BtnChart", QStringLiteral("Диаграмма")))
    , m_pupilCsvButton(button(this, "BtnCsvPupil", QStringLiteral("Ученик в CSV...")))
    , m_semicolon(new QCheckBox(QStringLiteral("Разделитель «;»"), this))
{
    setObjectName(QStringLiteral("TFormClass"));
    setProperty("schemeRole", QStringLiteral("panel"));
    setWindowTitle(QStringLiteral("Класс"));
    resize(1100, 640);

    m_class->setObjectName(QStringLiteral("EditClass"));
    m_class->setMaxLength(40);
    m_class->setText(m_settings.className());
    m_filter->setObjectName(QStringLiteral("EditFilter"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(QStringLiteral("часть имени"));
    auto *classLabel = new QLabel(QStringLiteral("Класс:"), this);
    classLabel->setBuddy(m_class);
    auto *filterLabel = new QLabel(QStringLiteral("Найти ученика:"), this);
    filterLabel->setBuddy(m_filter);

    m_sorted->setSourceModel(m_overview);
    m_overviewView->setModel(m_sorted);
    m_overviewView->setSortingEnabled(true);
    // Enabling sorting sorts by whatever section the header has at that moment, so the starting
    // order, by name, is set explicitly.
    m_overviewView->sortByColumn(classroom::NameColumn, Qt::AscendingOrder);
    m_overviewView->horizontalHeader()->setStretchLastSection(true);
    m_resultsView->setModel(m_results);
    m_pupilLabel->setObjectName(QStringLiteral("LabelPupil"));
    m_overviewView->setAccessibleName(QStringLiteral("Ученики класса"));
    m_resultsView->setAccessibleName(QStringLiteral("Результаты ученика"));
    m_pupilLabel->setWordWrap(true);

    m_semicolon->setObjectName(QStringLiteral("CheckBoxSemicolon"));
    m_semicolon->setToolTip(QStringLiteral("Для таблиц с десятичной запятой, как в русских настройках"));
    // The system's locale decides only how the box starts; from then on separator() goes by the
    // box.
    m_semicolon->setChecked(classroom::defaultSeparator(QLocale::system()) == QLatin1Char(';'));
    m_chartButton->setToolTip(QStringLiteral("Скорость, ритмичность и ошибки ученика по датам"));
    QPushButton *classCsv = button(this, "BtnCsvClass", QStringLiteral("Класс в CSV..."));
    QPushButton *pdf = button(this, "BtnPdf", QStringLiteral("Отчёт в PDF..."));
    QPushButton *html = button(this, "BtnHtml", QStringLiteral("Отчёт в HTML..."));
    QPushButton *close = button(this, "BtnClose", QStringLiteral("Закрыть"));

    auto *top = new QHBoxLayout;
    top->addWidget(classLabel);
    top->addWidget(m_class);
    top->addSpacing(16);
    top->addWidget(filterLabel);
    top->addWidget(m_filter, 1);

    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_pupilLabel);
    lowerLayout->addWidget(m_resultsView, 1);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_overviewView);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chartButton);
    buttons->addSpacing(16);
    buttons->addWidget(classCsv);
    buttons->addWidget(m_pupilCsvButton);
    buttons->addWidget(m_semicolon);
    buttons->addSpacing(16);
    buttons->addWidget(pdf);
    buttons->addWidget(html);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // textEdited comes from typing and not from setText(), so a name put into the field by the
    // handler below is not sent back to the settings.
    connect(m_class, &QLineEdit::textEdited, &m_settings, &ClassSettings::setClassName);
    connect(&m_settings, &ClassSettings::classNameChanged, this, [this](const QString &name) {
        // While the teacher types, the name comes back here unchanged. Setting it again would move
        // the cursor to the end of the field.
        if (m_class->text() != name)
            m_class->setText(name);
    });
    // textChanged, unlike textEdited, also reports a filter that is set or cleared by code.
    connect(m_filter, &QLineEdit::textChanged, m_sorted, &classroom::ClassSortModel::setNameFilter);
    // setModel() gives the view a new selection model, so this connection has to be made after it,
    // and setting another model later would lose it.
    connect(m_overviewView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &ClassWindow::showSelected);
    // A filter or sort that moves the current row away leaves no pupil shown.
    connect(m_sorted, &QAbstractItemModel::layoutChanged, this, &ClassWindow::showSelected);
    connect(m_sorted, &QAbstractItemModel::rowsRemoved, this, &ClassWindow::showSelected);
    connect(m_sorted, &QAbstractItemModel::modelReset, this, &ClassWindow::showSelected);
    connect(m_chartButton, &QPushButton::clicked, this, &ClassWindow::showPupilChart);
    connect(classCsv, &QPushButton::clicked, this, &ClassWindow::exportOverviewCsv);
    connect(m_pupilCsvButton, &QPushButton::clicked, this, &ClassWindow::exportPupilCsv);
    connect(pdf, &QPushButton::clicked, this, &ClassWindow::exportReportPdf);
    connect(html, &QPushButton::clicked, this, &ClassWindow::exportReportHtml);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // No pupil is selected yet, so this puts up the hint and disables the chart and pupil export
    // buttons.
    showSelected();
}

ClassWindow::~ClassWindow() = default;

void ClassWindow::setNumberLocale(const QLocale &locale)
{
    // The exports take their locale from m_overview too, so the files and the table write
    // fractions alike.
    m_overview->setLocale(locale);
}

void ClassWindow::showClass()
{
    // The data is read before the window appears. The modality has to be set before show(), as Qt
    // does not apply a change of it to a visible window.
    reload();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void ClassWindow::reload()
{
    // Remembered by name, because the pupils are about to be replaced and may come back in another
    // order or number; a row or a pointer would not survive that.
    const QString kept = selectedPupil();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The pupils are replaced before the rows, because a signal from the changed model can run
    // showSelected(), which looks the new rows up in m_pupils.
    m_pupils = m_source.readPupils();
    m_overview->setRows(classroom::overviewOf(m_pupils, m_today()));
    QGuiApplication::restoreOverrideCursor();
    // Where and when each pupil was last seen: only a class server tells.
    const bool places = classroom::knowsPlaces(m_overview->rows());
    // Hidden and not removed, so the column numbers of the view stay those of OverviewColumn. The
    // exports leave these columns out by overviewColumns() instead.
    m_overviewView->setColumnHidden(classroom::MachineColumn, !places);
    m_overviewView->setColumnHidden(classroom::SeenColumn, !places);
    m_overviewView->resizeColumnsToContents();
    if (!kept.isEmpty())
        selectPupil(kept);
    // Called directly, since the selection may not have changed while the results read for that
    // pupil have.
    showSelected();
}

QString ClassWindow::selectedPupil() const
{
    const classroom::PupilRecord *record = selectedRecord();
    return record ? record->name : QString();
}

void ClassWindow::selectPupil(const QString &name)
{
    // Searches only the rows shown. A name that is unknown or filtered out leaves the current row
    // as it is, and of two equal names the first one shown is taken.
    for (int r = 0; r < m_sorted->rowCount(); ++r) {
        const QModelIndex index = m_sorted->index(r, classroom::NameColumn);
        if (index.data().toString() == name) {
            m_overviewView->setCurrentIndex(index);
            return;
        }
    }
}

const classroom::PupilRecord *ClassWindow::selectedRecord() const
{
    // The pointer leads into m_pupils and holds only until the next reload(). nullptr means that
    // no pupil is current.
    const QModelIndex current = m_overviewView->currentIndex();
    if (!current.isValid())
        return nullptr;
    // The view counts rows as sorted and filtered, m_pupils as read: the pupil at the top of the
    // view may be m_pupils[7]. Without the mapping another pupil's results would be shown and
    // exported.
    const int row = m_sorted->mapToSource(current).row();
    return row >= 0 && row < m_pupils.size() ? &m_pupils[row] : nullptr;
}

void ClassWindow::showSelected()
{
    const classroom::PupilRecord *record = selectedRecord();
    // With no pupil selected the lower table is emptied, so it never keeps the results of a pupil
    // who has been filtered away.
    m_results->setResults(record ? record->results : QList<classroom::PupilResult>());
    m_resultsView->resizeColumnsToContents();
    if (!record)
        m_pupilLabel->setText(QStringLiteral("Выберите ученика в таблице, чтобы увидеть его результаты."));
    else if (!record->problem.isEmpty())
        m_pupilLabel->setText(record->name + QStringLiteral(": ") + record->problem);
    else if (record->results.isEmpty())
        m_pupilLabel->setText(record->name + QStringLiteral(": результатов пока нет."));
    else
        m_pupilLabel->setText(QStringLiteral("Результаты ученика: ") + record->name);
    // Also false for a damaged pupil whose record holds no results, so there is nothing to chart
    // or export.
    const bool results = record && !record->results.isEmpty();
    m_chartButton->setEnabled(results && m_charts);
    m_pupilCsvButton->setEnabled(results);
}

QChar ClassWindow::separator() const
{
    return m_semicolon->isChecked() ? QLatin1Char(';') : QLatin1Char(',');
}

std::optional<QString> ClassWindow::chooseFile(
    const QString &title, const QString &name, const QString &extension, const QString &filter)
{
    const std::optional<QString> chosen
        = m_prompts.saveFileName(title, m_exportFolder + QLatin1Char('/') + name + extension, filter);
    // Both no value and an empty name count as a cancelled dialog.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // A name typed without a suffix gets the extension: "marks" becomes "marks.csv", while
    // "marks.txt" stays. This has to come before the check for an existing file, so that the
    // question is about the file that will be written.
    const QString path = QFileInfo(*chosen).suffix().isEmpty() ? *chosen + extension : *chosen;
    // The file dialog leaves this question to the program.
    if (QFileInfo::exists(path)
        && !m_prompts.question(Attention, QStringLiteral("Такой файл существует. Заменить?")))
        return std::nullopt;
    return path;
}

void ClassWindow::write(const QString &path, const QByteArray &bytes)
{
    QString error;
    if (!textfiles::writeBytes(path, bytes, &error))
        m_prompts.error(Attention, error);
}

void ClassWindow::exportOverviewCsv()
{
    const std::optional<QString> path = chooseFile(QStringLiteral("Сохранить таблицу класса"),
        classroom::exportName(m_settings.className(), m_today()), QStringLiteral(".csv"),
        QStringLiteral("Таблица CSV | *.csv"));
    if (!path)
        return;
    // All the rows decide on the columns, not just those shown, so a filter changes which pupils
    // are in the file but not its columns. The rows themselves go out filtered and sorted as in
    // the window.
    const bool places = classroom::knowsPlaces(m_overview->rows());
    // The list starts with the headers as its first record. They and the cells must be given the
    // same places, or the headers would not stand over their columns.
    QList<QStringList> records { classroom::overviewHeaders(places) };
    records.append(classroom::overviewCells(m_sorted->shownRows(), m_overview->locale(), places));
    write(*path, classroom::csvBytes(records, separator()));
}

void ClassWindow::exportPupilCsv()
{
    const classroom::PupilRecord *record = selectedRecord();
    // The same condition that disables the button in showSelected(), checked again for a call that
    // comes another way.
    if (!record || record->results.isEmpty())
        return;
    const std::optional<QString> path = chooseFile(QStringLiteral("Сохранить результаты ученика"),
        classroom::exportName(m_settings.className(), m_today(), record->name), QStringLiteral(".csv"),
        QStringLiteral("Таблица CSV | *.csv"));
    if (!path)
        return;
    QList<QStringList> records { classroom::resultHeaders() };
    records.append(classroom::resultCells(record->results));
    write(*path, classroom::csvBytes(records, separator()));
}

classroom::ClassReport ClassWindow::report() const
{
    classroom::ClassReport r;
    r.className = m_settings.className();
    r.date = m_today();
    // Worked out once for the headers and the cells, as in the CSV export.
    const bool places = classroom::knowsPlaces(m_overview->rows());
    r.overviewHeaders = classroom::overviewHeaders(places);
    r.overview = classroom::overviewCells(m_sorted->shownRows(), m_overview->locale(), places);
    // The pupil's part follows the selection: without a current pupil these fields keep their
    // defaults. A damaged pupil is included with the problem text.
    if (const classroom::PupilRecord *record = selectedRecord()) {
        r.pupil = record->name;
        r.pupilProblem = record->problem;
        r.resultHeaders = classroom::resultHeaders();
        r.results = classroom::resultCells(record->results);
        // The chart gets its points in order of date from chartGrid(), while r.results above stays
        // in the order of adding.
        if (m_charts && !record->results.isEmpty())
            r.chart = m_charts->tableChartImage(classroom::chartGrid(record->results), ReportChartSize);
    }
    return r;
}

void ClassWindow::exportReportPdf()
{
    const std::optional<QString> path = chooseFile(QStringLiteral("Сохранить отчёт"),
        classroom::exportName(m_settings.className(), m_today()), QStringLiteral(".pdf"),
        QStringLiteral("Документ PDF | *.pdf"));
    if (!path)
        return;
    // The wait cursor covers report() as well, which may have a chart to draw. It is taken off
    // before write(), because that may show an error message.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray bytes = classroom::reportPdf(report());
    QGuiApplication::restoreOverrideCursor();
    write(*path, bytes);
}

void ClassWindow::exportReportHtml()
{
    // A name typed with .htm is kept, as it has a suffix already; .html is added only to a name
    // without one.
    const std::optional<QString> path = chooseFile(QStringLiteral("Сохранить отчёт"),
        classroom::exportName(m_settings.className(), m_today()), QStringLiteral(".html"),
        QStringLiteral("Страница HTML | *.html;*.htm"));
    if (!path)
        return;
    write(*path, classroom::reportHtmlFile(report()));
}

void ClassWindow::showPupilChart()
{
    const classroom::PupilRecord *record = selectedRecord();
    if (!m_charts || !record || record->results.isEmpty())
        return;
    // The chart is given the grid in order of date, whichever order the results were added in.
    m_charts->showTableChart(record->name, classroom::chartGrid(record->results));
}
