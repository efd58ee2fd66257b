#pragma once

#include "frame/widgets/Module.h"

#include <QPointer>

class AppContext;
class Dictionary;
class ShortDictionary;
class TranslationWindow;

// The English-Russian dictionary: its files are loaded in the background once the main window is
// shown; the translation window (made when first opened) shows the cards.
class DictionaryModule : public Module
{
public:
    void build(AppContext &context) override;
    void firstShown() override;

    TranslationWindow *translationWindow();

private:
    AppContext *m_context = nullptr;
    ShortDictionary *m_short = nullptr;
    Dictionary *m_dictionary = nullptr;
    QPointer<TranslationWindow> m_window;
};
