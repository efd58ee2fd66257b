#pragma once

#include "platform/ProgramFolder.h"

#include <QDialog>
#include <optional>

class KeyboardPictureView;
class PictureCatalogue;
class PictureCatalogueModel;
class Prompts;
class QPushButton;
class QTableView;

// TForm2 "Рисунки клавиатур": the catalogue as a grid with colour swatches, a preview of the row
// under the cursor (Panel3) and the commands that edit the catalogue. Made when first opened and
// kept for the run, so the yes-to-all answer of deletion and the file dialog's folder last as long.
class PicturesDialog : public QDialog
{
    Q_OBJECT
public:
    PicturesDialog(
        PictureCatalogue &catalogue, Prompts &prompts, const ProgramFolder &folder, QWidget *parent);

    // The row under the cursor, 1..count().
    int cursorRow() const;
    void setCursorRow(int number);
    QTableView *grid() const { return m_grid; }
    KeyboardPictureView *preview() const { return m_preview; }

    void addPicture();
    void deletePicture();
    void choose();
    void replacePicture();
    void replaceColour();

Q_SIGNALS:
    // "ВЫБРАТЬ" on this row.
    void entryChosen(int number);
    // The selected entry's file was replaced by one that exists.
    void selectedPictureReplaced();
    // A deletion made another entry the selected one.
    void selectionMoved();

private:
    void showPreview();
    std::optional<QString> choosePictureFile();

    PictureCatalogue &m_catalogue;
    Prompts &m_prompts;
    ProgramFolder m_folder;
    PictureCatalogueModel *m_model;
    QTableView *m_grid;
    KeyboardPictureView *m_preview;
    QString m_fileFolder;
    bool m_deleteWithoutAsking = false;
};
