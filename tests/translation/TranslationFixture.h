/*
 * Sets up a translation dictionary on disk for tests and stands in for the speech service. The
 * fill function copies the card files and derives two text files from one list of short lines,
 * which the list function below can supply. The speaker plays no sound: it turns requests into
 * strings in call order, so a test can compare the whole list.
 */
#pragma once

#include "frame/WordServices.h"
#include "platform/Cp1251.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QStringList>

// A program folder whose Dic holds the fixture cards (cat, dog, cow, pig, Bill, bill and 101 words
// "qa..") with their index, and a short dictionary of the given lines.
inline void fillTranslationDic(const TestFolder &folder, const QStringList &shortLines)
{
    for (const char *name : { "En-Ru-Lexaru.dsl", "En-Ru-Lexaru.ix1", "En-Ru-Lexaru.ix2" }) {
        QFile file(QStringLiteral(DK_TRANSLATION_FIXTURES "/") + QLatin1String(name));
        // DK_TRANSLATION_FIXTURES must be a string literal, since it is joined to "/" at compile
        // time; an unreadable file ends the test program here.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("fixture %s is missing", name);
        folder.write(QStringLiteral("Dic/") + QLatin1String(name), file.readAll());
    }
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_abrv.rtf"), "{\\rtf1 n. noun\\par}");
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_simv.rtf"), "{\\rtf1 x\\par}");
    QByteArray words;
    QByteArray lines;
    for (const QString &line : shortLines) {
        // The part before the first '=' goes to one file and the whole line to the other, so line
        // N of both belongs to the same entry: "cow=корова" gives "cow" and "cow=корова".
        words += cp1251::encode(line.section(QLatin1Char('='), 0, 0)) + "\r\n";
        lines += cp1251::encode(line) + "\r\n";
    }
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt"), words);
    folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt"), lines);
}

inline QStringList fixtureShortLines()
{
    return { QStringLiteral("bill=счёт"), QStringLiteral("Bill=Билл"),
        QStringLiteral("cat=кошка [*] мурлычет; усы"), QStringLiteral("cow=корова"),
        QStringLiteral("dog=собака"), QStringLiteral("pig=свинья") };
}

// Records what it is asked to say and whether option 5 was on at that moment.
class RecordingSpeaker : public WordSpeaker
{
public:
    explicit RecordingSpeaker(const TranslationPanelOptions *options = nullptr)
        : m_options(options)
    { }
    void speakWord(const QString &word, Request request) override
    {
        note(QStringLiteral("word:") + word, request);
    }
    void speakWords(const QString &text, Request request) override
    {
        note(QStringLiteral("words:") + text, request);
    }
    void recordSoundError(const QString &) override { }
    bool speaksOnDoubleClick() const override { return onDoubleClick; }
    void setSoundSuppressed(bool) override { }
    void say(const QString &text) override { said << QStringLiteral("say:") + text; }
    void dropPendingSaying() override { }
    bool saysBeforeTyping(const QString &) const override { return false; }

    QStringList said;
    bool onDoubleClick = true;

private:
    // A forced request for "cat" with the option on gives "word:cat forced +5"; without options
    // the "+5" never appears.
    void note(const QString &what, Request request)
    {
        said << what + (request.forced ? QStringLiteral(" forced") : QString())
                + (m_options && m_options->translateAfterSpeaking() ? QStringLiteral(" +5") : QString());
    }
    // Not owned and read at every spoken request, so it must outlive the speaker.
    const TranslationPanelOptions *m_options;
};
