#include "platform/widgets/HelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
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
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}
