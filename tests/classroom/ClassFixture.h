#pragma once

#include "support/TestFolder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>

// The class of fixtures/class: Аня (a «Слабые клавиши» row, columns moved, sorted by speed),
// Боря (a speed cell that is no number), Вера (a folder without results), Гена (22 results, every
// other day up to 15.03.2024), Ученик2 (column files named in capitals), Ученик10 and Учитель_1
// (no folders).
inline const QDate ClassFixtureToday(2024, 3, 15);

inline void copyClassFixture(const TestFolder &folder)
{
    const QDir from(qEnvironmentVariable("DAKTILON_TEST_DATA") + QStringLiteral("/fixtures/class"));
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        folder.write(from.relativeFilePath(file), in.readAll());
    }
}

// Every file under the folder with its bytes and its time of last change.
inline QMap<QString, QPair<QByteArray, QDateTime>> snapshot(const QString &root)
{
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        files.insert(file, { in.readAll(), QFileInfo(file).lastModified() });
    }
    return files;
}
