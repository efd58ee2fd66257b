/*
 * Builds the statistics tab and fills its two tables from the KeyStats it was given, which it
 * reads and does not change. The language chosen in the layout box decides which totals are shown;
 * the tables have no language of their own. refresh() rebuilds both models from nothing, so it has
 * to be called again after the totals change. The two buttons are passed on as signals, and the
 * work behind them is left to whoever is connected.
 */
#include "keystats/widgets/KeyStatsPanel.h"

#include "keystats/KeyStats.h"
#include "keystats/widgets/KeyboardHeatMap.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace keyboard;

namespace {

// Cells keep their raw value here, apart from the text on show, and the models sort by it. As
// text, 10 would come before 9.
constexpr int SortRole = Qt::UserRole + 1;

QStandardItem *textItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(text, SortRole);
    item->setEditable(false);
    return item;
}

QStandardItem *numberItem(double value, const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(value, SortRole);
    item->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setEditable(false);
    return item;
}

// Presses, errors, error share and mean time of a row.
QList<QStandardItem *> figures(const KeyTotals &t)
{
    // The order must match PressesColumn to TimeColumn and the headers in refresh(). A share of
    // 0.125 is stored and shown as 12.5, in per cent. With no timed press the time cell is left
    // blank, but it still has a number to sort by.
    return {
        numberItem(t.presses, QString::number(t.presses)),
        numberItem(t.errors, QString::number(t.errors)),
        numberItem(t.errorShare() * 100, QString::number(t.errorShare() * 100, 'f', 1)),
        numberItem(t.meanMs(), t.timed ? QString::number(qRound(t.meanMs())) : QString()),
    };
}

QTableView *makeTable(QStandardItemModel *model, const QString &name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// The width a table's columns take, with its frame and a vertical scroll bar.
int contentWidth(QTableView *view)
{
    // Room for the scroll bar is counted whether or not it shows, so its appearance does not
    // squeeze the columns.
    view->resizeColumnsToContents();
    return view->horizontalHeader()->length() + 2 * view->frameWidth()
        + view->verticalScrollBar()->sizeHint().width();
}

} // namespace

// Keeps a reference to the totals, so they must outlive the panel.
KeyStatsPanel::KeyStatsPanel(const KeyStats &stats, QWidget *parent)
    : QWidget(parent)
    , m_stats(stats)
    , m_map(new KeyboardHeatMap(stats, this))
    , m_layout(new QComboBox(this))
    , m_measure(new QComboBox(this))
    , m_drill(new QPushButton(QStringLiteral("Тренировать слабые клавиши"), this))
    , m_clear(new QPushButton(QStringLiteral("Очистить"), this))
    , m_note(new QLabel(QStringLiteral("Нажатия считаются, только когда включён учёт порядка слов («уч. слов», "
                                       "Ctrl+W): без него программа не знает, какую клавишу ждёт текст."),
          this))
    , m_keyModel(new QStandardItemModel(this))
    , m_fingerModel(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("keyStatsPanel"));
    m_layout->setObjectName(QStringLiteral("keyStatsLayout"));
    // language() and setLanguage() go by position: 0 is Russian, 1 is English. Filling the box
    // already changes its index, so the signal is connected further down, when the tables that
    // refresh() uses exist.
    m_layout->addItems({ QStringLiteral("ЙЦУКЕН"), QStringLiteral("US") });
    m_measure->setObjectName(QStringLiteral("keyStatsMeasure"));
    m_measure->addItems({ QStringLiteral("Доля ошибок"), QStringLiteral("Среднее время") });
    m_drill->setObjectName(QStringLiteral("keyStatsDrill"));
    m_clear->setObjectName(QStringLiteral("keyStatsClear"));
    m_note->setObjectName(QStringLiteral("keyStatsNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    m_keyModel->setSortRole(SortRole);
    m_fingerModel->setSortRole(SortRole);
    m_keys = makeTable(m_keyModel, QStringLiteral("keyStatsKeys"), this);
    // The finger table is left unsortable and keeps the order of the fingers.
    m_keys->setSortingEnabled(true);
    m_fingers = makeTable(m_fingerModel, QStringLiteral("keyStatsFingers"), this);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Раскладка:"), this));
    bar->addWidget(m_layout);
    bar->addWidget(new QLabel(QStringLiteral("Цвет клавиш:"), this));
    bar->addWidget(m_measure);
    bar->addStretch();
    bar->addWidget(m_drill);
    bar->addWidget(m_clear);
    auto *tables = new QHBoxLayout;
    tables->addWidget(m_keys, 1);
    tables->addWidget(m_fingers, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_note);
    layout->addWidget(m_map, 3);
    layout->addLayout(tables, 2);

    QObject::connect(m_layout, &QComboBox::currentIndexChanged, this, [this](int) {
        m_map->setLanguage(language());
        refresh();
    });
    // No refresh() here: the tables show both measures at once, so just the map changes.
    QObject::connect(m_measure, &QComboBox::currentIndexChanged, m_map, [this](int i) {
        m_map->setMeasure(i == 1 ? KeyboardHeatMap::Measure::MeanTime : KeyboardHeatMap::Measure::ErrorShare);
    });
    QObject::connect(m_drill, &QPushButton::clicked, this, &KeyStatsPanel::drillRequested);
    QObject::connect(m_clear, &QPushButton::clicked, this, &KeyStatsPanel::clearRequested);
    // Has to come last, since it uses both tables and their models.
    refresh();
}

Language KeyStatsPanel::language() const
{
    return m_layout->currentIndex() == 1 ? Language::English : Language::Russian;
}

// Goes through the box, whose signal does the rest. Setting the language already chosen emits
// nothing and rebuilds nothing.
void KeyStatsPanel::setLanguage(Language l)
{
    m_layout->setCurrentIndex(l == Language::English ? 1 : 0);
}

void KeyStatsPanel::setCounting(bool counting)
{
    m_note->setVisible(!counting);
}

void KeyStatsPanel::setDark(bool dark)
{
    m_map->setDark(dark);
}

void KeyStatsPanel::refresh()
{
    const Language l = language();
    // Two lines, so that both tables fit the tab beside each other.
    const QStringList figureHeaders { QStringLiteral("Нажатий"), QStringLiteral("Ошибок"),
        QStringLiteral("Доля\nошибок, %"), QStringLiteral("Среднее\nвремя, мс") };

    // Taken before clear(), which removes the columns, so that the pupil's sorting can be put back
    // on the new rows.
    const int sortColumn = m_keys->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = m_keys->horizontalHeader()->sortIndicatorOrder();
    m_keyModel->clear();
    m_keyModel->setHorizontalHeaderLabels(
        QStringList { QStringLiteral("Клавиша") } + figureHeaders + QStringList { QStringLiteral("Палец") });
    for (int k = 0; k < keyCount(); ++k) {
        if (!keys()[k].counted)
            continue;
        // Plain and shifted presses have separate totals, so a key gives up to two rows, or none
        // when both are empty.
        for (bool shift : { false, true }) {
            const KeyTotals &t = m_stats.totals(l, k, shift);
            if (t.empty())
                continue;
            QString name = keyLabel(k, l);
            if (name.isEmpty())
                name = QStringLiteral("Пробел");
            if (shift)
                name = QStringLiteral("Shift+") + name;
            // Name, four figures, finger: six cells in the order of Column, which the sorting
            // below relies on.
            QList<QStandardItem *> row { textItem(name) };
            row += figures(t);
            row.append(textItem(fingerName(keys()[k].finger)));
            m_keyModel->appendRow(row);
        }
    }
    // Rows are appended in the order of keys(), and appending does not sort them. A section
    // outside 0 to 5, such as -1 for no sorting, leaves that order.
    if (sortColumn >= 0 && sortColumn < ColumnCount)
        m_keyModel->sort(sortColumn, order);

    m_fingerModel->clear();
    m_fingerModel->setHorizontalHeaderLabels(QStringList { QStringLiteral("Палец") } + figureHeaders);
    const auto fingers = m_stats.fingerTotals(l);
    for (int f = 0; f < FingerCount; ++f) {
        QList<QStandardItem *> row { textItem(fingerName(Finger(f))) };
        row += figures(fingers[f]);
        m_fingerModel->appendRow(row);
    }
    // The finger table takes no more than its columns need; the key table has the rest.
    m_fingers->setMaximumWidth(contentWidth(m_fingers));
    m_map->update();
}
