#include "app/Modules.h"
#include "about/widgets/AboutModule.h"

#include "appearance/widgets/AppearanceModule.h"
#include "charts/widgets/ChartsModule.h"
#include "classroom/widgets/ClassroomModule.h"
#include "dictionary/widgets/DictionaryModule.h"
#include "drill/widgets/DrillModule.h"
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

std::vector<std::unique_ptr<Module>> makeModules()
{
    std::vector<std::unique_ptr<Module>> modules;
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
    modules.push_back(std::make_unique<PicturesModule>());
    modules.push_back(std::make_unique<GameModule>());
    modules.push_back(std::make_unique<GymnasticsModule>());
    modules.push_back(std::make_unique<AboutModule>());
    modules.push_back(std::make_unique<KeyStatsModule>());
    modules.push_back(std::make_unique<PresetsModule>());
    modules.push_back(std::make_unique<GlobalKeysModule>());
    return modules;
}

QStringList settingsLoadOrder()
{
    return {
        QStringLiteral("gymnastics.version"),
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
        QStringLiteral("charts.general"),
        QStringLiteral("pictures.shown"),
        QStringLiteral("translation.panel"),
        QStringLiteral("drill.keys"),
        QStringLiteral("translation.outsideKeys"),
        QStringLiteral("appearance.colours"),
        QStringLiteral("session.underline"),
        QStringLiteral("drill.side"),
        QStringLiteral("session.bigPanel"),
        QStringLiteral("stats.rows"),
        QStringLiteral("exercises.paragraphs"),
        QStringLiteral("exercises.brackets"),
        QStringLiteral("speech.skippedWords"),
        QStringLiteral("speech.sound"),
        QStringLiteral("drill.sound"),
        QStringLiteral("translation.options"),
        QStringLiteral("translation.widths"),
        QStringLiteral("session.errorSound"),
        QStringLiteral("exercises.judging"),
        QStringLiteral("session.errorSoundFile"),
        QStringLiteral("wordlists.repeat"),
        QStringLiteral("stats.columns"),
        QStringLiteral("lines.remembered"),
        QStringLiteral("session.inputFont"),
        QStringLiteral("session.windowTexts"),
        QStringLiteral("speech.voices"),
        QStringLiteral("drill.findHistories"),
        QStringLiteral("translation.lists"),
        QStringLiteral("translation.shortDictionary"),
        QStringLiteral("stats.wordLists"),
        QStringLiteral("keystats.totals"),
        QStringLiteral("session.sessionLists"),
        QStringLiteral("gymnastics.show"),
        QStringLiteral("drill.font"),
        QStringLiteral("translation.fonts"),
        QStringLiteral("session.hintFont"),
        QStringLiteral("exercises.descriptionFont"),
        QStringLiteral("translation.colours"),
        QStringLiteral("session.hiddenText"),
        QStringLiteral("translation.repair"),
        QStringLiteral("session.carets"),
        QStringLiteral("session.slowWords"),
        QStringLiteral("charts.wordSpeed"),
        QStringLiteral("pictures.list"),
        QStringLiteral("students.index"),
        QStringLiteral("classroom.class"),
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
        QStringLiteral("translation.lists"),
        QStringLiteral("translation.shortDictionary"),
        QStringLiteral("stats.wordLists"),
        QStringLiteral("keystats.totals"),
        QStringLiteral("speech.voices"),
        QStringLiteral("drill.findHistories"),
        QStringLiteral("session.sessionLists"),
        QStringLiteral("gymnastics.version"),
        QStringLiteral("session.carets"),
        QStringLiteral("shell.window"),
        QStringLiteral("session.speedometer"),
        QStringLiteral("speech.sound"),
        QStringLiteral("drill.sound"),
        QStringLiteral("translation.options"),
        QStringLiteral("shell.page"),
        QStringLiteral("session.hintHeight"),
        QStringLiteral("session.bigPanel"),
        QStringLiteral("pictures.list"),
        QStringLiteral("pictures.shown"),
        QStringLiteral("translation.panel"),
        QStringLiteral("drill.keys"),
        QStringLiteral("translation.outsideKeys"),
        QStringLiteral("drill.side"),
        QStringLiteral("appearance.colours"),
        QStringLiteral("gymnastics.show"),
        QStringLiteral("students.index"),
        QStringLiteral("classroom.class"),
        QStringLiteral("session.underline"),
        QStringLiteral("exercises.descriptionFont"),
        QStringLiteral("drill.font"),
        QStringLiteral("translation.fonts"),
        QStringLiteral("session.inputFont"),
        QStringLiteral("session.hintFont"),
        QStringLiteral("translation.colours"),
        QStringLiteral("translation.widths"),
        QStringLiteral("charts.general"),
        QStringLiteral("session.slowWords"),
        QStringLiteral("charts.wordSpeed"),
        QStringLiteral("stats.rows"),
        QStringLiteral("stats.columns"),
        QStringLiteral("exercises.paragraphs"),
        QStringLiteral("exercises.judging"),
        QStringLiteral("session.errorSound"),
        QStringLiteral("exercises.brackets"),
        QStringLiteral("speech.skippedWords"),
        QStringLiteral("session.hiddenText"),
        QStringLiteral("translation.repair"),
        QStringLiteral("session.errorSoundFile"),
        QStringLiteral("wordlists.repeat"),
        // The settings file is written last but for the statistics column files, so a list file
        // that fails leaves the old settings in place.
        QStringLiteral("shell.settingsFiles"),
        QStringLiteral("stats.columnFiles"),
    };
}
