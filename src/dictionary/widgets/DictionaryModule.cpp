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

// The 16 MB text is only opened per look-up; the index and the short dictionary (a few MB) are read
// off the user-interface thread once the user acts, so that an idle window does not hold them. A
// translation panel shown from the start needs them at once; a request that comes before the load
// is done waits for it.
void DictionaryModule::firstShown()
{
    if (m_dictionary->panelVisible())
        m_dictionary->startLoading();
}

void DictionaryModule::firstInput()
{
    m_dictionary->startLoading();
}
