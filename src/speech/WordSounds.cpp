/*
 * Turns a word or a text into items of the sound queue; nothing is played here. A speaking call
 * first cleans the text with spokenText(), then gathers options, phase and drill state into a
 * Context, and queueSource() chooses between Morse, the engine, a recording and the no-recording
 * signal. A short translation is queued after its word, so it is heard after it. The checkable
 * actions are the only store of the options, and optionHandler() keeps the coupled ones
 * consistent. Everything from other features comes through m_lookups at the moment of use, and an
 * unset function counts the same as one that gives null.
 */
#include "speech/WordSounds.h"

#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "platform/Prompts.h"
#include "speech/SoundQueue.h"
#include "speech/SpeechVoices.h"
#include "stats/WordLists.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>

namespace {

// One row per option. The caption is read as UTF-8, but name and shortcut go through QLatin1String
// and so must stay plain ASCII.
struct OptionItem
{
    const char *name;
    const char *caption;
    const char *shortcut;
};

// Indexed by WordSounds::Option, so the rows must keep the order of that enum: a row moved here
// would give its caption and shortcut to another option's handler.
const OptionItem optionItems[WordSounds::OptionCount] = {
    { "N65", "Озвучивать слово до написания", "Ctrl+H" },
    { "N66", "Озвучивать слово после написания правильно", "Ctrl+J" },
    { "N69", "Озвучивать слово после написания в любом виде", "Ctrl+U" },
    { "N67", "Озвучивать краткий перевод слова", "Ctrl+K" },
    { "N193", "Озвучивать краткий перевод слова до написания", "Ctrl+Shift+H" },
    { "N194", "Озвучивать краткий перевод слова после написания правильно", "Ctrl+Shift+J" },
    { "N211", "Озвучить при двойном клике", "Ctrl+D" },
    { "N249", "Озвучивать пропущенные слова в ()", "Ctrl+Shift+K" },
    { "N285", "Озвучить кодом Морзе", "Alt+M" },
};

// False for a folder of that name too, so only a real file is ever queued as a recording.
bool fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

WordSounds::WordSounds(
    const ProgramFolder &folder, SoundQueue *queue, SpeechVoices *voices, Prompts *prompts, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_queue(queue)
    , m_voices(voices)
    , m_prompts(prompts)
    , m_folderCaption { unsetFolderCaption(2), unsetFolderCaption(3) }
{
    for (int i = 0; i < OptionCount; ++i) {
        auto *a = new QAction(QString::fromUtf8(optionItems[i].caption), this);
        a->setObjectName(QLatin1String(optionItems[i].name));
        a->setShortcut(QKeySequence(QLatin1String(optionItems[i].shortcut)));
        a->setCheckable(true);
        const auto o = Option(i);
        // triggered comes from the user's click or shortcut, not from setChecked(). That lets
        // optionHandler() switch other options without running their handlers in turn.
        connect(a, &QAction::triggered, this, [this, o] { optionHandler(o); });
        m_actions[i] = a;
    }
    m_actions[OnDoubleClick]->setChecked(true);
    // Looked up once, at construction: a Morse folder that appears later is not noticed until the
    // object is built again.
    m_morseAvailable = QFileInfo(m_folder.path(u"Morse")).isDir();
    m_actions[Morse]->setVisible(m_morseAvailable);
    m_actions[Morse]->setEnabled(m_morseAvailable);
    m_actions[Morse]->setCheckable(m_morseAvailable);
}

bool WordSounds::isOn(Option o) const
{
    return m_actions[o]->isChecked();
}

// setChecked() does not emit triggered, so the handler has to be called here for the coupled
// options, the queue's Morse mode and optionSwitched to follow.
void WordSounds::setOption(Option o, bool on)
{
    m_actions[o]->setChecked(on);
    optionHandler(o);
}

// Switches the word order option on and tells the user so. When it is on already, or nobody lends
// the action, nothing happens and no message appears.
void WordSounds::requireWordOrder()
{
    QAction *order = m_lookups.wordOrder ? m_lookups.wordOrder() : nullptr;
    if (!order || order->isChecked())
        return;
    order->setChecked(true);
    if (m_prompts)
        m_prompts->information(QStringLiteral("Внимание!!!"), QStringLiteral("Установлен флаг \"уч. слов\""));
}

void WordSounds::optionHandler(Option o)
{
    // Cleared before the state is read below, so that without the folder the handler goes on with
    // Morse as off and the queue never gets Morse mode from here.
    if (o == Morse && !m_morseAvailable)
        m_actions[Morse]->setChecked(false);
    const bool on = isOn(o);
    // Switches partners off silently: their handlers do not run and optionSwitched is emitted for
    // o alone.
    auto off = [this](std::initializer_list<Option> options) {
        for (Option x : options)
            m_actions[x]->setChecked(false);
    };
    switch (o) {
    case BeforeTyping:
        if (on) {
            requireWordOrder();
            off({ AfterRight, AfterAny });
        }
        break;
    case AfterRight:
        if (on)
            off({ BeforeTyping, AfterAny });
        break;
    case AfterAny:
        if (on)
            off({ AfterRight, ShortAfter });
        break;
    // ShortBefore and ShortAfter switch this option on, and switching it off clears both.
    // speakWord() relies on that: it leaves before looking at either of them when ShortTranslation
    // is off.
    case ShortTranslation:
        if (!on)
            off({ ShortBefore, ShortAfter });
        break;
    case ShortBefore:
        if (on) {
            requireWordOrder();
            off({ ShortAfter, AfterAny });
            m_actions[ShortTranslation]->setChecked(true);
        }
        break;
    case ShortAfter:
        if (on) {
            off({ ShortBefore, AfterAny });
            m_actions[ShortTranslation]->setChecked(true);
        }
        break;
    // The queue needs to know the mode because it then opens the next sign in its second player
    // while the current one sounds.
    case Morse:
        if (m_queue)
            m_queue->setMorseMode(on);
        break;
    default:
        break;
    }
    Q_EMIT optionSwitched(o, on);
}

// The caption is the only place the path is kept, and folderPath() cuts its first three
// characters. Folder 2 with "2. D:/snd" gives "D:/snd", so a set caption must keep the "2. " form.
// A blank caption puts the unset text back, which is what folderSet() compares with.
void WordSounds::setFolderCaption(int n, const QString &caption)
{
    const QString trimmed = caption.trimmed();
    m_folderCaption[n == 3 ? 1 : 0] = trimmed.isEmpty() ? unsetFolderCaption(n) : trimmed;
    Q_EMIT folderCaptionChanged(n, folderCaption(n));
}

QString WordSounds::stripSoundPunctuation(const QString &word)
{
    static const QString trailing = QStringLiteral(".\"',<>();:[]!?");
    static const QString inner = QStringLiteral("!\"(),:;<>?[]");
    QString s = word;
    // Runs from the end and stops at the first character that is not a mark, a blank included.
    // With don't." the quote and the full stop become blanks and the t stops the loop, so the
    // apostrophe inside stays. A full stop inside, as in e.g, stays as well.
    for (qsizetype i = s.size() - 1; i >= 0 && trailing.contains(s.at(i)); --i)
        s[i] = QLatin1Char(' ');
    for (QChar &c : s) {
        if (inner.contains(c))
            c = QLatin1Char(' ');
    }
    return s;
}

QStringList WordSounds::countSoundError(QStringList lines, const QString &word, bool fromSpeaking)
{
    // In this case the word itself is not counted. Counting by hand passes false and skips the
    // limit.
    if (fromSpeaking && lines.size() == SoundErrorLimit) {
        lines.prepend(QStringLiteral("ОШИБКА_ПРЕДЕЛ_В_1000_СЛОВ  1"));
        return lines;
    }
    // A line is the word, two blanks and the count. In "time  4" the last blank is at 5 and the
    // one before it at 4, so the word is the first 4 characters, the count is read from 6, and the
    // line becomes "time  5". A line with a single blank matches too and is rewritten with two.
    // The comparison is case-sensitive, and the loop does not stop at a match, so duplicate lines
    // are each raised.
    bool matched = false;
    for (QString &line : lines) {
        const qsizetype lastBlank = line.lastIndexOf(QLatin1Char(' '));
        // The word is what stands before the two blanks in front of the count.
        qsizetype wordEnd = lastBlank;
        if (wordEnd >= 1 && line.at(wordEnd - 1) == u' ')
            --wordEnd;
        const QString lineWord = lastBlank < 0 ? line : line.left(wordEnd);
        if (lineWord != word)
            continue;
        // Text that is no number gives 0, so a line holding just the word "time" becomes "time
        // 1".
        const int count = line.mid(lastBlank + 1).trimmed().toInt();
        line = word + QStringLiteral("  ") + QString::number(count + 1);
        matched = true;
    }
    if (!matched)
        lines.append(word + QStringLiteral("  1"));
    return lines;
}

void WordSounds::recordError(const QString &word, bool fromSpeaking)
{
    WordLists *lists = m_lookups.wordLists ? m_lookups.wordLists() : nullptr;
    if (!lists)
        return;
    lists->setList(
        WordLists::SoundErrors, countSoundError(lists->list(WordLists::SoundErrors), word, fromSpeaking));
}

void WordSounds::recordSoundError(const QString &word)
{
    const QString trimmed = word.trimmed();
    if (!trimmed.isEmpty())
        recordError(trimmed, false);
}

// Expects upper case, as speakMorse() passes it; a lower-case letter gives an empty name. The
// marks need names of their own because characters such as the slash cannot stand in a file name.
QString WordSounds::morseName(QChar c)
{
    switch (c.unicode()) {
    case u'+':
        return QStringLiteral("плс");
    case u',':
        return QStringLiteral("зпт");
    case u'.':
        return QStringLiteral("тчк");
    case u'/':
        return QStringLiteral("дел");
    case u'=':
        return QStringLiteral("рвн");
    case u'?':
        return QStringLiteral("впр");
    default:
        break;
    }
    const bool digit = c >= u'0' && c <= u'9';
    const bool latin = c >= u'A' && c <= u'Z';
    // Ё (0x0401) lies outside the unbroken range А to Я and has to be tested separately.
    const bool cyrillic = (c >= QChar(0x0410) && c <= QChar(0x042F)) || c == QChar(0x0401);
    return digit || latin || cyrillic ? QString(c) : QString();
}

void WordSounds::speakMorse(const QString &text)
{
    if (!m_queue)
        return;
    // Characters without a sign, blanks between words among them, are left out. "ok?" queues O, K
    // and впр, and then the one space.wav that closes the whole text.
    for (const QChar c : text.toUpper()) {
        const QString name = morseName(c);
        if (!name.isEmpty())
            m_queue->add(m_folder.path(QStringLiteral("Morse/%1.wav").arg(name)), SoundQueue::Kind::File);
    }
    m_queue->add(m_folder.path(u"Morse/space.wav"), SoundQueue::Kind::File);
}

// Takes one snapshot for the whole call. With no drill lent, speaking is allowed and no choice
// counts as answered. A forced request gets both permissions whatever the options say. drillAllows
// stays out of the permissions: it governs the translations, not the word itself.
WordSounds::Context WordSounds::contextOf(Request request) const
{
    Context c;
    c.before = request.beforePhase;
    c.forced = request.forced;
    const TranslationDrillState *drill = m_lookups.drill ? m_lookups.drill() : nullptr;
    c.drillAllows = !drill || drill->allowsSpeaking();
    c.choiceAnswered = drill && drill->choiceShown() && drill->choiceMade();
    c.beforePermission = isOn(BeforeTyping) || c.forced;
    c.afterPermission = isOn(AfterRight) || isOn(AfterAny) || c.forced || c.choiceAnswered;
    return c;
}

QString WordSounds::spokenText(const QString &text, QString *clean) const
{
    // *clean is not written on this path, so callers must test the returned text before they use
    // it.
    if (m_suppressed)
        return {};
    *clean = stripSoundPunctuation(text);
    QString spoken = *clean;
    // The replacement starts from the original text, not from *clean, where the marks it looks for
    // are already blanked.
    if (m_voices && m_voices->replacePunctuation())
        spoken
            = m_voices->replaceUnspokenPunctuation(text, m_lookups.skipBrackets && m_lookups.skipBrackets());
    return spoken.trimmed();
}

void WordSounds::translateAfterSpeaking(const QString &clean, const Context &c)
{
    TranslationPanelOptions *panel = m_lookups.panelOptions ? m_lookups.panelOptions() : nullptr;
    if (!panel || !panel->translateAfterSpeaking())
        return;
    // Before typing, the option and the drill must both agree unless the request is forced; after
    // typing, afterPermission decides alone.
    const bool show = c.before ? (isOn(BeforeTyping) && c.drillAllows) || c.forced : c.afterPermission;
    if (!show)
        return;
    if (Dictionary *dictionary = m_lookups.dictionary ? m_lookups.dictionary() : nullptr)
        dictionary->showTranslation(clean);
}

QString WordSounds::recordingOf(const QString &word) const
{
    const QString w = word.toLower();
    // A separator would make the word a path into some other folder, so such a word has no
    // recording.
    if (w.contains(QLatin1Char('/')) || w.contains(QLatin1Char('\\')))
        return {};
    const QString byLetter = w.left(1) + QLatin1Char('/') + w + QStringLiteral(".wav");
    const QString flat = w + QStringLiteral(".wav");
    // The recordings are kept in lower case: a word's file is looked for by its exact name, which
    // costs no listing of a folder of thousands of words when there is none.
    const QString words = m_folder.path(u"Words") + QLatin1Char('/');
    // For "Time" this tries Words/t/time.wav and then Words/time.wav. The first hit wins, so the
    // program's recordings go before the user's.
    for (const QString &candidate : { words + byLetter, words + flat }) {
        if (fileExists(candidate))
            return candidate;
    }
    // The user's own folders may hold names in any case.
    for (int n : { 2, 3 }) {
        if (!folderSet(n))
            continue;
        const QString folder = QDir::cleanPath(folderPath(n)) + QLatin1Char('/');
        for (const QString &candidate : { folder + byLetter, folder + flat }) {
            // The exact name is tried first, and the case-insensitive search runs only when it
            // fails. Its result is checked again, so an unresolved name falls through to the next
            // candidate.
            if (fileExists(candidate))
                return candidate;
            const QString path = resolveCaseInsensitive(candidate);
            if (fileExists(path))
                return path;
        }
    }
    return {};
}

void WordSounds::queueEngine(const QString &text)
{
    if (m_queue)
        m_queue->add(text, SoundQueue::Kind::Engine);
}

void WordSounds::queueSource(const QString &spoken, bool permitted, const Context &c)
{
    const bool morse = isOn(Morse);
    if (morse || (m_voices && m_voices->speakOnlyByEngine(spoken))) {
        if (!permitted)
            return;
        if (morse)
            speakMorse(spoken);
        else
            queueEngine(spoken);
        return;
    }
    const QString recording = recordingOf(spoken);
    if (!recording.isEmpty()) {
        if (permitted && m_queue)
            m_queue->add(recording, SoundQueue::Kind::File);
        return;
    }
    if (m_voices && m_voices->speakByEngineIfNoFile(spoken)) {
        if (permitted)
            queueEngine(spoken);
        return;
    }
    const bool anySpeaking
        = isOn(BeforeTyping) || isOn(AfterRight) || isOn(AfterAny) || isOn(ShortBefore) || isOn(ShortAfter);
    // This part looks at the options, not at permitted. A forced request with all five options off
    // plays the signal but leaves the errors list alone.
    if (c.forced || anySpeaking) {
        const QString signal = m_folder.path(u"Sys/No_Word.wav");
        if (fileExists(signal) && m_queue)
            m_queue->add(signal, SoundQueue::Kind::File);
    }
    if (anySpeaking)
        recordError(spoken, true);
}

// The word is queued before its translation is looked up, which keeps them in that order. The
// translation goes straight to the engine, in Morse mode as well.
void WordSounds::speakWord(const QString &word, Request request)
{
    QString clean;
    const QString spoken = spokenText(word, &clean);
    if (spoken.isEmpty())
        return;
    const Context c = contextOf(request);
    translateAfterSpeaking(clean, c);
    queueSource(spoken, c.before ? c.beforePermission : c.afterPermission, c);

    if (!isOn(ShortTranslation) || !(c.forced || c.drillAllows))
        return;
    ShortDictionary *shortDictionary = m_lookups.shortDictionary ? m_lookups.shortDictionary() : nullptr;
    if (!shortDictionary)
        return;
    // The search below comes after this wait, so that it does not run while the dictionary is
    // still loading.
    if (Dictionary *dictionary = m_lookups.dictionary ? m_lookups.dictionary() : nullptr)
        dictionary->waitUntilLoaded();
    if (shortDictionary->findShortTranslation(spoken, true) < 0)
        return;
    const QString line = shortDictionary->line(shortDictionary->selectedRow());
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    QString translation = line.mid(eq + 1);
    // indexOf() gives -1 when the mark is missing, and left(-1) returns the whole string, so
    // neither mark is required. "time=время; срок [n]" is cut to "время; срок " here and to
    // "время" by the next line.
    translation = translation.left(translation.indexOf(QLatin1Char('[')));
    translation = translation.left(translation.indexOf(QLatin1Char(';')));
    const bool speak
        = c.before ? isOn(ShortBefore) || c.forced : isOn(ShortAfter) || c.forced || c.choiceAnswered;
    if (speak && !translation.trimmed().isEmpty())
        queueEngine(translation);
}

// Queued with said set, which is what lets dropPendingSaying() remove these texts and leave words
// and recordings waiting. No speaking option is asked, and blank text sends no signal.
void WordSounds::say(const QString &text)
{
    if (!m_queue || text.trimmed().isEmpty())
        return;
    m_queue->add(text.trimmed(), SoundQueue::Kind::Engine, true);
    Q_EMIT sayingQueued();
}

void WordSounds::dropPendingSaying()
{
    if (m_queue)
        m_queue->dropWaitingSaid();
}

// Answers without queueing anything, by the same tests queueSource() makes; a new source added
// there has to be added here too.
bool WordSounds::saysBeforeTyping(const QString &word) const
{
    // Morse spells the word and the no-recording signal is no word: neither is heard as the word.
    if (!isOn(BeforeTyping) || isOn(Morse) || m_suppressed)
        return false;
    QString clean;
    const QString spoken = spokenText(word, &clean);
    if (spoken.isEmpty())
        return false;
    return (m_voices && (m_voices->speakOnlyByEngine(spoken) || m_voices->speakByEngineIfNoFile(spoken)))
        || !recordingOf(spoken).isEmpty();
}

// Each word chooses its own source and is followed by its own translation: "red car" gives red,
// its translation, car, its translation.
void WordSounds::speakWords(const QString &text, Request request)
{
    QString clean;
    const QString spoken = spokenText(text, &clean);
    if (spoken.isEmpty())
        return;
    const Context c = contextOf(request);
    ShortDictionary *shortDictionary = m_lookups.shortDictionary ? m_lookups.shortDictionary() : nullptr;
    // The drill is asked only when BeforeTyping or ShortBefore is on and the request is not
    // forced. The test for shortDictionary is part of the value, so the loop uses the pointer
    // without another check.
    const bool shortWanted = isOn(ShortTranslation)
        && (c.forced || !(isOn(BeforeTyping) || isOn(ShortBefore)) || c.drillAllows) && shortDictionary;
    if (shortWanted) {
        if (Dictionary *dictionary = m_lookups.dictionary ? m_lookups.dictionary() : nullptr)
            dictionary->waitUntilLoaded();
    }
    // Blanked marks leave runs of blanks: "red, car" arrives as "red  car" and must still give two
    // words.
    const QStringList words = spoken.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &w : words) {
        translateAfterSpeaking(clean, c);
        // After typing every source is queued; before typing it still needs the permission.
        queueSource(w, c.before ? c.beforePermission : true, c);
        if (!shortWanted || shortDictionary->findShortTranslation(w, false) < 0)
            continue;
        const QString line = shortDictionary->line(shortDictionary->selectedRow());
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString translation = line.mid(eq + 1);
        // Cut at the bracket only: unlike in speakWord(), the parts after a semicolon are spoken
        // too.
        translation = translation.left(translation.indexOf(QLatin1Char('[')));
        // After typing, ShortTranslation alone is enough here; ShortAfter is not asked.
        if ((!c.before || isOn(ShortBefore) || c.forced) && !translation.trimmed().isEmpty())
            queueEngine(translation);
    }
}
