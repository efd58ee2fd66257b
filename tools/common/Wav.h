#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace tools {

// The bytes of a mono 16-bit PCM WAV file.
inline QByteArray wavBytes(const std::vector<int16_t> &samples, int rate)
{
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    u32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1);             // PCM
    u16(1);             // mono
    u32(quint32(rate));
    u32(quint32(rate) * 2);
    u16(2);             // block align
    u16(16);            // bits per sample
    out.append("data", 4);
    u32(dataBytes);
    for (int16_t s : samples)
        u16(quint16(s));
    return out;
}

// Written whole through QSaveFile so that an interrupted build never leaves a truncated
// sound behind.
inline bool writeWav(const QString &path, const std::vector<int16_t> &samples, int rate)
{
    const QByteArray out = wavBytes(samples, rate);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}

} // namespace tools
