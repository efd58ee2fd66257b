#include "keystats/widgets/KeyStatsModule.h"

#include "appearance/Appearance.h"
#include "dictionary/ShortDictionary.h"
#include "frame/AppContext.h"
#include "frame/Pages.h"
#include "frame/widgets/Shell.h"
#include "keystats/KeyStats.h"
#include "keystats/WeakKeysText.h"
#include "keystats/widgets/KeyStatsPanel.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "settings/SettingsTable.h"
#include "wordlists/WordListOps.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace keyboard;

namespace {

const QString Title = QStringLiteral("Статистика по клавишам");

// The dictionary's headwords that are plain lower-case words.
QStringList headwords(const ShortDictionary *dictionary)
{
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
    QObject::connect(
        m_stats, &KeyStats::damagedLinesSkipped, m_stats, [this](int count, const QString &path) {
            m_context->status->setStatusText(
                QStringLiteral("Пропущены повреждённые строки (%1) в файле %2").arg(count).arg(path));
        });

    // The statistics page's tabs, as the word lists add theirs.
    auto *widget = context.window->findChild<QTabWidget *>(QStringLiteral("PageControl2"));
    if (!widget)
        return;
    // The tab's contents are made the first time it is shown.
    m_tab = new QWidget;
    m_tab->setObjectName(QStringLiteral("TabKeyStats"));
    auto *layout = new QVBoxLayout(m_tab);
    layout->setContentsMargins(0, 0, 0, 0);
    widget->addTab(m_tab, QStringLiteral("По клавишам"));
    QObject::connect(widget, &QTabWidget::currentChanged, m_tab, [this, widget](int index) {
        if (widget->widget(index) == m_tab)
            showPanel();
    });
    context.pages->onPageShown([this, widget](Page page) {
        if (page == Page::Statistics && widget->currentWidget() == m_tab)
            showPanel();
    });
}

void KeyStatsModule::connect(AppContext &context)
{
    if (auto *session = context.find<TypingSession>())
        QObject::connect(session, &TypingSession::keyTyped, m_stats, &KeyStats::keyTyped);
    if (KeyboardLayout *keyboard = context.services.keyboard) {
        m_stats->setLanguage(keyboard->active());
        QObject::connect(keyboard, &KeyboardLayout::languageChanged, m_stats, &KeyStats::setLanguage);
    }
    if (auto *appearance = context.find<Appearance>()) {
        QObject::connect(appearance, &Appearance::darkChanged, m_stats, [this](bool dark) {
            if (m_panel)
                m_panel->setDark(dark);
        });
    }
}

void KeyStatsModule::showPanel()
{
    m_stats->ensureLoaded();
    if (!m_panel) {
        m_panel = new KeyStatsPanel(*m_stats, m_tab);
        m_tab->layout()->addWidget(m_panel);
        m_panel->setLanguage(m_stats->language());
        if (auto *appearance = m_context->find<Appearance>())
            m_panel->setDark(appearance->dark());
        QObject::connect(m_panel, &KeyStatsPanel::drillRequested, m_panel, [this] { startDrill(); });
        QObject::connect(m_panel, &KeyStatsPanel::clearRequested, m_panel, [this] { clearTotals(); });
        QObject::connect(m_stats, &KeyStats::totalsChanged, m_panel, &KeyStatsPanel::refresh);
    }
    m_panel->refresh();
}

QString KeyStatsModule::drillText(QString *problem)
{
    m_stats->ensureLoaded();
    auto *session = m_context->find<TypingSession>();
    auto *runner = m_context->find<ExerciseRunner>();
    // A drill running now keeps the letters of the exercise it was made for.
    if (session && runner && runner->runningExercise() != weakkeys::ExerciseNumber)
        m_taught = weakkeys::lettersOf(session->display().text());

    Language l = m_panel ? m_panel->language() : m_stats->language();
    if (!m_taught.isEmpty())
        l = languageOf(m_taught.front(), l);
    const QString taught = m_taught;
    const QList<int> weak = m_stats->weakestKeys(l, 5, [l, taught](int key) {
        const QChar c = keyCharacter(key, l);
        return c.isLetter() && (taught.isEmpty() || taught.contains(c));
    });
    if (weak.isEmpty()) {
        *problem = QStringLiteral("Пока не набрано ни одной буквы, по которой можно найти слабые клавиши.");
        return {};
    }
    QString letters;
    for (int key : weak)
        letters.append(keyCharacter(key, l));

    QStringList words;
    if (l == Language::Russian)
        words = wordlists::builtInFrequentWords();
    else
        words = headwords(m_context->find<ShortDictionary>());
    const QString text = weakkeys::drillText(weakkeys::pickWords(words, letters, taught));
    if (text.isEmpty())
        *problem = QStringLiteral("Не нашлось слов с буквами «%1» из пройденных букв.").arg(letters);
    return text;
}

void KeyStatsModule::startDrill()
{
    QString problem;
    const QString text = drillText(&problem);
    auto *runner = m_context->find<ExerciseRunner>();
    if (text.isEmpty() || !runner) {
        m_context->services.prompts->information(weakkeys::exerciseName(), problem);
        return;
    }
    runner->startTextExercise(weakkeys::ExerciseNumber, text);
}

void KeyStatsModule::clearTotals()
{
    if (!m_context->services.prompts->question(Title, QStringLiteral("Очистить статистику по клавишам?")))
        return;
    m_stats->clear();
}

void KeyStatsModule::declareSettings(SettingsTable &table)
{
    KeyStats *stats = m_stats;
    table.add(SettingsBlock(QStringLiteral("keystats.totals")).after({ QStringLiteral("stats.wordLists") })
                  .beforeLoad([stats](const SettingsFiles &f) { stats->setDataFolder(f.dataFolder); })
                  .onSave([stats](SettingsFiles &, QString *error) { return stats->save(error); }));
}
