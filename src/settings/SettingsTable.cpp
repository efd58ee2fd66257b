/*
 * Keeps settings as rows of load and save functions grouped into named blocks, so that one
 * declaration of a key serves both directions. The declaring methods append to the block and
 * return it, which lets calls be chained. The table walks its blocks in an order given by name:
 * runBeforeLoad first, then load or applyFirstRun, and later save. These steps share the set of
 * loaded block names, which decides what save may write. loadOrder derives an order from the
 * declared predecessors, and mismatches checks an order against the blocks.
 */
#include "settings/SettingsTable.h"

#include "platform/PathForms.h"
#include "platform/TextFiles.h"

#include <QHash>

#include <set>

SettingsBlock &SettingsBlock::integer(const QString &section, const QString &key, int defaultValue,
    std::function<int()> get, std::function<void(int)> set, int min, int max)
{
    // The lambdas copy the key, the bounds and both functions and take nothing from the block
    // itself, so a row stays usable after its block is moved into the table. The bounds act on
    // loading only: with a range of 1 to 10, a stored 25 reaches `set` as 10, while saving writes
    // whatever `get` returns. A default outside the range is bounded too.
    m_rows.append({ [=](const SettingsReader &r, const SettingsFiles &) {
                       set(qBound(min, r.integer(section, key, defaultValue), max));
                   },
        [=](SettingsFiles &f, QString *) {
            f.student->setValue(section, key, get());
            return true;
        } });
    return *this;
}

SettingsBlock &SettingsBlock::flag(const QString &section, const QString &key, bool defaultValue,
    std::function<bool()> get, std::function<void(bool)> set)
{
    m_rows.append({ [=](const SettingsReader &r, const SettingsFiles &) { set(r.flag(section, key, defaultValue)); },
        [=](SettingsFiles &f, QString *) {
            writeFlag(*f.student, section, key, get());
            return true;
        } });
    return *this;
}

SettingsBlock &SettingsBlock::textFlag(const QString &section, const QString &key, bool defaultValue,
    std::function<bool()> get, std::function<void(bool)> set)
{
    // Saving normalises the text: a stored "yes" loads as set and is written back as "1".
    m_rows.append(
        { [=](const SettingsReader &r, const SettingsFiles &) { set(r.textFlag(section, key, defaultValue)); },
            [=](SettingsFiles &f, QString *) {
                writeFlag(*f.student, section, key, get());
                return true;
            } });
    return *this;
}

SettingsBlock &SettingsBlock::text(const QString &section, const QString &key, const QString &defaultValue,
    std::function<QString()> get, std::function<void(const QString &)> set)
{
    m_rows.append({ [=](const SettingsReader &r, const SettingsFiles &) { set(r.text(section, key, defaultValue)); },
        [=](SettingsFiles &f, QString *) {
            f.student->setValue(section, key, get());
            return true;
        } });
    return *this;
}

SettingsBlock &SettingsBlock::colour(const QString &section, const QString &key, qint32 defaultValue,
    std::function<QColor()> get, std::function<void(const QColor &)> set)
{
    m_rows.append(
        { [=](const SettingsReader &r, const SettingsFiles &) { set(r.colour(section, key, defaultValue)); },
            [=](SettingsFiles &f, QString *) {
                writeColour(*f.student, section, key, get());
                return true;
            } });
    return *this;
}

SettingsBlock &SettingsBlock::path(
    const QString &section, const QString &key, std::function<QString()> get, std::function<void(const QString &)> set)
{
    // Both directions use the program folder of the SettingsFiles passed in, so the logic object
    // holds the expanded path and the file the short one. A missing key still calls `set`, with
    // the expansion of an empty text.
    m_rows.append({ [=](const SettingsReader &r, const SettingsFiles &f) {
                       set(expandPathB(r.text(section, key), f.folder));
                   },
        [=](SettingsFiles &f, QString *) {
            f.student->setValue(section, key, shortenPathB(get(), f.folder));
            return true;
        } });
    return *this;
}

SettingsBlock &SettingsBlock::fontGroup(const QString &section, const FontGroupDefaults &defaults, bool readStyles,
    std::function<FontGroup()> get, std::function<void(const FontGroup &)> set)
{
    // Saving takes only the background key from the defaults, so the colour goes back under the
    // key it was read from.
    m_rows.append({ [=](const SettingsReader &r, const SettingsFiles &) {
                       set(readFontGroup(r, section, defaults, readStyles));
                   },
        [=](SettingsFiles &f, QString *) {
            writeFontGroup(*f.student, section, get(), defaults.backgroundKey);
            return true;
        } });
    return *this;
}

SettingsBlock &SettingsBlock::listFile(
    const QString &fileName, std::function<QStringList()> get, std::function<void(const QStringList &)> set)
{
    // A failed read still calls `set`, so a list left from an earlier load is replaced by an empty
    // one. On saving, a failed write is the result of the row and therefore stops
    // SettingsTable::save.
    m_rows.append({ [=](const SettingsReader &, const SettingsFiles &f) {
                       const textfiles::Lines lines = textfiles::readLines(f.inDataFolder(fileName));
                       set(lines.status == textfiles::ReadStatus::Ok ? lines.lines : QStringList());
                   },
        [=](SettingsFiles &f, QString *error) {
            return textfiles::writeLines(f.inDataFolder(fileName), get(), error);
        } });
    return *this;
}

SettingsBlock &SettingsBlock::onLoad(std::function<void(const SettingsReader &, const SettingsFiles &)> step)
{
    // The empty save function marks a row that save() skips; onSave() leaves the load side empty
    // in the same way.
    m_rows.append({ std::move(step), {} });
    return *this;
}

SettingsBlock &SettingsBlock::onSave(std::function<bool(SettingsFiles &, QString *)> step)
{
    m_rows.append({ {}, std::move(step) });
    return *this;
}

SettingsBlock &SettingsBlock::beforeLoad(std::function<void(const SettingsFiles &)> step)
{
    m_beforeLoad.append(std::move(step));
    return *this;
}

SettingsBlock &SettingsBlock::onFirstRun(std::function<void(const SettingsFiles &)> step)
{
    m_firstRun.append(std::move(step));
    return *this;
}

SettingsBlock &SettingsBlock::after(const QStringList &predecessors)
{
    // Repeated calls add up. A predecessor named twice does no harm, because loadOrder counts it
    // twice and also takes it off twice.
    m_after += predecessors;
    return *this;
}

SettingsBlock &SettingsBlock::guardsItsOwnFiles()
{
    m_ownGuard = true;
    return *this;
}

void SettingsBlock::runBeforeLoad(const SettingsFiles &files) const
{
    for (const auto &step : m_beforeLoad)
        step(files);
}

void SettingsBlock::runFirstRun(const SettingsFiles &files) const
{
    for (const auto &step : m_firstRun)
        step(files);
}

void SettingsTable::add(SettingsBlock block)
{
    // Names have to be unique: block() returns the first match, and loadOrder finds predecessors
    // by name. The check works only in builds with assertions enabled.
    Q_ASSERT_X(!this->block(block.name()), "SettingsTable::add", qPrintable(block.name()));
    m_blocks.append(std::move(block));
}

QStringList SettingsTable::names() const
{
    QStringList out;
    for (const SettingsBlock &b : m_blocks)
        out.append(b.name());
    return out;
}

// The pointer leads into the table's own list, so it must not be kept across a later add(), which
// can move the blocks. Null means that no block has the name.
const SettingsBlock *SettingsTable::block(const QString &name) const
{
    for (const SettingsBlock &b : m_blocks) {
        if (b.name() == name)
            return &b;
    }
    return nullptr;
}

void SettingsTable::load(const SettingsReader &reader, const SettingsFiles &files, const QStringList &order)
{
    m_loaded.clear();
    for (const QString &name : order) {
        if (const SettingsBlock *b = block(name)) {
            for (const SettingsRow &row : b->rows()) {
                if (row.load)
                    row.load(reader, files);
            }
            // Reached only after the last row of the block. With blocks A, B and C and a bad
            // number in B, the exception leaves only A in the set, so save() later passes over B
            // and C unless they guard their own files.
            m_loaded.insert(name);
        }
    }
}

// Adds to the loaded names without clearing them; runBeforeLoad() does the clearing and so has to
// come first. A block with no first-run step is counted as loaded as well, which lets save() write
// its current values.
void SettingsTable::applyFirstRun(const SettingsFiles &files, const QStringList &order)
{
    for (const QString &name : order) {
        if (const SettingsBlock *b = block(name)) {
            b->runFirstRun(files);
            m_loaded.insert(name);
        }
    }
}

void SettingsTable::runBeforeLoad(const SettingsFiles &files, const QStringList &order)
{
    m_loaded.clear();
    for (const QString &name : order) {
        // A name without a block is passed over silently, here as in load(), applyFirstRun() and
        // save(); only mismatches() reports it.
        if (const SettingsBlock *b = block(name))
            b->runBeforeLoad(files);
    }
}

bool SettingsTable::save(SettingsFiles &files, const QStringList &order, QString *error) const
{
    for (const QString &name : order) {
        if (const SettingsBlock *b = block(name)) {
            if (!b->hasOwnGuard() && !m_loaded.contains(name))
                continue;
            for (const SettingsRow &row : b->rows()) {
                // Nothing is rolled back on failure: values already set by earlier rows and list
                // files already written stay, and the rows and blocks that follow are not reached.
                if (row.save && !row.save(files, error))
                    return false;
            }
        }
    }
    return true;
}

QStringList SettingsTable::loadOrder(QString *problem) const
{
    // On success `problem` is left untouched. An empty table also gives an empty list, so the list
    // alone does not tell an error from a table without blocks.
    const auto fail = [problem](const QString &text) {
        if (problem)
            *problem = text;
        return QStringList();
    };
    QHash<QString, int> index;
    for (int i = 0; i < m_blocks.size(); ++i)
        index.insert(m_blocks[i].name(), i);
    // waiting[i] is the number of predecessors of block i not yet placed, and followers[p] lists
    // the blocks to count down once p is placed.
    QList<int> waiting(m_blocks.size(), 0);
    QList<QList<int>> followers(m_blocks.size());
    for (int i = 0; i < m_blocks.size(); ++i) {
        for (const QString &before : m_blocks[i].predecessors()) {
            const auto at = index.constFind(before);
            if (at == index.constEnd())
                return fail(QStringLiteral("block %1 comes after %2, which is no block").arg(m_blocks[i].name(), before));
            followers[*at].append(i);
            ++waiting[i];
        }
    }
    // Of the blocks whose predecessors are all applied, the one added first goes next.
    std::set<int> ready;
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (waiting[i] == 0)
            ready.insert(i);
    }
    QStringList order;
    // The set is sorted, so its first element is the block added earliest. With A after C, then B,
    // then C added in that order, the counts are 1, 0, 0 and the ready set is {1, 2}; B and C are
    // placed, C brings A down to 0, and the result is B, C, A.
    while (!ready.empty()) {
        const int next = *ready.begin();
        ready.erase(ready.begin());
        order.append(m_blocks[next].name());
        for (int f : followers[next]) {
            if (--waiting[f] == 0)
                ready.insert(f);
        }
    }
    // Blocks in a circle never get down to 0 and so are missing from the order. The message also
    // names blocks that merely come after a member of the circle, since their counts stay above 0
    // too.
    if (order.size() != m_blocks.size()) {
        QStringList circle;
        for (int i = 0; i < m_blocks.size(); ++i) {
            if (waiting[i] > 0)
                circle.append(m_blocks[i].name());
        }
        return fail(QStringLiteral("blocks that come after each other in a circle: ") + circle.join(QStringLiteral(", ")));
    }
    return order;
}

QStringList SettingsTable::mismatches(const QStringList &order) const
{
    QStringList out;
    for (const QString &name : order) {
        if (!block(name))
            out.append(QStringLiteral("unknown block ") + name);
    }
    for (const SettingsBlock &b : m_blocks) {
        // Comparing with 1 also catches a block listed twice, which load() and save() would walk
        // twice.
        if (order.count(b.name()) != 1)
            out.append(QStringLiteral("block %1 listed %2 times").arg(b.name()).arg(order.count(b.name())));
    }
    return out;
}
