#pragma once

#include "platform/KeyboardLayout.h"

class QObject;
class QWidget;

// Every editable text field of the program takes its keys in the program's language by the key's
// place, as the typing windows do, so that a pupil without a Russian system layout types a Russian
// name, a password or a search: line fields (also in Qt's own dialogs), editable lists' fields and
// editable text windows. Numbers (spin boxes) and read-only windows are no fields.
namespace textfields {

// Once, where the program is put together.
void followLanguage(KeyboardLayout &keyboard);

// The one place a field says that its content stays Latin (an English test word, a colour code, a
// font name): it is typed as under English whatever the program's language.
void keepLatin(QWidget *field);

KeyboardLayout::Field fieldOf(const QObject *receiver);

} // namespace textfields
