/*
 * Keeps the class name and signals only when it really changes.
 */
#include "classroom/ClassSettings.h"

void ClassSettings::setClassName(const QString &name)
{
    if (m_className == name)
        return;
    m_className = name;
    Q_EMIT classNameChanged(name);
}
