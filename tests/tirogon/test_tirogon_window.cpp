#include "GameFixture.h"
#include "platform/widgets/HelpViewer.h"
#include "tirogon/SoundBoard.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>

using Mode = TirogonWindow::Mode;
using Language = KeyboardLayout::Language;
using gamesounds::Sound;

Q_DECLARE_METATYPE(gamesounds::Sound)

namespace {

// Plays through the levels of single letters, by keys, until a word falls alone.
void reachAWord(GameFixture &f)
{
    TirogonGame *game = f.window->game();
    while (game->level() < 3) {
        f.shootLowest();
        f.frame();
    }
    for (;;) {
        const QList<TirogonGame::Target> &targets = game->targets();
        if (targets.size() == 1 && targets.first().word.size() >= 2)
            break;
        if (!targets.isEmpty())
            f.shootLowest();
        f.frame();
    }
}

// Pixels of the colour the typed letters are drawn in, inside the area.
int typedColourPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == QColor(255, 204, 51);
    return count;
}

} // namespace

class TestTirogonWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theStartScreen()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Тирогон"));
        QCOMPARE(w->size(), QSize(TirogonWindow::DefaultWidth, TirogonWindow::DefaultHeight));
        QCOMPARE(w->mode(), Mode::Menu);
        QVERIFY(!w->isAnimating());
        QCOMPARE(w->pupil().name, QStringLiteral("Петя"));
        QCOMPARE(w->recordsPath(), f.folder.path(QStringLiteral("Sys/Петя/tirogon.txt")));
        // What the targets are made of is read after the window is on screen.
        QTRY_VERIFY(w->material().learntLetters(Language::Russian) == QStringLiteral("домы"));
        QCOMPARE(w->bestTable().size(), 1);
        QCOMPARE(w->bestTable().first(),
            (QStringList { "Место", "Очки", "Уровень", "Скорость", "Точность", "Дата" }));
    }

    // The whole way: Enter starts, the letters are shot by their keys, and a word typed key by key
    // is highlighted as it is typed and shot when it is done.
    void aWordTypedIsShot()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QSignalSpy sounds(&w->sounds(), &SoundBoard::played);
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(w->mode(), Mode::Playing);
        QVERIFY(w->isAnimating());
        reachAWord(f);
        TirogonGame *game = w->game();
        const TirogonGame::Target target = game->targets().first();
        QVERIFY2(QStringList({ "дом", "дым", "мод" }).contains(target.word), qPrintable(target.word));
        const int score = game->score();
        const QRect inside = w->targetRect(target).toAlignedRect().adjusted(6, 6, -6, -6);
        QCOMPARE(typedColourPixels(w->grab().toImage(), inside), 0);

        typeText(w, target.word.left(2));
        QCOMPARE(game->active()->id, target.id);
        QCOMPARE(game->active()->typed, 2);
        QVERIFY(typedColourPixels(w->grab().toImage(), inside) > 10);

        sounds.clear();
        typeText(w, target.word.mid(2));
        QVERIFY(game->targets().isEmpty());
        QCOMPARE(game->score(), score + pointsFor(3, 3));
        QCOMPARE(sounds.size(), 2);
        QCOMPARE(sounds.at(0).at(0).value<Sound>(), Sound::Shot);
        QCOMPARE(sounds.at(1).at(0).value<Sound>(), Sound::Hit);
        QTest::keyClick(w, Qt::Key_X, Qt::NoModifier);
        QCOMPARE(sounds.last().at(0).value<Sound>(), Sound::Miss);
        QCOMPARE(game->wrongKeys(), 1);
    }

    // Russian by the keys' places, with no Russian layout in the system: the keys of "в", "щ", "ь"
    // on a US keyboard are d, o, m.
    void russianByKeyPosition()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        TirogonGame *game = w->game();
        const QString letter = game->targets().first().word;
        const QString us = letter == QStringLiteral("д") ? "l"
            : letter == QStringLiteral("о")              ? "j"
            : letter == QStringLiteral("м")              ? "v"
                                                         : "s";
        f.keyAt(us.at(0));
        QCOMPARE(game->wrongKeys(), 0);
        QCOMPARE(game->rightKeys(), 1);
        QVERIFY(game->targets().isEmpty());
    }

    void englishGames()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(w->language(), Language::English);
        QCOMPARE(f.keyboard.active(), Language::English);
        QTest::keyClick(w, Qt::Key_Return);
        const QString letter = w->game()->targets().first().word;
        QVERIFY2(QStringLiteral("cat").contains(letter), qPrintable(letter));
        // The system's own switch does not change what the keys type in the game.
        f.keyboard.activate(Language::Russian);
        QCOMPARE(f.keyboard.active(), Language::English);
        f.keyAt(letter.at(0));
        QCOMPARE(w->game()->rightKeys(), 1);
    }

    // Esc stops the game and the window's frames: nothing runs while paused.
    void escPauses()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        f.frame(500);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(w->mode(), Mode::Paused);
        QVERIFY(!w->isAnimating());
        const qint64 at = w->game()->gameMs();
        f.frame(60000);
        QCOMPARE(w->game()->gameMs(), at);
        typeText(w, w->game()->targets().first().word);
        QCOMPARE(w->game()->rightKeys(), 0);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(w->mode(), Mode::Playing);
        QVERIFY(w->isAnimating());
    }

    // F1 pauses the game and shows its page of the tutor's help.
    void helpPausesTheGame()
    {
        GameFixture f;
        f.folder.write(QStringLiteral("HELP/rGame.html"),
            "<html><head><title>Игра</title></head><body>Тирогон</body></html>");
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(w->mode(), Mode::Paused);
        HelpViewer *help = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            help = help ? help : qobject_cast<HelpViewer *>(top);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->currentPage(), TirogonWindow::helpPage());
    }

    // F10 in the pause ends the game; it goes into the pupil's records at once.
    void aGameEndedIsRecorded()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            f.run(1000);
            f.shootLowest();
        }
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_F10);
        QCOMPARE(w->mode(), Mode::Menu);
        QVERIFY(!w->isAnimating());
        QVERIFY(w->lastResult());
        QCOMPARE(w->lastResult()->score, 30);
        QCOMPARE(w->lastResult()->speed, 60);
        QCOMPARE(w->lastResult()->accuracy, 100);
        QVERIFY(w->lastWasBest());

        const QStringList lines = cp1251::decode(f.folder.read(QStringLiteral("Sys/Петя/tirogon.txt")))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), GameRecords::header());
        QVERIFY2(lines.at(1).contains(QStringLiteral("\tru\t30\t1\t60\t100\t3")), qPrintable(lines.at(1)));
        QCOMPARE(w->bestTable().size(), 2);
        QCOMPARE(w->bestTable().at(1).mid(0, 5), (QStringList { "1", "30", "1", "60 зн/мин", "100%" }));
        QVERIFY(f.prompts.records().isEmpty());

        // The next game starts from the start screen with Enter; a game without a key is not kept.
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(w->mode(), Mode::Playing);
        w->endGame();
        QCOMPARE(w->records().games().size(), 1);

        // Closing the window ends the game in progress, which is kept.
        QTest::keyClick(w, Qt::Key_Return);
        f.shootLowest();
        w->close();
        QCOMPARE(w->records().games().size(), 2);
        QCOMPARE(cp1251::decode(f.folder.read(QStringLiteral("Sys/Петя/tirogon.txt")))
                     .count(QStringLiteral("\r\n")),
            3);
    }

    // Five words landed end the game; a second copy's record written meanwhile is kept.
    void theBaseLostEndsTheGame()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        f.shootLowest();
        GameRecords other;
        other.add(
            GameRecords::parseLine(QStringLiteral("01.01.2025\t10:00\tru\t500\t4\t100\t90\t300")).value());
        QVERIFY(other.save(w->recordsPath()));
        for (int i = 0; i < 2000 && w->mode() == Mode::Playing; ++i)
            f.frame(100);
        QCOMPARE(w->mode(), Mode::Menu);
        QCOMPARE(w->game()->lives(), 0);
        QVERIFY(!w->lastWasBest());
        QCOMPARE(w->records().games().size(), 2);
        QCOMPARE(w->bestTable().at(1).at(1), QStringLiteral("500"));
    }

    void aRecordNotSavedIsReported()
    {
        GameFixture f;
        // A folder where the file should be: it cannot be written.
        QDir().mkpath(f.folder.path(QStringLiteral("Sys/Петя/tirogon.txt")));
        TirogonWindow *w = f.open();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        f.shootLowest();
        w->endGame();
        QCOMPARE(f.prompts.records().size(), 2);
        QVERIFY(f.prompts.records().first().text.startsWith(QStringLiteral("Рекорды не прочитаны")));
        QVERIFY(f.prompts.records().last().text.startsWith(QStringLiteral("Результат игры не сохранён")));
        QCOMPARE(w->records().games().size(), 1);
    }

    // From the smallest window the game is made for to a large screen, every target stays inside
    // the field, the longest word too.
    void targetsFitTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1125x700") << QSize(1125, 700);
        QTest::newRow("full HD") << QSize(1920, 1080);
        QTest::newRow("4K") << QSize(3840, 2160);
    }
    void targetsFitTheWindow()
    {
        QFETCH(QSize, size);
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        w->resize(size);
        QTest::keyClick(w, Qt::Key_Return);
        TirogonGame::Target longest;
        longest.word = QStringLiteral("достопримечательности");
        for (const double x : { 0.0, 0.5, 1.0 }) {
            for (const double y : { 0.0, 0.5, 1.0 }) {
                longest.x = x;
                longest.y = y;
                const QRectF r = w->targetRect(longest);
                QVERIFY2(QRectF(w->rect()).contains(r), qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
            }
        }
        const QImage shot = w->grab().toImage();
        QCOMPARE(shot.size(), size * w->devicePixelRatio());
    }
};

QTEST_MAIN(TestTirogonWindow)
#include "test_tirogon_window.moc"
