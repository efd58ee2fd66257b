/*
 * Decides, for the object a key is sent to, whether the keyboard layout translates the key into
 * the program's language, types it as Latin or leaves it alone. The keyboard object is handed the
 * deciding function once and calls on it for receivers; a mark stored as a dynamic property on the
 * widget selects Latin.
 */
#include "platform/widgets/TextFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

constexpr char LatinProperty[] = "keepsLatin";

// Other classes give false, as does a QTextBrowser, which is a read-only QTextEdit by default.
bool editable(const QObject *receiver)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(receiver))
        return !line->isReadOnly();
    // An editable list's field: the list takes the key and hands it to its field.
    if (const auto *list = qobject_cast<const QComboBox *>(receiver))
        return list->isEditable();
    if (const auto *text = qobject_cast<const QTextEdit *>(receiver))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(receiver))
        return !plain->isReadOnly();
    return false;
}

} // namespace

namespace textfields {

void followLanguage(KeyboardLayout &keyboard)
{
    keyboard.translateFields(fieldOf);
}

void keepLatin(QWidget *field)
{
    field->setProperty(LatinProperty, true);
}

KeyboardLayout::Field fieldOf(const QObject *receiver)
{
    if (!receiver || !receiver->isWidgetType() || !editable(receiver))
        return KeyboardLayout::Field::None;
    // A spin box's own line field holds a number.
    const QObject *parent = receiver->parent();
    if (qobject_cast<const QLineEdit *>(receiver) && parent && parent->inherits("QAbstractSpinBox"))
        return KeyboardLayout::Field::None;
    // The mark may sit on an editable list while its inner line field receives the key, so both
    // are asked.
    const QObject *owner = parent && qobject_cast<const QComboBox *>(parent) ? parent : receiver;
    if (receiver->property(LatinProperty).toBool() || owner->property(LatinProperty).toBool())
        return KeyboardLayout::Field::Latin;
    return KeyboardLayout::Field::InLanguage;
}

} // namespace textfields
