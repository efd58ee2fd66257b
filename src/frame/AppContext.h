#pragma once

#include "frame/AppServices.h"

#include <QHash>
#include <QtGlobal>
#include <QString>

#include <typeindex>

class ActionRegistry;
class HelpHost;
class LowerPanelHost;
class PageNavigator;
class QWidget;
class StatusLine;
class TitleHost;

// What a feature module is given: the platform services, the narrow parts of the main window it may
// use, and the logic objects other modules published. A module never sees the main window itself.
class AppContext
{
public:
    AppServices services;
    PageNavigator *pages = nullptr;
    StatusLine *status = nullptr;
    LowerPanelHost *lowerPanel = nullptr;
    HelpHost *help = nullptr;
    TitleHost *title = nullptr;
    ActionRegistry *actions = nullptr;
    // Parent of the windows and dialogs modules make.
    QWidget *window = nullptr;

    // The student whose data folder is in use; empty while none is chosen.
    QString studentName;
    // Sys while no student is chosen, else the student's folder under it.
    QString dataFolder() const { return services.folder.dataFolder(studentName); }

    // A logic object one module owns and others use (TypingSession, TextOptions, StatsTable, ...).
    template<class T> void publish(T *object) { m_objects.insert(std::type_index(typeid(T)), object); }
    template<class T> T *find() const { return static_cast<T *>(m_objects.value(std::type_index(typeid(T)))); }
    // What a module needs from another: a missing object is a mistake in the module list's order,
    // never a user's problem, and the program stops at start in every build, naming it.
    template<class T> T &get() const
    {
        T *object = find<T>();
        if (!object)
            qFatal("A module needs %s, which no module before it published", typeid(T).name());
        return *object;
    }

private:
    QHash<std::type_index, void *> m_objects;
};
