#pragma once

#include "frame/widgets/Module.h"
#include "stats/WordLists.h"

#include <QObject>

class AppContext;
class ExerciseRunner;
class InputWindows;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QSpinBox;
class QTimer;
class StatsTable;
class TypingSession;
class WordListModel;

// The tabs "По проблемным словам" and "Ошибки озвучивания" of the statistics page: the word
// lists, choosing words from them and running the chosen words as an exercise.
class WordListsModule : public QObject, public Module
{
    Q_OBJECT
public:
    WordListsModule();
    ~WordListsModule() override;

    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    // The list views by their names (ListBox1 … ListBox5, ListBoxErrSound); null until their tab is shown.
    enum Kind { Problem, Speeds, Frequent, Translation, Sound, Selected, KindCount };
    QListView *view(Kind k) const { return m_views[k]; }
    // The frequent words are read from the program at the first call for them.
    WordListModel *model(Kind k) const;

    void selectFrom(Kind source);
    void randomChoice();
    void removeSelected();
    void sortList(Kind k, int sortKey);
    void selectAll();
    void copySelected(bool wordsOnly);
    void deleteSelected();
    void runSelectedWords();
    // Prepares the context menu for the list that has the focus.
    void preparePopup();
    // Made with the first list view.
    QMenu *popupMenu() const { return m_popup; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tabShown(QWidget *tab);
    void makePopup();
    QWidget *buildProblemTab();
    QWidget *buildSoundTab();
    QListView *makeView(Kind k, const QString &name, QWidget *parent);
    QWidget *sortButtons(Kind k, QWidget *parent);
    Kind focusedKind() const;
    QStringList selectedEntries(Kind k) const;
    void updateCaption();
    void countEdited();

    AppContext *m_context = nullptr;
    WordLists *m_lists = nullptr;
    ExerciseRunner *m_runner = nullptr;
    TypingSession *m_session = nullptr;
    InputWindows *m_windows = nullptr;
    StatsTable *m_table = nullptr;
    // Filled the first time each is shown.
    QWidget *m_problemTab = nullptr;
    QWidget *m_soundTab = nullptr;
    QListView *m_views[KindCount] = {};
    QWidget *m_viewports[KindCount] = {};
    WordListModel *m_models[KindCount] = {};
    mutable bool m_frequentRead = false;
    QLabel *m_caption = nullptr;
    QCheckBox *m_repeat = nullptr;
    QLineEdit *m_count = nullptr;
    QSpinBox *m_countSpin = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_info = nullptr;
    QAction *m_sortWords = nullptr;
    QAction *m_sortCount = nullptr;
    QAction *m_sortFrequency = nullptr;
    QAction *m_sortSpeed = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_copyWords = nullptr;
    QAction *m_delete = nullptr;
    QTimer *m_retry = nullptr;
    Kind m_lastFocused = Problem;
    bool m_repeatWords = false;
};
