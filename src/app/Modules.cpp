/*
 * Creates one object of each feature module and hands the whole set to the caller as a list of
 * owning base-class pointers. The sequence of the calls is the sequence of the list, so moving a
 * line changes which modules come before which.
 */
#include "app/Modules.h"
#include "about/widgets/AboutModule.h"

#include "appearance/widgets/AppearanceModule.h"
#include "charts/widgets/ChartsModule.h"
#include "classroom/widgets/ClassroomModule.h"
#include "classserver/widgets/ClassServerModule.h"
#include "dictionary/widgets/DictionaryModule.h"
#include "drill/widgets/DrillModule.h"
#include "eyesfree/widgets/EyesFreeModule.h"
#include "exercises/widgets/ExercisesModule.h"
#include "game/widgets/GameModule.h"
#include "globalkeys/widgets/GlobalKeysModule.h"
#include "gymnastics/widgets/GymnasticsModule.h"
#include "keystats/widgets/KeyStatsModule.h"
#include "lines/widgets/LinesModule.h"
#include "pictures/widgets/PicturesModule.h"
#include "presets/widgets/PresetsModule.h"
#include "session/widgets/SessionModule.h"
#include "speech/widgets/SpeechModule.h"
#include "stats/widgets/StatsModule.h"
#include "students/widgets/StudentsModule.h"
#include "translation/widgets/TranslationModule.h"
#include "wordlists/widgets/WordListsModule.h"

// No constructor gets an argument, so a module can't receive the window or its services here. If
// one throws, the modules already in the list are destroyed with it.
std::vector<std::unique_ptr<Module>> makeModules()
{
    // Filled by push_back because a braced initializer list would copy its elements, and
    // unique_ptr can't be copied. When the vector grows, only the pointers move; the modules keep
    // their addresses.
    std::vector<std::unique_ptr<Module>> modules;
    // Index 0: no earlier module exists for this one to rely on.
    modules.push_back(std::make_unique<AppearanceModule>());
    modules.push_back(std::make_unique<ExercisesModule>());
    modules.push_back(std::make_unique<StatsModule>());
    modules.push_back(std::make_unique<SessionModule>());
    modules.push_back(std::make_unique<ChartsModule>());
    modules.push_back(std::make_unique<LinesModule>());
    modules.push_back(std::make_unique<DictionaryModule>());
    modules.push_back(std::make_unique<TranslationModule>());
    modules.push_back(std::make_unique<WordListsModule>());
    modules.push_back(std::make_unique<SpeechModule>());
    modules.push_back(std::make_unique<DrillModule>());
    modules.push_back(std::make_unique<StudentsModule>());
    modules.push_back(std::make_unique<ClassroomModule>());
    modules.push_back(std::make_unique<ClassServerModule>());
    modules.push_back(std::make_unique<PicturesModule>());
    modules.push_back(std::make_unique<GameModule>());
    modules.push_back(std::make_unique<GymnasticsModule>());
    modules.push_back(std::make_unique<AboutModule>());
    modules.push_back(std::make_unique<KeyStatsModule>());
    modules.push_back(std::make_unique<EyesFreeModule>());
    modules.push_back(std::make_unique<PresetsModule>());
    // Index 21, the last: a new module that needs this one's published objects goes below it.
    modules.push_back(std::make_unique<GlobalKeysModule>());
    return modules;
}
