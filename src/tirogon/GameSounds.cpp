#include "tirogon/GameSounds.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace gamesounds {

namespace {

// `wave(t, phase, noise)` gives a sample in −1…1 at time t (s); the phase is the integral of the
// frequency, so that gliding tones stay smooth.
QByteArray render(double seconds, const std::function<double(double)> &frequency,
    const std::function<double(double, double, quint32 &)> &wave, double volume)
{
    const int count = int(seconds * SampleRate);
    QByteArray pcm(count * int(sizeof(qint16)), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    double phase = 0;
    quint32 noise = 0x2545F491u;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        phase += frequency(t) / SampleRate;
        // A few milliseconds of fade at both ends: no clicks.
        const double edge = std::min({ 1.0, t / 0.003, (seconds - t) / 0.005 });
        const double v = std::clamp(wave(t, phase, noise) * volume * edge, -1.0, 1.0);
        out[i] = qint16(std::lround(v * 32767));
    }
    return pcm;
}

double noiseSample(quint32 &state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / 2147483648.0 - 1.0;
}

double square(double phase)
{
    return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
}

} // namespace

QByteArray samples(Sound sound)
{
    switch (sound) {
    case Sound::Shot:
        // A short chirp falling from 1.6 kHz.
        return render(
            0.07, [](double t) { return 1600 - 14000 * t; },
            [](double t, double phase, quint32 &) { return square(phase) * std::exp(-t * 40); }, 0.22);
    case Sound::Hit:
        // A burst of noise over a falling thump.
        return render(
            0.32, [](double t) { return 180 - 350 * t; },
            [](double t, double phase, quint32 &noise) {
                return (0.6 * noiseSample(noise) + 0.6 * std::sin(2 * M_PI * phase)) * std::exp(-t * 11);
            },
            0.5);
    case Sound::Miss:
        // A low buzz: not the shot's sound, so a wrong key is heard as one.
        return render(
            0.12, [](double) { return 110; },
            [](double t, double phase, quint32 &) { return square(phase) * (1 - t / 0.12); }, 0.18);
    case Sound::Landed:
        // A deep rumble.
        return render(
            0.5, [](double t) { return 70 - 60 * t; },
            [](double t, double phase, quint32 &noise) {
                return (0.8 * std::sin(2 * M_PI * phase) + 0.4 * noiseSample(noise)) * std::exp(-t * 5);
            },
            0.6);
    }
    return {};
}

} // namespace gamesounds
