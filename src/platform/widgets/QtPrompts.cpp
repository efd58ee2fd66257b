/*
 * Answers the program's requests for messages, questions, text, files, colours and fonts by
 * building a Qt dialog on the stack, running it modally and turning its outcome into a plain
 * value. The caller is held until the dialog closes. Dialogs that yield a value return nullopt
 * when dismissed, so a cancelled request stays distinct from an empty answer. Message kinds share
 * one helper and both file requests share another, which passes the program's filters through the
 * converter at the end before Qt sees them. The parent is read at each call, and a parent already
 * destroyed reads as null.
 */
#include "platform/widgets/QtPrompts.h"

#include "platform/widgets/ConfirmDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString okText = QStringLiteral("OK");
const QString cancelText = QStringLiteral("Отмена");

// The box starts with NoButton and gets its one button by hand, so the caption is ours and not
// Qt's. That button is both default and escape, so Enter and Esc close the box alike.
void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(okText, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// Returns one path or nullopt. The mode decides the rest: opening accepts only a file that exists,
// saving also a new name.
std::optional<QString> chooseFile(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title,
    const QString &folder, const QString &filter)
{
    // A file name in place of the folder opens its folder with the file preselected.
    QFileDialog dialog(parent, title, folder, QtPrompts::qtFileFilter(filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept,
        mode == QFileDialog::AcceptOpen ? QStringLiteral("Открыть") : QStringLiteral("Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, cancelText);
    if (mode == QFileDialog::AcceptSave) {
        // The program asks its own question before it replaces a file (and none before it adds to
        // one): Qt's would come first, and a second time.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A name typed without a suffix gets the filter's, so the file shows in the same filter later.
        dialog.setDefaultSuffix(QtPrompts::defaultSuffix(QtPrompts::qtFileFilter(filter)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtPrompts::information(const QString &title, const QString &text)
{
    showMessage(m_parent, QMessageBox::Information, title, text);
}

void QtPrompts::warning(const QString &title, const QString &text)
{
    showMessage(m_parent, QMessageBox::Warning, title, text);
}

void QtPrompts::error(const QString &title, const QString &text)
{
    showMessage(m_parent, QMessageBox::Critical, title, text);
}

// True only when the OK button itself was clicked or triggered by Enter; Esc and the close button
// count as the cancel button and give false.
bool QtPrompts::question(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, m_parent);
    QPushButton *ok = box.addButton(okText, QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(cancelText, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

// Returns the position of the chosen caption in the given list: with three captions, the second
// gives 1.
int QtPrompts::choice(const QString &title, const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton *> added;
    // The roles let the platform arrange the buttons in its own order, so the answer is looked up
    // in this list, which keeps the caller's order, and not taken from the place on screen.
    for (const QString &caption : buttons)
        added.append(box.addButton(caption, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole));
    if (!added.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(added.constFirst()));
    // Esc and the close button answer -1: no button of ours.
    QPushButton *none = box.addButton(QMessageBox::Cancel);
    // Hidden, the button still belongs to the box, which setEscapeButton requires. It is not in
    // the list, so indexOf gives -1 for it.
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    return int(added.indexOf(box.clickedButton()));
}

Prompts::Confirm QtPrompts::confirm(
    const QString &caption, const QString &line1, const QString &line2, bool showCheckBox)
{
    return ConfirmDialog::ask(m_parent, caption, line1, line2, showCheckBox);
}

std::optional<QString> QtPrompts::textInput(
    const QString &title, const QString &label, const QString &initial)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(okText);
    dialog.setCancelButtonText(cancelText);
    // An accepted but empty field returns an empty string; only a cancelled dialog returns
    // nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompts::openFileName(
    const QString &title, const QString &folder, const QString &filter)
{
    return chooseFile(m_parent, QFileDialog::AcceptOpen, title, folder, filter);
}

std::optional<QString> QtPrompts::saveFileName(
    const QString &title, const QString &folder, const QString &filter)
{
    return chooseFile(m_parent, QFileDialog::AcceptSave, title, folder, filter);
}

std::optional<QColor> QtPrompts::chooseColor(const QString &title, const QColor &initial)
{
    QColorDialog dialog(initial, m_parent);
    // An empty title leaves the dialog the one Qt gives it.
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> QtPrompts::chooseFont(const QString &title, const QFont &initial)
{
    QFontDialog dialog(initial, m_parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

// Searches the whole filter string, across its entries. "Все (*.*);;Текст (*.txt)" gives "txt",
// since "*" is no letter or digit; "*.tar.gz" alone gives an empty string, since a dot may not
// follow the extension.
QString QtPrompts::defaultSuffix(const QString &qtFilter)
{
    // The lookahead does not accept "|", so a filter in the program's own form has to go through
    // qtFileFilter first.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)(?=[\\s;)]|$)"));
    const QRegularExpressionMatch m = pattern.match(qtFilter);
    return m.hasMatch() ? m.captured(1) : QString();
}

// "Звук (*.wav)|*.wav;*.mp3|Все|*.*" becomes "Звук (*.wav *.mp3);;Все (*.*)".
QString QtPrompts::qtFileFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts go in pairs, description then patterns. A last part without a partner, such as the
    // empty one after a closing "|", is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        // "Файлы звука (*.wav, *.mp3)": Qt reads the last bracket as the patterns,
        // so the description's own bracket gives way to the real ones.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        QStringList patterns;
        for (const QString &p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        }
        // A pair without patterns makes no entry.
        if (patterns.isEmpty())
            continue;
        const QString list = patterns.join(QLatin1Char(' '));
        entries << (description.isEmpty() ? list
                                          : description + QStringLiteral(" (") + list + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}
