#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The one help window over the HTML pages of the HELP folder. Asking for help
// again shows the page in the same window and brings it to the front.
//
// Like a help program of its own, the window belongs to no other window: it takes the
// pupil's clicks also while a modal window of the program is open (one that is modal to
// its own window, as the word speed window is), and it keeps no program running by itself.
// It is closed with its owner.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(const QString &helpFolder, QObject *owner = nullptr);

    // Shows the page (a file name in the help folder, e.g. "rUpr.html") and brings the
    // window to the front; an empty name shows the contents. F1 in a window comes here.
    void showPage(const QString &page);
    // Brings an open help window to the front as it is; otherwise opens the page
    // (the help menu).
    void raiseOrShowPage(const QString &page);
    void raiseOrShowIndex() { raiseOrShowPage(indexPage()); }

    QString helpFolder() const { return m_helpFolder; }
    // The file name of the page on show.
    QString currentPage() const;

    static QString indexPage() { return QStringLiteral("index.html"); }

    // Narrower than this the help is no use beside a dialog: without the room it stays where it was.
    static constexpr int MinimumBesideWidth = 320;

private:
    void bringToFront();
    void placeBeside(const QWidget *dialog);

    QString m_helpFolder;
    QTextBrowser *m_browser;
};
