/*
 * Joins the announcer to the rest of the program. Signals of the session, the runner, the pages,
 * the exercise list and the window focus go into the announcer; the texts it decides on come back
 * through sayRequested to say(), which hands them to the WordSpeaker. build() has to run first,
 * because connect() and declareSettings() use the announcer and the action it makes. The menu
 * commands read the current word and figures at the moment they are triggered.
 */
#include "eyesfree/widgets/EyesFreeModule.h"

#include "eyesfree/EyesFreeAnnouncer.h"
#include "eyesfree/EyesFreeIds.h"
#include "eyesfree/SpokenTexts.h"
#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseSelection.h"
#include "frame/AppContext.h"
#include "frame/WordServices.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "session/ExerciseRunner.h"
#include "session/InfoFigures.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "settings/SettingsTable.h"
#include "stats/ResultRow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

void EyesFreeModule::build(AppContext &context)
{
    // The handlers below look things up through this pointer long after build() has returned, so
    // the context must outlive them.
    m_context = &context;
    QWidget *window = context.window;
    m_announcer = new EyesFreeAnnouncer(context.services.clock, window);
    context.publish(m_announcer);
    // With the window as the receiver, the connection ends when the window is destroyed.
    QObject::connect(m_announcer, &EyesFreeAnnouncer::sayRequested, window,
        [this](const QString &text, bool dropPending) { say(text, dropPending); });

    ActionRegistry *actions = context.actions;
    // Without a registry there are no commands and m_mode stays null; the speech connection above
    // is already made, and declareSettings() then sets the announcer directly.
    if (!actions)
        return;
    QMenu *view = actions->menu(MenuId::View);
    view->addSeparator();
    m_mode = actions->add(view, eyesfree::ids::Mode, QStringLiteral("Режим для незрячих"), QStringLiteral("Shift+F2"), true);
    // toggled comes with every change of the check mark, also from setChecked() when the settings
    // are loaded, while triggered comes only when the user activates the item. Loading therefore
    // switches the mode without the announcement below. On activation Qt emits toggled first, so
    // the announcer is already switched when modeSwitched() runs.
    QObject::connect(m_mode, &QAction::toggled, m_announcer, &EyesFreeAnnouncer::setEnabled);
    // Switched by its item or key, the mode says so: the pupil who needs it does not see the status line.
    QObject::connect(m_mode, &QAction::triggered, window, [this](bool on) {
        if (m_context->status)
            m_context->status->announceOption(m_mode->text(), on);
        const PageNavigator *pages = m_context->pages;
        m_announcer->modeSwitched(on, pages ? pages->pageCaption(pages->currentPage()) : QString(), wordToType());
    });
    QAction *repeat = actions->add(view, eyesfree::ids::RepeatWord, QStringLiteral("Повторить слово"), QStringLiteral("Shift+F6"));
    // The word is asked for at each key press, not kept, and is empty away from the typing page.
    QObject::connect(repeat, &QAction::triggered, window, [this] { m_announcer->repeatWord(wordToType()); });
    QAction *spell = actions->add(
        view, eyesfree::ids::SpellWord, QStringLiteral("Произнести слово по буквам"), QStringLiteral("Shift+F8"));
    QObject::connect(spell, &QAction::triggered, window, [this] { m_announcer->spellWord(wordToType()); });
    QAction *panel = actions->add(
        view, eyesfree::ids::ReadPanel, QStringLiteral("Прочитать панель информации"), QStringLiteral("Shift+F11"));
    QObject::connect(panel, &QAction::triggered, window, [this] { m_announcer->readFigures(panelFigures()); });
}

void EyesFreeModule::connect(AppContext &context)
{
    // get() stops the program when an object is absent, so the modules that publish these must
    // come before this one.
    m_session = &context.get<TypingSession>();
    m_timer = &context.get<TypingTimer>();
    ExerciseRunner *runner = &context.get<ExerciseRunner>();
    EyesFreeAnnouncer *announcer = m_announcer;
    // The speaker is looked up anew for each word and may be absent; the answer is then false, and
    // the mode says the word itself.
    announcer->setWordSaidElsewhere([&context](const QString &word) {
        const WordSpeaker *speaker = context.find<WordSpeaker>();
        return speaker && speaker->saysBeforeTyping(word);
    });
    // The same signal also asks for words with before unset; those are not words to type next and
    // are passed over.
    QObject::connect(m_session, &TypingSession::speakWordRequested, announcer,
        [announcer](const QString &word, bool before) {
            if (before)
                announcer->wordToType(word);
        });
    QObject::connect(m_session, &TypingSession::keyTyped, announcer, [announcer] { announcer->keyTyped(); });
    QObject::connect(m_session, &TypingSession::wrongWordTyped, announcer, &EyesFreeAnnouncer::wrongWord);
    QObject::connect(runner, &ExerciseRunner::exerciseFinished, announcer,
        [announcer](const ResultRow &row) { announcer->finished(row.speed, row.rhythm, row.errors); });
    // The page handed over is not used: pageShown() asks the navigator for the current one.
    if (context.pages)
        context.pages->onPageShown([this](Page) { pageShown(); });
    // The exercise the pupil moves to in the list, said by its caption.
    const ExerciseCatalogue *catalogue = &context.get<ExerciseCatalogue>();
    QObject::connect(&context.get<ExerciseSelection>(), &ExerciseSelection::indexChanged, announcer,
        [this, catalogue](int index) {
            // An index outside the catalogue, such as -1, has no caption to say. The visibility
            // test keeps a selection made while the window is hidden silent.
            if (index >= 0 && index < catalogue->count() && m_context->window->isVisible())
                m_announcer->exerciseChosen(catalogue->captions().at(index));
        });
    // A window or dialog that takes the keyboard is said by its title.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, announcer,
        [this](QWindow *window) { windowFocused(window); });
}

void EyesFreeModule::declareSettings(SettingsTable &table)
{
    // The settings functions hold copies of these pointers, so build() must already have set them.
    QAction *mode = m_mode;
    EyesFreeAnnouncer *announcer = m_announcer;
    // Whether the word to type is said again depends on the speaking options, loaded before.
    table.add(SettingsBlock(QStringLiteral("eyesfree.mode")).after({ QStringLiteral("speech.sound") })
                  .flag(QStringLiteral("FORM"), QStringLiteral("EyesFree"), false,
                      [announcer] { return announcer->enabled(); },
                      [mode, announcer](bool on) {
                          // The check mark is changed rather than the announcer, so that the menu
                          // and the mode stay in step: toggled carries the value on to
                          // setEnabled().
                          if (mode)
                              mode->setChecked(on);
                          else
                              announcer->setEnabled(on);
                      }));
}

void EyesFreeModule::firstShown()
{
    // The program says where the pupil is as soon as it is on screen.
    pageShown();
}

void EyesFreeModule::say(const QString &text, bool dropPending)
{
    WordSpeaker *speaker = m_context->find<WordSpeaker>();
    if (!speaker)
        return;
    // Dropping comes before saying; the other way round the new text could be dropped with the old
    // ones.
    if (dropPending)
        speaker->dropPendingSaying();
    speaker->say(text);
}

QString EyesFreeModule::wordToType() const
{
    const PageNavigator *pages = m_context->pages;
    // m_session is null until connect() has run. The current word counts only on the Execution
    // page; with no navigator to ask, the page test is skipped and the session's word is used.
    if (!m_session || (pages && pages->currentPage() != Page::Execution))
        return {};
    return m_session->currentWord;
}

QStringList EyesFreeModule::panelFigures() const
{
    QStringList said;
    if (!m_session || !m_timer)
        return said;
    // The times come as texts from the timer and the counts straight from the session, so the
    // figures are those of this moment, also in the middle of an exercise.
    const QList<InfoFigure> figures = infoFigures(
        m_timer->texts(), QString::number(m_session->errorCount), QString::number(m_session->characterCount));
    for (const InfoFigure &f : figures)
        said << spoken::figure(f.caption, f.value);
    return said;
}

void EyesFreeModule::pageShown()
{
    const PageNavigator *pages = m_context->pages;
    // Pages shown before the window is visible are passed over here; firstShown() calls again, so
    // the starting page is still said.
    if (!pages || !m_context->window->isVisible())
        return;
    m_announcer->pageOpened(pages->pageCaption(pages->currentPage()), wordToType());
}

void EyesFreeModule::windowFocused(QWindow *handle)
{
    // Qt reports a null window when the focus leaves the program. With the mode off the search
    // below is spared.
    if (!handle || !m_announcer->enabled())
        return;
    // The focus signal names a QWindow, while title, type and message text belong to the widget,
    // so the widget is found by its handle. A widget without a native window has a null handle and
    // cannot match.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->windowHandle() != handle)
            continue;
        const Qt::WindowType type = w->windowType();
        // The main window's pages say themselves; menus, tips and windows that only show (the progress
        // of a load) are no windows the pupil opens.
        if (w == m_context->window || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen
            || w->testAttribute(Qt::WA_ShowWithoutActivating))
            return;
        // Only a message box has its text said with the title; other dialogs give the title alone.
        const auto *box = qobject_cast<const QMessageBox *>(w);
        m_announcer->windowOpened(w->windowTitle(), box ? box->text() : QString());
        return;
    }
}
