#include "platform/widgets/HelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A missing page shows a short note in the window instead of an empty one, also
// when it is reached through a link.
class HelpBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::HtmlResource && name.isLocalFile()
            && !QFileInfo::exists(name.toLocalFile())) {
            return QStringLiteral("<html><body><h3>Страница справки не найдена</h3>"
                                  "<p>Файл «%1» отсутствует в папке справки.</p>"
                                  "<p><a href=\"index.html\">Содержание справки</a></p></body></html>")
                .arg(name.fileName().toHtmlEscaped());
        }
        return QTextBrowser::loadResource(type, name);
    }
};

// Deletes the help window when its owner goes (unless the window went first).
class OwnerLink : public QObject
{
public:
    OwnerLink(QObject *owner, QWidget *window)
        : QObject(owner)
        , m_window(window)
    { }
    ~OwnerLink() override { delete m_window.data(); }

private:
    QPointer<QWidget> m_window;
};

} // namespace

HelpViewer::HelpViewer(const QString &helpFolder, QObject *owner)
    : QWidget(nullptr, Qt::Window)
    , m_helpFolder(helpFolder)
    , m_browser(new HelpBrowser(this))
{
    if (owner)
        new OwnerLink(owner, this);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Дактилон - справка"));
    resize(760, 600);

    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Справка"));
    m_browser->setSearchPaths({ helpFolder });
    m_browser->setOpenLinks(true);
    // Web addresses go to the browser of the system; pages of the folder stay here.
    m_browser->setOpenExternalLinks(true);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("HelpToolBar"));
    QAction *back = toolBar->addAction(QStringLiteral("Назад"), m_browser, &QTextBrowser::backward);
    QAction *forward = toolBar->addAction(QStringLiteral("Вперёд"), m_browser, &QTextBrowser::forward);
    QAction *home = toolBar->addAction(QStringLiteral("Содержание"), this, [this] { showPage(indexPage()); });
    back->setObjectName(QStringLiteral("HelpBack"));
    forward->setObjectName(QStringLiteral("HelpForward"));
    home->setObjectName(QStringLiteral("HelpHome"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_browser);
}

void HelpViewer::showPage(const QString &page)
{
    // Only a file of the help folder: a page name never walks out of it.
    QString name = QFileInfo(page.section(QLatin1Char('#'), 0, 0)).fileName();
    if (name.isEmpty())
        name = indexPage();
    const QString fragment = page.section(QLatin1Char('#'), 1);
    QUrl url = QUrl::fromLocalFile(QDir(m_helpFolder).filePath(name));
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    m_browser->setSource(url, QTextDocument::HtmlResource);
    bringToFront();
}

void HelpViewer::raiseOrShowPage(const QString &page)
{
    if (isVisible())
        bringToFront();
    else
        showPage(page);
}

QString HelpViewer::currentPage() const
{
    return m_browser->source().fileName();
}

void HelpViewer::bringToFront()
{
    // Asked from a dialog, the help goes beside it: the dialog stays in view and the pupil reads
    // both.
    if (const QWidget *dialog = QApplication::activeModalWidget(); dialog && dialog != this
        && (!isVisible() || frameGeometry().intersects(dialog->frameGeometry())))
        placeBeside(dialog);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void HelpViewer::placeBeside(const QWidget *dialog)
{
    const QScreen *screen = dialog->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect other = dialog->frameGeometry();
    const QSize frame = frameGeometry().size() - size(); // nothing known before the first showing
    const int roomRight = free.right() - other.right();
    const int roomLeft = other.left() - free.left();
    const bool right = roomRight >= roomLeft;
    const int room = right ? roomRight : roomLeft;
    // Too little room on both sides: where it was.
    if (room < MinimumBesideWidth)
        return;
    const int width = qMin(frameGeometry().width(), room);
    resize(width - frame.width(), height());
    const int x = right ? other.right() + 1 : other.left() - width;
    const int y = qBound(free.top(), other.top(), qMax(free.top(), free.bottom() - frameGeometry().height()));
    move(x, y);
}
