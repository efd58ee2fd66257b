#include "dictionary/widgets/DictionaryModule.h"

#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "dictionary/widgets/TranslationWindow.h"
#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"

#include <QAction>
#include <QMenu>

void DictionaryModule::build(AppContext &context)
{
    m_context = &context;
    m_short = new ShortDictionary(context.window);
    context.publish(m_short);
    m_dictionary = new Dictionary(context.services.folder, m_short, context.window);
    // Until a translation window is shown, a requested word waits there as the pending text.
    m_dictionary->setPanelVisible(false);
    context.publish(m_dictionary);

    if (context.actions) {
        if (QMenu *view = context.actions->menu(QStringLiteral("N3"))) {
            QAction *open = context.actions->add(
                view, QStringLiteral("NTranslationWindow"), QStringLiteral("Перевод слова..."));
            QObject::connect(open, &QAction::triggered, m_dictionary, [this] {
                TranslationWindow *window = translationWindow();
                window->show();
                window->raise();
                window->activateWindow();
            });
        }
    }
}

void DictionaryModule::firstShown()
{
    // The 16 MB text is only opened per look-up; the index and the short dictionary (a few MB) are
    // read off the user-interface thread so that the first window is not held up.
    m_dictionary->startLoading();
}

TranslationWindow *DictionaryModule::translationWindow()
{
    if (!m_window)
        m_window = new TranslationWindow(*m_dictionary, m_context->window);
    return m_window;
}
