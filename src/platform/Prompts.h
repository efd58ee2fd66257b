#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// Every message box and standard dialog of the program goes through this
// interface: the real one shows Qt dialogs, tests install ScriptedPrompts.
class Prompts
{
public:
    // Answers of the confirmation dialog TFormDel.
    enum class Confirm { Yes, YesToAll, No };

    virtual ~Prompts() = default;

    virtual void information(const QString &title, const QString &text) = 0;
    virtual void warning(const QString &title, const QString &text) = 0;
    virtual void error(const QString &title, const QString &text) = 0;
    // OK/Cancel question; true for OK.
    virtual bool question(const QString &title, const QString &text) = 0;
    // A warning with buttons of its own, the first one the default; the index of the button
    // pressed, or -1 when the box was closed with Esc or its close button.
    virtual int choice(const QString &title, const QString &text, const QStringList &buttons) = 0;
    // The confirmation dialog: caption, its two text lines, the check box
    // "Не показывать это окно в следующий раз" shown or not.
    virtual Confirm confirm(const QString &caption, const QString &line1, const QString &line2,
                            bool showCheckBox) = 0;
    virtual std::optional<QString> textInput(const QString &title, const QString &label,
                                             const QString &initial) = 0;
    virtual std::optional<QString> openFileName(const QString &title, const QString &folder,
                                                const QString &filter) = 0;
    virtual std::optional<QString> saveFileName(const QString &title, const QString &folder,
                                                const QString &filter) = 0;
    virtual std::optional<QColor> chooseColor(const QString &title, const QColor &initial) = 0;
    virtual std::optional<QFont> chooseFont(const QString &title, const QFont &initial) = 0;
};
