#pragma once

#include "frame/widgets/Module.h"

#include <QObject>
#include <QPointer>
#include <memory>

class AppContext;
class ClassSettings;
class ClassWindow;
class QAction;

namespace classroom {
class ClassSources;
class FolderClassSource;
}

// The class window: the item "Класс..." of the file menu, open to the teacher once a teacher
// exists, and the class's name kept program-wide.
class ClassroomModule : public QObject, public Module
{
    Q_OBJECT

public:
    ClassroomModule();
    ~ClassroomModule() override;

    void build(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    // Whether the current pupil may open the class window now.
    bool mayOpen() const;
    // Opens the window (made the first time), or says why it does not open.
    void openWindow();
    ClassWindow *window();
    QAction *openAction() const { return m_open; }

private:
    AppContext *m_context = nullptr;
    ClassSettings *m_settings = nullptr;
    std::unique_ptr<classroom::FolderClassSource> m_source;
    std::unique_ptr<classroom::ClassSources> m_sources;
    QAction *m_open = nullptr;
    QPointer<ClassWindow> m_window;
};
