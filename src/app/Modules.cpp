#include "app/Modules.h"

#include "appearance/widgets/AppearanceModule.h"
#include "dictionary/widgets/DictionaryModule.h"
#include "exercises/widgets/ExercisesModule.h"
#include "lines/widgets/LinesModule.h"
#include "pictures/widgets/PicturesModule.h"
#include "session/widgets/SessionModule.h"
#include "stats/widgets/StatsModule.h"
#include "students/widgets/StudentsModule.h"
#include "wordlists/widgets/WordListsModule.h"

std::vector<std::unique_ptr<Module>> makeModules()
{
    std::vector<std::unique_ptr<Module>> modules;
    modules.push_back(std::make_unique<AppearanceModule>());
    modules.push_back(std::make_unique<ExercisesModule>());
    modules.push_back(std::make_unique<StatsModule>());
    modules.push_back(std::make_unique<SessionModule>());
    modules.push_back(std::make_unique<LinesModule>());
    modules.push_back(std::make_unique<DictionaryModule>());
    modules.push_back(std::make_unique<WordListsModule>());
    modules.push_back(std::make_unique<StudentsModule>());
    modules.push_back(std::make_unique<PicturesModule>());
    return modules;
}

QStringList settingsLoadOrder()
{
    return {
        QStringLiteral("shell.window"),
        QStringLiteral("exercises.selection"),
        QStringLiteral("session.exercise"),
        QStringLiteral("lines.files"),
        QStringLiteral("shell.page"),
        QStringLiteral("session.hintHeight"),
        QStringLiteral("session.speedometer"),
        QStringLiteral("session.counters"),
        QStringLiteral("stats.deletion"),
        QStringLiteral("session.position"),
        QStringLiteral("pictures.shown"),
        QStringLiteral("appearance.colours"),
        QStringLiteral("session.underline"),
        QStringLiteral("session.bigPanel"),
        QStringLiteral("stats.rows"),
        QStringLiteral("exercises.paragraphs"),
        QStringLiteral("exercises.brackets"),
        QStringLiteral("session.errorSound"),
        QStringLiteral("exercises.judging"),
        QStringLiteral("session.errorSoundFile"),
        QStringLiteral("wordlists.repeat"),
        QStringLiteral("stats.columns"),
        QStringLiteral("lines.remembered"),
        QStringLiteral("session.inputFont"),
        QStringLiteral("session.windowTexts"),
        QStringLiteral("stats.wordLists"),
        QStringLiteral("session.sessionLists"),
        QStringLiteral("session.hintFont"),
        QStringLiteral("exercises.descriptionFont"),
        QStringLiteral("session.hiddenText"),
        QStringLiteral("session.carets"),
        QStringLiteral("session.slowWords"),
        QStringLiteral("pictures.list"),
        QStringLiteral("students.index"),
        QStringLiteral("shell.settingsFiles"),
        QStringLiteral("stats.columnFiles"),
    };
}

QStringList settingsSaveOrder()
{
    return {
        QStringLiteral("exercises.selection"),
        QStringLiteral("session.exercise"),
        QStringLiteral("lines.files"),
        QStringLiteral("session.counters"),
        QStringLiteral("stats.deletion"),
        QStringLiteral("session.position"),
        QStringLiteral("lines.remembered"),
        QStringLiteral("session.windowTexts"),
        QStringLiteral("stats.wordLists"),
        QStringLiteral("session.sessionLists"),
        QStringLiteral("session.carets"),
        QStringLiteral("shell.window"),
        QStringLiteral("session.speedometer"),
        QStringLiteral("shell.page"),
        QStringLiteral("session.hintHeight"),
        QStringLiteral("session.bigPanel"),
        QStringLiteral("pictures.list"),
        QStringLiteral("pictures.shown"),
        QStringLiteral("appearance.colours"),
        QStringLiteral("students.index"),
        QStringLiteral("session.underline"),
        QStringLiteral("exercises.descriptionFont"),
        QStringLiteral("session.inputFont"),
        QStringLiteral("session.hintFont"),
        QStringLiteral("session.slowWords"),
        QStringLiteral("stats.rows"),
        QStringLiteral("stats.columns"),
        QStringLiteral("exercises.paragraphs"),
        QStringLiteral("exercises.judging"),
        QStringLiteral("session.errorSound"),
        QStringLiteral("exercises.brackets"),
        QStringLiteral("session.hiddenText"),
        QStringLiteral("session.errorSoundFile"),
        QStringLiteral("wordlists.repeat"),
        // The settings file is written last but for the statistics column files, so a list file
        // that fails leaves the old settings in place.
        QStringLiteral("shell.settingsFiles"),
        QStringLiteral("stats.columnFiles"),
    };
}
