#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1251 <-> Unicode. Every file the program keeps is in this code page, so all of them go
// through these three functions. Every byte 0..255 survives decode followed by encode, including the
// one byte the code page leaves unassigned (0x98, kept as U+0098); characters the code page cannot
// hold are written as '?'.
namespace cp1251 {
QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
bool canEncode(QStringView text);
// The Unicode character of one byte, and the byte of one UTF-16 unit (-1 when it has none).
char16_t toUnicode(uchar byte);
int fromUnicode(char16_t unit);
}
