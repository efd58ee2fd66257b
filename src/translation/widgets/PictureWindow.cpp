/*
 * Builds a frameless floating window that shows a line's text under an optional picture. fill()
 * sets the content and the height without showing anything; showInactive() then brings the window
 * up and activates the previously focused window again. The check boxes and the matching menu
 * actions follow each other through signals, and ticking "Не показывать больше" hides the window
 * and emits dontShowAgain() for the owner to act on. An event filter on the top area moves the
 * window with the mouse in place of a title bar.
 */
#include "translation/widgets/PictureWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

PictureWindow::PictureWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_top(new QWidget(this))
    , m_image(new QLabel(m_top))
    , m_text(new QPlainTextEdit(this))
    , m_close(new QPushButton(QStringLiteral("Закрыть"), this))
    , m_dontShow(new QCheckBox(QStringLiteral("Не показывать больше [Ctrl+F5]"), this))
    , m_hideOnBlank(
          new QCheckBox(QStringLiteral("Скрывать окно не только по ESC но и по нажатию пробела"), this))
{
    setObjectName(QStringLiteral("TFormPanelPer"));
    setProperty("schemeRole", QStringLiteral("floatingPanel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_top->setObjectName(QStringLiteral("Panel2"));
    m_top->setFixedHeight(TopWithout);
    m_image->setObjectName(QStringLiteral("ImagePPer"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setVisible(false);
    m_text->setObjectName(QStringLiteral("MemoPPer"));
    m_text->setAccessibleName(QStringLiteral("Краткий перевод и ассоциации"));
    m_text->setProperty("schemeRole", QStringLiteral("floatingMemo"));
    m_text->setReadOnly(true);
    m_close->setObjectName(QStringLiteral("ButtonClose"));
    m_dontShow->setObjectName(QStringLiteral("CheckBoxPPer"));
    m_dontShow->setProperty("schemeRole", QStringLiteral("floatingCheck"));
    m_dontShow->setToolTip(QStringLiteral(
        "Вы можете потом включить в контекстном меню \"Показывать рисунок краткого перевода\""));
    m_hideOnBlank->setObjectName(QStringLiteral("CheckBoxPPerHideP"));
    m_hideOnBlank->setProperty("schemeRole", QStringLiteral("floatingCheck"));

    auto *x = new QToolButton(m_top);
    x->setObjectName(QStringLiteral("SpeedButtonClose"));
    x->setText(QStringLiteral("X"));
    x->setToolTip(QStringLiteral("Закрыть окно \"рисунок краткого перевода\""));
    auto *topLayout = new QHBoxLayout(m_top);
    topLayout->setContentsMargins(2, 2, 2, 2);
    topLayout->addWidget(m_image, 1);
    topLayout->addWidget(x, 0, Qt::AlignTop);
    // The label and the area around it both drag the window. The X button is not filtered, so it
    // still gets its clicks.
    m_top->installEventFilter(this);
    m_image->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_top);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_dontShow);
    layout->addWidget(m_hideOnBlank);
    layout->addWidget(m_close);
    resize(260, 200);

    connect(x, &QToolButton::clicked, this, &QWidget::hide);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    // Only ticking acts; clearing the box leaves the window as it is.
    connect(m_dontShow, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        hide();
        Q_EMIT dontShowAgain();
    });

    // The pop-up menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Leaves the menu to the parent, so a right click on the text opens this window's action menu
    // instead of the editor's own.
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    m_dontShowAction = new QAction(QStringLiteral("Не показывать больше"), this);
    m_dontShowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    // Ticks the box instead of emitting the signal itself, so both ways run the same handler.
    connect(m_dontShowAction, &QAction::triggered, this, [this] { m_dontShow->setChecked(true); });
    auto *hideOnBlank
        = new QAction(QStringLiteral("Скрывать окно не только по ESC но и по нажатию пробела"), this);
    hideOnBlank->setCheckable(true);
    // The two connections form a ring that stops by itself: setChecked() with the present value
    // emits no toggled().
    connect(hideOnBlank, &QAction::toggled, m_hideOnBlank, &QCheckBox::setChecked);
    connect(m_hideOnBlank, &QCheckBox::toggled, hideOnBlank, &QAction::setChecked);
    m_moveAside
        = new QAction(QStringLiteral("Положение окна менять влево-вправо, если мешает вводить"), this);
    m_moveAside->setObjectName(QStringLiteral("NPolPPer"));
    m_moveAside->setCheckable(true);
    auto *copy = new QAction(QStringLiteral("Копировать"), this);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setText(m_text->textCursor().selectedText()); });
    auto *copyAll = new QAction(QStringLiteral("Копировать всё"), this);
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    connect(copyAll, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setText(m_text->toPlainText()); });
    auto *font = new QAction(QStringLiteral("Шрифт текста..."), this);
    font->setShortcut(QKeySequence(Qt::Key_F7));
    connect(font, &QAction::triggered, this, &PictureWindow::fontRequested);
    auto *colour = new QAction(QStringLiteral("Цвет фона"), this);
    connect(colour, &QAction::triggered, this, &PictureWindow::colourRequested);
    addActions({ m_dontShowAction, hideOnBlank, m_moveAside, copy, copyAll, font, colour });
}

bool PictureWindow::hasPicture() const
{
    // A child of a hidden window is not visible, so the pixmap is asked too; that gives the right
    // answer between fill() and the first show.
    return m_image->isVisible() || !m_image->pixmap().isNull();
}

int PictureWindow::topHeight() const
{
    // Equal limits mean that setFixedHeight() was used, and its value is returned whatever the
    // present height is.
    return m_top->height() > 0 && m_top->minimumHeight() == m_top->maximumHeight() ? m_top->maximumHeight()
                                                                                   : m_top->height();
}

void PictureWindow::fill(const shortline::PictureView &view, const QString &imagePath)
{
    m_text->setPlainText(view.lines.join(QLatin1Char('\n')));
    setWindowTitle(view.caption);
    // A missing file, a folder or an image that Qt cannot read all end as a null pixmap and take
    // the branch without a picture.
    const QPixmap picture
        = imagePath.isEmpty() || !QFileInfo(imagePath).isFile() ? QPixmap() : QPixmap(imagePath);
    const int grow = TopWith - TopWithout;
    if (!picture.isNull()) {
        m_image->setPixmap(
            picture.scaled(QSize(width() - 30, TopWith - 8), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_image->setVisible(true);
        // The fixed height records the present state, so a second picture in a row does not grow
        // the window again. The difference is 270 - 39 = 231: a window at y 500 and 200 high moves
        // to y 269 with height 431, and its bottom stays at 700.
        if (m_top->maximumHeight() == TopWithout) {
            m_top->setFixedHeight(TopWith);
            setGeometry(x(), y() - grow, width(), height() + grow);
        }
    } else {
        m_image->clear();
        m_image->setVisible(false);
        if (m_top->maximumHeight() != TopWithout) {
            m_top->setFixedHeight(TopWithout);
            setGeometry(x(), y() + grow, width(), height() - grow);
        }
    }
}

void PictureWindow::showInactive()
{
    // Has to be read before show() and setFocus(), which may change it.
    QWidget *focused = QApplication::focusWidget();
    // The box must start clear: if it were still ticked, the next "Не показывать больше" would
    // change nothing and emit nothing. Signals are blocked so that listeners do not hear of the
    // reset.
    m_dontShow->blockSignals(true);
    m_dontShow->setChecked(false);
    m_dontShow->blockSignals(false);
    show();
    raise();
    m_close->setFocus();
    if (focused && focused->window() != this)
        focused->activateWindow();
}

bool PictureWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_top || watched == m_image) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Keeps the grip point relative to the window. A press at (500, 400) on a window at
            // (450, 380) stores (50, 20); moving the mouse to (530, 410) then puts the window at
            // (480, 390).
            m_dragFrom = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton)
                move(mouse->globalPosition().toPoint() - m_dragFrom);
            return true;
        }
        return false;
    }
    return false;
}

void PictureWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void PictureWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}
