#pragma once

#include <QString>
#include <QStringList>

// Problem words list entries "word  count": each error word raises the count of every
// entry whose word equals it, or is appended with count 1.
void countIntoProblemWords(QStringList &problemWords, const QStringList &errorWords);

// Word speed list entries "word speed": an improvement is taken at once, a slower
// result moves the stored speed half-way down.
void mergeWordSpeeds(QStringList &wordSpeedList, const QStringList &sessionWordSpeeds);

// The text of an entry before its first blank.
QString entryWord(const QString &entry);
