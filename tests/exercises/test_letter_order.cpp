/*
 * Checks how curriculum::letterSteps finds which letters of one alphabet each exercise is the
 * first to use, and how curriculum::learntLetters turns those steps and the finished exercises
 * into the letters already learnt. The table-driven tests feed both functions small made-up texts
 * and steps. The last test runs them on the shipped exercise files, so editing those files can
 * fail it with no change to the code.
 */
#include "exercises/Curriculum.h"
#include "platform/ProgramFolder.h"

#include <QTest>

using curriculum::ExerciseText;
using curriculum::LetterStep;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Flattens steps to "exercise:letters" strings, so that a whole result compares in one QCOMPARE. A
// step without new letters still shows, as "3:".
QStringList lettersOf(const QList<LetterStep> &steps)
{
    QStringList out;
    for (const LetterStep &s : steps)
        out << QStringLiteral("%1:%2").arg(s.exercise).arg(s.letters);
    return out;
}

// The exercise files as they ship.
ProgramFolder shipped()
{
    return ProgramFolder(QStringLiteral(DK_SHIPPED_PROGRAM));
}

} // namespace

class TestLetterOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void letterSteps_data()
    {
        QTest::addColumn<QStringList>("texts"); // of exercises 1, 2, ...
        QTest::addColumn<QStringList>("russian");
        QTest::addColumn<QStringList>("english");
        // In "фыва олдж лад" the last word adds nothing, as л, а and д came before. All of "ворд"
        // is known by exercise 3, yet its step stays, with empty letters.
        QTest::newRow("new letters in the order they come")
            << QStringList { "фыва олдж лад", "пр рп прав", "ворд" }
            << QStringList { "1:фываолдж", "2:пр", "3:" } << QStringList {};
        QTest::newRow("capitals are the letters")
            << QStringList { "Фыва", "ФЫВАП" } << QStringList { "1:фыва", "2:п" } << QStringList {};
        // Exercise numbers run across both alphabets, so the second Russian step is 3, not 2. The
        // semicolon is no letter.
        QTest::newRow("each alphabet apart")
            << QStringList { "фыва", "asdf jkl;", "фыв про", "gh ash" } << QStringList { "1:фыва", "3:про" }
            << QStringList { "2:asdfjkl", "4:gh" };
        QTest::newRow("no letters, no step")
            << QStringList { "12 34", "ёж" } << QStringList { "2:ёж" } << QStringList {};
    }
    void letterSteps()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, russian);
        QFETCH(QStringList, english);
        QList<ExerciseText> given;
        for (int i = 0; i < texts.size(); ++i)
            given.append({ i + 1, texts[i] });
        QCOMPARE(lettersOf(curriculum::letterSteps(given, curriculum::RussianAlphabet)), russian);
        QCOMPARE(lettersOf(curriculum::letterSteps(given, curriculum::EnglishAlphabet)), english);
    }

    void learntLetters_data()
    {
        QTest::addColumn<QList<int>>("finished");
        QTest::addColumn<QString>("learnt");
        QTest::newRow("nothing finished: the home row") << QList<int> {} << "фыва";
        QTest::newRow("the first") << QList<int> { 1 } << "фыва";
        QTest::newRow("up to the furthest") << QList<int> { 1, 3 } << "фывапрен";
        QTest::newRow("a practice exercise counts") << QList<int> { 4 } << "фывапрен";
        // Only the highest finished number matters: 5 alone brings in the letters of steps 1 to 3
        // as well.
        QTest::newRow("a skipped step counts too") << QList<int> { 5 } << "фывапренкг";
        // 51 is not among the steps, so it must not count as the furthest; otherwise all the
        // letters would come out.
        QTest::newRow("exercises of another alphabet do not") << QList<int> { 1, 51 } << "фыва";
    }
    void learntLetters()
    {
        QFETCH(QList<int>, finished);
        QFETCH(QString, learnt);
        const QList<LetterStep> steps { { 1, "фыва" }, { 2, "пр" }, { 3, "ен" }, { 4, "" }, { 5, "кг" } };
        QCOMPARE(curriculum::learntLetters(steps, finished), learnt);
    }

    // The shipped exercises teach the letters two by two after the home row, Russian first, then
    // English, and every letter of both alphabets.
    void theShippedOrder()
    {
        const QList<ExerciseText> texts = curriculum::readExerciseTexts(shipped());
        QCOMPARE(texts.size(), 97);
        const QList<LetterStep> russian = curriculum::letterSteps(texts, curriculum::RussianAlphabet);
        QStringList taught;
        for (const LetterStep &s : russian) {
            if (!s.letters.isEmpty())
                taught << QStringLiteral("%1:%2").arg(s.exercise).arg(s.letters);
        }
        QCOMPARE(taught.mid(0, 3), (QStringList { "1:фываолдж", "2:пр", "3:ен" }));
        QCOMPARE(taught.last(), QStringLiteral("16:ё"));
        QString all;
        for (const LetterStep &s : russian)
            all += s.letters;
        // A letter is listed only at its first use, so equal sizes mean that none is left out.
        QCOMPARE(all.size(), curriculum::RussianAlphabet.size());

        const QList<LetterStep> english = curriculum::letterSteps(texts, curriculum::EnglishAlphabet);
        QCOMPARE(english.first().exercise, 51);
        QCOMPARE(english.first().letters, QStringLiteral("asdfjkl"));
        QCOMPARE(english.at(1).letters, QStringLiteral("gh"));
        // Finishing 53 alone gives the letters of 51 and 52 too, then its own "ei".
        QCOMPARE(curriculum::learntLetters(english, { 53 }), QStringLiteral("asdfjklghei"));
    }
};

QTEST_MAIN(TestLetterOrder)
#include "test_letter_order.moc"
