/*
 * Shows a StatsTable in a grid and passes the user's clicks, column drags and confirmed deletions
 * on to it. The table holds the data, widths and flags; the page refreshes from its signals, so a
 * change made elsewhere shows up too. Moving or resizing header sections from code raises the same
 * signals as a drag by the user, and m_syncingHeader tells the two apart. Grid rows and table rows
 * are numbered differently, so StatsTableModel converts between them on the way in and out.
 */
#include "stats/widgets/StatsPage.h"

#include "platform/Prompts.h"
#include "stats/StatsSort.h"
#include "stats/StatsTable.h"
#include "stats/StatsTableModel.h"
#include "stats/widgets/StatsHeaderView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>

#include <functional>

namespace {

// The lines are joined with line breaks and shown without wrapping, so each string is one line on
// the screen and has to be broken by hand.
const QStringList helpLines = {
    QStringLiteral("Некоторые функции мыши:"),
    QString(),
    QStringLiteral("Левая кнопка мыши:"),
    QStringLiteral("  1. Клик на верхней строке "),
    QStringLiteral("заголовка позволяет изменить"),
    QStringLiteral("сортировку колонки."),
    QStringLiteral("  2. Если нажать на нижний "),
    QStringLiteral("заголовок и переместить курсор, "),
    QStringLiteral("то можно изменить порядок "),
    QStringLiteral("столбцов"),
    QString(),
    QStringLiteral("Правая кнопка мыши:"),
    QStringLiteral("  1. Щелчок по верхнему "),
    QStringLiteral("заголовку добавляет еще один "),
    // The "c" of "cортировки" is a Latin letter in the text as it has always been shown.
    QStringLiteral("столбец cортировки"),
    QStringLiteral(" "),
};

// The widest usual value of each column, by its default header: a row number, the exercise,
// the date, the two averages, errors, words, characters and the time.
const QStringList valueShapes = {
    QStringLiteral("0000"),
    QStringLiteral("000"),
    QStringLiteral("00.00.0000"),
    QStringLiteral("0000"),
    QStringLiteral("000"),
    QStringLiteral("0000"),
    QStringLiteral("0000"),
    QStringLiteral("00000"),
    QStringLiteral("00:00:00"),
};

// A text's width in whole pixels: the grid elides a text by its exact width, not a rounded one.
int textWidth(const QFont &font, const QString &text)
{
    // A text 41.2 pixels wide gives 42; with 41 the grid would cut its end off.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

// A value of that shape written in the font's widest digit.
int valueWidth(const QFont &font, QString shape)
{
    // Digits may differ in width in a proportional font, so the widest one stands in for every 0
    // of the shape. If that is 8, "00.00.0000" is measured as "88.88.8888"; the dots stay, and on
    // a tie the earlier digit is kept.
    const QFontMetricsF metrics(font);
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    shape.replace(QLatin1Char('0'), widest);
    return textWidth(font, shape);
}

// A label that is a command: clicked, or reached by Tab and pressed with Enter or Space.
class CommandLabel : public QLabel
{
public:
    CommandLabel(const QString &text, QWidget *parent, std::function<void()> command)
        : QLabel(text, parent)
        , m_command(std::move(command))
    {
        // Tab alone brings the focus here; a mouse click runs the command through the page's event
        // filter and leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // A key pressed with Ctrl, Shift or Alt is not the command and goes on to QLabel, as do
        // other keys.
        if (event->modifiers() == Qt::NoModifier
            && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
            m_command();
            event->accept();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent *event) override
    {
        // The text is painted first, so that the focus frame lies over it.
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }

private:
    std::function<void()> m_command;
};

} // namespace

// Members are initialised in the order the class declares them, so m_grid must stay declared
// before m_header, which takes it as its parent.
StatsPage::StatsPage(StatsTable &table, Prompts &prompts, QWidget *parent)
    : QWidget(parent), m_table(table), m_prompts(prompts), m_model(new StatsTableModel(table, this)),
      m_grid(new QTableView(this)), m_header(new StatsHeaderView(RowHeight, m_grid)),
      m_help(new QPlainTextEdit(this)),
      m_sortAllowed(new QCheckBox(QStringLiteral("Разрешить сортировку"), this)),
      m_deletionForbidden(new QCheckBox(QStringLiteral("Запретить удалять статистику"), this)),
      m_deleteRows(new QPushButton(QStringLiteral("Удалить строки"), this)),
      m_chart(new QPushButton(QStringLiteral("Диаграмма"), this)),
      m_totals(new QPushButton(QStringLiteral("Итоги"), this)),
      m_copyLabel(new CommandLabel(QStringLiteral("Скопировать таблицу в буфер обмена"), this, [this] { copyTable(); }))
{
    setObjectName(QStringLiteral("TabSheet5"));
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_help->setObjectName(QStringLiteral("MemoStatHelp"));
    m_grid->setAccessibleName(QStringLiteral("Общая статистика"));
    m_help->setAccessibleName(QStringLiteral("Пояснения к таблице"));
    m_sortAllowed->setObjectName(QStringLiteral("CheckBox1"));
    m_deletionForbidden->setObjectName(QStringLiteral("CheckBox6"));
    m_deleteRows->setObjectName(QStringLiteral("BitBtn6"));
    m_chart->setObjectName(QStringLiteral("BitBtn11"));
    m_totals->setObjectName(QStringLiteral("BitBtn12"));
    m_copyLabel->setObjectName(QStringLiteral("Label9"));
    setProperty("schemeRole", QStringLiteral("panel"));
    m_grid->setProperty("schemeRole", QStringLiteral("sheet"));
    m_help->setProperty("schemeRole", QStringLiteral("panel"));

    QFont gridFont(QStringLiteral("Tahoma"));
    gridFont.setPixelSize(17);
    m_grid->setFont(gridFont);
    m_grid->setHorizontalHeader(m_header);
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    // The style's own minimum height is lifted so that it cannot stand in the way of RowHeight,
    // and Fixed keeps the user from dragging rows to another height.
    m_grid->verticalHeader()->setMinimumSectionSize(0);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Deletion takes just the top and bottom of the selection, so a selection with gaps would also
    // lose the unselected rows between them.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setCornerButtonEnabled(false);

    m_help->setReadOnly(true);
    m_help->setPlainText(helpLines.join(QLatin1Char('\n')));
    m_help->setLineWrapMode(QPlainTextEdit::NoWrap);

    // The controls take the table's present state before the signals are connected. The box that
    // forbids deletion stays hidden until pageShown finds a teacher.
    m_sortAllowed->setChecked(m_table.sortAllowed());
    m_deletionForbidden->setChecked(m_table.deletionForbidden());
    m_deletionForbidden->setVisible(false);
    m_deleteRows->setVisible(!m_table.deletionForbidden());
    m_copyLabel->setCursor(Qt::PointingHandCursor);
    QFont linkFont = m_copyLabel->font();
    linkFont.setUnderline(true);
    m_copyLabel->setFont(linkFont);
    // QLabel has no signal for a plain click, so the page watches the label's mouse events itself.
    m_copyLabel->installEventFilter(this);

    auto *side = new QVBoxLayout;
    side->addWidget(m_help, 1);
    side->addWidget(m_sortAllowed);
    side->addWidget(m_deletionForbidden);
    side->addWidget(m_deleteRows);
    side->addWidget(m_chart);
    side->addWidget(m_totals);
    side->addWidget(m_copyLabel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(side);

    // The table gets true for the left button and false for another one.
    connect(m_header, &StatsHeaderView::sortRowClicked, this,
            [this](int column, Qt::MouseButton button) { m_table.clickSortRow(column, button == Qt::LeftButton); });
    connect(m_header, &QHeaderView::sectionMoved, this, &StatsPage::columnMovedByUser);
    connect(m_header, &QHeaderView::sectionResized, this, &StatsPage::columnResizedByUser);
    connect(m_model, &QAbstractItemModel::modelReset, this, &StatsPage::applyWidths);
    connect(&m_table, &StatsTable::columnWidthsChanged, this, &StatsPage::applyWidths);
    // A default width depends on the header text it has to fit.
    connect(&m_table, &StatsTable::headerChanged, this, &StatsPage::applyWidths);
    connect(&m_table, &StatsTable::rowSelectionRequested, this, &StatsPage::selectTableRow);
    // The table's signal sets the box, and the box answers with clicked, which Qt sends for the
    // user's clicks but not for setChecked. The two therefore do not call each other in a circle;
    // toggled would.
    connect(&m_table, &StatsTable::sortAllowedChanged, m_sortAllowed, &QCheckBox::setChecked);
    connect(m_sortAllowed, &QCheckBox::clicked, this, [this](bool checked) { m_table.setSortAllowed(checked); });
    connect(&m_table, &StatsTable::deletionForbiddenChanged, this, &StatsPage::showDeletionForbidden);
    connect(m_deletionForbidden, &QCheckBox::clicked, this,
            [this](bool checked) { m_table.setDeletionForbidden(checked); });
    connect(m_deleteRows, &QPushButton::clicked, this, &StatsPage::deleteSelectedRows);
    // The button stays enabled, but with three rows or fewer a press does nothing; the fourth row
    // makes it work. The totals button follows the same rule.
    connect(m_chart, &QPushButton::clicked, this, [this] {
        if (m_table.rowCount() > 3)
            Q_EMIT chartRequested();
    });
    connect(m_totals, &QPushButton::clicked, this, [this] {
        if (m_table.rowCount() > 3)
            Q_EMIT totalsRequested();
    });

    // The table may have had its widths before the page was connected to it, so they are applied
    // once here without waiting for a signal.
    applyWidths();
}

// The child widgets are deleted with the page as their Qt parent. The table and the prompts are
// held by reference and must outlive it.
StatsPage::~StatsPage() = default;

void StatsPage::pageShown(const QString &student, const QString &dataFolder)
{
    m_table.ensureLoaded(student, dataFolder);
    // Tested at each showing, so the box disappears again when the student changes. The word may
    // stand anywhere in the name, but its case counts: "Учитель 2" passes, "учитель" does not.
    m_deletionForbidden->setVisible(student.contains(QStringLiteral("Учитель")));
}

std::optional<std::pair<int, int>> StatsPage::selectedRows() const
{
    // Qt promises no order for the selected indexes, so both ends are searched for: grid rows 5,
    // 3, 4 give 3 and 5, which are then converted to table rows.
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    int top = rows.first().row();
    int bottom = top;
    for (const QModelIndex &index : rows) {
        top = qMin(top, index.row());
        bottom = qMax(bottom, index.row());
    }
    return std::pair(StatsTableModel::tableRow(top), StatsTableModel::tableRow(bottom));
}

void StatsPage::selectTableRow(int row)
{
    // A table row that has no row in the grid leaves the selection and the scroll position as they
    // are.
    const int modelRow = StatsTableModel::modelRow(row);
    if (modelRow < 0 || modelRow >= m_model->rowCount())
        return;
    m_grid->selectRow(modelRow);
    m_grid->scrollTo(m_model->index(modelRow, 0));
}

void StatsPage::copyTable()
{
    // Qt's clipboard carries Unicode text, so the Cyrillic letters need no keyboard layout around it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors form a stack, so the one set above needs exactly one restore; a return
    // added between them would leave the wait cursor on.
    QGuiApplication::clipboard()->setText(m_table.copyText());
    QGuiApplication::restoreOverrideCursor();
}

void StatsPage::deleteSelectedRows()
{
    // The button is hidden while deletion is forbidden, but this method is public, so the flag is
    // tested here as well.
    if (m_table.deletionForbidden())
        return;
    if (!m_prompts.question(QStringLiteral("Внимание!"), QStringLiteral("Удалить выделенные строки?")))
        return;
    // The selection is read after the answer, and an empty one deletes nothing.
    if (const auto rows = selectedRows())
        m_table.deleteRows(rows->first, rows->second);
}

void StatsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitGridWidth();
}

bool StatsPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, which is valid for mouse events alone. Returning
    // true ends the event here, so the label does not handle the release too.
    if (watched == m_copyLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        copyTable();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StatsPage::applyWidths()
{
    // resizeSection raises sectionResized; without the flag columnResizedByUser would store these
    // widths in the table as if the user had chosen them.
    m_syncingHeader = true;
    for (int column = 0; column < StatsTable::ColumnCount && column < m_header->count(); ++column) {
        if (column == m_columnBeingResized)
            continue;
        // A negative width is shown as 0. A default width of 40 in a column that needs 52 is shown
        // as 52, while the table keeps its 40.
        int width = qMax(0, m_table.columnWidth(column));
        // The default widths were measured for another font; the user's own widths are kept.
        if (m_table.hasDefaultWidth(column))
            width = qMax(width, fittingWidth(column));
        m_header->resizeSection(column, width);
    }
    m_syncingHeader = false;
    // The header's total length has just changed, and the grid's limit follows it: columns adding
    // up to 600 allow 650.
    fitGridWidth();
}

int StatsPage::fittingWidth(int column) const
{
    const QString header = m_table.headerText(column);
    const int headerMargins = 2 * m_header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
    int width = textWidth(m_header->font(), header) + headerMargins;
    // The kind of column is told by its header text, because its index changes when columns are
    // moved. A header that is not among the defaults gives -1, and then the width of the header
    // text alone decides.
    const qsizetype known = StatsTable::defaultHeaders().indexOf(header);
    if (known >= 0) {
        // A cell draws its text inside the grid line and a text margin on each side.
        const int textMargin
            = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
        // With a focus margin of 2 the text margin is 3, and a visible grid line makes 2 * 3 + 1 =
        // 7.
        const int cellMargins = 2 * textMargin + (m_grid->showGrid() ? 1 : 0);
        // valueShapes must keep the order and length of defaultHeaders; value() gives an empty
        // text past the end, which would leave the margins alone.
        width = qMax(width, valueWidth(m_grid->font(), valueShapes.value(known)) + cellMargins);
        // "Упр." holds a name where an exercise has no number of its own ("Слабые клавиши").
        if (known == 1) {
            // Empty cells and whole numbers are left to the shape "000"; the other texts are
            // measured one by one, so the longest name sets the width.
            for (int row = StatsTable::FirstResultRow; row < m_table.rowCount(); ++row) {
                const QString cell = m_table.cell(row, column).trimmed();
                if (!cell.isEmpty() && !stats::parseWholeNumber(cell))
                    width = qMax(width, textWidth(m_grid->font(), cell) + cellMargins);
            }
        }
    }
    return width;
}

void StatsPage::fitGridWidth()
{
    // No wider than its columns plus a margin, so the grid does not show an empty band on the right.
    m_grid->setMaximumWidth(m_header->length() + 50);
}

void StatsPage::columnMovedByUser(int logicalIndex, int oldVisual, int newVisual)
{
    Q_UNUSED(logicalIndex);
    if (m_syncingHeader)
        return;
    // The table moves the cells themselves, so the header goes back to logical order at once.
    m_syncingHeader = true;
    // A drag from 2 to 5 is undone by a move from 5 to 2, which raises sectionMoved again, hence
    // the flag. Because the header returns to logical order each time, visual positions can be
    // used as table columns below.
    m_header->moveSection(newVisual, oldVisual);
    m_syncingHeader = false;
    // A move from or to the first column is undone above and does not reach the table.
    if (oldVisual >= 1 && newVisual >= 1)
        m_table.moveColumn(oldVisual, newVisual);
}

void StatsPage::columnResizedByUser(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize);
    if (m_syncingHeader)
        return;
    // The dragged column follows the mouse, even through the width that counts as its default.
    m_columnBeingResized = logicalIndex;
    m_table.setColumnWidth(logicalIndex, newSize);
    // Cleared after the table's signals have been handled inside setColumnWidth. As -1 matches no
    // column, the next applyWidths covers the dragged one again.
    m_columnBeingResized = -1;
}

void StatsPage::showDeletionForbidden(bool forbidden)
{
    // setChecked does not raise clicked, so the flag is not written back to the table.
    m_deletionForbidden->setChecked(forbidden);
    m_deleteRows->setVisible(!forbidden);
}
