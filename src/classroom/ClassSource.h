#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What the class window knows of a pupil: the finished exercises, wherever they are kept. The pupils'
// folders of this program folder are one place (FolderClassSource); a server that the machines of a
// school send their results to can be another, behind the same interface.
namespace classroom {

// One result row of a pupil's statistics table, read into numbers.
struct PupilResult
{
    int number = 0; // "№ п/п": the order the results were added in
    QString exercise; // "Упр.": a number, or a named exercise ("Слабые клавиши")
    QDate date;
    int speed = 0;
    int rhythm = 0;
    int errors = 0;
    int words = 0;
    int characters = 0;
    int seconds = 0; // "Время"

    bool operator==(const PupilResult &) const = default;
};

struct PupilRecord
{
    QString name;
    // The oldest first.
    QList<PupilResult> results;
    // Why the pupil's results could not be read; empty when they were.
    QString problem;
    // Where and when the pupil finished the last result: the machine's name and the moment. Only a
    // source that gathers the results of many machines knows them; empty and invalid otherwise.
    QString machine;
    QDateTime lastSeen;
};

class ClassSource
{
public:
    virtual ~ClassSource() = default;
    // Every pupil of the class with their results, read afresh. Reading never writes anything.
    virtual QList<PupilRecord> readPupils() = 0;
};

} // namespace classroom
