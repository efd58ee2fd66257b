/*
 * Checks how a word becomes queued sounds: its punctuation is blanked, a recording is looked up in
 * the program's and the user's folders, and the engine or the no-recording signal stands in when
 * there is none. Rig joins WordSounds to a real queue, voices, dictionary and error list but no
 * sound device, so what was said can be compared right after the call. The tests set options and
 * drill state on the rig, speak, and compare `heard` and the sound errors. The two static helpers
 * are tested without a rig, and the last tests cover how the options switch one another.
 */
#include "SoundFixtures.h"
#include "dictionary/ShortDictionary.h"
#include "platform/AudioOutput.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedPrompts.h"
#include "speech/SoundQueue.h"
#include "speech/SpeechVoices.h"
#include "speech/WordSounds.h"
#include "stats/WordLists.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QDir>
#include <QTest>

namespace {

// A translation drill reduced to its two answers, which a test sets directly.
class Drill : public TranslationDrillState
{
public:
    bool shown = false;
    bool made = false;
    bool choiceShown() const override { return shown; }
    bool choiceMade() const override { return made; }
};

// NoDrill means that the lookup returns null, which differs from a drill that exists but shows no
// choice.
enum DrillState { NoDrill, ShownNoChoice, ShownChosen };

// A program folder with a few recordings, the no-recording signal and a user folder 2; the queue
// plays nothing (no device), so every item starts at once and is recorded in order.
struct Rig
{
    // Fills the folder before WordSounds is created on it, then gives WordSounds its lookups and
    // starts recording, so `heard` holds what is started from then on.
    Rig()
        : audio(AudioOutput::Device::None)
        , voices(nullptr)
        , queue(&audio, &voices)
    {
        // Three places are covered: a folder per first letter, the flat Words folder ("flat"), and
        // the user folder, the one place that has "found".
        for (const char *file : { "Words/w/word.wav", "Words/d/don't.wav", "Words/e/e.g.wav",
                 "Words/flat.wav", "Sys/No_Word.wav", "User2/f/found.wav" })
            folder.write(QString::fromUtf8(file), toneWav(10));
        sounds = std::make_unique<WordSounds>(ProgramFolder(folder.root()), &queue, &voices, &prompts);
        // The folder is given as a numbered caption, from which WordSounds takes the path behind
        // "2. ".
        sounds->setFolderCaption(2, QStringLiteral("2. ") + folder.path(QStringLiteral("User2")));
        // Two parallel lists: the words, and at the same index the full lines. "found" has two
        // meanings and a picture name, so a test can see that just "найденный" is spoken.
        shortDictionary.setLists({ QStringLiteral("found"), QStringLiteral("word") },
            { QStringLiteral("found=найденный; находить [found.jpg]"), QStringLiteral("word=слово; речь") });
        WordSounds::Lookups l;
        // Looks at drillState when it is called, so a later setDrill() takes effect without
        // setting the lookups again.
        l.drill = [this]() -> TranslationDrillState * { return drillState == NoDrill ? nullptr : &drill; };
        l.shortDictionary = [this] { return &shortDictionary; };
        l.wordLists = [this] { return &lists; };
        l.wordOrder = [this] { return &wordOrder; };
        sounds->setLookups(l);
        // isChecked() stays false on an action that is not checkable, and the word order rule
        // could then not be seen.
        wordOrder.setCheckable(true);
        QObject::connect(
            &queue, &SoundQueue::itemStarted, &queue, [this](const QString &text, SoundQueue::Kind kind) {
                heard.append(kind == SoundQueue::Kind::Engine ? QStringLiteral("engine:") + text
                                                              : QDir(folder.root()).relativeFilePath(text));
            });
    }

    // Keeps the lookup and the drill's answers in step: ShownNoChoice gives shown without made,
    // ShownChosen gives both, NoDrill neither.
    void setDrill(DrillState s)
    {
        drillState = s;
        drill.shown = s != NoDrill;
        drill.made = s == ShownChosen;
    }

    // Members are built in this order and destroyed in reverse. The queue takes the addresses of
    // audio and voices, so both come before it.
    TestFolder folder;
    AudioOutput audio;
    SpeechVoices voices;
    SoundQueue queue;
    ScriptedPrompts prompts;
    ShortDictionary shortDictionary;
    WordLists lists;
    QAction wordOrder;
    Drill drill;
    DrillState drillState = NoDrill;
    // Created in the constructor's body, once the folder has its files. It is declared after the
    // objects it points to, so it is destroyed before them.
    std::unique_ptr<WordSounds> sounds;
    QStringList heard;
};

} // namespace

// Tests that speak create a fresh Rig, so options, counts and recorded items start out empty.
class TestWordSounds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each blanked mark becomes one blank, so the length stays the same: "word,!" becomes "word"
    // and two blanks. A full stop inside the word stays while the one at its end goes, and an
    // apostrophe stays.
    void strip_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("result");
        QTest::newRow("trailing run") << "word,!"
                                      << "word  ";
        QTest::newRow("apostrophe stays") << "don't"
                                          << "don't";
        QTest::newRow("inner full stop stays") << "e.g."
                                               << "e.g ";
        QTest::newRow("inner marks blanked") << "(a)b"
                                             << " a b";
        QTest::newRow("quotes") << "\"да\""
                                << " да ";
    }
    void strip()
    {
        QFETCH(QString, word);
        QFETCH(QString, result);
        QCOMPARE(WordSounds::stripSoundPunctuation(word), result);
    }

    // A line is the word, two blanks and its count. The rows pin that the count is raised as a
    // number (9 to 10), that "b" does not match "B", and that a phrase with a blank in it is still
    // found.
    void countSoundError_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("fromSpeaking");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("new word") << QStringList { "a  2" } << "b" << true << QStringList { "a  2", "b  1" };
        QTest::newRow("counted again")
            << QStringList { "a  2", "b  9" } << "b" << true << QStringList { "a  2", "b  10" };
        QTest::newRow("case counts") << QStringList { "B  1" } << "b" << false
                                     << QStringList { "B  1", "b  1" };
        QTest::newRow("phrase") << QStringList { "a b  1" } << "a b" << false << QStringList { "a b  2" };
    }
    void countSoundError()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, word);
        QFETCH(bool, fromSpeaking);
        QFETCH(QStringList, result);
        QCOMPARE(WordSounds::countSoundError(lines, word, fromSpeaking), result);
    }

    // The limit acts at exactly 1000 lines and just for words counted from speaking: a notice goes
    // in front and the word is not added. By hand, or with 1001 lines, the word is appended as
    // usual.
    void thousandLineRule_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("fromSpeaking");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("full, from speaking") << 1000 << true << "ОШИБКА_ПРЕДЕЛ_В_1000_СЛОВ  1"
                                             << "w999  1";
        QTest::newRow("full, by hand") << 1000 << false << "w0  1"
                                       << "new  1";
        QTest::newRow("past the limit") << 1001 << true << "w0  1"
                                        << "new  1";
    }
    void thousandLineRule()
    {
        QFETCH(int, lines);
        QFETCH(bool, fromSpeaking);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QStringList list;
        // The words w0, w1 and so on are distinct and none is "new", so the call can never just
        // raise an existing count.
        for (int i = 0; i < lines; ++i)
            list.append(QStringLiteral("w%1  1").arg(i));
        const QStringList result = WordSounds::countSoundError(list, QStringLiteral("new"), fromSpeaking);
        // One line more in every row: either the notice or the new word.
        QCOMPARE(result.size(), lines + 1);
        QCOMPARE(result.first(), first);
        QCOMPARE(result.last(), last);
    }

    // A row gives the word, the options turned on, the moment (before or after typing), whether
    // speech is forced, and the drill's state, then the items and error lines expected.
    void speakWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("options");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<int>("drill");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QStringList>("errors");
        const QList<int> afterRight { WordSounds::AfterRight };
        const QStringList none;
        QTest::newRow("word,! is word") << "word,!" << afterRight << false << false << int(NoDrill)
                                        << QStringList { "Words/w/word.wav" } << none;
        QTest::newRow("don't") << "don't" << afterRight << false << false << int(NoDrill)
                               << QStringList { "Words/d/don't.wav" } << none;
        QTest::newRow("e.g.") << "e.g." << afterRight << false << false << int(NoDrill)
                              << QStringList { "Words/e/e.g.wav" } << none;
        // "Flat" finds "flat.wav": letter case does not matter here, and Words itself is searched
        // as well as its letter folders.
        QTest::newRow("flat Words folder") << "Flat" << afterRight << false << false << int(NoDrill)
                                           << QStringList { "Words/flat.wav" } << none;
        // ShortBefore speaks the translation without the word, although "found" has a recording.
        // The engine gets the text up to the first semicolon.
        QTest::newRow("short translation only")
            << "found" << QList<int> { WordSounds::ShortBefore } << true << false << int(NoDrill)
            << QStringList { "engine:найденный" } << none;
        QTest::newRow("user folder 2") << "found" << afterRight << false << false << int(NoDrill)
                                       << QStringList { "User2/f/found.wav" } << none;
        QTest::newRow("any form") << "word" << QList<int> { WordSounds::AfterAny } << false << false
                                  << int(NoDrill) << QStringList { "Words/w/word.wav" } << none;
        // Of the two rows without a recording, this one counts an error because an option asked
        // for the word. The forced one below gives the same signal but leaves the list empty.
        QTest::newRow("no recording")
            << "zzz" << QList<int> { WordSounds::BeforeTyping } << true << false << int(NoDrill)
            << QStringList { "Sys/No_Word.wav" } << QStringList { "zzz  1" };
        QTest::newRow("no recording, forced, no option")
            << "zzz" << QList<int> {} << false << true << int(NoDrill) << QStringList { "Sys/No_Word.wav" }
            << none;
        QTest::newRow("before typing without the option")
            << "word" << afterRight << true << false << int(NoDrill) << none << none;
        // ShortTranslation without a before or after option follows the drill: silent while a
        // choice is open, so that the answer is not given away, then the word and its translation.
        // Forced speech does not wait for the choice.
        const QList<int> shortOnly { WordSounds::ShortTranslation };
        QTest::newRow("drill shown, no choice")
            << "word" << shortOnly << false << false << int(ShownNoChoice) << none << none;
        QTest::newRow("drill shown, no choice, forced")
            << "word" << shortOnly << false << true << int(ShownNoChoice)
            << QStringList { "Words/w/word.wav", "engine:слово" } << none;
        QTest::newRow("drill answered") << "word" << shortOnly << false << false << int(ShownChosen)
                                        << QStringList { "Words/w/word.wav", "engine:слово" } << none;
    }
    void speakWord()
    {
        QFETCH(QString, word);
        QFETCH(QList<int>, options);
        QFETCH(bool, before);
        QFETCH(bool, forced);
        QFETCH(int, drill);
        QFETCH(QStringList, heard);
        QFETCH(QStringList, errors);
        Rig rig;
        // Set first, so that options which need word order find it on and raise no message.
        rig.wordOrder.setChecked(true);
        for (int o : options)
            rig.sounds->setOption(WordSounds::Option(o), true);
        rig.setDrill(DrillState(drill));
        // The braces hold `before` and then `forced`, in the order of the columns.
        rig.sounds->speakWord(word, { before, forced });
        QCOMPARE(rig.heard, heard);
        QCOMPARE(rig.lists.list(WordLists::SoundErrors), errors);
        // The items have started by now, but the queue empties through the event loop, so its end
        // is waited for.
        QTRY_VERIFY(rig.queue.isEmpty());
    }

    void soundErrorCountsUp()
    {
        Rig rig;
        rig.wordOrder.setChecked(true);
        rig.sounds->setOption(WordSounds::BeforeTyping, true);
        rig.sounds->speakWord(QStringLiteral("zzz"), { true, false });
        rig.sounds->speakWord(QStringLiteral("zzz"), { true, false });
        // The second call finds the line "zzz  1" and raises it, so there is one line and not two.
        QCOMPARE(rig.lists.list(WordLists::SoundErrors), QStringList { "zzz  2" });
    }

    // Engine only passes over a recording that exists. The fallback prefers the recording and uses
    // the engine just for "zzz", which has none.
    void engineStandsIn_data()
    {
        QTest::addColumn<bool>("only");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("engine only, recording there") << true << "word" << QStringList { "engine:word" };
        QTest::newRow("fallback, recording there") << false << "word" << QStringList { "Words/w/word.wav" };
        QTest::newRow("fallback, no recording") << false << "zzz" << QStringList { "engine:zzz" };
    }
    void engineStandsIn()
    {
        QFETCH(bool, only);
        QFETCH(QString, word);
        QFETCH(QStringList, heard);
        Rig rig;
        rig.wordOrder.setChecked(true);
        rig.sounds->setOption(WordSounds::BeforeTyping, true);
        if (only)
            rig.voices.setEngineOnly(SpeechVoices::English, true);
        else
            rig.voices.setEngineIfNoRecording(SpeechVoices::English, true);
        rig.sounds->speakWord(word, { true, false });
        QCOMPARE(rig.heard, heard);
        // A word said by the engine was heard, so it is no sound error even without a recording.
        QVERIFY(rig.lists.list(WordLists::SoundErrors).isEmpty());
    }

    // "2. Выбрать..." names no folder: a folder of that name in the working folder is never looked at.
    void unsetFolderIsNeverProbed()
    {
        Rig rig;
        rig.sounds->setFolderCaption(2, WordSounds::unsetFolderCaption(2));
        QVERIFY(!rig.sounds->folderSet(2));
        // Bait files in both places a real folder would be searched: under the first letter and
        // flat.
        rig.folder.write(QStringLiteral("Выбрать.../q/qqq.wav"), toneWav(10));
        rig.folder.write(QStringLiteral("Выбрать.../qqq.wav"), toneWav(10));
        const QString previous = QDir::currentPath();
        // With the root as working folder, a relative "Выбрать..." would lead to the bait. A wrong
        // lookup then shows as a recording in `heard` instead of the signal.
        QDir::setCurrent(rig.folder.root());
        rig.sounds->speakWord(QStringLiteral("qqq"), { false, true });
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the changed folder to later tests.
        QDir::setCurrent(previous);
        QCOMPARE(rig.heard, QStringList { "Sys/No_Word.wav" });
    }

    // After typing, every word of a text is heard; before typing only with the option.
    void speakWords_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("after") << false << QStringList { "Words/w/word.wav", "Words/flat.wav" };
        QTest::newRow("before") << true << QStringList {};
    }
    // No option is turned on here. The extra blanks and marks in the text must not produce empty
    // words or no-recording signals.
    void speakWords()
    {
        QFETCH(bool, before);
        QFETCH(QStringList, heard);
        Rig rig;
        rig.sounds->speakWords(QStringLiteral("  word,  flat! "), { before, false });
        QCOMPARE(rig.heard, heard);
    }

    // What the program says itself is said by the engine whatever the options; whether the options
    // say the word to type themselves depends on its being heard as the word.
    void saysBeforeTyping_data()
    {
        // The answer depends on the option and on whether the word itself can be heard, either
        // from a recording or from the engine. The no-recording signal does not count.
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("says");
        QTest::newRow("option off") << false << false << "word" << false;
        QTest::newRow("a recording") << true << false << "word," << true;
        QTest::newRow("no recording: the signal is no word") << true << false << "zzz" << false;
        QTest::newRow("no recording, the engine stands in") << true << true << "zzz" << true;
    }
    void saysBeforeTyping()
    {
        QFETCH(bool, before);
        QFETCH(bool, fallback);
        QFETCH(QString, word);
        QFETCH(bool, says);
        Rig rig;
        rig.wordOrder.setChecked(true);
        rig.sounds->setOption(WordSounds::BeforeTyping, before);
        rig.voices.setEngineIfNoRecording(SpeechVoices::English, fallback);
        QCOMPARE(rig.sounds->saysBeforeTyping(word), says);
        // Suppression stops the words that options speak, but not say(), whose text reaches the
        // engine with its outer blanks removed.
        rig.sounds->setSoundSuppressed(true);
        rig.sounds->say(QStringLiteral(" Ошибка "));
        // A single entry also shows that the question asked above played nothing by itself.
        QCOMPARE(rig.heard, QStringList { "engine:Ошибка" });
        QVERIFY(!rig.sounds->saysBeforeTyping(word));
    }

    // Suppression outranks `forced`: neither a single word nor a text gets through.
    void suppressedSaysNothing()
    {
        Rig rig;
        rig.sounds->setSoundSuppressed(true);
        rig.sounds->speakWord(QStringLiteral("word"), { false, true });
        rig.sounds->speakWords(QStringLiteral("word"), { false, true });
        QVERIFY(rig.heard.isEmpty());
    }

    // `before` holds the options already on, `after` what must be left once `turnedOn` is switched
    // on. For example ShortBefore turns off ShortAfter and AfterAny and turns on ShortTranslation.
    void coupling_data()
    {
        QTest::addColumn<int>("turnedOn");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        using W = WordSounds;
        QTest::newRow("N65") << int(W::BeforeTyping) << QList<int> { W::AfterRight, W::AfterAny }
                             << QList<int> { W::BeforeTyping };
        QTest::newRow("N66") << int(W::AfterRight) << QList<int> { W::BeforeTyping, W::AfterAny }
                             << QList<int> { W::AfterRight };
        QTest::newRow("N69") << int(W::AfterAny) << QList<int> { W::AfterRight, W::ShortAfter }
                             << QList<int> { W::AfterAny };
        QTest::newRow("N193") << int(W::ShortBefore) << QList<int> { W::ShortAfter, W::AfterAny }
                              << QList<int> { W::ShortBefore, W::ShortTranslation };
        QTest::newRow("N194") << int(W::ShortAfter) << QList<int> { W::ShortBefore, W::AfterAny }
                              << QList<int> { W::ShortAfter, W::ShortTranslation };
    }
    void coupling()
    {
        QFETCH(int, turnedOn);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        Rig rig;
        rig.wordOrder.setChecked(true);
        // The starting state is set on the actions and not with setOption(), which is the call
        // under test.
        for (int o : before)
            rig.sounds->action(WordSounds::Option(o))->setChecked(true);
        rig.sounds->setOption(WordSounds::Option(turnedOn), true);
        QList<int> on;
        for (int o = 0; o < WordSounds::Morse; ++o) {
            // OnDoubleClick is left out, as none of the rows deals with it.
            if (o != WordSounds::OnDoubleClick && rig.sounds->isOn(WordSounds::Option(o)))
                on.append(o);
        }
        // `on` was collected in ascending enum order while the rows list their options freely, so
        // the expected list is sorted to match.
        std::sort(after.begin(), after.end());
        QCOMPARE(on, after);
    }

    // The coupling in reverse: ShortBefore brought ShortTranslation along, and without
    // ShortTranslation it cannot stay on.
    void shortTranslationOffTakesItsPhasesAlong()
    {
        Rig rig;
        rig.wordOrder.setChecked(true);
        rig.sounds->setOption(WordSounds::ShortBefore, true);
        rig.sounds->setOption(WordSounds::ShortTranslation, false);
        QVERIFY(!rig.sounds->isOn(WordSounds::ShortBefore));
    }

    // Word order starts off here. The first option switches it on and tells the user. The second
    // finds it on already, so the number of messages stays at one.
    void speakingBeforeTypingNeedsWordOrder()
    {
        Rig rig;
        rig.sounds->setOption(WordSounds::BeforeTyping, true);
        QVERIFY(rig.wordOrder.isChecked());
        QCOMPARE(rig.prompts.texts(), QStringList { "Установлен флаг \"уч. слов\"" });
        rig.sounds->setOption(WordSounds::ShortBefore, true);
        QCOMPARE(rig.prompts.texts().size(), 1);
    }
};

// As the class is declared in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestWordSounds)
#include "test_word_sounds.moc"
