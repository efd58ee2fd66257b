/*
 * Joins the chart and totals windows to the statistics page, the word speed window and the
 * settings. build() makes and publishes the shared objects, connect() then looks up what other
 * features published, and only after both can a request open a window. The chart and totals
 * windows are made on first request and kept, so their pointers may still be null when settings
 * are saved. The stored values live in ChartSettings and can be loaded and saved without either
 * window.
 */
#include "charts/widgets/ChartsModule.h"

#include "charts/ChartSettings.h"
#include "charts/widgets/StatsChartWindow.h"
#include "charts/widgets/TableChartWindows.h"
#include "charts/widgets/TotalsWindow.h"
#include "charts/widgets/WordSpeedCharts.h"
#include "frame/AppContext.h"
#include "frame/widgets/WordSpeedView.h"
#include "session/TypingTimer.h"
#include "settings/SettingsTable.h"
#include "stats/StatsPageRequests.h"
#include "stats/StatsTable.h"

#include <QCheckBox>
#include <QWidget>

namespace {

// The settings section of every key declared below.
const QString Chart = QStringLiteral("CHART");

} // namespace

void ChartsModule::build(AppContext &context)
{
    // Kept because the windows made later take the prompts, the main window and the student's name
    // from it; the context must outlive them.
    m_context = &context;
    m_settings = new ChartSettings(context.window);
    context.publish(m_settings);
    // The chart over another pupil's table, for the features that show one.
    context.publish<TableCharts>(new TableChartWindows(*context.services.prompts, context.window));
}

void ChartsModule::connect(AppContext &context)
{
    // The word speed window is made when first opened and takes its charts then.
    WordSpeedChartModel *model = context.get<TypingTimer>().wordSpeedChart();
    // The filler runs long after this method has returned, so it captures plain pointers by value
    // and not the local variables themselves.
    ChartSettings *settings = m_settings;
    context.get<WordSpeedView>().setChartFiller(
        [model, settings](WordSpeedChartPlace &place) { WordSpeedCharts::addTo(place, model, settings); });

    // The statistics page is made later; its buttons' requests come through here.
    m_table = &context.get<StatsTable>();
    m_requests = &context.get<StatsPageRequests>();
    // The receiver is the requests object, so these connections last as long as it does, and this
    // module has to live while requests can still arrive.
    QObject::connect(m_requests, &StatsPageRequests::chartRequested, m_requests, [this] { openChart(); });
    QObject::connect(m_requests, &StatsPageRequests::totalsRequested, m_requests, [this] { openTotals(); });
}

// Makes the window on the first call and returns the same one afterwards. It needs the table and
// requests that connect() stores.
StatsChartWindow *ChartsModule::chartWindow()
{
    if (!m_chart) {
        StatsPageRequests *requests = m_requests;
        // The window gets a function and not a list of rows, so each call asks for the selection
        // as it is at that moment.
        m_chart = new StatsChartWindow(
            *m_table, *m_settings, *m_context->services.prompts,
            [requests] { return requests->selectedRows(); }, m_context->window);
        // Totals asked for from the chart open the same totals window as the page's button, here
        // with the chart's own choice of all or selected rows.
        QObject::connect(m_chart, &StatsChartWindow::totalsRequested, m_chart,
            [this](bool selectedOnly) { totalsWindow()->showTotals(selectedOnly); });
    }
    return m_chart;
}

TotalsWindow *ChartsModule::totalsWindow()
{
    if (!m_totals) {
        StatsPageRequests *requests = m_requests;
        AppContext *context = m_context;
        // The student's name is also read through a function, so a student chosen after the window
        // was made is still the one reported.
        m_totals = new TotalsWindow(
            *m_table, *m_context->services.prompts, [requests] { return requests->selectedRows(); },
            [context] { return context->studentName; }, m_context->window);
    }
    return m_totals;
}

void ChartsModule::openChart()
{
    chartWindow()->showChart();
}

void ChartsModule::openTotals()
{
    totalsWindow()->showTotals();
}

void ChartsModule::declareSettings(SettingsTable &table)
{
    ChartSettings *s = m_settings;
    table.add(SettingsBlock(QStringLiteral("charts.general")).after({ QStringLiteral("session.position") })
                  .text(
                      Chart, QStringLiteral("CountX"), QStringLiteral("25"), [s] { return s->countX(); },
                      [s](const QString &text) { s->setCountX(text); })
                  .onLoad([s](const SettingsReader &r, const SettingsFiles &) {
                      // The window is applied only when both edges were stored.
                      if (!r.has(Chart, u"ChartMin") || !r.has(Chart, u"ChartMax"))
                          return;
                      const QString minText = r.text(Chart, u"ChartMin");
                      const QString maxText = r.text(Chart, u"ChartMax");
                      // Both texts are parsed before anything is applied: "0,5" and "25" give the
                      // range 0.5 to 25, while a good minimum with an unreadable maximum throws
                      // and leaves the range as it was.
                      const std::optional<double> min = ChartSettings::readDecimal(minText);
                      if (!min)
                          throw SettingsValueError { minText };
                      const std::optional<double> max = ChartSettings::readDecimal(maxText);
                      if (!max)
                          throw SettingsValueError { maxText };
                      s->setAxisRange({ *min, *max });
                  })
                  .onSave([this, s](SettingsFiles &f, QString *) {
                      // Only the whole table's view is ever stored. A save while the pupil goes on
                      // leaves the views as they are, and the stored range with them.
                      if (!f.closing) {
                          // Leaving before the writes below keeps both stored edges. With no chart
                          // window made there is no selected-rows view, and the range is written
                          // as usual.
                          if (m_chart && m_chart->selectedOnlyBox()->isChecked())
                              return true;
                      } else {
                          // This has to come before axisRange() is read below, so that the range
                          // written is not the one of the selected-rows view.
                          if (m_chart)
                              m_chart->leaveSelectedOnly();
                          if (m_totals)
                              m_totals->selectedOnlyBox()->setChecked(false);
                      }
                      // Both edges are written together, since loading ignores a range with one of
                      // them missing.
                      f.student->setValue(Chart, u"ChartMin", ChartSettings::decimalText(s->axisRange().min));
                      f.student->setValue(Chart, u"ChartMax", ChartSettings::decimalText(s->axisRange().max));
                      return true;
                  })
                  .flag(
                      Chart, QStringLiteral("SignShow"), true, [s] { return s->signShow(); },
                      [s](bool on) { s->setSignShow(on); })
                  .flag(
                      Chart, QStringLiteral("ViewTotal"), false, [s] { return s->viewTotal(); },
                      [s](bool on) { s->setViewTotal(on); }));

    // These two flags reach the word speed charts through the same ChartSettings object that
    // connect() hands to the chart filler. Their defaults equal that object's initial values.
    table.add(SettingsBlock(QStringLiteral("charts.wordSpeed")).after({ QStringLiteral("session.slowWords") })
                  .flag(
                      Chart, QStringLiteral("SWShowSign"), false, [s] { return s->wordSignShow(); },
                      [s](bool on) { s->setWordSignShow(on); })
                  .flag(
                      Chart, QStringLiteral("SWTurnX"), false, [s] { return s->wordTurnX(); },
                      [s](bool on) { s->setWordTurnX(on); }));
}
