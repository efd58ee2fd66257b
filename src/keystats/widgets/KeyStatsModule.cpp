/*
 * Connects the key statistics to the typing session, shows them in a tab and builds the weak-key
 * drill from them. build() makes the KeyStats object and the empty tab, connect() then fetches the
 * other modules' objects and routes every typed key into KeyStats. The panel is made when the tab
 * is first seen, so handlers that touch it test for null. A drill request goes through
 * drillText(), which picks weak keys, then words, and hands the text to the exercise runner.
 */
#include "keystats/widgets/KeyStatsModule.h"

#include "appearance/Appearance.h"
#include "dictionary/ShortDictionary.h"
#include "exercises/TextOptions.h"
#include "frame/AppContext.h"
#include "frame/Pages.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "keystats/KeyStats.h"
#include "keystats/WeakKeysText.h"
#include "keystats/widgets/KeyStatsPanel.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "settings/SettingsTable.h"
#include "wordlists/WordListOps.h"

#include <QVBoxLayout>

using namespace keyboard;

namespace {

const QString Title = QStringLiteral("Статистика по клавишам");

// The dictionary's headwords that are plain lower-case words.
QStringList headwords(const ShortDictionary *dictionary)
{
    // A null dictionary gives an empty list. Only case is tested here, so names with a capital
    // fall out; pickWords() judges the letters.
    QStringList words;
    if (!dictionary)
        return words;
    for (qsizetype i = 0; i < dictionary->wordCount(); ++i) {
        const QString w = dictionary->word(i);
        if (!w.isEmpty() && w == w.toLower())
            words.append(w);
    }
    return words;
}

} // namespace

void KeyStatsModule::build(AppContext &context)
{
    m_context = &context;
    m_stats = new KeyStats(context.services.clock, context.window);
    context.publish(m_stats);
    // m_stats is the context object of this and later connections, so they end when it is
    // destroyed.
    QObject::connect(
        m_stats, &KeyStats::damagedLinesSkipped, m_stats, [this](int count, const QString &path) {
            m_context->status->setStatusText(
                QStringLiteral("Пропущены повреждённые строки (%1) в файле %2").arg(count).arg(path));
        });

    // A tab of the statistics page, after the word lists' tabs; its contents are made the first
    // time it is shown.
    StatsTabs *tabs = &context.get<StatsTabs>();
    m_tab = new QWidget;
    m_tab->setObjectName(QStringLiteral("TabKeyStats"));
    auto *layout = new QVBoxLayout(m_tab);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(m_tab, QStringLiteral("По клавишам"));
    tabs->onTabShown([this](QWidget *tab) {
        if (tab == m_tab)
            showPanel();
    });
    // The tab can come into view in two ways: by switching tabs, handled above, or by opening the
    // page while the tab is already the current one, handled here.
    context.pages->onPageShown([this, tabs](Page page) {
        if (page == Page::Statistics && tabs->currentTab() == m_tab)
            showPanel();
    });
}

void KeyStatsModule::connect(AppContext &context)
{
    m_session = &context.get<TypingSession>();
    m_runner = &context.get<ExerciseRunner>();
    m_appearance = &context.get<Appearance>();
    m_dictionary = &context.get<ShortDictionary>();
    m_options = &context.get<TextOptions>();
    // Changes before the panel exists can be ignored: showPanel() reads the current value when it
    // makes the panel. The same goes for the dark mode handler below.
    QObject::connect(m_options, &TextOptions::wordOrderChanged, m_stats, [this](bool on) {
        if (m_panel)
            m_panel->setCounting(on);
    });
    QObject::connect(m_session, &TypingSession::keyTyped, m_stats, &KeyStats::keyTyped);
    if (KeyboardLayout *keyboard = context.services.keyboard) {
        // The signal reports later changes only, so the layout active now has to be read once.
        m_stats->setLanguage(keyboard->active());
        QObject::connect(keyboard, &KeyboardLayout::languageChanged, m_stats, &KeyStats::setLanguage);
    }
    QObject::connect(m_appearance, &Appearance::darkChanged, m_stats, [this](bool dark) {
        if (m_panel)
            m_panel->setDark(dark);
    });
}

void KeyStatsModule::showPanel()
{
    m_stats->ensureLoaded();
    if (!m_panel) {
        m_panel = new KeyStatsPanel(*m_stats, m_tab);
        m_tab->layout()->addWidget(m_panel);
        m_panel->setLanguage(m_stats->language());
        m_panel->setDark(m_appearance->dark());
        m_panel->setCounting(m_options->wordOrder());
        QObject::connect(m_panel, &KeyStatsPanel::drillRequested, m_panel, [this] { startDrill(); });
        QObject::connect(m_panel, &KeyStatsPanel::clearRequested, m_panel, [this] { clearTotals(); });
        QObject::connect(m_stats, &KeyStats::totalsChanged, m_panel, &KeyStatsPanel::refresh);
    }
    // Typed keys emit no totalsChanged, so the panel is redrawn at each showing to take in what
    // was counted since.
    m_panel->refresh();
}

// Returns the drill's text, or an empty string with the reason in *problem, which must not be
// null.
QString KeyStatsModule::drillText(QString *problem)
{
    m_stats->ensureLoaded();
    // A drill running now keeps the letters of the exercise it was made for.
    if (m_runner->runningExercise() != weakkeys::ExerciseNumber)
        m_taught = weakkeys::lettersOf(m_session->display().text());

    // The taught letters outrank the language chosen in the panel: with a Russian exercise on
    // display, the drill is Russian even if the panel shows English.
    Language l = m_panel ? m_panel->language() : m_stats->language();
    if (!m_taught.isEmpty())
        l = languageOf(m_taught.front(), l);
    const QString taught = m_taught;
    // Up to five keys. Space, Enter and Shift have a null character and fail isLetter(), as do
    // punctuation keys. The character is the one without Shift, so it can be compared with the
    // lower-case taught letters.
    const QList<int> weak = m_stats->weakestKeys(l, 5, [l, taught](int key) {
        const QChar c = keyCharacter(key, l);
        return c.isLetter() && (taught.isEmpty() || taught.contains(c));
    });
    if (weak.isEmpty()) {
        *problem = QStringLiteral("Пока не набрано ни одной буквы, по которой можно найти слабые клавиши.");
        return {};
    }
    // Keeps the order of weak, weakest first, which pickWords() relies on.
    QString letters;
    for (int key : weak)
        letters.append(keyCharacter(key, l));

    QStringList words;
    if (l == Language::Russian)
        words = wordlists::builtInFrequentWords();
    else
        words = headwords(m_dictionary);
    // By default at most 30 words are picked and repeated to 60, so 10 picked words come about six
    // times each.
    const QString text = weakkeys::drillText(weakkeys::pickWords(words, letters, taught));
    if (text.isEmpty())
        *problem = QStringLiteral("Не нашлось слов с буквами «%1» из пройденных букв.").arg(letters);
    return text;
}

void KeyStatsModule::startDrill()
{
    QString problem;
    const QString text = drillText(&problem);
    if (text.isEmpty()) {
        m_context->services.prompts->information(weakkeys::exerciseName(), problem);
        return;
    }
    // Running under this number lets drillText() recognise the drill next time and keep m_taught,
    // where it would otherwise take the drill's own letters as the taught ones.
    m_runner->startTextExercise(weakkeys::ExerciseNumber, text);
}

void KeyStatsModule::clearTotals()
{
    if (!m_context->services.prompts->question(Title, QStringLiteral("Очистить статистику по клавишам?")))
        return;
    // Only the totals in memory are emptied here; the file follows at the next save, as clear()
    // marks them changed.
    m_stats->clear();
}

void KeyStatsModule::declareSettings(SettingsTable &table)
{
    KeyStats *stats = m_stats;
    // Loading settings reads no statistics: it only switches the folder, and the file is opened
    // when the panel, a drill or a save with changes needs it. A failed write is passed on through
    // the save handler's result and error text.
    table.add(SettingsBlock(QStringLiteral("keystats.totals")).after({ QStringLiteral("stats.wordLists") })
                  .beforeLoad([stats](const SettingsFiles &f) { stats->setDataFolder(f.dataFolder); })
                  .onSave([stats](SettingsFiles &, QString *error) { return stats->save(error); }));
}
