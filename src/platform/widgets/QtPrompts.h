#pragma once

#include "platform/Prompts.h"

#include <QPointer>
#include <QWidget>

// The real prompts: Qt's message boxes and standard dialogs with Russian button
// texts, and the confirmation dialog TFormDel.
class QtPrompts final : public Prompts
{
public:
    explicit QtPrompts(QWidget *parent = nullptr)
        : m_parent(parent)
    { }
    // The prompts are made before the main window that owns them.
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    void information(const QString &title, const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    int choice(const QString &title, const QString &text, const QStringList &buttons) override;
    Confirm confirm(
        const QString &caption, const QString &line1, const QString &line2, bool showCheckBox) override;
    std::optional<QString> textInput(
        const QString &title, const QString &label, const QString &initial) override;
    std::optional<QString> openFileName(
        const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QString> saveFileName(
        const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QColor> chooseColor(const QString &title, const QColor &initial) override;
    std::optional<QFont> chooseFont(const QString &title, const QFont &initial) override;

    // The program's filters are written "Описание|*.a;*.b|..."; Qt wants
    // "Описание (*.a *.b);;...". A filter without "|" is taken as Qt's already.
    static QString qtFileFilter(const QString &filter);
    // The suffix a saved file gets when its name has none: the first plain "*.ext" of a Qt filter.
    static QString defaultSuffix(const QString &qtFilter);

private:
    QPointer<QWidget> m_parent;
};
