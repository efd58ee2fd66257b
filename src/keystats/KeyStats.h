#pragma once

#include "keystats/KeyboardGeometry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Clock;

// Presses of one key (or finger): how many, how many wrong, and the time the timed ones took.
struct KeyTotals
{
    quint32 presses = 0;
    quint32 errors = 0;
    quint64 timeMs = 0;
    quint32 timed = 0; // presses with a time (not the first after a pause)

    bool empty() const { return presses == 0 && errors == 0; }
    double errorShare() const { return presses ? double(errors) / presses : 0.0; }
    // Mean time of a timed press; 0 with none.
    double meanMs() const { return timed ? double(timeMs) / timed : 0.0; }
    KeyTotals &operator+=(const KeyTotals &o);
    bool operator==(const KeyTotals &) const = default;
};

// Per-key totals of a pupil. Each key of the input window is put on the key the hint expected
// there (the physical key of ЙЦУКЕН or US, with Shift): a press, an error when another character
// came or the character was erased again, and the time since the key before. The totals live in
// fixed arrays, so a key costs no allocation. They are kept in keystats.txt of the pupil's data
// folder, read only when first needed; keys counted before that are added to what it holds.
class KeyStats : public QObject
{
    Q_OBJECT
public:
    using Language = keyboard::Language;
    // A longer gap is a pause, not the time a key took.
    static constexpr qint64 PauseMs = 3800;
    static QString fileName() { return QStringLiteral("keystats.txt"); }

    explicit KeyStats(Clock *clock, QObject *parent = nullptr);

    // The layout characters other than letters are typed in (letters choose their own).
    void setLanguage(Language l) { m_language = l; }
    Language language() const { return m_language; }

    // One key of the input window: the character the hint expects (null: none) and the key typed
    // (Backspace erases the character expected at `expected`).
    void keyTyped(QChar expected, QChar typed);

    // One key and Shift state, or both Shift states together.
    const KeyTotals &totals(Language l, int key, bool shift) const { return m_totals[index(l, key, shift)]; }
    KeyTotals keyTotals(Language l, int key) const;
    std::array<KeyTotals, keyboard::FingerCount> fingerTotals(Language l) const;
    bool isEmpty() const;
    // The weakest keys among those `allowed` accepts: highest error share first, then the slower;
    // keys pressed fewer than minPresses times come only when too few others have been pressed.
    QList<int> weakestKeys(
        Language l, int count, const std::function<bool(int key)> &allowed, quint32 minPresses = 5) const;

    // Forgets every total (the command asks the pupil first).
    void clear();

    // --- the file ---
    // Another pupil's folder: the totals are forgotten and read from there when next needed.
    void setDataFolder(const QString &folder);
    QString dataFolder() const { return m_folder; }
    bool loaded() const { return m_loaded; }
    // Reads the file once (a missing file is no totals) and adds it to what was counted meanwhile.
    void ensureLoaded();
    // Writes the file when something changed since it was read or written.
    bool save(QString *error = nullptr);

    // The file's lines: "ru AC03 0 120 5 34000 118" (layout, key, Shift, presses, errors, time in
    // ms, timed presses), one per key and Shift state that has any.
    QStringList toLines() const;
    // Adds lines to the totals; returns how many were skipped as damaged or unknown.
    int addLines(const QStringList &lines);

Q_SIGNALS:
    // The totals were read, cleared or replaced (not for every key).
    void totalsChanged();
    // Lines of the file could not be read and were skipped.
    void damagedLinesSkipped(int count, const QString &path);

private:
    static constexpr int SlotCount = keyboard::LanguageCount * 2 * 64;
    static int index(Language l, int key, bool shift) { return (int(l) * 64 + key) * 2 + (shift ? 1 : 0); }
    // A press of the key (and of its Shift); elapsed -1 when it has no time.
    void countPress(Language l, keyboard::Stroke s, bool wrong, qint64 elapsed);
    // An error without a press: the character was erased.
    void countCorrection(Language l, keyboard::Stroke s);

    enum class Press : quint8 { Unknown, Right, Wrong };
    struct PressRecord
    {
        Press press = Press::Unknown;
        Language language = Language::Russian;
        keyboard::Stroke stroke;
    };

    Clock *m_clock;
    Language m_language = Language::Russian;
    std::array<KeyTotals, SlotCount> m_totals {};
    // The latest presses and their keys, so that erasing a wrong one does not count its error twice
    // and erasing a right one blames the key it was typed on.
    std::array<PressRecord, 64> m_presses {};
    int m_pressTop = 0;
    int m_pressDepth = 0;
    qint64 m_lastKeyMs = -1;
    QString m_folder;
    bool m_loaded = false;
    bool m_dirty = false;
};
