#pragma once

#include "frame/widgets/Module.h"

#include <QString>

class AppContext;
class Appearance;
class ExerciseRunner;
class KeyStats;
class KeyStatsPanel;
class QWidget;
class ShortDictionary;
class TextOptions;
class TypingSession;

// Statistics per key: counts every key typed, keeps the totals per pupil, shows them on the tab
// "По клавишам" of the page "Статистика" and builds the drill of the weakest keys.
class KeyStatsModule : public Module
{
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    // The drill of the five weakest keys, started as an exercise; tells the pupil when there is none.
    void startDrill();
    // Asks, then forgets every total of the pupil.
    void clearTotals();

private:
    void showPanel();
    QString drillText(QString *problem);

    AppContext *m_context = nullptr;
    KeyStats *m_stats = nullptr;
    TypingSession *m_session = nullptr;
    ExerciseRunner *m_runner = nullptr;
    Appearance *m_appearance = nullptr;
    const ShortDictionary *m_dictionary = nullptr;
    const TextOptions *m_options = nullptr;
    QWidget *m_tab = nullptr;
    KeyStatsPanel *m_panel = nullptr;
    // The letters of the pupil's exercise before the drill replaced its text.
    QString m_taught;
};
