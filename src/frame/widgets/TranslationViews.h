#pragma once

#include <QList>

#include <functional>

class QTextEdit;
class QWidget;

// The translation panel's list and text windows as other features reach them (the drill adds its
// find commands), and whether the panel is on screen; owned by the translation feature. The panel is
// made when it is first opened: until then it has no views.
class TranslationViews
{
public:
    virtual ~TranslationViews() = default;
    // Runs `handler` once the views exist: at once when they do already, else when the panel is made.
    virtual void whenViewsMade(std::function<void()> handler) = 0;
    // The short dictionary's list; null until the panel is made.
    virtual QWidget *dictionaryList() const = 0;
    // Every text window of the panel: the translation windows, the abbreviations and the symbols.
    virtual QList<QTextEdit *> textViews() const = 0;
    // Those that show words to learn: the translation windows and the abbreviations.
    virtual QList<QTextEdit *> wordViews() const = 0;
    // The lower panel shows the panel, tall enough to count as shown.
    virtual bool panelOnScreen() const = 0;
};
