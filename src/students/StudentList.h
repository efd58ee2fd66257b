#pragma once

#include <QString>
#include <QStringList>

// The pupils sharing one installation: Sys/Usr.rhp, one line per pupil, name + "-Pr" + password
// digest, in Windows-1251, kept sorted ignoring case. A name becomes a folder name, so only safe
// names are accepted, and a line of a hand-edited file whose name is not safe is left out.
// No two listed names differ only in letter case: such twins would be one pupil to the eye and two
// to the password check. Of twins in a hand-edited file the first in file order is listed; the rest
// are ignored but written back right after it, so the teacher can mend the file by hand and the
// same one wins at the next load.
namespace students {

// Characters the name field accepts as typed: digits, Latin and Russian letters (not ё), blank, '_'.
bool isNameCharacter(QChar c);

// Empty when the name may be created, else the message that says why not.
QString nameProblem(const QString &trimmedName);
// A name that may be a pupil's folder: allowed characters only, not "." or "..", at most 64 long.
bool isSafeName(const QString &name);

bool isTeacher(const QString &name);

// The stored digest of name + "-Pr" + password, empty for no password (blanks only count as none).
QString passwordDigest(const QString &name, const QString &password);
bool passwordMatches(const QString &storedDigest, const QString &name, const QString &password);
// False when the hashing library cannot be opened: no password can be made or checked.
bool passwordsAvailable();

QString lineName(const QString &line);
QString lineDigest(const QString &line);

class StudentList
{
public:
    // A missing file is an empty list.
    void load(const QString &path);
    bool save(const QString &path, QString *error = nullptr) const;

    // The listed pupils' lines; the twins ignored are not among them.
    const QStringList &lines() const { return m_lines; }
    int size() const { return int(m_lines.size()); }
    QStringList names() const;
    // The exact name only: "петя" never finds Петя.
    int indexOf(const QString &name) const;
    // Whether a listed name equals this one ignoring letter case.
    bool isTaken(const QString &name) const;
    bool hasTeacher() const;

    // Lines of the file not listed because an earlier line has the same name but for letter case.
    const QStringList &ignoredLines() const { return m_ignored; }
    QStringList ignoredNames() const;

    // Adds the pupil in sorted place; returns its index, or -1 when the name is taken ignoring case
    // or a password was given but could not be hashed (the password library missing).
    int add(const QString &name, const QString &password);
    // Removes a listed pupil; the first of its ignored twins takes its place, as at the next load.
    void removeAt(int index);

private:
    void sort();

    QStringList m_lines;
    QStringList m_ignored; // in file order
};

} // namespace students
