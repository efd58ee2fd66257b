#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// One finished exercise as the general statistics table receives it: the exercise
// number, the date and the texts of the information panel at the finish.
struct ResultRow
{
    int exercise = 0;
    QDate date;
    QString speed;      // LabelSS
    QString rhythm;     // LabelSR
    QString errors;     // LabelEr
    QString words;      // LabelKSt
    QString characters; // LabelKSs
    QString time;       // LabelVr, HH:MM:SS

    // The text a column with this header receives; nothing for a header no value belongs to.
    std::optional<QString> valueFor(QStringView header) const;
};
