#pragma once

#include "platform/KeyboardLayout.h"
#include "platform/ProgramFolder.h"
#include "tirogon/GameMaterial.h"
#include "tirogon/GameRecords.h"
#include "tirogon/TirogonGame.h"
#include "tirogon/TutorFiles.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class AudioOutput;
class Clock;
class HelpViewer;
class Prompts;
class SoundBoard;

// The outside world as the game sees it; main() fills it with the real adapters, tests with doubles.
struct TirogonServices
{
    ProgramFolder folder;
    const Clock *clock = nullptr;
    Prompts *prompts = nullptr;
    KeyboardLayout *keyboard = nullptr;
    AudioOutput *audio = nullptr; // none: silent
};

// The game's one window, drawn with QPainter: the start screen with the pupil's best games, the
// field while a game runs, and the pause over it. The rules are TirogonGame's; the window turns keys
// into its calls, draws its state, and keeps only what is for the eye (shots, bursts, banners).
//
// It animates only while a game runs: a timer at the display's rate advances the game and asks for
// a repaint. Qt's own frame callback (QWindow::requestUpdate) comes every 5 ms where no compositor
// paces it, three times the display's rate for nothing. Paused, over or on the start screen the
// timer stands still and the window costs nothing until a key.
class TirogonWindow : public QWidget
{
    Q_OBJECT
public:
    using Language = KeyboardLayout::Language;
    enum class Mode { Menu, Playing, Paused };

    static constexpr int DefaultWidth = 1125;
    static constexpr int DefaultHeight = 700;
    static constexpr int BestShown = 10;
    static QString helpPage() { return QStringLiteral("rGame.html"); }
    // How long a window manager has to act on the full-screen state before the window does.
    static constexpr int FullScreenWaitMs = 150;

    explicit TirogonWindow(const TirogonServices &services, QWidget *parent = nullptr);
    ~TirogonWindow() override;

    Mode mode() const;
    // The running or the last game; null before the first.
    TirogonGame *game() const { return m_game.get(); }
    Language language() const { return m_language; }
    bool everyLetter() const { return m_everyLetter; }
    const tutorfiles::Pupil &pupil() const { return m_pupil; }
    QString recordsPath() const;
    const GameRecords &records() const { return m_records; }
    // The last game recorded in this run, shown on the start screen.
    const std::optional<GameResult> &lastResult() const { return m_lastResult; }
    // It beat every game of its language before it.
    bool lastWasBest() const { return m_lastWasBest; }
    // The material is read after the first showing; this reads it now if it was not.
    const GameMaterial &material();
    bool isAnimating() const { return m_frames.isActive(); }
    SoundBoard &sounds() const { return *m_sounds; }

    // Where a target is drawn, in the window's coordinates.
    QRectF targetRect(const TirogonGame::Target &target) const;
    // The table of best games as drawn: a row of column titles, then one row per game.
    QList<QStringList> bestTable() const;

public Q_SLOTS:
    // The frame timer's handler.
    void advanceFrame();
    void startGame();
    void pauseGame();
    void resumeGame();
    // Ends the running or paused game; it is recorded.
    void endGame();
    void switchLanguage();
    void switchLetters();
    void toggleFullScreen();
    // F1: the game's help page, the game paused.
    HelpViewer *showHelp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Effect
    {
        enum class Kind { Shot, Burst, Landed, Banner };
        Kind kind;
        QPointF from;
        QPointF to;
        QString text;
        qint64 atMs; // game time
    };
    static qint64 lifetime(Effect::Kind kind);

    void recordGame();
    void useLanguage();
    QFont scaledFont(double heightShare, int minimum, int maximum, bool bold = false) const;
    QRectF fieldRect() const;
    QPointF gunMuzzle() const;
    QPointF targetCentre(const TirogonGame::Target &target) const;
    void paintBackground(QPainter &p) const;
    void paintHud(QPainter &p) const;
    void paintTargets(QPainter &p) const;
    void paintBase(QPainter &p) const;
    void paintEffects(QPainter &p) const;
    void paintMenu(QPainter &p) const;
    void paintPause(QPainter &p) const;

    TirogonServices m_services;
    tutorfiles::Pupil m_pupil;
    GameRecords m_records;
    std::optional<GameMaterial> m_material;
    bool m_materialScheduled = false;
    Language m_language = Language::Russian;
    bool m_everyLetter = false;
    std::unique_ptr<TirogonGame> m_game;
    std::optional<GameResult> m_lastResult;
    bool m_lastWasBest = false;
    SoundBoard *m_sounds;
    QTimer m_frames;
    QList<Effect> m_effects;
    QPixmap m_background;
    QPointer<HelpViewer> m_help;
    bool m_fullScreen = false;
    QRect m_normalGeometry;
};
