#include "dictionary/widgets/DictionaryModule.h"

#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "frame/AppContext.h"

#include <QWidget>

void DictionaryModule::build(AppContext &context)
{
    m_context = &context;
    m_short = new ShortDictionary(context.window);
    context.publish(m_short);
    m_dictionary = new Dictionary(context.services.folder, m_short, context.window);
    // Until the translation panel is shown, a requested word waits there as the pending text.
    m_dictionary->setPanelVisible(false);
    context.publish(m_dictionary);
}

void DictionaryModule::firstShown()
{
    // The 16 MB text is only opened per look-up; the index and the short dictionary (a few MB) are
    // read off the user-interface thread so that the first window is not held up.
    m_dictionary->startLoading();
}
