/*
 * Loads the dictionary files in the background and answers look-ups by filling a text document
 * with a card. The data is taken over by apply() through waitUntilLoaded(), which the background
 * task queues on finishing and which an early look-up calls directly, whichever comes first. A
 * look-up in show() tries a user-edited card, then the short dictionary's spelling and, if
 * similarity is on, a related word, and last the index and the card text. finish() then records
 * and announces the shown word. With files missing, look-ups end at once.
 */
#include "dictionary/Dictionary.h"

#include "dictionary/CardReader.h"
#include "dictionary/CardRenderer.h"
#include "dictionary/ShortDictionary.h"
#include "platform/Rtf.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>

#include <malloc.h>

// m_folder is a first value that apply() replaces with the folder the loader reports.
Dictionary::Dictionary(ProgramFolder folder, ShortDictionary *shortDictionary, QObject *parent)
    : QObject(parent)
    , m_programFolder(std::move(folder))
    , m_folder(m_programFolder.path(u"Dic") + QLatin1Char('/'))
    , m_short(shortDictionary)
{
    // A short dictionary read before the load came is read now (or waits for the running load).
    if (m_short)
        m_short->setLoader([this] { waitUntilLoaded(); });
}

// The loader function and the background task both hold this object's address, so the first is
// removed and the second waited for before the members go.
Dictionary::~Dictionary()
{
    if (m_short)
        m_short->setLoader({});
    if (m_loading.valid())
        m_loading.wait();
}

void Dictionary::startLoading()
{
    // The future stays valid from the start of the task until its result is taken, so together the
    // two tests cover both a running and a finished load.
    if (m_loaded || m_loading.valid())
        return;
    // The task works on its own copy of the folder and touches no data members. The call it queues
    // can arrive before the task has returned; get() then waits for the rest.
    m_loading = std::async(std::launch::async, [this, folder = m_programFolder] {
        dicfiles::Loaded data = dicfiles::load(folder);
        // Hand the result over on the user-interface thread; a look-up that came first took it already.
        QMetaObject::invokeMethod(
            this, [this] { waitUntilLoaded(); }, Qt::QueuedConnection);
        return data;
    });
}

void Dictionary::waitUntilLoaded()
{
    if (m_loaded)
        return;
    // get() empties the future, so a result can be taken once; m_loaded keeps later calls from
    // coming here.
    apply(m_loading.valid() ? m_loading.get() : dicfiles::load(m_programFolder));
}

void Dictionary::apply(dicfiles::Loaded data)
{
    // Set before anything else, so that a call back into waitUntilLoaded() from the short
    // dictionary or a connected slot returns instead of loading again.
    m_loaded = true;
    m_folder = data.folder;
    m_abbreviations = std::move(data.abbreviations);
    m_symbols = std::move(data.symbols);
    m_index = DictionaryIndex(std::move(data.index), std::move(data.prefixes));
    if (m_short)
        m_short->setBuffers(
            std::move(data.words), std::move(data.lines), std::move(data.wordRows), data.shippedRows);
    m_missing = data.missing;
    // One missing file is enough to disable look-ups, yet loaded() is still emitted below, so its
    // receivers have to ask isDisabled().
    if (!m_missing.isEmpty()) {
        m_disabled = true;
        writeMissingFilesReport(m_target);
        Q_EMIT missingFilesReported();
    }
    // The reading thread's arena keeps the pages of its temporary copies; hand them back.
    malloc_trim(0);
    Q_EMIT loaded();
}

// The list is fixed and names all the required files; missingFiles() tells which ones were not
// found.
QStringList Dictionary::missingFilesReport()
{
    // The files are made by the build from a Debian package, so the report names the package and
    // the build step rather than a download address, and no sizes: they are not those of a fixed file.
    return {
        QStringLiteral("Для правильной работы перевода необходимо наличие каталога \"Dic\""),
        QStringLiteral("в котором должны быть файлы:"),
        QStringLiteral("En-Ru-Lexaru.dsl;"),
        QStringLiteral("En-Ru-Lexaru.ix1;"),
        QStringLiteral("En-Ru-Lexaru.ix2;"),
        QStringLiteral("En-Ru-Lexaru_abrv.rtf;"),
        QStringLiteral("En-Ru-Lexaru_dic.txt;"),
        QStringLiteral("En-Ru-Lexaru_dic2.txt;"),
        QStringLiteral("En-Ru-Lexaru_simv.rtf"),
        QString(),
        QStringLiteral("Каталог \"Dic\" должен содержать каталог \"RTF\" со своей структурой."),
        QStringLiteral(
            "Каталог \"Dic\" должен содержать каталог \"Image\" с картинками к краткому переводу."),
        QStringLiteral(
            "Эти файлы делает сборка программы (цель program_dictionary) из словаря пакета Debian "
            "mueller7-dict: установите пакет (scripts/install-deps.sh) и соберите программу снова."),
    };
}

void Dictionary::writeMissingFilesReport(QTextDocument *document)
{
    if (!document)
        return;
    document->setPlainText(missingFilesReport().join(QLatin1Char('\n')));
}

// "walk" with examples gives RTF/WA/walk~.rtf, and without them RTF/WA/walk.rtf. A one-letter word
// has a one-letter folder.
QString Dictionary::userCardPath(const QString &word, bool withExamples) const
{
    QString folder;
    if (word.isEmpty())
        folder = QStringLiteral("__");
    else
        folder = word.left(2).toUpper();
    const QString suffix = withExamples ? QStringLiteral("~.rtf") : QStringLiteral(".rtf");
    return m_folder + QStringLiteral("RTF/") + folder + QLatin1Char('/') + word + suffix;
}

std::optional<QString> Dictionary::shorterForm(const QString &target) const
{
    // A target the short dictionary already has needs no shorter form.
    if (!m_short || m_short->indexOf(target, false) >= 0)
        return std::nullopt;
    const auto found = [this](const QString &candidate) { return m_short->indexOf(candidate, true) >= 0; };
    // Lower case is tried before the length test, so short words get this one chance too.
    const QString lower = target.toLower();
    if (lower != target && found(lower))
        return lower;
    if (target.size() <= 3)
        return std::nullopt;
    // Order decides, as the first candidate found wins. "studies" tries "study" before the plain
    // cuts "studie", "studi" and so on; "knives" tries "knife" first. Without an ending rule
    // "walked" goes through "walke" to "walk".
    QStringList candidates;
    if (lower.endsWith(u"ies") || lower.endsWith(u"ier") || lower.endsWith(u"ied"))
        candidates << lower.chopped(3) + QLatin1Char('y');
    if (lower.endsWith(u"iest"))
        candidates << lower.chopped(4) + QLatin1Char('y');
    if (lower.endsWith(u"ves"))
        candidates << lower.chopped(3) + QStringLiteral("fe");
    for (qsizetype n = lower.size() - 1; n >= 1; --n)
        candidates << lower.left(n);
    for (const QString &candidate : std::as_const(candidates))
        if (found(candidate))
            return candidate;
    return std::nullopt;
}

bool Dictionary::showTranslation(const QString &text, bool addToList)
{
    return show(text, addToList, 0);
}

bool Dictionary::show(const QString &text, bool addToList, int depth)
{
    // Recorded before any test, so it holds the request even when nothing is shown. A follow-up
    // call for a related word overwrites it.
    m_lastRequested = text;
    waitUntilLoaded();
    if (m_disabled)
        return false;
    // The text is kept for takePendingText(), so the request can be repeated once the panel is
    // visible.
    if (!m_panelVisible) {
        m_pending = text;
        return false;
    }
    const bool latin = std::any_of(text.begin(), text.end(),
        [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
    if (!latin)
        return false;

    QString word = text.trimmed();
    if (word.isEmpty())
        return false;
    // User card files are named without the padding blank that a one-letter word gets next, so the
    // bare form is kept for them.
    const QString bare = word;
    if (word.size() == 1)
        word.append(QLatin1Char(' '));
    // The first letter keeps its case and the rest is lowered: "WALK" becomes "Walk".
    const QString key = word.left(1) + word.mid(1).toLower();
    if (word == u"- ")
        return false;
    // The chooser may change m_target, so it has to run before the target is used below.
    if (m_chooser && !m_chooser(key))
        return false;

    const QString userCard = userCardPath(bare, m_withExamples);
    // A user-edited card wins over the dictionary's own. If it cannot be read, the look-up goes on
    // as if there were none.
    if (m_target && QFileInfo(userCard).isFile() && rtf::readFile(userCard, m_target)) {
        m_lastWasUserCard = true;
        finish(bare, bare.toLower(), addToList);
        return true;
    }

    QString target = key.toLower();
    if (m_short) {
        const qsizetype row = m_short->findShortTranslation(key, true);
        if (row >= 0)
            target = m_short->word(row);
    }

    // A following call can only end, so the depth guard is a safety net against a list that maps
    // a word to itself in another spelling.
    if (m_similarity == Similarity::Shorter && depth < 4) {
        // The shorter word starts again from the top, so it gets its own window choice and its own
        // user card.
        if (const auto shorter = shorterForm(target))
            return show(*shorter, addToList, depth + 1);
    }

    const auto entry = m_index.find(target, m_similarity == Similarity::Longer);
    if (!entry) {
        // The target has not been cleared yet, so the previous card stays on view.
        Q_EMIT translationNotFound(target);
        return false;
    }
    // The index may answer with a longer headword, which is looked up in its own right. At depth 4
    // the entry found is shown directly.
    if (m_similarity == Similarity::Longer && entry->headword != target && depth < 4)
        return show(entry->headword, addToList, depth + 1);

    // Without a target document the card is skipped, but the word still counts as shown. Clearing
    // comes first because render() adds at the cursor and removes nothing.
    if (m_target) {
        m_target->clear();
        QTextCursor cursor(m_target);
        cardrenderer::render(cardreader::read(dslPath(), entry->cardPosition), cursor, m_withExamples);
    }
    // Set before finish(), so that slots of translationShown() can already read which kind of card
    // it was.
    m_lastWasUserCard = false;
    finish(entry->headword, entry->headword, addToList);
    return true;
}

void Dictionary::finish(const QString &shownWord, const QString &caption, bool addToList)
{
    m_lastShown = shownWord;
    if (m_short) {
        // The short dictionary's spelling replaces the shown word if it has one; the caption in
        // the signal stays as passed in.
        const qsizetype row = m_short->indexOf(shownWord, true);
        if (row >= 0)
            m_lastShown = m_short->word(row);
    }
    Q_EMIT translationShown(caption, m_withExamples, addToList);
    // m_lastShown is read again after the signal, so a slot that calls setLastShownWord() directly
    // also changes the word looked up here.
    if (m_short)
        m_short->findShortTranslation(m_lastShown, true);
}
