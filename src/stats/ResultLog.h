#pragma once

#include "stats/ResultRow.h"

#include <QObject>

// Where a finished exercise's figures go: the statistics table appends them as a row.
class ResultLog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void add(const ResultRow &row) { Q_EMIT resultAdded(row); }

Q_SIGNALS:
    void resultAdded(const ResultRow &row);
};
