#pragma once

#include "../../tools/common/Wav.h"

#include <QByteArray>
#include <cmath>
#include <vector>

// A short mono tone as a .wav file.
inline QByteArray toneWav(int ms, int sampleRate = 22050)
{
    std::vector<int16_t> samples;
    const int n = sampleRate * ms / 1000;
    for (int i = 0; i < n; ++i)
        samples.push_back(int16_t(6000 * std::sin(i * 2 * M_PI * 440 / sampleRate)));
    return tools::wavBytes(samples, sampleRate);
}
