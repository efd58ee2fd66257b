// Load settings and Save settings of the main window: everything the program remembers
// between runs, read and written in one fixed order, because several handlers that run
// while loading depend on values read before them.
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/TypingController.h"
#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "platform/IniFile.h"
#include "platform/PathForms.h"
#include "platform/Prompts.h"
#include "platform/Rtf.h"
#include "platform/TextFiles.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/InfoPanel.h"
#include "session/widgets/Speedometer.h"
#include "session/widgets/TypingEdit.h"
#include "settings/SettingsReader.h"
#include "stats/SlowWords.h"
#include "stats/StatsTable.h"
#include "stats/WordLists.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Section names of sys.ini. readSettings and writeSettings share them, so a value saved under a
// name is looked up under the same one; renaming a section cuts off values that students have
// already stored.
const QString Upr = QStringLiteral("UPR");
const QString Form = QStringLiteral("FORM");
const QString RichEdit = QStringLiteral("RICHEDIT");
const QString Memo = QStringLiteral("MEMO");
const QString UprFont = QStringLiteral("UPR_FONT");
const QString Chart = QStringLiteral("CHART");

// Used when the MEMO section lacks a value. The background key named here is also handed to
// writeFontGroup on saving, so reading and writing cannot drift apart; the same holds for the two
// groups below.
const FontGroupDefaults MemoDefaults { QStringLiteral("Times New Roman"), -16, 12, StoredColour::WindowText,
    QStringLiteral("COLOREDIT0"), StoredColour::WindowBackground };
const FontGroupDefaults RichEditDefaults { QStringLiteral("Times New Roman"), -16, 12, 12632256,
    QStringLiteral("COLOREDIT1"), StoredColour::WindowBackground };
const FontGroupDefaults UprFontDefaults { QStringLiteral("Times New Roman"), -16, 12,
    StoredColour::WindowText, QStringLiteral("COLOR"), StoredColour::WindowBackground };

// The word lists kept as list files, in the order they are loaded.
struct ListFile
{
    // File name only; the loops that use it put the data folder and a slash in front. It is
    // converted as Latin-1, so keep it to plain characters.
    const char *name;
    WordLists::List list;
};
// Both loading and saving walk this table, so a list added here is read and written without
// further code. ProblemWords is left out because LBox1.rh is handled by itself, ahead of these.
constexpr ListFile LateListFiles[] = {
    { "LBoxErrS.rh", WordLists::SoundErrors },
    { "LBox2.rh", WordLists::SelectedWords },
    { "LBox4.rh", WordLists::WordSpeeds },
    { "LBox5.rh", WordLists::TranslationErrors },
};

// Shows the hourglass for as long as it lives.
struct BusyCursor
{
    // Override cursors form a stack in Qt, so each one set must be restored exactly once. Leaving
    // that to the destructor covers the early exit when readSettings throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single set, so copying is ruled out.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Reads the same palette role that setBackground writes, so a colour chosen or loaded is the one
// saved later.
QColor backgroundOf(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// Works on a copy of the widget's present palette and changes one role, so the text and selection
// colours stay as they were.
void setBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// A list file's lines; a missing or unreadable file gives an empty list.
QStringList readListFile(const QString &path)
{
    const textfiles::Lines lines = textfiles::readLines(path);
    return lines.status == textfiles::ReadStatus::Ok ? lines.lines : QStringList();
}

// The student's settings file and the program-wide one; without a student they are one file.
struct SettingsFiles
{
    IniFile student;
    IniFile programWide;
    // True when both paths name one file. programWide is then neither loaded nor saved.
    bool same = false;

    // Gives the object that program-wide values must be written to. With one shared file that has
    // to be the student object: two objects over the same path would each save their own contents,
    // and the later save would undo the earlier.
    IniFile &wide() { return same ? student : programWide; }
};

} // namespace

// Built anew from dataFolder() on each call, so it follows a change of student; do not keep the
// result across one.
QString MainWindow::settingsFilePath() const
{
    return dataFolder() + QStringLiteral("/sys.ini");
}

// Has three outcomes: a settings file that fails to load gives a message and nothing more is
// applied; an absent one gives the first-run state; a present one goes through readSettings. The
// table's trailing row is reset before any of these is known.
void MainWindow::loadSettings()
{
    m_statsTable->resetTrailingRow();
    IniFile settings(settingsFilePath());
    QString error;
    // An absent file is expected to pass this test, since exists() further down is what selects
    // the first-run state.
    if (!settings.load(&error)) {
        m_services.prompts->error(QStringLiteral("Внимание!!!"), error);
        return;
    }
    IniFile programWide(m_services.folder.sysFolder() + QStringLiteral("/sys.ini"));
    // The result is not checked: trouble with the program-wide file does not keep the student's
    // own settings from being applied.
    programWide.load();
    if (!settings.exists()) {
        applyFirstRunState();
        // This value lives in the program-wide file, so it is read even for a student who has no
        // settings yet.
        m_statsTable->readDeletionForbidden(programWide);
        return;
    }

    // The message is carried out of the block so that the busy cursor is gone before the error box
    // opens and waits for the user.
    QString stoppedAt;
    {
        BusyCursor busy;
        try {
            readSettings(SettingsReader(settings), programWide);
        } catch (const SettingsValueError &bad) {
            // Reading ends at the first bad value. What was applied before it stays in force, and
            // the settings after it keep their present state.
            stoppedAt = bad.message();
        }
    }
    if (!stoppedAt.isEmpty())
        m_services.prompts->error(QStringLiteral("Внимание!!!"), stoppedAt);
}

// Applies each value to its widget or object as soon as it is read, without collecting them first,
// so a SettingsValueError thrown midway leaves the earlier part applied. Moving a line can change
// the result: the page must be shown before the panel height, and the hint text loaded before its
// caret and word list. A new setting needs its counterpart in writeSettings under the same section
// and key.
void MainWindow::readSettings(const SettingsReader &r, const IniFile &programWide)
{
    TypingSession *session = m_typing->session();
    TypingTimer *timer = m_typing->timer();
    TextOptions *options = m_typing->textOptions();
    TypingEdit *hint = m_executionPage->hintEdit();
    TypingEdit *input = m_executionPage->inputEdit();
    const QString folder = dataFolder();

    // The window: maximized, or normal at the stored size within the screen.
    const int state = r.integer(Form, u"STATE", 0);
    // writeSettings stores 2 for a maximized window and 0 for anything else; a value other than 2
    // is treated as normal here.
    if (state == 2) {
        setWindowState(Qt::WindowMaximized);
    } else {
        // The stored size may come from a larger screen: a width of 1920 on a screen with 1366
        // available becomes 1366. Without a screen, 800 by 600 is the limit.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 800, 600);
        const int width = qMin(r.integer(Form, u"WIDTH", 800), screen.width());
        const int height = qMin(r.integer(Form, u"HEIGHT", 600), screen.height());
        setWindowState(Qt::WindowNoState);
        resize(width, height);
    }

    // The exercise list and the exercise in progress.
    m_exercisePage->setSelectedIndex(r.integer(Upr, u"VYBR", 1));
    // Must be set before the end of this method, where the running number decides what the status
    // line shows.
    m_typing->setRunningExercise(r.integer(Upr, u"VYP", 0));
    timer->setAvgSpeedColor(r.integer(Upr, u"AvgSpeedColor", 0));
    // The path was shortened by shortenPathB when saved, so it has to be expanded with the same
    // folders before use.
    setCurrentFileName(expandPathB(r.text(Upr, u"filenameUPR"), m_services.folder));

    // Values 0 and 2 both open the exercise page and 1 the execution page; any other number leaves
    // the current page alone. This comes before the panel height because that step asks which page
    // is showing.
    const int page = r.integer(Form, u"ACTIVEPAGE", 0);
    if (page == 0 || page == 2)
        showPage(Page::Exercise);
    else if (page == 1)
        showPage(Page::Execution);
    // The default -100 marks a missing key, in which case the present height is kept. Other
    // negative values are raised to 0, and 0 means closed: -5 gives height 0 and a closed panel,
    // 150 gives an open one. The splitter is touched only on the execution page; elsewhere the two
    // members just remember the state.
    const int lowerHeight = r.integer(Form, u"PANEL1_HEIGHT", -100);
    if (lowerHeight != -100) {
        m_lowerPanelHeight = qMax(0, lowerHeight);
        m_lowerPanelOpen = m_lowerPanelHeight > 0;
        if (currentPage() == Page::Execution)
            restoreLowerPanel();
    }
    // Again -100 stands for a missing key, and other negative values are ignored too. While the
    // window is hidden the height is only remembered, because the splitter has no final size to
    // divide yet.
    const int hintHeight = r.integer(Form, u"RICHEDIT1_HEIGHT", -100);
    if (hintHeight != -100 && hintHeight >= 0) {
        m_hintHeight = hintHeight;
        if (isVisible())
            applyHintHeight();
    }
    m_speedometer->showAction()->setChecked(r.textFlag(Form, u"ColorPV", false));

    // The information panel and the counters of the session in progress.
    const QString errors = r.text(Upr, u"Er", QStringLiteral("0"));
    m_infoPanel->setErrorsText(errors);
    // Compared as text: anything other than exactly "0" turns the counter red.
    m_infoPanel->setErrorsRed(errors != QStringLiteral("0"));
    m_infoPanel->setCharsText(r.text(Upr, u"KSs", QStringLiteral("0")));
    timer->setWordCountText(r.text(Upr, u"KSt", QStringLiteral("0")));
    timer->setAverageSpeedText(r.text(Upr, u"SS", QStringLiteral("0")));
    timer->setAverageRhythmText(r.text(Upr, u"SR", QStringLiteral("0")));
    timer->setTimeText(r.text(Upr, u"Vr", QStringLiteral("00:00:00")));
    timer->setKolsec(float(r.integer(Upr, u"kolsec", 0)));
    r.integer(Upr, u"kolstr", 0); // the word count is counted from the input text again
    session->restoreCharacterCount(r.integer(Upr, u"kolsim", 0));
    timer->setRitm(r.integer(Upr, u"ritm", 0));
    timer->setNritm(r.integer(Upr, u"Nritm", 0));
    timer->setSss(r.integer(Upr, u"sss", 0));
    timer->wordSpeedChart()->clear();
    // Comes from the program-wide file, unlike the values around it; writeSettings puts it back
    // through wide().
    m_statsTable->readDeletionForbidden(programWide);
    timer->setNss(r.integer(Upr, u"nss", 0));
    session->kolerr = r.integer(Upr, u"kolerr", 0);
    timer->setFlagsim(r.integer(Upr, u"flagsim", 0));
    timer->setSkolsim(r.integer(Upr, u"skolsim", 0));
    session->pindx = r.integer(Upr, u"pindx", -1);
    session->pozpindx = r.integer(Upr, u"pozpindx", 0);

    // Colours of the schemes and of the word being typed, the information panel's size.
    m_schemes.dark = r.flag(Form, u"COLORSHEMEBLACK", false);
    m_typing->setDarkScheme(m_schemes.dark);
    m_typing->setSavedTextColour(r.colour(RichEdit, u"FONTCOLOR2", StoredColour::WindowText));
    m_typing->setHighlightColours(
        r.colour(RichEdit, u"ColorSelWord1", 16711680), r.colour(RichEdit, u"ColorSelWord2", 65280));
    // A default-constructed set supplies the fallback for each missing colour, so the standard
    // colours are defined in one place.
    const ColourSchemes defaults;
    for (int i = 0; i < 2; ++i) {
        // Keys count from 1 while the arrays count from 0: i = 0 reads ColorScheme1Color_1 for the
        // hint background and ColorScheme1Color_2 for the input background. The ending _1 means
        // the hint window, _2 the input window.
        const QString n = QString::number(i + 1);
        m_schemes.hintBackground[i] = r.colour(Form, QStringLiteral("ColorScheme%1Color_1").arg(n),
            StoredColour::fromColour(defaults.hintBackground[i]));
        m_schemes.hintText[i] = r.colour(Form, QStringLiteral("ColorScheme%1FontColor_1").arg(n),
            StoredColour::fromColour(defaults.hintText[i]));
        m_schemes.inputBackground[i] = r.colour(Form, QStringLiteral("ColorScheme%1Color_2").arg(n),
            StoredColour::fromColour(defaults.inputBackground[i]));
        m_schemes.inputText[i] = r.colour(Form, QStringLiteral("ColorScheme%1FontColor_2").arg(n),
            StoredColour::fromColour(defaults.inputText[i]));
    }
    m_menu->action(QStringLiteral("N244"))->setChecked(r.flag(RichEdit, u"NoSelWord", false));
    m_infoPanel->bigPanelAction()->setChecked(r.flag(Form, u"PANELINFOBIG", false));
    applyWidthRules();

    // The table reports a bad value by returning false. Turning that into SettingsValueError gives
    // it the same way out as a bad value found by the reader, so loadSettings shows one message
    // for both.
    QString bad;
    if (!m_statsTable->readRowCounts(r.ini(), &bad))
        throw SettingsValueError { bad };

    // Text options.
    options->wholeParagraphAction()->setChecked(r.flag(Upr, u"UTTER_CRASH", false));
    options->autoAdvanceAction()->setChecked(r.flag(Upr, u"AUTO_UTTER_CRASH", false));
    options->wordOrderAction()->setChecked(r.flag(Upr, u"IWORD", false));
    // Not a stored setting: each load turns it off, and writeSettings has no key for it.
    options->autoShuffleAction()->setChecked(false);
    options->bracketSkippingAction()->setChecked(r.flag(Upr, u"NoWORDsk", false));

    m_soundBox->setChecked(r.flag(Upr, u"SOUND", false));
    options->caseAction()->setChecked(r.flag(Upr, u"RWORD", false));
    // Unlike the other flags here, this one defaults to on, so punctuation counts when the key is
    // missing.
    options->punctuationAction()->setChecked(r.flag(Upr, u"USMP", true));
    m_typing->setErrorSoundFile(expandPathB(r.text(Upr, u"SOUNDFILE"), m_services.folder));

    if (!m_statsTable->readColumnSettings(r.ini(), &bad))
        throw SettingsValueError { bad };

    // The input window: its font and background, then its text with its colours.
    const FontGroup memo = readFontGroup(r, Memo, MemoDefaults);
    input->setFont(memo.font);
    input->setDefaultTextColor(memo.text);
    setBackground(input, memo.background);
    {
        // The restored text is the session's own: it is neither a paste nor a change by the pupil.
        const QSignalBlocker quiet(input);
        if (!rtf::readFile(folder + QStringLiteral("/Rich0.rh"), input->document()))
            input->clear();
    }
    {
        // The hint text is replaced with this guard held, here and in applyFirstRunState; keep it
        // around any new code that loads text into the hint window.
        HintDisplay::Guard g(session->display());
        if (!rtf::readFile(folder + QStringLiteral("/Rich1.rh"), hint->document()))
            hint->clear();
    }
    m_typing->wordLists().setList(
        WordLists::ProblemWords, readListFile(folder + QStringLiteral("/LBox1.rh")));
    for (const ListFile &f : LateListFiles)
        m_typing->wordLists().setList(
            f.list, readListFile(folder + QLatin1Char('/') + QLatin1String(f.name)));
    session->sessionErrorWords = readListFile(folder + QStringLiteral("/Errm2.rh"));
    timer->setWordSpeeds(readListFile(folder + QStringLiteral("/WordV.rh")));

    // The hint window's font and background.
    const FontGroup rich = readFontGroup(r, RichEdit, RichEditDefaults);
    {
        HintDisplay::Guard g(session->display());
        hint->setFont(rich.font);
        hint->setDefaultTextColor(rich.text);
        setBackground(hint, rich.background);
    }
    // The session's display keeps its own text colour, and writeSettings saves that one rather
    // than the widget's, so both have to be set.
    session->display().setTextColor(rich.text);

    // The exercise description: its font, colours and background.
    const FontGroup upr = readFontGroup(r, UprFont, UprFontDefaults, false);
    applyDescriptionFont(upr);

    m_menu->action(QStringLiteral("N188"))->setChecked(r.flag(Upr, u"HideTXT1", false));
    m_menu->action(QStringLiteral("N268"))->setChecked(r.flag(Upr, u"HideTXT2", false));

    // Carets, and the word list of the text in the hint window.
    auto placeCaret = [](QTextEdit *edit, int position) {
        // Qt counts the closing paragraph mark as a character, so the last valid position is the
        // count less one. For the text "abc" the count is 4 and a stored 10 becomes 3; an empty
        // document has count 1, which leaves 0. The clamp matters because the text file may no
        // longer match the stored caret.
        QTextCursor c = edit->textCursor();
        c.setPosition(qBound(0, position, edit->document()->characterCount() - 1));
        edit->setTextCursor(c);
    };
    placeCaret(input, r.integer(Upr, u"kur0", 0));
    placeCaret(hint, r.integer(Upr, u"kur1", 0));
    // Needs the hint text already loaded. The highlighting that follows relies on this list and on
    // the word order option set earlier.
    session->buildWordList();
    if (session->options().wordOrder)
        session->highlightNextWord(false, true);
    // Placed a second time so that the stored position holds, whatever building the list and
    // highlighting did to the caret.
    placeCaret(hint, r.integer(Upr, u"kur1", 0));
    // For running numbers 98, 99 and 100 the status line names the current file and the title is
    // composed again; for any other number the status line is emptied.
    const int running = m_typing->runningExercise();
    if (running >= 98 && running <= 100) {
        setStatusText(QStringLiteral("Файл: ") + m_currentFile);
        composeTitle();
    } else {
        setStatusText(QString());
    }

    // The repeat controls of the word speed window.
    SlowWordSettings *slow = m_typing->slowWordSettings();
    slow->setThreshold(r.integer(Chart, u"SWBRDWord", 150));
    slow->setCopies(QString::number(r.integer(Chart, u"SWBRDCopyWord", 1)));
    slow->setRepeatTyping(r.flag(Chart, u"SWRepWord", false));
    updateWordSpeedButton();
}

// Clears the texts, word lists and session errors held in memory, so that those of a student
// loaded earlier do not carry over to one without a settings file. It only changes memory and
// widgets; files appear when settings are saved.
void MainWindow::applyFirstRunState()
{
    TypingSession *session = m_typing->session();
    {
        // Signals are held back as in readSettings, so clearing the window does not pass for
        // typing.
        const QSignalBlocker quiet(m_executionPage->inputEdit());
        m_executionPage->inputEdit()->clear();
    }
    session->restoreCharacterCount(0);
    {
        HintDisplay::Guard g(session->display());
        m_executionPage->hintEdit()->clear();
    }
    for (WordLists::List l : { WordLists::ProblemWords, WordLists::WordSpeeds, WordLists::SelectedWords,
             WordLists::TranslationErrors, WordLists::SoundErrors })
        m_typing->wordLists().setList(l, {});
    session->sessionErrorWords.clear();
    m_typing->timer()->setWordSpeeds({});

    m_exercisePage->setSelectedIndex(-1);

    // The light scheme with its standard colours; the hint text in the window text colour.
    m_schemes = ColourSchemes();
    // m_schemes has just been reset, so the typing code is told the same choice, and the
    // backgrounds below are taken from index 0, the light scheme.
    m_typing->setDarkScheme(false);
    // The same two numbers serve as fallbacks in readSettings; change them together.
    m_typing->setHighlightColours(StoredColour::toColour(16711680), StoredColour::toColour(65280));
    setBackground(m_executionPage->hintEdit(), m_schemes.hintBackground[0]);
    setBackground(m_executionPage->inputEdit(), m_schemes.inputBackground[0]);
    const QColor text = StoredColour::toColour(StoredColour::WindowText);
    m_executionPage->hintEdit()->setDefaultTextColor(text);
    session->display().setTextColor(text);
    m_menu->action(QStringLiteral("N244"))->setChecked(false);

    m_typing->setErrorSoundFile(QString());
    m_statsTable->applyFirstRunState();
}

// Applies the group to the description window and keeps a copy. The background goes through
// setBackground, the text colour through the palette's Text role.
void MainWindow::applyDescriptionFont(const FontGroup &group)
{
    QTextBrowser *description = m_exercisePage->descriptionWindow();
    description->setFont(group.font);
    setBackground(description, group.background);
    // Fetched after setBackground on purpose: a palette copied earlier would put the old
    // background back when it is set.
    QPalette p = description->palette();
    p.setColor(QPalette::Text, group.text);
    description->setPalette(p);
    // writeSettings saves this copy instead of asking the widget, so any later change to the
    // description's look must be recorded here too, as chooseBackgroundColour does.
    m_descriptionFont = group;
}

// Success is silent; on failure the text left by the failing step is shown. The inner block ends
// the busy cursor before the box opens.
bool MainWindow::saveSettings()
{
    QString error;
    bool ok = false;
    {
        BusyCursor busy;
        ok = writeSettings(&error);
    }
    if (!ok)
        m_services.prompts->error(
            QStringLiteral("Внимание!!!"), QStringLiteral("Настройки не сохранены: ") + error);
    return ok;
}

// Works in stages: load the ini files, set the values in memory, write the text and list files,
// and save the ini files after that. A failure while writing texts or lists therefore returns with
// sys.ini on disk untouched, though files written before the failure keep their new contents.
bool MainWindow::writeSettings(QString *error)
{
    const QString folder = dataFolder();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("не удалось создать папку ") + folder;
        return false;
    }
    SettingsFiles files;
    files.student = IniFile(settingsFilePath());
    files.programWide = IniFile(m_services.folder.sysFolder() + QStringLiteral("/sys.ini"));
    // Absolute paths are compared so that two spellings of one location, such as a relative and a
    // full path, are recognised as the same file.
    files.same = QFileInfo(files.student.path()).absoluteFilePath()
        == QFileInfo(files.programWide.path()).absoluteFilePath();
    // The existing contents are loaded before values are set, so saving starts from what is on
    // disk. The program-wide file is loaded only if it is a separate one.
    if (!files.student.load(error) || (!files.same && !files.programWide.load(error)))
        return false;
    IniFile &s = files.student;

    TypingSession *session = m_typing->session();
    TypingTimer *timer = m_typing->timer();
    TextOptions *options = m_typing->textOptions();
    TypingEdit *hint = m_executionPage->hintEdit();
    TypingEdit *input = m_executionPage->inputEdit();
    const TimingTexts &texts = timer->texts();

    s.setValue(Upr, u"VYBR", m_exercisePage->selectedIndex());
    s.setValue(Upr, u"VYP", m_typing->runningExercise());
    s.setValue(Upr, u"AvgSpeedColor", timer->avgSpeedColor());
    s.setValue(Upr, u"filenameUPR", shortenPathB(m_currentFile, m_services.folder));
    s.setValue(Upr, u"Er", m_infoPanel->errorsText());
    s.setValue(Upr, u"KSs", m_infoPanel->charsText());
    s.setValue(Upr, u"KSt", texts.wordCount);
    s.setValue(Upr, u"SS", texts.averageSpeed);
    s.setValue(Upr, u"SR", texts.averageRhythm);
    s.setValue(Upr, u"Vr", texts.time);
    // The fraction is dropped: 12.7 is stored as 12 and comes back as 12.0.
    s.setValue(Upr, u"kolsec", int(timer->kolsec()));
    s.setValue(Upr, u"kolstr", texts.wordCount.toInt());
    s.setValue(Upr, u"kolsim", session->kolsim);
    s.setValue(Upr, u"ritm", timer->ritm());
    s.setValue(Upr, u"Nritm", timer->Nritm());
    s.setValue(Upr, u"sss", timer->sss());
    // Goes to whichever object stands for the program-wide file, matching where loadSettings reads
    // it.
    m_statsTable->writeDeletionForbidden(files.wide());
    s.setValue(Upr, u"nss", timer->nss());
    s.setValue(Upr, u"kolerr", session->kolerr);
    s.setValue(Upr, u"flagsim", timer->flagsim());
    s.setValue(Upr, u"skolsim", timer->skolsim());
    s.setValue(Upr, u"pindx", session->pindx);
    s.setValue(Upr, u"pozpindx", session->pozpindx);

    // The chain stops at the first failure, so error holds the message of the step that failed.
    if (!rtf::writeFile(folder + QStringLiteral("/Rich0.rh"), *input->document(), error)
        || !rtf::writeFile(folder + QStringLiteral("/Rich1.rh"), *hint->document(), error)
        || !textfiles::writeLines(
            folder + QStringLiteral("/LBox1.rh"), m_typing->wordLists().list(WordLists::ProblemWords), error))
        return false;
    for (const ListFile &f : LateListFiles) {
        if (!textfiles::writeLines(
                folder + QLatin1Char('/') + QLatin1String(f.name), m_typing->wordLists().list(f.list), error))
            return false;
    }
    if (!textfiles::writeLines(folder + QStringLiteral("/Errm2.rh"), session->sessionErrorWords, error)
        || !textfiles::writeLines(folder + QStringLiteral("/WordV.rh"), timer->wordSpeeds(), error))
        return false;

    s.setValue(Upr, u"kur0", input->textCursor().position());
    s.setValue(Upr, u"kur1", hint->textCursor().position());
    // A maximized window fills the screen, so its restored size is saved instead; otherwise the
    // size to return to would be lost. Only the maximized state is recorded, every other state
    // counts as 0.
    const bool maximized = windowState() & Qt::WindowMaximized;
    const QRect normal = maximized ? normalGeometry() : geometry();
    s.setValue(Form, u"HEIGHT", normal.height());
    s.setValue(Form, u"WIDTH", normal.width());
    s.setValue(Form, u"STATE", maximized ? 2 : 0);
    writeFlag(s, Form, u"ColorPV", m_speedometer->showAction()->isChecked());
    s.setValue(Form, u"ACTIVEPAGE", int(currentPage()));
    // A closed panel is saved as 0, which readSettings takes as closed.
    s.setValue(Form, u"PANEL1_HEIGHT", lowerPanelHeight());
    s.setValue(Form, u"RICHEDIT1_HEIGHT", hintWindowHeight());
    writeFlag(s, Form, u"PANELINFOBIG", m_infoPanel->isBig());

    writeFlag(s, Form, u"COLORSHEMEBLACK", m_schemes.dark);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        writeColour(s, Form, QStringLiteral("ColorScheme%1Color_1").arg(n), m_schemes.hintBackground[i]);
        writeColour(s, Form, QStringLiteral("ColorScheme%1FontColor_1").arg(n), m_schemes.hintText[i]);
        writeColour(s, Form, QStringLiteral("ColorScheme%1Color_2").arg(n), m_schemes.inputBackground[i]);
        writeColour(s, Form, QStringLiteral("ColorScheme%1FontColor_2").arg(n), m_schemes.inputText[i]);
    }
    writeColour(s, RichEdit, u"FONTCOLOR2", m_typing->savedTextColour());
    writeColour(s, RichEdit, u"ColorSelWord1", m_typing->highlightLight());
    writeColour(s, RichEdit, u"ColorSelWord2", m_typing->highlightDark());
    writeFlag(s, RichEdit, u"NoSelWord", m_typing->noUnderline());

    writeFontGroup(s, UprFont, m_descriptionFont, UprFontDefaults.backgroundKey);
    // Font and colours are read off the input window itself, since no separate copy is kept as
    // there is for the description.
    writeFontGroup(s, Memo, { input->font(), input->defaultTextColor(), backgroundOf(input), 1 },
        MemoDefaults.backgroundKey);
    // The text colour comes from the session's display, the counterpart of the setTextColor call
    // made on loading.
    writeFontGroup(s, RichEdit, { hint->font(), session->display().textColor(), backgroundOf(hint), 1 },
        RichEditDefaults.backgroundKey);

    const SlowWordSettings *slow = m_typing->slowWordSettings();
    s.setValue(Chart, u"SWBRDWord", slow->threshold());
    s.setValue(Chart, u"SWBRDCopyWord", slow->repeatCount());
    writeFlag(s, Chart, u"SWRepWord", slow->repeatTyping());

    m_statsTable->writeSettings(s);

    writeFlag(s, Upr, u"UTTER_CRASH", options->wholeParagraph());
    writeFlag(s, Upr, u"AUTO_UTTER_CRASH", options->autoAdvance());
    writeFlag(s, Upr, u"IWORD", options->wordOrder());
    writeFlag(s, Upr, u"RWORD", options->caseCounted());
    writeFlag(s, Upr, u"USMP", options->punctuationCounted());
    writeFlag(s, Upr, u"SOUND", m_soundBox->isChecked());
    writeFlag(s, Upr, u"NoWORDsk", options->bracketSkipping());
    writeFlag(s, Upr, u"HideTXT1", m_menu->action(QStringLiteral("N188"))->isChecked());
    writeFlag(s, Upr, u"HideTXT2", m_menu->action(QStringLiteral("N268"))->isChecked());
    s.setValue(Upr, u"SOUNDFILE", shortenPathB(m_typing->chosenErrorSoundFile(), m_services.folder));

    // Reached once all text and list files are written. The student's file goes first, then the
    // program-wide one if separate, then the column files; a failure stops the ones after it.
    if (!s.save(error))
        return false;
    if (!files.same && !files.programWide.save(error))
        return false;
    return m_statsTable->saveColumnFiles(folder, error);
}

// On the execution page the splitter holds the real height, including any drag by the user. On
// other pages the remembered height is returned, or 0 when the panel is closed. If the splitter
// has no second part, value(1) gives 0.
int MainWindow::lowerPanelHeight() const
{
    if (currentPage() == Page::Execution) {
        const QList<int> sizes = m_mainSplitter->sizes();
        return sizes.value(1);
    }
    return m_lowerPanelOpen ? m_lowerPanelHeight : 0;
}

// Gives the hint window the remembered height and the rest to its neighbour, keeping the sum:
// sizes 100 and 300 with a height of 150 become 150 and 250. A negative height means none is known
// and leaves the splitter alone.
void MainWindow::applyHintHeight()
{
    if (m_hintHeight < 0)
        return;
    QSplitter *split = m_executionPage->splitter();
    const QList<int> sizes = split->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    split->setSizes({ m_hintHeight, qMax(0, total - m_hintHeight) });
}

// Before the page has been laid out the splitter reports 0; the remembered height is returned
// then, so saving early does not replace the stored value with 0.
int MainWindow::hintWindowHeight() const
{
    const QList<int> sizes = m_executionPage->splitter()->sizes();
    return sizes.value(0) > 0 ? sizes.value(0) : m_hintHeight;
}

void MainWindow::chooseBackgroundColour()
{
    TypingEdit *hint = m_executionPage->hintEdit();
    TypingEdit *input = m_executionPage->inputEdit();
    QWidget *description = m_exercisePage->descriptionWindow();
    // Taken before the colour dialog opens, because the dialog moves the focus. With no focused
    // widget, or one other than the three windows, nothing happens.
    QWidget *target = QApplication::focusWidget();
    if (target != hint && target != input && target != description)
        return;
    const std::optional<QColor> chosen
        = m_services.prompts->chooseColor(QStringLiteral("Цвет фона"), backgroundOf(target));
    if (!chosen)
        return;
    setBackground(target, *chosen);
    // The colour is recorded for the scheme in use only; the other scheme keeps its own, and both
    // are saved.
    const int scheme = m_schemes.current();
    if (target == input) {
        m_schemes.inputBackground[scheme] = *chosen;
    } else if (target == hint) {
        m_schemes.hintBackground[scheme] = *chosen;
        m_typing->checkHighlightColour();
    } else {
        // The description has no colour per scheme, so its background goes into the font group
        // that writeSettings stores.
        m_descriptionFont.background = *chosen;
    }
}
