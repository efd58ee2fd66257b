/*
 * Runs and draws the typing game in one widget: the game object keeps score and targets, while the
 * window feeds it keys and frames and paints its state. Keys are handled according to mode().
 * startGame ties the game's signals to sounds and short-lived effects, and a timer then drives
 * advanceFrame, which moves the game on and asks for a repaint. When the game ends, its result
 * goes into the pupil's records and the menu shows it. Painting and effects share fieldRect and
 * targetRect, so that plates, shots and the ground line agree when the window changes size.
 */
#include "tirogon/widgets/TirogonWindow.h"

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/widgets/HelpViewer.h"
#include "tirogon/SoundBoard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

const QColor skyTop(8, 18, 44);
const QColor skyBottom(30, 58, 104);
const QColor ground(36, 60, 40);
// The red part must not exceed 135, because paintTargets adds up to 120 to it.
const QColor plate(10, 20, 40, 200);
const QColor plateEdge(140, 170, 210);
const QColor typedColour(255, 204, 51);
const QColor wordColour(240, 244, 255);
const QColor hudColour(220, 230, 250);
const QColor warning(235, 80, 70);

QString languageName(KeyboardLayout::Language l)
{
    return l == KeyboardLayout::Language::Russian ? QStringLiteral("русский") : QStringLiteral("английский");
}

} // namespace

TirogonWindow::TirogonWindow(const TirogonServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_sounds(new SoundBoard(services.audio, this))
{
    setObjectName(QStringLiteral("TirogonWindow"));
    setWindowTitle(QStringLiteral("Тирогон"));
    // Qt does not clear the widget before painting, so paintEvent has to cover the whole of it,
    // which the background does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(640, 400);
    resize(DefaultWidth, DefaultHeight);

    // The order matters: the pupil gives the folder of the records, and the records give the
    // language that the keyboard is set to below.
    m_pupil = tutorfiles::currentPupil(m_services.folder);
    QString error;
    if (!m_records.load(recordsPath(), &error) && m_services.prompts)
        m_services.prompts->error(
            QStringLiteral("Внимание!"), QStringLiteral("Рекорды не прочитаны: ") + error);
    m_language = m_records.lastLanguage();

    if (m_services.keyboard) {
        m_services.keyboard->attach(this);
        // The targets are words of one language: a switch of the system's layout does not change
        // what the keys type here.
        connect(m_services.keyboard, &KeyboardLayout::languageChanged, this, [this](Language l) {
            // The comparison also ends the exchange: when the layout comes back to the game's
            // language, the handler does nothing more.
            if (l != m_language)
                m_services.keyboard->activate(m_language);
        });
        m_services.keyboard->activate(m_language);
    }

    // Qt's default coarse timer may be off by about five percent, which would show as uneven
    // movement. The timer is only set up here; resumeGame starts it.
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &TirogonWindow::advanceFrame);
}

TirogonWindow::~TirogonWindow()
{
    // The keyboard is passed in and belongs to the caller, so it can outlive the window and must
    // not keep a pointer to it.
    if (m_services.keyboard)
        m_services.keyboard->detach(this);
}

// The mode is worked out from the game each time and not stored, so the two cannot disagree. A
// finished game counts as the menu although m_game still exists; paintHud goes on showing its
// score from it.
TirogonWindow::Mode TirogonWindow::mode() const
{
    if (!m_game)
        return Mode::Menu;
    switch (m_game->state()) {
    case TirogonGame::State::Running:
        return Mode::Playing;
    case TirogonGame::State::Paused:
        return Mode::Paused;
    default:
        return Mode::Menu;
    }
}

// The records lie in the pupil's data folder, so each pupil has a separate list.
QString TirogonWindow::recordsPath() const
{
    return m_pupil.dataFolder + QLatin1Char('/') + GameRecords::fileName();
}

const GameMaterial &TirogonWindow::material()
{
    // Read on first use and then kept. Usually the first paint schedules the reading, but if Enter
    // comes sooner, startGame gets here first and reads it itself.
    if (!m_material)
        m_material = GameMaterial::read(m_services.folder, m_pupil.dataFolder);
    return *m_material;
}

// ---------------------------------------------------------------------------------------------
// The game's course

void TirogonWindow::startGame()
{
    if (mode() != Mode::Menu)
        return;
    // Old effects carry times of the previous game's clock and would be misjudged against the new
    // one.
    m_effects.clear();
    m_game = std::make_unique<TirogonGame>(*m_services.clock, material().pool(m_language, m_everyLetter),
        QRandomGenerator::global()->generate());
    TirogonGame *game = m_game.get();
    connect(game, &TirogonGame::fired, this, [this](const TirogonGame::Target &t) {
        // The places are worked out now and stored as pixels, since the target may be gone from
        // the game by the time the effect is painted.
        m_effects.append({ Effect::Kind::Shot, gunMuzzle(), targetCentre(t), {}, m_game->gameMs() });
        m_sounds->play(gamesounds::Sound::Shot);
    });
    connect(game, &TirogonGame::hit, this, [this](const TirogonGame::Target &t, int points) {
        // A burst has one place only, so the second point stays empty; the points gained are shown
        // as its text.
        m_effects.append({ Effect::Kind::Burst, targetCentre(t), {}, QStringLiteral("+%1").arg(points),
            m_game->gameMs() });
        m_sounds->play(gamesounds::Sound::Hit);
    });
    connect(game, &TirogonGame::missed, this, [this] { m_sounds->play(gamesounds::Sound::Miss); });
    connect(game, &TirogonGame::landed, this, [this](const TirogonGame::Target &t) {
        m_effects.append({ Effect::Kind::Landed, targetCentre(t), {}, {}, m_game->gameMs() });
        m_sounds->play(gamesounds::Sound::Landed);
    });
    connect(game, &TirogonGame::levelReached, this, [this](int level) {
        m_effects.append(
            { Effect::Kind::Banner, {}, {}, QStringLiteral("Уровень %1").arg(level), m_game->gameMs() });
    });
    // This runs inside a call of the game, and advanceFrame reads m_game again after advance()
    // returns, so the handler must not destroy or replace the game.
    connect(game, &TirogonGame::ended, this, [this] {
        m_frames.stop();
        recordGame();
        update();
    });
    useLanguage();
    m_sounds->prepare();
    // The signals are connected before this call, so that nothing the game reports from its start
    // on is lost.
    game->start();
    // Besides continuing a paused game, resumeGame is the place that starts the frame timer, so a
    // new game goes through it too.
    resumeGame();
}

void TirogonWindow::pauseGame()
{
    // Outside a running game this does nothing, so showHelp and changeEvent can call it without
    // asking for the mode.
    if (mode() != Mode::Playing)
        return;
    m_game->pause();
    m_frames.stop();
    update();
}

void TirogonWindow::resumeGame()
{
    if (!m_game)
        return;
    m_game->resume();
    // The timer starts only if the game really runs after the call; a finished game gets no
    // frames.
    if (m_game->state() != TirogonGame::State::Running)
        return;
    const QScreen *display = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    // A refresh rate of 1 or less is taken as unknown and replaced by 60.
    const double rate = display && display->refreshRate() > 1 ? display->refreshRate() : 60.0;
    // One frame per refresh of the screen: 60 Hz gives 16.67, rounded to 17 ms, and 144 Hz gives 7
    // ms. At 360 Hz the result would be 3, and the lower limit makes it 4.
    m_frames.start(std::max(4, int(std::lround(1000.0 / rate))));
    update();
}

void TirogonWindow::endGame()
{
    // The result is not recorded here: that is the work of the handler for the game's ended
    // signal, connected in startGame.
    if (m_game)
        m_game->finish();
}

void TirogonWindow::advanceFrame()
{
    if (!m_game)
        return;
    m_game->advance();
    const qint64 now = m_game->gameMs();
    // Effects are timed by the game's clock, the same one that stamped them. Those past their
    // lifetime are dropped here, so the list does not grow with the length of the game.
    m_effects.removeIf([now](const Effect &e) { return now - e.atMs > lifetime(e.kind); });
    update();
}

void TirogonWindow::recordGame()
{
    const TirogonGame &game = *m_game;
    // A game left without a single key says nothing about the pupil.
    if (game.rightKeys() + game.wrongKeys() == 0)
        return;
    GameResult result;
    result.finished = QDateTime::currentDateTime();
    result.language = m_language;
    result.score = game.score();
    result.level = game.level();
    result.speed = game.speed();
    result.accuracy = game.accuracy();
    result.seconds = int(game.gameMs() / 1000);
    // Kept before the file is touched, so the menu shows the result even when saving fails.
    m_lastResult = result;

    // Read again first: another copy of the game may have recorded a game meanwhile.
    GameRecords current;
    QString error;
    bool saved = current.load(recordsPath(), &error);
    if (saved) {
        // This has to be asked before add, or the result would be compared with itself.
        m_lastWasBest = current.wouldLead(result);
        current.add(result);
        saved = current.save(recordsPath(), &error);
    }
    if (saved) {
        m_records = current;
    } else {
        // The result is kept in memory, so the table of best games shows it while the window
        // lives. When reading failed, nothing is written, and the file stays as it was.
        m_records.add(result);
        if (m_services.prompts)
            m_services.prompts->error(
                QStringLiteral("Внимание!"), QStringLiteral("Результат игры не сохранён: ") + error);
    }
}

void TirogonWindow::useLanguage()
{
    if (m_services.keyboard)
        m_services.keyboard->activate(m_language);
}

void TirogonWindow::switchLanguage()
{
    // Only in the menu: a running game has its pool of words from startGame, and the layout has to
    // match them.
    if (mode() != Mode::Menu)
        return;
    m_language = m_language == Language::Russian ? Language::English : Language::Russian;
    useLanguage();
    update();
}

void TirogonWindow::switchLetters()
{
    if (mode() != Mode::Menu)
        return;
    m_everyLetter = !m_everyLetter;
    update();
}

void TirogonWindow::toggleFullScreen()
{
    // Where no window manager runs, nobody acts on the full-screen state: the window takes the
    // screen's geometry itself once it sees that nobody did, and gives it back. Setting a geometry
    // clears Qt's own full-screen flag, so the window keeps its own.
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        // Taken before the switch, as afterwards geometry() would give the full-screen size.
        m_normalGeometry = geometry();
        showFullScreen();
        QTimer::singleShot(FullScreenWaitMs, this, [this] {
            const QScreen *display = screen();
            // The state is checked again because the pupil may have left full screen during the
            // wait.
            if (m_fullScreen && display && geometry() != display->geometry())
                setGeometry(display->geometry());
        });
    } else {
        showNormal();
        if (m_normalGeometry.isValid())
            setGeometry(m_normalGeometry);
    }
}

HelpViewer *TirogonWindow::showHelp()
{
    pauseGame();
    // The viewer is made once, as a child of the window, and used again for later calls.
    if (!m_help)
        m_help = new HelpViewer(m_services.folder.path(u"HELP"), this);
    m_help->showPage(helpPage());
    return m_help;
}

// ---------------------------------------------------------------------------------------------
// Events

void TirogonWindow::keyPressEvent(QKeyEvent *event)
{
    // F11 and F1 are handled ahead of the mode, so they work in the menu, in play and in a pause
    // alike.
    const int key = event->key();
    if (key == Qt::Key_F11) {
        toggleFullScreen();
        return;
    }
    if (key == Qt::Key_F1) {
        showHelp();
        return;
    }
    switch (mode()) {
    case Mode::Menu:
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            startGame();
        else if (key == Qt::Key_F2)
            switchLanguage();
        else if (key == Qt::Key_F3)
            switchLetters();
        else if (key == Qt::Key_Escape)
            close();
        else
            QWidget::keyPressEvent(event);
        return;
    case Mode::Paused:
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            resumeGame();
        else if (key == Qt::Key_F10)
            endGame();
        // Other keys are swallowed during a pause and do not reach the game.
        return;
    case Mode::Playing:
        if (key == Qt::Key_Escape) {
            pauseGame();
            return;
        }
        // Keys that give no character, such as Shift alone, are not passed to the game and so
        // cannot count as mistakes.
        if (const QChar typed = KeyboardLayout::typedCharacter(event); !typed.isNull()) {
            m_game->type(typed);
            update();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
}

void TirogonWindow::closeEvent(QCloseEvent *event)
{
    // A game closed with the window counts as ended: it goes into the records.
    endGame();
    QWidget::closeEvent(event);
}

void TirogonWindow::changeEvent(QEvent *event)
{
    // A game does not run on while the pupil is in another window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        pauseGame();
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Geometry

QFont TirogonWindow::scaledFont(double heightShare, int minimum, int maximum, bool bold) const
{
    QFont f = font();
    // The size follows the window's height within limits. With a share of 1/24 and a minimum of
    // 18, a height of 500 gives 20.83, cut to 20 pixels, while a height of 400 gives 16 and is
    // raised to 18.
    f.setPixelSize(std::clamp(int(height() * heightShare), minimum, maximum));
    f.setBold(bold);
    return f;
}

QRectF TirogonWindow::fieldRect() const
{
    // At a height of 720 the bar takes 40 and the ground 80, leaving 600 for the field. At 400
    // both minimums apply, 36 and 60, leaving 304.
    const double hud = std::max(36.0, height() / 18.0);
    const double groundHeight = std::max(60.0, height() / 9.0);
    return QRectF(0, hud, width(), height() - hud - groundHeight);
}

QPointF TirogonWindow::gunMuzzle() const
{
    const QRectF field = fieldRect();
    return QPointF(field.center().x(), field.bottom() + 8);
}

QRectF TirogonWindow::targetRect(const TirogonGame::Target &target) const
{
    // This must be the font that paintTargets draws with, or the words would not fit their plates.
    const QFontMetricsF metrics(scaledFont(1.0 / 24, 18, 48, true));
    const double padding = metrics.height() * 0.35;
    const double w = metrics.horizontalAdvance(target.word) + 2 * padding;
    const double h = metrics.height() + padding;
    const QRectF field = fieldRect();
    // target.x is the place of the plate's centre as a share of the field's width; the clamp keeps
    // the plate 4 pixels away from the sides.
    const double x = std::clamp(
        field.left() + target.x * field.width() - w / 2, field.left() + 4, field.right() - w - 4);
    // The share applies to the field less the plate's height, so at 1 the lower edge touches the
    // ground. In a field of 600 with a plate of 40, y = 0.5 puts the top edge 280 below the
    // field's top.
    const double y = field.top() + std::clamp(target.y, 0.0, 1.0) * (field.height() - h);
    return QRectF(x, y, w, h);
}

QPointF TirogonWindow::targetCentre(const TirogonGame::Target &target) const
{
    return targetRect(target).center();
}

// Times in milliseconds of the game's clock. A new kind needs its own case here, because
// paintEffects divides by this value.
qint64 TirogonWindow::lifetime(Effect::Kind kind)
{
    switch (kind) {
    case Effect::Kind::Shot:
        return 120;
    case Effect::Kind::Burst:
        return 450;
    case Effect::Kind::Landed:
        return 500;
    case Effect::Kind::Banner:
        return 1600;
    }
    return 0;
}

QList<QStringList> TirogonWindow::bestTable() const
{
    QList<QStringList> rows;
    // The heading row is present even without games, so paintMenu takes a table of one row as
    // empty. The number of columns has to match the widths listed there.
    rows.append({ QStringLiteral("Место"), QStringLiteral("Очки"), QStringLiteral("Уровень"),
        QStringLiteral("Скорость"), QStringLiteral("Точность"), QStringLiteral("Дата") });
    int place = 0;
    for (const GameResult &g : m_records.best(m_language, BestShown)) {
        rows.append({ QString::number(++place), QString::number(g.score), QString::number(g.level),
            QStringLiteral("%1 зн/мин").arg(g.speed), QStringLiteral("%1%").arg(g.accuracy),
            g.finished.toString(QStringLiteral("dd.MM.yyyy HH:mm")) });
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Painting

void TirogonWindow::paintBackground(QPainter &p) const
{
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, skyBottom);
    p.fillRect(rect(), sky);
    // The same stars at every size: a fixed seed, positions as fractions.
    QRandomGenerator stars(7);
    const QRectF field = fieldRect();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        // Each star takes its numbers from the generator in a fixed order; one more draw in this
        // loop would move the stars that follow.
        const QPointF at(stars.generateDouble() * width(), stars.generateDouble() * field.bottom());
        p.setBrush(QColor(255, 255, 255, 60 + stars.bounded(140)));
        const double r = 0.6 + stars.generateDouble() * 1.2;
        p.drawEllipse(at, r, r);
    }
    p.fillRect(QRectF(0, field.bottom(), width(), height() - field.bottom()), ground);
    p.setPen(QPen(QColor(90, 130, 90), 2));
    p.drawLine(QPointF(0, field.bottom()), QPointF(width(), field.bottom()));
}

void TirogonWindow::paintEvent(QPaintEvent *)
{
    // What the targets are made of is read once the window is on screen, not on the way to it.
    if (!m_material && !m_materialScheduled) {
        // Set at once, so that further paints before the timer fires do not schedule the reading
        // again.
        m_materialScheduled = true;
        QTimer::singleShot(0, this, [this] {
            material();
            update();
        });
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // While a game runs the sky is drawn once and copied every frame; the start screen, drawn
    // rarely, does without the copy's memory (3 MB at the smallest size).
    if (mode() == Mode::Menu) {
        m_background = QPixmap();
        paintBackground(p);
    } else {
        const qreal ratio = devicePixelRatio();
        // The copy is made again when the window changes size or moves to a screen with another
        // pixel ratio.
        if (m_background.size() != size() * ratio) {
            m_background = QPixmap(size() * ratio);
            // The pixmap is measured in device pixels; with the ratio set, paintBackground can
            // draw in the same coordinates as on the widget itself.
            m_background.setDevicePixelRatio(ratio);
            QPainter sky(&m_background);
            sky.setRenderHint(QPainter::Antialiasing);
            paintBackground(sky);
        }
        p.drawPixmap(0, 0, m_background);
    }
    paintBase(p);
    if (m_game && m_game->state() != TirogonGame::State::Over) {
        paintTargets(p);
        paintEffects(p);
    }
    paintHud(p);
    if (mode() == Mode::Menu)
        paintMenu(p);
    else if (mode() == Mode::Paused)
        paintPause(p);
}

void TirogonWindow::paintHud(QPainter &p) const
{
    const QRectF bar(0, 0, width(), fieldRect().top());
    p.fillRect(bar, QColor(0, 0, 0, 110));
    // At 1000 by 700 the height asks for 23 pixels but the width allows only 20, so 20 is used.
    QFont font = scaledFont(1.0 / 30, 12, 30, true);
    // Narrow windows: the two halves of the line must not meet.
    font.setPixelSize(std::max(12, std::min(font.pixelSize(), width() / 50)));
    p.setFont(font);
    const QRectF inner = bar.adjusted(16, 0, -16, 0);
    const TirogonGame *game = m_game.get();
    if (!game)
        return;
    p.setPen(hudColour);
    const QString left
        = QStringLiteral("Очки: %1    Уровень: %2    Жизни: ").arg(game->score()).arg(game->level());
    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, left);
    QString lives;
    for (int i = 0; i < TirogonGame::Lives; ++i)
        lives += i < game->lives() ? QChar(0x2665) : QChar(0x2661);
    p.setPen(game->lives() <= 1 ? warning : typedColour);
    // The hearts have a colour of their own and so are drawn separately, moved right by the width
    // of the text before them.
    p.drawText(inner.adjusted(QFontMetricsF(font).horizontalAdvance(left), 0, 0, 0),
        Qt::AlignLeft | Qt::AlignVCenter, lives);
    p.setPen(hudColour);
    p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("Скорость: %1 зн/мин    Точность: %2%").arg(game->speed()).arg(game->accuracy()));
}

void TirogonWindow::paintTargets(QPainter &p) const
{
    const QFont font = scaledFont(1.0 / 24, 18, 48, true);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    const TirogonGame::Target *active = m_game->active();
    for (const TirogonGame::Target &t : m_game->targets()) {
        const QRectF r = targetRect(t);
        // Compared by id, so it does not matter whether the game hands out the same object in both
        // calls.
        const bool isActive = active && active->id == t.id;
        p.setPen(QPen(isActive ? typedColour : plateEdge, isActive ? 3 : 1.5));
        // Nearing the base, the plate warms to red.
        const int heat = int(std::clamp((t.y - 0.6) / 0.4, 0.0, 1.0) * 120);
        p.setBrush(QColor(plate.red() + heat, plate.green(), plate.blue(), plate.alpha()));
        p.drawRoundedRect(r, r.height() * 0.3, r.height() * 0.3);
        const QString typed = t.word.left(t.typed);
        const QString rest = t.word.mid(t.typed);
        const double x = r.left() + (r.width() - metrics.horizontalAdvance(t.word)) / 2;
        // drawText with a point expects the baseline, so the ascent is added to the top of the
        // centred line of text.
        const double baseline = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
        p.setPen(typedColour);
        p.drawText(QPointF(x, baseline), typed);
        p.setPen(wordColour);
        p.drawText(QPointF(x + metrics.horizontalAdvance(typed), baseline), rest);
    }
}

void TirogonWindow::paintBase(QPainter &p) const
{
    const QRectF field = fieldRect();
    const QPointF muzzle = gunMuzzle();
    const double size = std::max(24.0, height() / 22.0);
    // The barrel points at the target being typed, or straight up.
    double angle = -90;
    if (m_game && m_game->active()) {
        const QPointF aim = targetCentre(*m_game->active()) - muzzle;
        // Qt's y axis points down, so targets above the gun give negative angles, and -90 is
        // straight up.
        angle = std::atan2(aim.y(), aim.x()) * 180 / M_PI;
    }
    p.save();
    p.translate(muzzle.x(), field.bottom() + size * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 160, 175));
    p.save();
    p.rotate(angle);
    p.drawRoundedRect(QRectF(0, -size * 0.16, size * 1.5, size * 0.32), 4, 4);
    // Ends the rotation but keeps the shift, so the dome stays upright. It is drawn after the
    // barrel to cover the barrel's inner end.
    p.restore();
    p.setBrush(QColor(110, 120, 140));
    // Qt counts these angles in sixteenths of a degree: 180 * 16 is the upper half of the ellipse.
    p.drawPie(QRectF(-size, -size * 0.8, 2 * size, 1.6 * size), 0, 180 * 16);
    p.restore();
}

void TirogonWindow::paintEffects(QPainter &p) const
{
    const qint64 now = m_game->gameMs();
    for (const Effect &e : m_effects) {
        // The age is a share of the lifetime, from 0 when new to 1 at the end, and the colours
        // fade along with it.
        const double age = double(now - e.atMs) / double(lifetime(e.kind));
        if (age < 0 || age > 1)
            continue;
        const int alpha = int(255 * (1 - age));
        switch (e.kind) {
        case Effect::Kind::Shot:
            p.setPen(QPen(QColor(255, 230, 120, alpha), 3, Qt::SolidLine, Qt::RoundCap));
            // The line reaches its target after a third of the lifetime, 40 of 120 ms, and fades
            // for the rest.
            p.drawLine(e.from, e.from + (e.to - e.from) * std::min(1.0, age * 3));
            break;
        case Effect::Kind::Burst: {
            const double r = 10 + 60 * age;
            p.setPen(QPen(QColor(255, 170, 60, alpha), 4));
            // Without this the ring would be filled with the brush left over from the plates.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(e.from, r, r);
            p.setPen(QColor(255, 220, 120, alpha));
            p.setFont(scaledFont(1.0 / 30, 14, 32, true));
            p.drawText(e.from + QPointF(-20, -r), e.text);
            break;
        }
        case Effect::Kind::Landed: {
            const QRectF field = fieldRect();
            p.fillRect(QRectF(0, field.bottom(), width(), height() - field.bottom()),
                QColor(220, 40, 30, alpha / 2));
            break;
        }
        case Effect::Kind::Banner:
            p.setPen(QColor(255, 230, 120, alpha));
            p.setFont(scaledFont(1.0 / 10, 32, 110, true));
            p.drawText(fieldRect(), Qt::AlignCenter, e.text);
            break;
        }
    }
}

// The font made smaller until the text fits the width.
static QFont fitted(QFont font, const QString &text, double width)
{
    // The font needs its size set in pixels: for one set in points pixelSize() is -1 and nothing
    // is shrunk. At 9 pixels the loop stops even if the text is still too wide.
    while (font.pixelSize() > 9 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void TirogonWindow::paintMenu(QPainter &p) const
{
    QFont text = font();
    // Both sides limit the size: a window of 1000 by 680 allows 21 by its width and 20 by its
    // height, so 20 is taken.
    text.setPixelSize(std::clamp(std::min(height() / 34, width() / 46), 12, 28));
    QFont bold = text;
    bold.setBold(true);
    const double line = QFontMetricsF(text).height() * 1.25;
    const QRectF panel = QRectF(rect()).adjusted(
        width() * 0.06, fieldRect().top() + line * 0.5, -width() * 0.06, -line * 0.5);
    p.setPen(QPen(plateEdge, 1.5));
    p.setBrush(QColor(5, 12, 30, 225));
    p.drawRoundedRect(panel, 16, 16);
    const QRectF inner = panel.adjusted(line, line * 0.6, -line, -line * 0.6);
    double y = inner.top();
    // Writes one centred line and moves y below it, so the calls must come in the order of the
    // lines on screen. The table further down starts from the same y.
    const auto say = [&](const QString &s, const QFont &f, const QColor &c) {
        const QFont shown = fitted(f, s, inner.width());
        p.setFont(shown);
        p.setPen(c);
        const double h = QFontMetricsF(shown).height() * 1.25;
        p.drawText(QRectF(inner.left(), y, inner.width(), h), Qt::AlignHCenter | Qt::AlignVCenter, s);
        y += h;
    };
    QFont title = bold;
    title.setPixelSize(text.pixelSize() * 3);
    say(QStringLiteral("Тирогон"), title, typedColour);
    // After a recorded game the result takes the place of the short rules.
    if (m_lastResult) {
        say(QStringLiteral("Игра окончена. Очки: %1, уровень: %2, скорость: %3 зн/мин, точность: %4%")
                .arg(m_lastResult->score)
                .arg(m_lastResult->level)
                .arg(m_lastResult->speed)
                .arg(m_lastResult->accuracy),
            bold, wordColour);
        if (m_lastWasBest)
            say(QStringLiteral("Новый рекорд!"), bold, typedColour);
    } else {
        say(QStringLiteral("Набирайте слова, пока они не упали на базу. Сбитое слово даёт очки,"), text,
            hudColour);
        say(QStringLiteral("каждые %1 сбитых — новый уровень, упавшее отнимает жизнь.")
                .arg(levelRules(1).goal),
            text, hudColour);
    }
    // Painting does not read the material itself; dots stand in for the letters until the
    // scheduled reading is done and repaints the window.
    const QString letters = m_material
        ? (m_everyLetter ? m_material->allLetters(m_language) : m_material->learntLetters(m_language))
        : QStringLiteral("…");
    const QString pupil
        = m_pupil.name.isEmpty() ? QString() : QStringLiteral("Ученик: %1.  ").arg(m_pupil.name);
    // The pupil's part is joined on after arg has filled the other text, so a percent sign in a
    // name cannot be taken for a place to fill.
    say(pupil
            + QStringLiteral("Язык: %1.  Буквы (%2): %3")
                  .arg(languageName(m_language),
                      m_everyLetter ? QStringLiteral("все") : QStringLiteral("изученные"), letters),
        text, hudColour);
    say(QStringLiteral("Enter — начать игру   Esc — выход"), bold, plateEdge);
    say(QStringLiteral("F1 — справка   F2 — язык   F3 — буквы   F11 — во весь экран"), bold, plateEdge);

    // The best games, in columns, in one size that fits every cell.
    y += line * 0.3;
    const QList<QStringList> table = bestTable();
    say(table.size() > 1
            ? QStringLiteral("Лучшие игры: ") + languageName(m_language) + QStringLiteral(" язык")
            : QStringLiteral("Сыгранных игр пока нет"),
        bold, typedColour);
    if (table.size() <= 1)
        return;
    // Shares of the inner width, one for each column of bestTable, adding up to 1. A new column
    // needs an entry here and a smaller share for the others.
    static constexpr double widths[] = { 0.1, 0.13, 0.14, 0.2, 0.16, 0.27 };
    // Measured in bold, the style of the heading. As fitted only ever makes a font smaller,
    // passing it through all the cells leaves the size that the tightest one needs.
    QFont cells = bold;
    for (const QStringList &row : table) {
        for (qsizetype column = 0; column < row.size(); ++column)
            cells = fitted(cells, row[column], inner.width() * widths[column] - 8);
    }
    const double rowHeight = QFontMetricsF(cells).height() * 1.25;
    // Rows that would cross the lower edge of the panel are left out, so a low window shows fewer
    // games.
    for (qsizetype row = 0; row < table.size() && y + rowHeight <= inner.bottom(); ++row) {
        double x = inner.left();
        cells.setBold(row == 0);
        p.setFont(cells);
        p.setPen(row == 0 ? plateEdge : wordColour);
        for (qsizetype column = 0; column < table[row].size(); ++column) {
            const double w = inner.width() * widths[column];
            p.drawText(QRectF(x, y, w, rowHeight), Qt::AlignCenter, table[row][column]);
            x += w;
        }
        y += rowHeight;
    }
}

void TirogonWindow::paintPause(QPainter &p) const
{
    p.fillRect(rect(), QColor(0, 0, 0, 140));
    const QRectF field = fieldRect();
    p.setPen(typedColour);
    p.setFont(scaledFont(1.0 / 10, 32, 110, true));
    // Each text is centred in its own three quarters of the field, and these overlap. In a field
    // 600 high the title's middle is at 225 and that of the key hints at 375.
    p.drawText(field.adjusted(0, 0, 0, -field.height() / 4), Qt::AlignCenter, QStringLiteral("Пауза"));
    p.setPen(hudColour);
    p.setFont(scaledFont(1.0 / 30, 14, 30, true));
    p.drawText(field.adjusted(0, field.height() / 4, 0, 0), Qt::AlignCenter,
        QStringLiteral("Esc — продолжить   F10 — закончить игру"));
}
