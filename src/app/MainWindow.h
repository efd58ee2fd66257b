#pragma once

#include "frame/AppContext.h"
#include "frame/AppServices.h"
#include "frame/Pages.h"
#include "frame/Product.h"
#include "frame/widgets/Shell.h"
#include "settings/SettingsTable.h"

#include <QMainWindow>
#include <QMap>

#include <functional>
#include <memory>
#include <vector>

class ActionRegistry;
class HelpViewer;
class Module;
class QLabel;
class QSplitter;
class QStackedLayout;
class PageStack;
class QToolBar;
class QToolButton;
class QTimer;

// TForm1: the frame of the program. It holds the pages, the tool bar, the menus, the lower
// panel, the status line and the title; the features are modules that plug into it.
class MainWindow : public QMainWindow,
                   public PageNavigator,
                   public StatusLine,
                   public LowerPanelHost,
                   public HelpHost,
                   public TitleHost,
                   public StudentHost,
                   public RecordKeeper
{
    Q_OBJECT
public:
    static QString baseTitle() { return product::baseTitle(); }

    explicit MainWindow(const AppServices &services, QWidget *parent = nullptr);
    ~MainWindow() override;

    // What the modules were given: their published logic objects are found here.
    AppContext &context() { return m_context; }
    ActionRegistry *actions() const { return m_actions; }

    void addPage(Page page, QWidget *widget, const PageDoor &door) override;
    void showPage(Page page) override;
    Page currentPage() const override;
    QString pageCaption(Page page) const override;
    void onPageShown(std::function<void(Page)> handler) override;

    void setStatusText(const QString &text) override;
    QString statusText() const override;
    void announceOption(const QString &caption, bool on) override;

    QWidget *lowerPanel() const override { return m_lowerPanel; }
    void setLowerPanelContent(QWidget *content) override;
    QWidget *lowerPanelContent() const override;
    int lowerPanelHeight() const override;
    void setLowerPanelHeight(int height) override;
    int lowerPanelCap() const override { return height() / 2; }
    void onLowerPanelResized(std::function<void(int height, bool byUser)> handler) override;

    void showHelpPage(const QString &page) override;
    HelpViewer *helpViewer();

    void setCurrentFileName(const QString &path) override;
    QString currentFileName() const override { return m_currentFile; }
    void composeTitle() override;

    // The student whose data folder is in use; empty while none is chosen.
    QString studentName() const { return m_context.studentName; }
    void setStudentName(const QString &name);
    bool saveStudentData() override;

    void recordChanged() override;
    void typingChanged() override;
    // How long a change waits before it is written: a finished result, and the typing in progress
    // (after a pause, and at the latest).
    static constexpr int RecordSaveDelayMs = 300;
    static constexpr int TypingPauseSaveMs = 3000;
    static constexpr int TypingLatestSaveMs = 60000;
    static constexpr int FailedSaveRetryMs = 30000;
    // A save is waiting to run.
    bool savePending() const;
    // Runs the waiting save now (what its timer does).
    void saveInBackground();
    void loadStudentData(const QString &name) override;
    QString dataFolder() const { return m_context.dataFolder(); }
    QString settingsFilePath() const;

    // Load settings: the data folder's settings and list files applied in their order (the
    // first-run state when the student has no settings file yet). Save settings: everything
    // written back; false when something could not be written (the rest is then skipped).
    void loadSettings();
    bool saveSettings();
    // The session ends without the pupil closing the window (a signal to stop, the desktop
    // session's end, a lost display): Save settings without the exit question and without a
    // message box, once per run. True when everything was written.
    bool saveAtSessionEnd();
    // Save settings now, without a question or a box, and the pupil goes on (the desktop session
    // asks for its data before it may end, and the end may still be cancelled). True when saved.
    bool saveQuietly();
    const SettingsTable &settingsTable() const { return m_settings; }
    const QStringList &settingsLoadOrder() const { return m_loadOrder; }

Q_SIGNALS:
    // The first showing: the splash goes, speech connects, start-up timers run.
    void firstShown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    void watchForFirstInput();
    void buildMenus();
    void buildFrame();
    void declareSettings();
    void onPageShownInternally(Page page);
    void collapseLowerPanel();
    void restoreLowerPanel();
    void enforceLowerPanelCap(bool byUser);
    int storedLowerPanelHeight() const;
    // The page on screen is the one the lower panel opens with.
    bool lowerPanelPageShown() const;
    void lowerPanelResized(bool byUser);
    // Exactly one of RU and EN shows: the language the program types in.
    void showInputLanguage();
    bool writeSettings(QString *error, bool closing = true);
    void stopBackgroundSaves();

    AppContext m_context;
    std::vector<std::unique_ptr<Module>> m_modules;
    SettingsTable m_settings;
    QStringList m_loadOrder;
    ActionRegistry *m_actions = nullptr;
    PageStack *m_pages = nullptr;
    QSplitter *m_mainSplitter = nullptr;
    QWidget *m_lowerPanel = nullptr;
    QStackedLayout *m_lowerPanelStack = nullptr;
    QList<std::function<void(int, bool)>> m_lowerPanelHandlers;
    int m_lastReportedLowerHeight = -1;
    QLabel *m_status = nullptr;
    // The pages' doors, buttons and view menu items by page number.
    QMap<int, PageDoor> m_doors;
    QMap<int, QToolButton *> m_pageButtons;
    QMap<int, QAction *> m_pageButtonActions;
    QMap<int, QAction *> m_pageItems;
    QAction *m_pageButtonsEnd = nullptr;
    QAction *m_pageItemsEnd = nullptr;
    QToolButton *m_ruButton = nullptr;
    QToolButton *m_enButton = nullptr;
    QAction *m_ruAction = nullptr;
    QAction *m_enAction = nullptr;
    QToolBar *m_toolBar = nullptr;
    HelpViewer *m_help = nullptr;
    QList<std::function<void(Page)>> m_pageShownHandlers;
    QString m_currentFile;
    int m_lowerPanelHeight = 150;
    bool m_lowerPanelOpen = false;
    bool m_firstShowDone = false;
    bool m_pageChosen = false;
    bool m_savedAtSessionEnd = false;
    bool m_loading = false;
    bool m_saving = false;
    // Saves while the pupil works: a record change, a pause in typing, the latest for typing, and
    // the retry after a failed one.
    QTimer *m_recordSave = nullptr;
    QTimer *m_typingPauseSave = nullptr;
    QTimer *m_typingLatestSave = nullptr;
    QTimer *m_retrySave = nullptr;
    QString m_lastSaveError;
};
