/*
 * Creates a single key filter and publishes that same object twice, as itself and as the
 * GlobalKeyRegistry other modules look up.
 */
#include "globalkeys/widgets/GlobalKeysModule.h"

#include "frame/AppContext.h"
#include "globalkeys/widgets/GlobalKeyFilter.h"

#include <QWidget>

void GlobalKeysModule::build(AppContext &context)
{
    m_filter = new GlobalKeyFilter(context, context.window);
    context.publish(m_filter);
    context.publish<GlobalKeyRegistry>(m_filter);
}
