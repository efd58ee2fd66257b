// Writes the program's signal sounds into a program folder:
//   Sys/Error.wav     a wrong word: a short low double buzz
//   Sys/No_Word.wav   a word without a recording: a soft rising two-note chime
//   Morse/<name>.wav  one file per Morse character, each followed by the gap between
//                     letters, and space.wav, the gap between words
//
// usage: dk_make_sounds <program folder>

#include "../common/Wav.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTextStream>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 22050;

using Samples = std::vector<int16_t>;

enum class Wave { Sine, Buzz };

// A tone with short raised-cosine edges, so that it starts and stops without a click.
void appendTone(Samples &out, double hz, int ms, double volume, Wave wave = Wave::Sine, double endHz = 0)
{
    const int n = kRate * ms / 1000;
    const int ramp = std::min(n / 2, kRate * 5 / 1000);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double f = endHz > 0 ? hz + (endHz - hz) * i / n : hz;
        phase += 2 * std::numbers::pi * f / kRate;
        double v = std::sin(phase);
        if (wave == Wave::Buzz) // odd harmonics give a rasping, unmistakable "wrong" sound
            v = 0.6 * v + 0.25 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
        double gain = 1.0;
        if (i < ramp)
            gain = 0.5 - 0.5 * std::cos(std::numbers::pi * i / ramp);
        else if (i >= n - ramp)
            gain = 0.5 - 0.5 * std::cos(std::numbers::pi * (n - 1 - i) / ramp);
        out.push_back(int16_t(std::lround(v * gain * volume * 32767)));
    }
}

void appendSilence(Samples &out, int ms)
{
    out.insert(out.end(), size_t(kRate * ms / 1000), 0);
}

// International code for Latin letters and digits; the Russian code for Cyrillic letters
// and for the punctuation signs, whose files carry Russian telegraph names.
const std::pair<const char *, const char *> kMorse[] = {
    {"A", ".-"}, {"B", "-..."}, {"C", "-.-."}, {"D", "-.."}, {"E", "."}, {"F", "..-."}, {"G", "--."},
    {"H", "...."}, {"I", ".."}, {"J", ".---"}, {"K", "-.-"}, {"L", ".-.."}, {"M", "--"}, {"N", "-."},
    {"O", "---"}, {"P", ".--."}, {"Q", "--.-"}, {"R", ".-."}, {"S", "..."}, {"T", "-"}, {"U", "..-"},
    {"V", "...-"}, {"W", ".--"}, {"X", "-..-"}, {"Y", "-.--"}, {"Z", "--.."},
    {"0", "-----"}, {"1", ".----"}, {"2", "..---"}, {"3", "...--"}, {"4", "....-"}, {"5", "....."},
    {"6", "-...."}, {"7", "--..."}, {"8", "---.."}, {"9", "----."},
    {"А", ".-"}, {"Б", "-..."}, {"В", ".--"}, {"Г", "--."}, {"Д", "-.."}, {"Е", "."}, {"Ё", "."},
    {"Ж", "...-"}, {"З", "--.."}, {"И", ".."}, {"Й", ".---"}, {"К", "-.-"}, {"Л", ".-.."}, {"М", "--"},
    {"Н", "-."}, {"О", "---"}, {"П", ".--."}, {"Р", ".-."}, {"С", "..."}, {"Т", "-"}, {"У", "..-"},
    {"Ф", "..-."}, {"Х", "...."}, {"Ц", "-.-."}, {"Ч", "---."}, {"Ш", "----"}, {"Щ", "--.-"},
    {"Ъ", "--.--"}, {"Ы", "-.--"}, {"Ь", "-..-"}, {"Э", "..-.."}, {"Ю", "..--"}, {"Я", ".-.-"},
    {"плс", ".-.-."}, {"зпт", ".-.-.-"}, {"тчк", "......"}, {"дел", "-..-."}, {"рвн", "-...-"},
    {"впр", "..--.."},
};

// About 15 words a minute: slow enough to follow, quick enough to sound like Morse.
constexpr int kUnitMs = 80;
constexpr double kMorseHz = 700;

Samples morse(const char *code)
{
    Samples out;
    for (const char *c = code; *c; ++c) {
        appendTone(out, kMorseHz, (*c == '-' ? 3 : 1) * kUnitMs, 0.6);
        appendSilence(out, kUnitMs);
    }
    // The gap between letters is three units; one already follows the last sign.
    appendSilence(out, 2 * kUnitMs);
    return out;
}

bool write(const QString &path, const Samples &s, QTextStream &err)
{
    if (tools::writeWav(path, s, kRate))
        return true;
    err << "cannot write " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: dk_make_sounds <program folder>\n";
        return 2;
    }
    const QDir root(args.at(1));
    if (!root.mkpath(QStringLiteral("Sys")) || !root.mkpath(QStringLiteral("Morse"))) {
        err << "cannot create the folders under " << root.path() << '\n';
        return 1;
    }

    bool ok = true;
    Samples error;
    appendTone(error, 220, 110, 0.55, Wave::Buzz);
    appendSilence(error, 40);
    appendTone(error, 165, 160, 0.55, Wave::Buzz);
    ok &= write(root.filePath(QStringLiteral("Sys/Error.wav")), error, err);

    Samples noWord;
    appendTone(noWord, 660, 90, 0.35);
    appendTone(noWord, 880, 140, 0.35);
    ok &= write(root.filePath(QStringLiteral("Sys/No_Word.wav")), noWord, err);

    for (const auto &[name, code] : kMorse)
        ok &= write(root.filePath(QStringLiteral("Morse/") + QString::fromUtf8(name) + QStringLiteral(".wav")),
                    morse(code), err);
    Samples space;
    // A word gap is seven units; the letter before it already ended with three.
    appendSilence(space, 4 * kUnitMs);
    ok &= write(root.filePath(QStringLiteral("Morse/space.wav")), space, err);
    return ok ? 0 : 1;
}
