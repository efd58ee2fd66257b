#pragma once

#include "app/MainWindow.h"
#include "appearance/Appearance.h"
#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "frame/AppServices.h"
#include "frame/widgets/ActionRegistry.h"
#include "session/ErrorSound.h"
#include "session/ExerciseRunner.h"
#include "session/HintStyle.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "session/widgets/ExecutionPage.h"
#include "stats/SlowWords.h"
#include "stats/StatsTable.h"
#include "stats/WordLists.h"
#include "stats/widgets/WordSpeedWindow.h"

#include <QAction>
#include "platform/Clock.h"
#include "platform/KeyboardLayout.h"
#include "platform/ScriptedPrompts.h"
#include "platform/Shell.h"
#include "support/TestFolder.h"
#include "TypingHelpers.h"

#include <QPushButton>

#include <memory>

// A main window over a throw-away program folder, with a manual clock,
// scripted prompts and a shell that only records.
struct AppFixture
{
    TestFolder folder;
    ManualClock clock{1000};
    ScriptedPrompts prompts;
    RecordingShell shell;
    KeyboardLayout keyboard;
    std::unique_ptr<MainWindow> window;

    AppServices services()
    {
        AppServices s;
        s.folder = ProgramFolder(folder.root());
        s.clock = &clock;
        s.prompts = &prompts;
        s.shell = &shell;
        s.keyboard = &keyboard;
        return s;
    }

    MainWindow *open()
    {
        window = std::make_unique<MainWindow>(services());
        window->show();
        return window.get();
    }

    // Exercise 1 with this text, started from its page with word order on.
    MainWindow *openExercise1(const QString &text);
    // Types into the input window, the clock moving on `msPerKey` after every key.
    void typeTimed(const QString &text, int msPerKey);
};

// The features' objects of a main window, found the way its modules find them.
template<class T> T &part(MainWindow *w)
{
    return w->context().get<T>();
}
inline ExecutionPage *executionPageOf(MainWindow *w)
{
    return w->findChild<ExecutionPage *>(QStringLiteral("TabSheet2"));
}
inline ExercisePage *exercisePageOf(MainWindow *w)
{
    return w->findChild<ExercisePage *>(QStringLiteral("TabSheet1"));
}
// The word speed window, made when first opened (F6) and closed again.
inline WordSpeedWindow *wordSpeedWindowOf(MainWindow *w)
{
    w->actions()->action(QStringLiteral("N180"))->trigger();
    auto *window = w->findChild<WordSpeedWindow *>(QStringLiteral("TFormStatWV"));
    window->hide();
    return window;
}

inline MainWindow *AppFixture::openExercise1(const QString &text)
{
    folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(text));
    MainWindow *w = open();
    part<TextOptions>(w).wordOrderAction()->setChecked(true);
    exercisePageOf(w)->setSelectedIndex(0);
    w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    return w;
}

inline void AppFixture::typeTimed(const QString &text, int msPerKey)
{
    QWidget *input = window->findChild<QWidget *>(QStringLiteral("JvRichEdit0"));
    for (QChar c : text) {
        typeText(input, QString(c));
        clock.advance(msPerKey);
    }
}
