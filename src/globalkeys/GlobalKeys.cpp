/*
 * Holds the decisions behind the global keys as functions of their arguments, with no access to
 * widgets. The caller describes the screen or the typed character and gets back a help page name
 * or a yes or no. Window names and their pages come from one table, which also supplies the list
 * of windows to look for.
 */
#include "globalkeys/GlobalKeys.h"

namespace globalkeys {

namespace {

struct WindowPage
{
    const char *window;
    const char *page;
};

// About, agreement, students, picture catalogue, statistics chart, word speed, totals, line picker,
// short-translation editor, voice settings, the two find windows.
constexpr WindowPage windowPages[] = {
    { "TFormAbout", "pred.html" },
    { "TForm8", "lic.html" },
    { "TForm6", "dopv.html" },
    { "TForm2", "risklav.html" },
    { "TFormStat", "rStat_ob.html" },
    { "TFormStatWV", "tstatw.html" },
    { "TFormItog", "rStat_ob.html" },
    { "TFormSelectStrFile", "gotostr.html" },
    { "TFormEditDic", "transl.html" },
    { "TFormSAPI", "sapi.html" },
    { "TFormFindStr", "transl.html" },
    { "TFormFind", "transl.html" },
};

} // namespace

QString helpPage(const Screen &s)
{
    QString page;
    if (s.mainVisible && s.page == Page::Exercise)
        page = QStringLiteral("rUpr.html");
    if (s.mainVisible && s.page == Page::Execution) {
        page = QStringLiteral("rVypoln.html");
        if (s.translationPanelShown)
            page = QStringLiteral("transl.html");
    }
    // Unlike the two pages above, this one and the game page don't depend on mainVisible. The tab
    // is recognised by its exact caption, so a changed caption leaves the page empty.
    if (s.page == Page::Statistics) {
        if (s.statsTab == u"Общая")
            page = QStringLiteral("rStat_ob.html");
        else if (s.statsTab == u"По проблемным словам")
            page = QStringLiteral("rStat_pw.html");
        else if (s.statsTab == u"Ошибки озвучивания")
            page = QStringLiteral("rStat_ers.html");
        else if (s.statsTab == u"По клавишам")
            page = QStringLiteral("rStat_keys.html");
    }
    if (s.page == Page::Game)
        page = QStringLiteral("rGame.html");
    // The loop doesn't stop at a match, so the last shown row wins: with TForm2 and TFormFind both
    // shown the result is transl.html. Row order is therefore priority.
    for (const WindowPage &w : windowPages) {
        if (s.shownWindows.contains(QLatin1String(w.window)))
            page = QLatin1String(w.page);
    }
    return page;
}

QStringList helpWindows()
{
    QStringList names;
    for (const WindowPage &w : windowPages)
        names.append(QLatin1String(w.window));
    return names;
}

bool closesFloatingWindow(
    QChar typed, bool hideOnBlank, QChar lastTyped, const std::function<bool()> &inputIsOneBlankLine)
{
    if (typed == Escape)
        return true;
    if (!hideOnBlank)
        return false;
    if (typed == QLatin1Char(' '))
        return true;
    // Control characters such as Enter (13) or Tab (9), and the null character, stop here.
    if (typed <= QLatin1Char(' '))
        return false;
    // For "a" typed after a blank the left side is already true and the callback isn't called.
    return lastTyped == QLatin1Char(' ') || inputIsOneBlankLine();
}

bool isOneBlankLine(const QString &text)
{
    // The line break is tested first because trimming would strip it: "\n" alone is two lines.
    // Empty text counts as blank.
    return !text.contains(QLatin1Char('\n')) && text.trimmed().isEmpty();
}

} // namespace globalkeys
