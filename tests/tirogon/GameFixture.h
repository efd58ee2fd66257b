#pragma once

#include "app/TypingHelpers.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/KeyboardLayout.h"
#include "platform/ScriptedPrompts.h"
#include "support/TestFolder.h"
#include "tirogon/widgets/TirogonWindow.h"

#include <QKeyEvent>
#include <QTest>
#include <memory>

// The game's window over a throw-away program folder: two exercises and a text for its words, the
// pupil Петя chosen in the tutor, a manual clock and scripted prompts.
struct GameFixture
{
    GameFixture()
    {
        const auto exercise = [](const QString &text) {
            return cp1251::encode(QStringLiteral("Упражнение\r\nТекст:\r\n\r\n") + text
                + QStringLiteral("\r\n\r\nЦель: набрать."));
        };
        folder.write(QStringLiteral("Sys/upr1.up"), exercise(QStringLiteral("дом дым мод")));
        folder.write(QStringLiteral("Sys/upr51.up"), exercise(QStringLiteral("cat act")));
        folder.write(QStringLiteral("Txt/words.txt"), cp1251::encode(QStringLiteral("дом дым мод cat act")));
        folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(QStringLiteral("Петя-Pr\r\n")));
        folder.write(QStringLiteral("Sys/sys.ini"), "[USER]\r\nNIdx=0\r\n");
    }

    TirogonServices services()
    {
        TirogonServices s;
        s.folder = ProgramFolder(folder.root());
        s.clock = &clock;
        s.prompts = &prompts;
        s.keyboard = &keyboard;
        return s;
    }

    TirogonWindow *open()
    {
        window = std::make_unique<TirogonWindow>(services());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window.get();
    }

    // A frame of the running game after ms.
    void frame(qint64 ms = 16)
    {
        clock.advance(ms);
        window->advanceFrame();
    }
    // The game running for ms, frame by frame.
    void run(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 16)
            frame(std::min<qint64>(16, ms - done));
    }

    // A key pressed where the US layout has this character, as the window system sends it: the
    // program's layout decides what it types.
    void keyAt(QChar us)
    {
        for (quint32 code = 9; code < 70; ++code) {
            if (KeyboardLayout::characterFor(KeyboardLayout::Language::English, code, false, false)
                == QString(us)) {
                QKeyEvent press(
                    QEvent::KeyPress, QChar(us).toUpper().unicode(), Qt::NoModifier, code, 0, 0, QString(us));
                QCoreApplication::sendEvent(window.get(), &press);
                QKeyEvent release(QEvent::KeyRelease, QChar(us).toUpper().unicode(), Qt::NoModifier, code, 0,
                    0, QString(us));
                QCoreApplication::sendEvent(window.get(), &release);
                return;
            }
        }
        QFAIL("no such key");
    }

    // The lowest target, by its letters typed as text.
    void shootLowest()
    {
        TirogonGame *game = window->game();
        while (game->targets().isEmpty())
            frame();
        TirogonGame::Target lowest = game->targets().first();
        for (const TirogonGame::Target &t : game->targets())
            if (t.y > lowest.y)
                lowest = t;
        typeText(window.get(), lowest.word);
    }

    TestFolder folder;
    ManualClock clock { 1000 };
    ScriptedPrompts prompts;
    KeyboardLayout keyboard;
    std::unique_ptr<TirogonWindow> window;
};
