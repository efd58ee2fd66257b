#pragma once

#include <QList>
#include <QString>

struct TimingTexts;

// The figures of the information panel as they are read out rather than seen: each a caption and
// its value, in the reading order of the panel's four-column form.
struct InfoFigure
{
    QString caption; // "Ошибок:"
    QString value; // "1", "250 (хорошо)"

    // "Ошибок: 1", as a screen reader reads the figure.
    QString text() const;
    bool operator==(const InfoFigure &) const = default;
};

// The panel's figures from the timing's texts and the session's errors and characters.
QList<InfoFigure> infoFigures(const TimingTexts &texts, const QString &errors, const QString &characters);
// A caption as read: the panel writes "Средняя ритмичноcть:" with a Latin "c", which a speech
// engine would spell out; read, it is the Cyrillic letter.
QString readableCaption(const QString &caption);
