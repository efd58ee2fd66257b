#pragma once

// The windows of the whole program as a pupil opens them, for the tests that go through all of
// them: the main window's pages and lower panels, and every dialog.
#include "AppFixture.h"
#include "TypingHelpers.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "platform/Cp1251.h"
#include "stats/ResultRow.h"
#include "translation/TranslationFixture.h"
#include "translation/TranslationPanel.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace programwindows {

inline QAction *action(MainWindow *w, const QString &name)
{
    QAction *a = w->actions()->action(name);
    return a ? a : w->findChild<QAction *>(name);
}

// The main window over the fixture dictionary, exercise 1 running.
inline MainWindow *openProgram(AppFixture &f)
{
    fillTranslationDic(f.folder, fixtureShortLines());
    // Neither the finger gymnastics nor the news page opens by itself on the way.
    f.folder.write(
        QStringLiteral("Sys/sys.ini"), "[APP]\r\nFILEVERSION=1865\r\n[GIMPAL]\r\nShowGimPal=0\r\n");
    MainWindow *w = f.openExercise1(QStringLiteral("мама мыла раму"));
    part<Dictionary>(w).waitUntilLoaded();
    return w;
}

// A window of the program as the pupil opens it: what is done first, the command that opens it
// (it may not come back before the window is closed), and the window's name.
struct Place
{
    const char *name;
    std::function<void(AppFixture &, MainWindow *)> prepare;
    std::function<void(AppFixture &, MainWindow *)> open;
    const char *window;
};

inline void nothing(AppFixture &, MainWindow *) { }

inline std::function<void(AppFixture &, MainWindow *)> trigger(const char *name)
{
    return [name](AppFixture &, MainWindow *w) { action(w, QLatin1String(name))->trigger(); };
}

inline std::function<void(AppFixture &, MainWindow *)> showPage(Page p)
{
    return [p](AppFixture &, MainWindow *w) { w->showPage(p); };
}

inline void showTranslationPanel(MainWindow *w)
{
    w->showPage(Page::Execution);
    action(w, QStringLiteral("ActionTranslate"))->trigger();
}

inline void translationPanel(AppFixture &, MainWindow *w)
{
    showTranslationPanel(w);
}

// The statistics page with two results in its table.
inline void withResults(AppFixture &, MainWindow *w)
{
    w->showPage(Page::Statistics);
    for (const char *speed : { "120", "140" }) {
        ResultRow row;
        row.exercise = 1;
        row.date = QDate(2011, 3, 1);
        row.speed = QLatin1String(speed);
        row.rhythm = QStringLiteral("90");
        row.errors = QStringLiteral("1");
        row.words = QStringLiteral("10");
        row.characters = QStringLiteral("50");
        row.time = QStringLiteral("00:01:00");
        part<StatsTable>(w).appendResult(row);
    }
}

inline void clickButton(MainWindow *w, const char *name)
{
    w->findChild<QPushButton *>(QLatin1String(name))->click();
}

inline const QList<Place> &places()
{
    static const QList<Place> list {
        { "page Упражнение", nothing, showPage(Page::Exercise), "TForm1" },
        { "page Выполнение", nothing, showPage(Page::Execution), "TForm1" },
        { "page Выполнение, translation panel", nothing, translationPanel, "TForm1" },
        { "page Выполнение, short translation view", translationPanel,
            [](AppFixture &, MainWindow *w) { part<TranslationPanel>(w).setCompact(true); }, "TForm1" },
        { "page Выполнение, keyboard picture", showPage(Page::Execution), trigger("ActionHSKL"), "TForm1" },
        { "page Выполнение, choosing the translation", showPage(Page::Execution), trigger("N141"), "TForm1" },
        { "page Статистика", nothing, showPage(Page::Statistics), "TForm1" },
        { "page Игра", nothing, showPage(Page::Game), "TForm1" },
        { "Ученики", nothing, trigger("N16"), "TForm6" },
        { "Перейти на строку",
            [](AppFixture &f, MainWindow *w) {
                f.folder.write(
                    QStringLiteral("Sys/upr98.up"), cp1251::encode(u"Текст в файле: phrases.up Цель: фразы"));
                f.folder.write(
                    QStringLiteral("Sys/phrases.up"), cp1251::encode(u"первая фраза\r\nвторая фраза\r\n"));
                w->showPage(Page::Exercise);
                exercisePageOf(w)->setSelectedIndex(97);
                clickButton(w, "BitBtn1");
            },
            trigger("ActionGotoStr"), "TFormSelectStrFile" },
        { "Настройка голосового движка", nothing, trigger("SAPI51"), "TFormSAPI" },
        { "Найти (hint window)", showPage(Page::Execution),
            [](AppFixture &, MainWindow *w) {
                w->findChild<QWidget *>(QStringLiteral("JvRichEdit1"))
                    ->findChild<QAction *>(QStringLiteral("NFind"))
                    ->trigger();
            },
            "TFormFind" },
        { "Найти (Словарь)", translationPanel,
            [](AppFixture &, MainWindow *w) {
                w->findChild<QWidget *>(QStringLiteral("ListBoxDic2"))
                    ->findChild<QAction *>(QStringLiteral("NFindStr"))
                    ->trigger();
            },
            "TFormFindStr" },
        { "Выбрать рисунок", showPage(Page::Execution), trigger("ActionRSL"), "TForm2" },
        { "Текущая статистика скорости набора слов", showPage(Page::Execution), trigger("N180"),
            "TFormStatWV" },
        { "Диаграмма", withResults, [](AppFixture &, MainWindow *w) { clickButton(w, "BitBtn11"); },
            "TFormStat" },
        { "Итоги", withResults, [](AppFixture &, MainWindow *w) { clickButton(w, "BitBtn12"); },
            "TFormItog" },
        { "Редактирование перевода слова",
            [](AppFixture &f, MainWindow *w) {
                translationPanel(f, w);
                part<ShortDictionary>(w).findShortTranslation(QStringLiteral("dog"), true);
            },
            trigger("N98"), "TFormEditDic" },
        { "Гимнастика для пальцев", nothing, trigger("N21"), "TFormGimPal" },
        { "О программе", nothing, trigger("N22"), "TFormAbout" },
        { "Лицензионное соглашение", nothing, trigger("N24"), "TForm8" },
        { "Класс", nothing, trigger("NClass"), "TFormClass" },
        { "Справка", nothing, trigger("N20"), "HelpViewer" },
    };
    return list;
}

inline QWidget *shownWindow(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    }
    return nullptr;
}

// Brings the control to the screen: the page, and the tabs it lies on.
inline void showControl(QWidget *control)
{
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget())) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
        }
    }
}

// The control named, on the page "Статистика" or in the translation panel, with the focus.
inline QWidget *focusOn(MainWindow *w, const QString &name)
{
    if (name.startsWith(QLatin1String("ListBoxDic")) || name == QLatin1String("ListBoxPer")
        || name.startsWith(QLatin1String("RichEditPer"))) {
        showTranslationPanel(w);
    } else {
        // The word lists are made when their tabs are first shown.
        w->showPage(Page::Statistics);
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("PageControl2"));
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setCurrentIndex(i);
    }
    QWidget *control = w->findChild<QWidget *>(name);
    if (!control)
        return nullptr;
    showControl(control);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    control->setFocus();
    return QApplication::focusWidget() == control ? control : nullptr;
}

// Opens the place's window and runs `use` on it (from inside the window's own loop, if it has
// one), then closes it again, also when `use` fails.
inline bool useWindow(const Place &p, AppFixture &f, MainWindow *w, const std::function<void(QWidget *)> &use)
{
    p.prepare(f, w);
    bool used = false;
    QTimer::singleShot(0, w, [&] {
        QWidget *window = nullptr;
        if (!QTest::qWaitFor([&] { return (window = shownWindow(p.window)) != nullptr; }))
            return;
        const auto closing = qScopeGuard([window, w] {
            if (window != w)
                window->close();
        });
        use(window);
        used = true;
    });
    p.open(f, w);
    return QTest::qWaitFor([&] { return used; });
}

inline const Place *placeNamed(const char *name)
{
    for (const Place &p : places()) {
        if (qstrcmp(p.name, name) == 0)
            return &p;
    }
    return nullptr;
}

} // namespace programwindows
