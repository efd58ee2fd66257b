// Speaks words with espeak-ng into Words/<first letter>/<word>.wav (lower case, as the
// program looks them up): Russian words with the Russian voice, English words with the
// English one.
//
// usage: dk_record_words [--part K/N] <Words folder> <word file>...
//
// A word file is UTF-8 or Windows-1251 text; every blank-separated item with letters in it
// is a word once its punctuation is trimmed ("word  count" lines give the word, a line of a
// phrase file gives all its words). With --part K/N only every N-th word from the K-th on
// (K from 0) is spoken, so that several processes can share the work.

#include "../common/Wav.h"

#include <espeak-ng/speak_lib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <vector>

namespace {

std::vector<int16_t> g_samples;

int collect(short *wav, int count, espeak_EVENT *)
{
    if (wav && count > 0)
        g_samples.insert(g_samples.end(), wav, wav + count);
    return 0;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1251("windows-1251");
    return cp1251.decode(bytes);
}

// The word as the program would look it up: punctuation trimmed from both ends, lower case.
// Only plain Russian or English words (letters, inner hyphens and apostrophes) are kept.
QString wordOf(QString item)
{
    static const QString edge = QStringLiteral(".,\"'<>()[];:!?-«»");
    while (!item.isEmpty() && edge.contains(item.back()))
        item.chop(1);
    while (!item.isEmpty() && edge.contains(item.front()))
        item.remove(0, 1);
    static const QRegularExpression russian(QStringLiteral("^[а-яё]+(-[а-яё]+)*$"));
    static const QRegularExpression english(QStringLiteral("^[a-z]+(['-][a-z]+)*$"));
    item = item.toLower();
    if (russian.match(item).hasMatch() || english.match(item).hasMatch())
        return item;
    return {};
}

// espeak pads some words with silence and ends others right on their last sound; keep a short,
// even margin on both sides so that recordings follow each other closely and never end with a click.
void trimSilence(std::vector<int16_t> &s, int rate)
{
    const auto loud = [](int16_t v) { return std::abs(int(v)) > 60; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end())
        return;
    const long margin = rate / 25; // 40 ms
    const long begin = first - s.begin();
    const long end = std::find_if(s.rbegin(), s.rend(), loud).base() - s.begin();
    std::vector<int16_t> out(s.begin() + std::max<long>(0, begin - margin),
                             s.begin() + std::min<long>(long(s.size()), end + margin));
    const long tail = margin - (long(s.size()) - end);
    if (tail > 0)
        out.insert(out.end(), size_t(tail), 0);
    s = std::move(out);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    int part = 0;
    int parts = 1;
    if (args.size() >= 2 && args.at(0) == QLatin1String("--part")) {
        const QStringList kn = args.at(1).split(QLatin1Char('/'));
        part = kn.value(0).toInt();
        parts = kn.value(1).toInt();
        args = args.mid(2);
    }
    if (args.size() < 2 || parts < 1 || part < 0 || part >= parts) {
        err << "usage: dk_record_words [--part K/N] <Words folder> <word file>...\n";
        return 2;
    }
    const QDir out(args.takeFirst());

    QStringList words;
    QSet<QString> seen;
    for (const QString &path : args) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cannot read " << path << '\n';
            return 1;
        }
        const QString text = decode(file.readAll());
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString &item : text.split(blanks, Qt::SkipEmptyParts)) {
            const QString w = wordOf(item);
            if (!w.isEmpty() && !seen.contains(w)) {
                seen.insert(w);
                words.append(w);
            }
        }
    }

    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        err << "espeak-ng could not start (is espeak-ng-data installed?)\n";
        return 1;
    }
    espeak_SetSynthCallback(collect);
    QString voice;
    int written = 0;
    for (int i = part; i < words.size(); i += parts) {
        const QString &w = words.at(i);
        const QString wanted = w.front().unicode() < 128 ? QStringLiteral("en") : QStringLiteral("ru");
        if (wanted != voice) {
            if (espeak_SetVoiceByName(wanted.toLatin1().constData()) != EE_OK) {
                err << "espeak-ng has no voice " << wanted << '\n';
                return 1;
            }
            // Slower than usual: these are single words for learners to hear clearly.
            espeak_SetParameter(espeakRATE, 140, 0);
            voice = wanted;
        }
        g_samples.clear();
        const QByteArray utf8 = w.toUtf8();
        if (espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, nullptr) != EE_OK
            || espeak_Synchronize() != EE_OK) {
            err << "espeak-ng failed on " << w << '\n';
            return 1;
        }
        trimSilence(g_samples, rate);
        const QString folder = w.left(1);
        if (!out.mkpath(folder)) {
            err << "cannot create " << out.filePath(folder) << '\n';
            return 1;
        }
        if (!tools::writeWav(out.filePath(folder + QLatin1Char('/') + w + QStringLiteral(".wav")), g_samples, rate)) {
            err << "cannot write the recording of " << w << '\n';
            return 1;
        }
        ++written;
    }
    espeak_Terminate();
    QTextStream(stdout) << written << " recordings\n";
    return 0;
}
