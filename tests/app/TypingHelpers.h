#pragma once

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
