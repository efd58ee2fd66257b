#pragma once

#include "frame/Pages.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

// The keys that work wherever the focus is: the help page that fits the screen (F1) and when the
// floating short-translation window gives way to typing.
namespace globalkeys {

// What is on the screen when F1 is pressed.
struct Screen
{
    bool mainVisible = true;
    Page page = Page::Exercise;
    QString statsTab; // caption of the statistics page's inner tab
    bool translationPanelShown = false; // the lower panel (20 px or more) shows the translation panel
    QStringList shownWindows; // object names of the shown windows ("TForm2", "TFormSAPI", ...)
};

// Each later line that applies replaces the page of the earlier ones: a shown dialog wins over the
// page under it. Empty when nothing applies (the help opens at its contents).
QString helpPage(const Screen &screen);

// The windows whose page F1 opens while they are shown, in the order they are looked at.
QStringList helpWindows();

// Whether a typed character closes the floating short-translation window: Esc always; with its
// option "Скрывать окно не только по ESC но и по нажатию пробела", a blank, or a character above the
// blank typed after a blank or into an input window holding at most one blank line (asked only
// when it decides: the input may be long).
bool closesFloatingWindow(
    QChar typed, bool hideOnBlank, QChar lastTyped, const std::function<bool()> &inputIsOneBlankLine);
// At most one line, blank after trimming.
bool isOneBlankLine(const QString &text);

constexpr QChar Escape = QChar(27);

} // namespace globalkeys
