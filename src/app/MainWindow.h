#pragma once

#include "app/AppServices.h"
#include "app/Pages.h"
#include "settings/ColourSchemes.h"
#include "settings/SettingsReader.h"

#include <QMainWindow>

class ExecutionPage;
class ExercisePage;
class HelpViewer;
class InfoPanel;
class ParagraphOptions;
class Speedometer;
class StatsPage;
class StatsTable;
class MainMenu;
class QCheckBox;
class QLabel;
class QSplitter;
class QStackedWidget;
class QToolButton;
class TypingController;

// TForm1: the frame of the program. It builds the pages, the menus and the lower
// panel and wires them to the subsystems; the subsystems own the state.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static QString baseTitle() { return QStringLiteral("Дактилон v1.8.4 (free version)"); }

    explicit MainWindow(const AppServices &services, QWidget *parent = nullptr);
    ~MainWindow() override;

    void showPage(Page page);
    Page currentPage() const;
    void composeTitle();
    void announceOption(const QString &caption, bool on);
    void setStatusText(const QString &text);
    QString statusText() const;

    // The student whose data folder is in use; empty while none is chosen.
    QString studentName() const { return m_studentName; }
    void setStudentName(const QString &name);
    // The file of exercises 98–100 (its name goes into the title).
    QString currentFileName() const { return m_currentFile; }
    void setCurrentFileName(const QString &path);

    TypingController *typing() const { return m_typing; }
    MainMenu *mainMenu() const { return m_menu; }
    ExercisePage *exercisePage() const { return m_exercisePage; }
    ExecutionPage *executionPage() const { return m_executionPage; }
    QWidget *lowerPanel() const { return m_lowerPanel; }
    HelpViewer *helpViewer();
    StatsTable *statsTable() const { return m_statsTable; }
    // Sys while no student is chosen, else the student's folder under it.
    QString dataFolder() const;

    // Layout rules that depend on the window's width.
    void applyWidthRules();
    // F7: the font of the focused text window (and, if wanted, of the other typing window).
    void chooseTextFont();
    // Shift+F7: the background colour of the focused text window.
    void chooseBackgroundColour();

    // Load settings: the data folder's settings and list files applied in their order (the
    // first-run state when the student has no settings file yet). Save settings: everything
    // written back; false when something could not be written (the rest is then skipped).
    void loadSettings();
    bool saveSettings();
    QString settingsFilePath() const;
    const ColourSchemes &colourSchemes() const { return m_schemes; }

Q_SIGNALS:
    // The first showing: the splash goes, speech connects, start-up timers run.
    void firstShown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolBar();
    void buildMenus();
    void buildPages();
    void onPageShown(Page page);
    void collapseLowerPanel();
    void restoreLowerPanel();
    void enforceLowerPanelCap();
    void readSettings(const SettingsReader &r, const IniFile &programWide);
    bool writeSettings(QString *error);
    void applyFirstRunState();
    void applyDescriptionFont(const FontGroup &group);
    int lowerPanelHeight() const;
    int hintWindowHeight() const;
    // RICHEDIT1_HEIGHT once the pages have their sizes.
    void applyHintHeight();
    void updateWordSpeedButton();
    void recordResult(int exercise);

    AppServices m_services;
    MainMenu *m_menu = nullptr;
    QStackedWidget *m_pages = nullptr;
    QSplitter *m_mainSplitter = nullptr;
    QWidget *m_lowerPanel = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_pageButtons[3] = {};
    QToolButton *m_ruButton = nullptr;
    QToolButton *m_enButton = nullptr;
    QWidget *m_speechPanel = nullptr;
    ExercisePage *m_exercisePage = nullptr;
    ExecutionPage *m_executionPage = nullptr;
    QWidget *m_statsPage = nullptr;
    QWidget *m_gamePage = nullptr;
    HelpViewer *m_help = nullptr;
    InfoPanel *m_infoPanel = nullptr;
    ParagraphOptions *m_paragraphOptions = nullptr;
    Speedometer *m_speedometer = nullptr;
    StatsTable *m_statsTable = nullptr;
    StatsPage *m_generalStats = nullptr;
    TypingController *m_typing = nullptr;
    QString m_studentName;
    QString m_currentFile;
    int m_lowerPanelHeight = 150;
    bool m_lowerPanelOpen = false;
    bool m_firstShowDone = false;
    QCheckBox *m_soundBox = nullptr;
    ColourSchemes m_schemes;
    FontGroup m_descriptionFont;
    int m_hintHeight = -1;
};
