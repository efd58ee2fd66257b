#pragma once

#include "lines/LineFile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QRandomGenerator;

// The line exercises 98–100: the lines of the file in use, the line in the hint window (pozfilename),
// the last files of 99 and 100, and the line each file was left at (FilePoz.rh). The rules that choose
// the next line live here; the module shows the lines and talks to the pupil.
class LineExercise : public QObject
{
    Q_OBJECT
public:
    // Shown when no line with text could be found.
    static QString placeholder() { return QStringLiteral("нажмите_ENTER"); }
    // Draws made for a random line before giving up on finding one with text.
    static constexpr int RandomDraws = 10;

    explicit LineExercise(QObject *parent = nullptr);
    // The random source; tests give a seeded one.
    void setRandom(QRandomGenerator *random) { m_random = random; }

    const QStringList &lines() const { return m_lines; }
    void setLines(const QStringList &lines) { m_lines = lines; }
    // pozfilename: 0-based index of the line in the hint window.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The line at the index, empty when the index lies outside the list.
    QString currentLine() const { return m_lines.value(m_index); }

    // Reads a file into the list. An unreadable or missing file leaves the list empty and gives false.
    bool load(const QString &path);

    // A uniformly random index whose line has text, within RandomDraws draws; else the placeholder
    // (the index then stays). Returns the line to show.
    QString randomLine();
    // Any uniformly random line, empty ones too (the first line of exercise 98); 0 for an empty list.
    QString anyRandomLine();
    // Exercise 100 at its start: the first line with text, or the placeholder.
    QString firstLine();
    // Exercise 100 after a line: the next line with text, round to the top; or the placeholder.
    QString nextLine();
    // The line at the index (0 when beyond the list), or the first line with text.
    QString lineAtIndexOrFirst();

    // What the next line of a running exercise is. The list is read again when it holds fewer than two
    // lines (after a restart only the index and the file were kept): exercise 98 from the phrase file,
    // 99 and 100 from the current file or, with none, the phrase file. nullopt: the file could not be read.
    struct Next
    {
        QString line;
        QString file; // the current file afterwards
    };
    std::optional<Next> next(int exercise, const QString &currentFile, const QString &phraseFile);

    // Last files of exercises 99 (VYP99) and 100 (VYP100), and the folder the open dialog starts in.
    QString lastFile(int exercise) const { return exercise == 99 ? m_lastFile99 : m_lastFile100; }
    void setLastFile(int exercise, const QString &path);
    QString dialogFolder() const { return m_dialogFolder; }
    void setDialogFolder(const QString &folder) { m_dialogFolder = folder; }

    // FilePoz.rh: "name=index" for each file of exercise 100, by its name without folder.
    const QStringList &remembered() const { return m_remembered; }
    void setRemembered(const QStringList &entries) { m_remembered = entries; }
    void remember(const QString &path, int index);
    // The stored value for the file's name; empty when there is none.
    QString rememberedValue(const QString &path) const;
    // The remembered value as a line of the list; nullopt when it is not a number or not a line.
    static std::optional<int> rememberedIndex(const QString &value, int lineCount);

    // The input text's lines that are not blank replace the current line, the first in its place and the
    // others after it. Returns the first of them; nullopt when there is none or the index is outside.
    std::optional<QString> replaceCurrentLine(const QString &inputText);

private:
    int firstWithText(int from) const;

    QStringList m_lines;
    int m_index = 0;
    QString m_lastFile99;
    QString m_lastFile100;
    QString m_dialogFolder;
    QStringList m_remembered;
    QRandomGenerator *m_random;
};

// The search of the go-to-line dialog. Down: from the line after `selected` (the second line when the
// last one is selected) to the end; up: from the line before it (the one before the last when the first
// is selected) to the top. Nothing found there: askWrap() is asked once and, on true, the search goes on
// from the other end up to where it started. Case is compared as typed or in lower case. An empty text
// finds nothing. Returns the index found or -1.
int searchLines(const QStringList &lines, const QString &text, int selected, bool up, bool caseSensitive,
    const std::function<bool()> &askWrap);
// Clamped 0-based index of a line number typed into the dialog (1 … count).
int lineOfNumber(int number, int count);
