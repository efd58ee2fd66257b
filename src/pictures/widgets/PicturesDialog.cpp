/*
 * Edits the picture catalogue through a grid with a preview below it. Changes go straight into the
 * catalogue, so closing the dialog takes none of them back. The grid counts rows from 0 and the
 * catalogue from 1; cursorRow() and setCursorRow() convert between them, and the handlers work
 * with catalogue numbers. The cursor is separate from the catalogue's selected picture: moving it
 * changes just the preview, and signals tell the owner when an entry is chosen or the selected
 * picture is affected.
 */
#include "pictures/widgets/PicturesDialog.h"

#include "pictures/PictureCatalogue.h"
#include "pictures/PictureCatalogueModel.h"
#include "pictures/PictureRules.h"
#include "pictures/widgets/KeyboardPictureView.h"
#include "platform/Prompts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The colour column shows a swatch of the code's colour instead of the code.
class SwatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fill covers the whole cell, the highlight of a selected row included, so the colour is
    // seen unaltered. A cell without a valid swatch is painted in the usual way.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant swatch = index.data(PictureCatalogueModel::SwatchRole);
        if (!swatch.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, swatch.value<QColor>());
    }
};

} // namespace

PicturesDialog::PicturesDialog(
    PictureCatalogue &catalogue, Prompts &prompts, const ProgramFolder &folder, QWidget *parent)
    : QDialog(parent)
    , m_catalogue(catalogue)
    , m_prompts(prompts)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("TForm2"));
    setProperty("schemeRole", QStringLiteral("panel"));
    setWindowTitle(QStringLiteral("Рисунки клавиатур"));
    setModal(true);

    m_model = new PictureCatalogueModel(catalogue, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Рисунки клавиатуры"));
    m_grid->setProperty("schemeRole", QStringLiteral("sheet"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(PictureCatalogueModel::ColourColumn, new SwatchDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(PictureCatalogueModel::NumberColumn, 50);
    m_grid->setColumnWidth(PictureCatalogueModel::FileColumn, 420);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would be to the wrong object. Moving between columns of one row doesn't emit this
    // signal.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &PicturesDialog::showPreview);

    m_preview = new KeyboardPictureView(this);
    m_preview->setObjectName(QStringLiteral("Panel3"));
    m_preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_preview->setFixedHeight(220);

    // Each row ties an object name and a caption to its handler, and the loop below makes the
    // buttons in this order. The captions are narrow strings with Cyrillic letters and so are
    // decoded as UTF-8.
    const struct
    {
        const char *name;
        const char *caption;
        void (PicturesDialog::*slot)();
    } buttons[] = {
        { "BitBtn1", "Добавить рисунок", &PicturesDialog::addPicture },
        { "BitBtn2", "Удалить рисунок", &PicturesDialog::deletePicture },
        { "BitBtn3", "ВЫБРАТЬ", &PicturesDialog::choose },
        { "BitBtn4", "Заменить рисунок", &PicturesDialog::replacePicture },
        { "BitBtn5", "Заменить цвет панели", &PicturesDialog::replaceColour },
    };
    auto *buttonRow = new QHBoxLayout;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        // An auto-default button becomes the default one when it gets the focus and would take
        // Enter away from "ВЫБРАТЬ".
        button->setAutoDefault(false);
        // "ВЫБРАТЬ" is the dialog's OK button: Enter in the grid chooses the row.
        button->setDefault(b.slot == &PicturesDialog::choose);
        connect(button, &QPushButton::clicked, this, b.slot);
        buttonRow->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_preview);
    layout->addLayout(buttonRow);
    resize(760, 560);
    // Freezes the size that resize() has just set.
    setFixedSize(size());

    // If a change leaves the grid without a current row, the cursor goes to the last entry. A
    // handler that wants another row sets it after its change to the catalogue, as addPicture()
    // and deletePicture() do.
    connect(&catalogue, &PictureCatalogue::entriesChanged, this, [this] {
        if (!m_grid->currentIndex().isValid())
            setCursorRow(m_catalogue.count());
    });
    setCursorRow(catalogue.selected());
}

// 0 stands for no current row; the catalogue's entry(0) is an empty entry, so the preview then
// shows the missing state.
int PicturesDialog::cursorRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void PicturesDialog::setCursorRow(int number)
{
    // The catalogue is never empty, so the bounds are in order: with 11 entries, 12 becomes 11 and
    // the grid row is 10.
    number = qBound(1, number, m_catalogue.count());
    const QModelIndex index = m_model->index(number - 1, PictureCatalogueModel::FileColumn);
    m_grid->setCurrentIndex(index);
    // Called directly as well, because a row that is already current emits no signal. After a
    // deletion the same row can hold a different entry.
    showPreview();
}

void PicturesDialog::showPreview()
{
    const PictureEntry entry = m_catalogue.entry(cursorRow());
    // A missing file still gets its panel colour, since the colour is set whatever showPicture()
    // returns.
    m_preview->showPicture(entry.file);
    m_preview->setPanelColour(panelColour(entry.colourCode));
}

// The first call starts in SYS, later ones in the folder of the last file chosen here. An empty
// name counts as cancelling, so callers need to test only for a value.
std::optional<QString> PicturesDialog::choosePictureFile()
{
    if (m_fileFolder.isEmpty())
        m_fileFolder = m_folder.path(u"SYS");
    const std::optional<QString> chosen
        = m_prompts.openFileName(QStringLiteral("Выберите файл рисунка клавиатуры"), m_fileFolder,
            QStringLiteral("Файлы JPG | *.jpg"));
    if (chosen && !chosen->isEmpty())
        m_fileFolder = QFileInfo(*chosen).absolutePath();
    return chosen && !chosen->isEmpty() ? chosen : std::nullopt;
}

void PicturesDialog::addPicture()
{
    const std::optional<QString> file = choosePictureFile();
    if (!file)
        return;
    // Read before the catalogue changes, as the grid may lose its current row then. The cursor
    // goes back to this row rather than to the new entry at the end.
    const int row = cursorRow();
    m_catalogue.append(*file);
    setCursorRow(row);
}

void PicturesDialog::deletePicture()
{
    // The question comes first, so the refusal to delete the only entry appears after a
    // confirmation, or at once when the question has been switched off.
    if (!m_deleteWithoutAsking) {
        const Prompts::Confirm answer = m_prompts.confirm(
            QStringLiteral("Внимание!!!"), QString(), QStringLiteral("Удалить рисунок?"), true);
        if (answer == Prompts::Confirm::No)
            return;
        // Not stored: the question comes back at the next start.
        if (answer == Prompts::Confirm::YesToAll)
            m_deleteWithoutAsking = true;
    }
    if (m_catalogue.count() <= 1) {
        m_prompts.error(QStringLiteral("Ошибка"), QStringLiteral("Запрещено удалять единственный рисунок!"));
        return;
    }
    const int row = cursorRow();
    const PictureCatalogue::Removal removal = m_catalogue.remove(row);
    // The cursor keeps its number, which now belongs to the next entry; after deleting the last
    // one it steps back. Of five entries, deleting number 2 leaves it on 2, deleting number 5 puts
    // it on 4.
    setCursorRow(qMin(row, m_catalogue.count()));
    if (removal == PictureCatalogue::Removal::SelectionMoved)
        Q_EMIT selectionMoved();
}

void PicturesDialog::choose()
{
    // Emitted before the dialog closes, so a directly connected receiver has dealt with the number
    // by the time exec() returns. The catalogue's selection is not changed here.
    Q_EMIT entryChosen(cursorRow());
    accept();
}

void PicturesDialog::replacePicture()
{
    const std::optional<QString> file = choosePictureFile();
    if (!file)
        return;
    const int row = cursorRow();
    m_catalogue.setFile(row, *file);
    // The catalogue has the new file already. The signal goes out only if that file exists and the
    // row is the selected one, as other rows don't concern the main window.
    if (m_preview->showPicture(*file) && row == m_catalogue.selected())
        Q_EMIT selectedPictureReplaced();
}

void PicturesDialog::replaceColour()
{
    const int row = cursorRow();
    // The chooser opens on the entry's present colour; cancelling it or getting an invalid colour
    // leaves the code unchanged.
    const std::optional<QColor> colour = m_prompts.chooseColor(
        QStringLiteral("Цвет панели"), panelColour(m_catalogue.entry(row).colourCode));
    if (!colour || !colour->isValid())
        return;
    m_catalogue.setColourCode(row, panelColourCode(*colour));
    // The current row stays the same, so no row signal would refresh the preview.
    m_preview->setPanelColour(*colour);
}
