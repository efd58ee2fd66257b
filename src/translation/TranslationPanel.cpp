/*
 * Ties the dictionary, the translation windows and the translated words list together. Its
 * commands call showTranslation(), and the outcome comes back through the target chooser and the
 * dictionary's signals: chooseTarget() picks a window, then shown() labels and activates it, or
 * notFound() returns to the window that was active before. m_target and m_activeBefore carry this
 * between the callbacks, so they describe the latest choice only. Speaking goes through a speaker
 * looked up at each call.
 */
#include "translation/TranslationPanel.h"

#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "dictionary/ShortLine.h"
#include "platform/Rtf.h"
#include "translation/TranslatedWords.h"
#include "translation/TranslationWindows.h"
#include "translation/WordText.h"

#include <QAction>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// One row for each option, matched to the Option enum by position, so the table and the enum must
// keep the same order.
struct OptionSpec
{
    const char *name;
    const char *caption;
    bool on;
};

// Menu item names and captions, and the defaults of a first run.
const OptionSpec kOptions[TranslationPanel::OptionCount] = {
    { "NPer1", "Отобразить с примерами", false },
    { "NPerSimilarity", "2,3 Подобие", true },
    { "NPer4", "4. Перевод в следующем окне", true },
    { "NPer5", "5. Перевод после озвучива-ия", true },
    { "NPer6", "6. Озвучи-е после перевода", true },
    { "NPer7", "7. Показать словарь и аббрев.", true },
    { "NPer8", "8. Показать переводы и симв.", true },
    { "NPer9", "9. Уникальное слово для окна", true },
};

} // namespace

TranslationPanel::TranslationPanel(Dictionary &dictionary, ShortDictionary &shortDictionary, QObject *parent)
    : QObject(parent)
    , m_dictionary(dictionary)
    , m_short(shortDictionary)
    , m_windows(new TranslationWindows(this))
    , m_words(new TranslatedWords(this))
{
    for (int i = 0; i < OptionCount; ++i) {
        auto *action = new QAction(QString::fromUtf8(kOptions[i].caption), this);
        action->setObjectName(QString::fromLatin1(kOptions[i].name));
        action->setCheckable(true);
        // Set before toggled is connected, so the defaults cause no optionChanged() and no new
        // translation.
        action->setChecked(kOptions[i].on);
        m_options[i] = action;
        const auto which = Option(i);
        connect(action, &QAction::toggled, this, [this, which](bool on) {
            if (which == WithExamples) {
                m_dictionary.setWithExamples(on);
                // While pageActivated() copies a window's tag into the option, the card already
                // has the matching form and must not be shown again.
                if (!m_syncingExamples)
                    reshowActive();
            } else if (which == Similarity) {
                // Passes the stored direction again, because the effective setting depends on both
                // the option and m_longer.
                setSimilarityLonger(m_longer);
            }
            Q_EMIT optionChanged(which, on);
        });
    }
    // The defaults were set before the handlers existed, so they are handed to the dictionary
    // here; the actions must exist by now, as isOn() reads them.
    m_dictionary.setWithExamples(isOn(WithExamples));
    setSimilarityLonger(false);
    m_dictionary.setPanelVisible(false);
    m_dictionary.setTarget(m_windows->document(0));
    m_dictionary.setTargetChooser([this](const QString &key) { return chooseTarget(key); });
    connect(&m_dictionary, &Dictionary::translationShown, this, &TranslationPanel::shown);
    connect(&m_dictionary, &Dictionary::translationNotFound, this, &TranslationPanel::notFound);
    connect(&m_dictionary, &Dictionary::missingFilesReported, this, [this] {
        // The report went into the target: the first window is made active and holds it.
        m_windows->setActive(0);
        Dictionary::writeMissingFilesReport(m_windows->document(0));
        m_windows->setCaption(0, QString());
    });
}

bool TranslationPanel::isOn(Option option) const
{
    return m_options[option]->isChecked();
}

void TranslationPanel::setOn(Option option, bool on)
{
    m_options[option]->setChecked(on);
}

void TranslationPanel::setSimilarityLonger(bool longer)
{
    m_longer = longer;
    using S = Dictionary::Similarity;
    // Off wins over the direction, but m_longer is kept, so switching the option on later brings
    // back the last direction.
    m_dictionary.setSimilarity(!isOn(Similarity) ? S::Off : (longer ? S::Longer : S::Shorter));
}

void TranslationPanel::toggleSimilarity(bool longer)
{
    if (isOn(Similarity)) {
        setOn(Similarity, false);
        return;
    }
    // Stored before the option goes on, because the toggled handler reads m_longer to set the
    // direction.
    m_longer = longer;
    setOn(Similarity, true);
}

bool TranslationPanel::translateAfterSpeaking() const
{
    // Any speech call in progress that holds the counter above zero makes the option read as off,
    // whatever its check mark says.
    return m_suspendOption5 == 0 && isOn(TranslateAfterSpeaking);
}

void TranslationPanel::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    m_dictionary.setPanelVisible(shown);
    Q_EMIT shownChanged(shown);
    if (shown) {
        // The dictionary already knows that the panel is visible when the text left pending is
        // taken and translated.
        const QString pending = m_dictionary.takePendingText();
        if (!pending.isEmpty())
            m_dictionary.showTranslation(pending, true);
    }
}

void TranslationPanel::setCompact(bool compact)
{
    if (m_compact == compact)
        return;
    m_compact = compact;
    Q_EMIT compactChanged(compact);
}

// Returns true when a card is to be written into the chosen target. It returns false when choose()
// reports the word as done: then only the short dictionary row is looked up and the page is
// brought up, and m_target stays as it was.
bool TranslationPanel::chooseTarget(const QString &key)
{
    // Taken before choose() runs, so that notFound() can go back to the window that was active
    // before the attempt.
    m_activeBefore = m_windows->active();
    // This default, the active window and not done, stays in force while the choice is suspended;
    // reshowActive() relies on it to redraw a card in its own window.
    TranslationWindows::Choice choice { m_windows->active(), false };
    if (!m_suspendChoice)
        choice = m_windows->choose(key, isOn(WithExamples), isOn(NextWindow), isOn(UniqueWordPerWindow));
    if (choice.done) {
        m_short.findShortTranslation(key, true);
        Q_EMIT cardShown(choice.target);
        return false;
    }
    m_target = choice.target;
    m_dictionary.setTarget(m_windows->document(m_target));
    return true;
}

void TranslationPanel::shown(const QString &caption, bool withExamples, bool addToList)
{
    m_windows->setCaption(m_target, caption);
    m_windows->setTag(m_target, withExamples);
    m_windows->setActive(m_target);
    if (addToList) {
        const QString word = m_dictionary.lastShownWord();
        const qsizetype row = m_short.indexOf(word, true);
        // A word missing from the short dictionary (row -1) stands in for its own line. For a
        // user's card the last argument is true, so the list entry is matched without regard to
        // case.
        m_words->record(word, row >= 0 ? m_short.line(row) : word, m_dictionary.lastShownWasUserCard());
    }
    Q_EMIT cardShown(m_target);
}

void TranslationPanel::notFound()
{
    m_windows->setActive(m_activeBefore);
}

void TranslationPanel::reshowActive()
{
    const int active = m_windows->active();
    const QString caption = m_windows->caption(active);
    // An empty caption means there is no card to redraw. The missing files report clears the
    // caption of window 0, so the report is left standing too.
    if (caption.isEmpty())
        return;
    m_suspendChoice = true;
    // The guard lifts the suspension on every way out; otherwise later words would all go into the
    // active window.
    const auto restore = qScopeGuard([this] { m_suspendChoice = false; });
    m_dictionary.showTranslation(caption, false);
}

void TranslationPanel::speakWord(const QString &word, bool forced)
{
    WordSpeaker *speaker = m_speaker ? m_speaker() : nullptr;
    if (!speaker)
        return;
    // A counter rather than a flag: if one speech call runs inside another, option 5 comes back
    // only when the outer one returns.
    ++m_suspendOption5;
    const auto restore = qScopeGuard([this] { --m_suspendOption5; });
    speaker->speakWord(word, { false, forced });
}

void TranslationPanel::speakWords(const QString &text, bool forced)
{
    WordSpeaker *speaker = m_speaker ? m_speaker() : nullptr;
    if (!speaker)
        return;
    ++m_suspendOption5;
    const auto restore = qScopeGuard([this] { --m_suspendOption5; });
    speaker->speakWords(text, { false, forced });
}

void TranslationPanel::speakDoubleClicked(int i, const QString &selection)
{
    WordSpeaker *speaker = m_speaker ? m_speaker() : nullptr;
    const QString text = selection.trimmed();
    if (!speaker || text.isEmpty() || !speaker->speaksOnDoubleClick())
        return;
    // The window's own word goes through speakWords(), which holds option 5 off. Other text is
    // handed to the speaker directly, so option 5 keeps its setting while it is spoken.
    if (text == m_windows->caption(i)) {
        speakWords(text, true);
        return;
    }
    speaker->speakWords(text, { false, true });
}

void TranslationPanel::translate(const QString &text)
{
    m_dictionary.showTranslation(text, true);
    if (isOn(SpeakAfterTranslation))
        speakWord(text, false);
}

void TranslationPanel::translateSelection(const QString &selection)
{
    const QStringList parts
        = wordtext::stripSoundPunctuation(selection).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    for (const QString &part : parts)
        m_dictionary.showTranslation(part, true);
    if (isOn(SpeakAfterTranslation))
        speakWords(selection, false);
}

void TranslationPanel::selectEntry(int row)
{
    if (row < 0 || row >= m_words->rowCount())
        return;
    m_words->setSelectedRow(row);
    // Selecting only looks the word up in the short dictionary; the full card is left to
    // openEntry().
    m_short.findShortTranslation(m_words->word(row), true);
}

void TranslationPanel::openEntry(int row, bool moveToTop)
{
    if (row < 0 || row >= m_words->rowCount())
        return;
    // Taken as a copy before moveToTop() changes the rows, because the same word is still needed
    // for speaking.
    const QString word = m_words->word(row);
    m_words->setSelectedRow(row);
    m_dictionary.setLastShownWord(word);
    m_dictionary.showTranslation(word, false);
    if (moveToTop)
        m_words->moveToTop(row);
    if (isOn(SpeakAfterTranslation))
        speakWord(word, true);
}

void TranslationPanel::openDictionaryRow(qsizetype row)
{
    if (row < 0 || row >= m_short.lineCount())
        return;
    // The list row is a whole line, so its word part is cut out before translating and speaking.
    const QString word = shortline::wordPart(m_short.line(row));
    m_dictionary.setLastShownWord(word);
    m_dictionary.showTranslation(word, true);
    if (isOn(SpeakAfterTranslation))
        speakWord(word, true);
}

void TranslationPanel::pageActivated(int i)
{
    m_windows->setActive(i);
    const QString caption = m_windows->caption(i);
    if (caption.isEmpty())
        return;
    m_short.findShortTranslation(caption, true);
    // The tag tells whether the window's card was made with examples; the option follows it, so
    // the check mark matches the card on view.
    if (m_windows->tag(i) != isOn(WithExamples)) {
        m_syncingExamples = true;
        setOn(WithExamples, m_windows->tag(i));
        m_syncingExamples = false;
    }
}

void TranslationPanel::previousWindow()
{
    // Going through pageActivated() makes the short dictionary and the examples option follow the
    // window, just as when its page is activated directly.
    pageActivated(m_windows->previousUsed());
}

void TranslationPanel::nextWindow()
{
    pageActivated(m_windows->nextUsed());
}

bool TranslationPanel::addToShortTranslation(const QString &selection)
{
    const QString sel = selection.trimmed();
    if (sel.isEmpty())
        return false;
    // The line to extend is found by the active window's caption, not by the row selected in the
    // short dictionary list.
    const qsizetype row = m_short.findShortTranslation(m_windows->caption(m_windows->active()), true);
    if (row < 0)
        return false;
    const QString line = m_short.line(row).trimmed();
    const qsizetype bracket = line.indexOf(QLatin1Char('['));
    QString updated;
    // Adding run to "go=walk [x]" gives "go=walk, run [x]", so the bracketed part stays at the
    // end. "go=walk" becomes "go=walk, run", and a bare "go" becomes "go=run".
    if (line.contains(QLatin1Char('=')) && bracket >= 0)
        updated = line.left(bracket).trimmed() + QStringLiteral(", ") + sel + QLatin1Char(' ')
            + line.mid(bracket).trimmed();
    else if (line.contains(QLatin1Char('=')))
        updated = line + QStringLiteral(", ") + sel;
    else
        updated = line + QLatin1Char('=') + sel;
    m_short.setLine(row, updated);
    m_short.selectRow(row);
    return true;
}

QString TranslationPanel::hintAddition(const QString &word, const QString &line, bool withTranslation)
{
    // For the word go with the translation part walk the result is "go (walk)"; without an equals
    // sign or a translation the word is returned alone.
    if (!withTranslation || !line.contains(QLatin1Char('=')))
        return word;
    const QString translation = shortline::translationPart(line);
    return translation.isEmpty() ? word : word + QStringLiteral(" (") + translation + QLatin1Char(')');
}

QString TranslationPanel::appendToHint(const QString &hint, const QString &addition)
{
    if (hint.isEmpty())
        return addition;
    return hint.trimmed() + QLatin1Char(' ') + addition;
}

QString TranslationPanel::userCardPath(int i) const
{
    QTextDocument *doc = m_windows->document(i);
    if (!doc)
        return {};
    // The file is named after the first line of the text as it stands in the window, not after the
    // window's caption, so editing that line changes the offered name.
    const QString first = doc->firstBlock().text().trimmed();
    return m_dictionary.userCardPath(first, isOn(WithExamples));
}

// The result and the error text tell only about the write to path. The second variant is written
// without an error report and does not affect the return value.
bool TranslationPanel::saveUserCard(int i, const QString &path, QString *error)
{
    QTextDocument *doc = m_windows->document(i);
    if (!doc || !rtf::writeFile(path, *doc, error))
        return false;
    const QString first = doc->firstBlock().text().trimmed();
    // The negated option gives the name of the other variant: with examples on, this is the path
    // without them. An existing file there is left as it is, so a card edited separately for that
    // variant is kept.
    const QString other = m_dictionary.userCardPath(first, !isOn(WithExamples));
    if (!QFileInfo::exists(other))
        rtf::writeFile(other, *doc, nullptr);
    return true;
}
