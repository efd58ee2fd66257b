#pragma once

#include "frame/widgets/Module.h"

class AppContext;
class Dictionary;
class ShortDictionary;

// The English-Russian dictionary: its files are loaded in the background once the main window is
// shown; the translation panel shows the cards.
class DictionaryModule : public Module
{
public:
    void build(AppContext &context) override;
    void firstShown() override;
    void firstInput() override;

private:
    AppContext *m_context = nullptr;
    ShortDictionary *m_short = nullptr;
    Dictionary *m_dictionary = nullptr;
};
