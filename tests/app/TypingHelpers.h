#pragma once

#include "platform/Cp1251.h"

#include <QTest>
#include <QWidget>

// QTest::keyClicks narrows characters to Latin-1; the pupil types Cyrillic, so
// every character goes in as its own key event. '\r' is Enter, '\b' Backspace.
inline void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\r'))
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        else if (c == QLatin1Char('\b'))
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Backspace, QString(), Qt::NoModifier);
        else if (c == QLatin1Char(' '))
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// An exercise description file as RTF in Windows-1251: "Текст:", the exercise text in its own
// paragraph, and "Цель:".
inline QByteArray rtfDescription(const QString &text)
{
    QByteArray body;
    for (char c : cp1251::encode(text)) {
        const auto byte = uchar(c);
        if (byte < 0x80)
            body.append(c);
        else
            body.append("\\'" + QByteArray::number(byte, 16));
    }
    return "{\\rtf1\\ansi\\ansicpg1251 \\'d2\\'e5\\'ea\\'f1\\'f2:\\par\\par " + body
        + "\\par\\par \\'d6\\'e5\\'eb\\'fc: 1\\par}";
}
