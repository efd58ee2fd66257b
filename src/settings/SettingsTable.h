#pragma once

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "settings/SettingsReader.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>

// The files one load or save works on.
struct SettingsFiles
{
    IniFile *student = nullptr;
    // The program-wide settings file; the same object as `student` while no student is chosen.
    IniFile *programWide = nullptr;
    QString dataFolder;
    ProgramFolder folder;
    // Save settings at the end of the program or before the pupil changes; false for a save while
    // the pupil goes on working, which must not change what is on screen.
    bool closing = true;

    QString inDataFolder(const QString &fileName) const { return dataFolder + QLatin1Char('/') + fileName; }
};

// One stored value or one step of loading and saving. Either function may be empty.
struct SettingsRow
{
    std::function<void(const SettingsReader &, const SettingsFiles &)> load;
    std::function<bool(SettingsFiles &, QString *error)> save;
};

// The settings of one feature that are loaded and saved together, declared where the feature is:
// each key with its section, default, how to read it from the feature's logic object and how to
// apply it. Load and Save walk the same rows in the same order.
class SettingsBlock
{
public:
    explicit SettingsBlock(QString name) : m_name(std::move(name)) { }
    const QString &name() const { return m_name; }

    // Load settings applies this block after these: their values are set (and their handlers have
    // run) before this block's handlers read them. The load order of the whole table follows.
    SettingsBlock &after(const QStringList &predecessors);
    const QStringList &predecessors() const { return m_after; }

    // An integer; with a range, a stored value outside it is taken as the nearest bound.
    SettingsBlock &integer(const QString &section, const QString &key, int defaultValue, std::function<int()> get,
        std::function<void(int)> set, int min = INT_MIN, int max = INT_MAX);
    // A flag written "1"/"0" and read as a number (set when not 0).
    SettingsBlock &flag(const QString &section, const QString &key, bool defaultValue, std::function<bool()> get,
        std::function<void(bool)> set);
    // A flag for which any text other than "0" counts as set.
    SettingsBlock &textFlag(const QString &section, const QString &key, bool defaultValue,
        std::function<bool()> get, std::function<void(bool)> set);
    SettingsBlock &text(const QString &section, const QString &key, const QString &defaultValue,
        std::function<QString()> get, std::function<void(const QString &)> set);
    SettingsBlock &colour(const QString &section, const QString &key, qint32 defaultValue,
        std::function<QColor()> get, std::function<void(const QColor &)> set);
    // A path stored in its short form B under the program folder.
    SettingsBlock &path(const QString &section, const QString &key, std::function<QString()> get,
        std::function<void(const QString &)> set);
    SettingsBlock &fontGroup(const QString &section, const FontGroupDefaults &defaults, bool readStyles,
        std::function<FontGroup()> get, std::function<void(const FontGroup &)> set);
    // A list file of the data folder (one item per line); a missing or unreadable file gives an empty list.
    SettingsBlock &listFile(const QString &fileName, std::function<QStringList()> get,
        std::function<void(const QStringList &)> set);

    // Steps that are not one key: a handler to run at its place while loading, a file to write.
    SettingsBlock &onLoad(std::function<void(const SettingsReader &, const SettingsFiles &)> step);
    SettingsBlock &onSave(std::function<bool(SettingsFiles &, QString *error)> step);
    // Run before every load, also when the student has no settings file yet.
    SettingsBlock &beforeLoad(std::function<void(const SettingsFiles &)> step);
    // The first-run state of this block (no settings file): what it sets instead of loading.
    SettingsBlock &onFirstRun(std::function<void(const SettingsFiles &)> step);
    // The block reads its files on its own when they are first needed and writes only what it
    // read (the statistics table, the word lists, the settings files themselves): it is saved
    // whatever became of Load settings. Every other block is saved only after a load that got
    // through it, so a load stopped by a bad value never has its unread part written over.
    SettingsBlock &guardsItsOwnFiles();
    bool hasOwnGuard() const { return m_ownGuard; }

    const QList<SettingsRow> &rows() const { return m_rows; }
    void runBeforeLoad(const SettingsFiles &files) const;
    void runFirstRun(const SettingsFiles &files) const;

private:
    QString m_name;
    QStringList m_after;
    QList<SettingsRow> m_rows;
    QList<std::function<void(const SettingsFiles &)>> m_beforeLoad;
    QList<std::function<void(const SettingsFiles &)>> m_firstRun;
    bool m_ownGuard = false;
};

// Every feature's blocks; Load settings and Save settings walk them in the orders the application
// gives, because handlers run while loading read values loaded before them.
class SettingsTable
{
public:
    void add(SettingsBlock block);
    QStringList names() const;
    const SettingsBlock *block(const QString &name) const;

    // Throws SettingsValueError at a value that is not a number; what was read before stays applied,
    // and the block it stopped in and every block after it count as not loaded.
    void load(const SettingsReader &reader, const SettingsFiles &files, const QStringList &order);
    // The first-run state: every block counts as loaded.
    void applyFirstRun(const SettingsFiles &files, const QStringList &order);
    // Starts every load: no block counts as loaded until load() or applyFirstRun() got through it.
    void runBeforeLoad(const SettingsFiles &files, const QStringList &order);
    // Saves the blocks that were loaded (and those that guard their own files); stops at the first
    // step that fails, its message in `error`.
    bool save(SettingsFiles &files, const QStringList &order, QString *error) const;
    bool isLoaded(const QString &name) const { return m_loaded.contains(name); }

    // Names in `order` that no block has, and blocks that `order` leaves out.
    QStringList mismatches(const QStringList &order) const;

    // The order Load settings applies the blocks in: every block after its predecessors, and where
    // that leaves a choice, in the order the blocks were added. Empty, with `problem` set, when a
    // predecessor is not a block or the predecessors go round in a circle.
    QStringList loadOrder(QString *problem = nullptr) const;

private:
    QList<SettingsBlock> m_blocks;
    QSet<QString> m_loaded;
};
