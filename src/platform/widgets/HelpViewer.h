#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The one help window over the HTML pages of the HELP folder. Asking for help
// again shows the page in the same window and brings it to the front.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(const QString &helpFolder, QWidget *parent = nullptr);

    // Shows the page (a file name in the help folder, e.g. "rUpr.html"); an empty
    // name shows the contents.
    void showPage(const QString &page);
    // Brings an open help window to the front as it is; otherwise opens the page.
    void raiseOrShowPage(const QString &page);
    void raiseOrShowIndex() { raiseOrShowPage(indexPage()); }

    QString helpFolder() const { return m_helpFolder; }
    // The file name of the page on show.
    QString currentPage() const;

    static QString indexPage() { return QStringLiteral("index.html"); }

private:
    void bringToFront();

    QString m_helpFolder;
    QTextBrowser *m_browser;
};
