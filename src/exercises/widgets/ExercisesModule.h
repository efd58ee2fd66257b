#pragma once

#include "frame/widgets/Module.h"
#include "frame/widgets/TextWindows.h"

#include <memory>

class AppContext;
class ExerciseCatalogue;
class ExercisePage;
class ExerciseSelection;
class ParagraphOptions;
class TextOptions;

// The exercise catalogue and the page "Упражнение", the text options and their menu. It publishes
// the description window.
class ExercisesModule : public Module, public DescriptionWindow
{
public:
    ExercisesModule();
    ~ExercisesModule() override;
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    QTextEdit *descriptionWindow() const override;

private:
    AppContext *m_context = nullptr;
    std::unique_ptr<ExerciseCatalogue> m_catalogue;
    ExerciseSelection *m_selection = nullptr;
    TextOptions *m_options = nullptr;
    ExercisePage *m_page = nullptr;
    ParagraphOptions *m_paragraphOptions = nullptr;
};
