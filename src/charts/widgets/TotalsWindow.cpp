/*
 * Builds a text report of totals from a table it reads through a callback and shows it in a
 * read-only box. Showing the window builds the report, and so does toggling the check box while
 * the window is visible. Rows, student name and time are fetched anew for each build, so the
 * window keeps no copy of the table that could go stale.
 */
#include "charts/widgets/TotalsWindow.h"

#include "charts/StatsChartData.h"
#include "charts/TotalsReport.h"
#include "platform/Prompts.h"
#include "stats/StatsTable.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The callback holds a reference to the table, so the table must outlive this window.
TotalsWindow::TotalsWindow(StatsTable &table, Prompts &prompts, Selection selection,
    std::function<QString()> student, QWidget *parent)
    : TotalsWindow([&table] { return statschart::gridOf(table); }, prompts, std::move(selection),
        std::move(student), parent)
{ }

TotalsWindow::TotalsWindow(
    Grid grid, Prompts &prompts, Selection selection, std::function<QString()> student, QWidget *parent)
    : QDialog(parent)
    , m_source(std::move(grid))
    , m_prompts(prompts)
    , m_selection(std::move(selection))
    , m_student(std::move(student))
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_selectedOnly(new QCheckBox(QStringLiteral("Только по выделенным в таблице"), this))
    , m_report(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TFormItog"));
    setProperty("schemeRole", QStringLiteral("panel"));
    setWindowTitle(QStringLiteral("Итоги"));
    resize(760, 560);
    m_selectedOnly->setObjectName(QStringLiteral("CheckBoxSel"));
    m_report->setObjectName(QStringLiteral("Memo1"));
    m_report->setAccessibleName(QStringLiteral("Итоги"));
    m_report->setProperty("schemeRole", QStringLiteral("sheet"));
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_report->setFont(QFont(QStringLiteral("Tahoma")));
    QPalette palette = m_report->palette();
    palette.setColor(QPalette::Base, QColor(253, 254, 226));
    m_report->setPalette(palette);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("BitBtn1"));
    close->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_selectedOnly);
    layout->addWidget(m_report, 1);
    layout->addWidget(close, 0, Qt::AlignHCenter);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_selectedOnly, &QCheckBox::toggled, this, [this](bool on) {
        setWindowTitle(on ? QStringLiteral("Итоги по выделенным") : QStringLiteral("Итоги"));
        // A hidden window builds its report when it is shown (unticked while saving, say).
        if (isVisible())
            buildReport();
    });
}

void TotalsWindow::showTotals()
{
    // Modal to the main window only: the help window beside it stays usable.
    setWindowModality(Qt::WindowModal);
    // A window that is already visible gets no show event from show(), so the report is rebuilt
    // here; otherwise showEvent does it. Either way one call builds it once.
    if (isVisible())
        buildReport();
    show();
    raise();
    activateWindow();
}

void TotalsWindow::showTotals(bool selectedOnly)
{
    {
        // The report is built once, as the window shows.
        const QSignalBlocker block(m_selectedOnly);
        m_selectedOnly->setChecked(selectedOnly);
    }
    // The box's signals were blocked above, so its toggled handler did not run and the title has
    // to be set here.
    setWindowTitle(selectedOnly ? QStringLiteral("Итоги по выделенным") : QStringLiteral("Итоги"));
    showTotals();
}

void TotalsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    buildReport();
}

void TotalsWindow::buildReport()
{
    // One copy of the cells serves the whole build, so the row numbers chosen below and the report
    // refer to the same data.
    const stats::Rows grid = m_source();
    QList<int> rows = statschart::resultRows(grid);
    if (m_selectedOnly->isChecked()) {
        // Without a selection callback, or when it returns nothing, the selection counts as absent
        // and the branch below unticks the box.
        const auto selection = m_selection ? m_selection() : std::nullopt;
        const auto selected
            = selection ? statschart::selectedRows(grid, selection->first, selection->second) : std::nullopt;
        if (!selected) {
            // Only the empty last row selected: the totals of every row instead.
            m_selectedOnly->setChecked(false);
            // Unticking ran the toggled handler, which reset the title and, with the window
            // visible, called buildReport again for all rows. That nested call has already filled
            // the box, so this one must stop.
            return;
        }
        rows = *selected;
    }

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_report->hide();
    totals::ReportContext context;
    context.selectedOnly = m_selectedOnly->isChecked();
    context.student = m_student ? m_student() : QString();
    context.now = m_now();
    QString error;
    const std::optional<QStringList> lines = totals::report(grid, rows, context, &error);
    // The wait cursor is taken off before the error prompt can open; each override needs its own
    // restore.
    QGuiApplication::restoreOverrideCursor();
    if (!lines) {
        // The box was hidden before the build and stays so here, so the text of an earlier report
        // does not pass for this one.
        m_prompts.error(QStringLiteral("Внимание!"), error);
        return;
    }
    m_report->setPlainText(lines->join(QLatin1Char('\n')));
    m_report->show();
}
