#pragma once

#include <QByteArray>

// The game's sounds, made in memory when first needed: no files to ship or to lose.
namespace gamesounds {

enum class Sound { Shot, Hit, Miss, Landed };
inline constexpr int SampleRate = 22050;

// Mono signed 16-bit samples in the machine's byte order.
QByteArray samples(Sound sound);

} // namespace gamesounds
