/*
 * Reads the dictionary folder into one Loaded value that carries everything start-up needs of it.
 * A required file that is not there does not stop the run: its name goes into the missing list and
 * its field keeps its default. The search order of the word list is worked out here as well, so
 * that the sort is done together with the reading.
 */
#include "dictionary/DictionaryFiles.h"

#include "dictionary/ShortDictionary.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFiles.h"

#include <QFile>
#include <QFileInfo>

namespace dicfiles {

namespace {

// A negative limit reads to the end, any other returns at most that many bytes. An empty file
// gives an empty array; only a failed open gives nullopt.
std::optional<QByteArray> readWhole(const QString &path, qint64 limit = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return limit < 0 ? file.readAll() : file.read(limit);
}

} // namespace

Loaded load(const ProgramFolder &programFolder)
{
    Loaded out;
    out.folder = programFolder.path(u"Dic") + QLatin1Char('/');
    const auto path = [&](const QString &name) { return programFolder.path(QStringLiteral("Dic/") + name); };
    const auto missing = [&](const QString &name) { out.missing.append(name); };

    if (auto bytes = readWhole(path(kAbbreviations)))
        out.abbreviations = *bytes;
    else
        missing(kAbbreviations);

    // The dictionary text is only looked for, not read: Loaded has no field for its contents.
    if (!QFileInfo(path(kDsl)).isFile())
        missing(kDsl);

    if (auto bytes = readWhole(path(kSymbols)))
        out.symbols = *bytes;
    else
        missing(kSymbols);

    if (auto bytes = readWhole(path(kIndex)))
        out.index = *bytes;
    else
        missing(kIndex);

    const auto lines = [&](const QString &name, LineBuffer &into) {
        if (!QFileInfo(path(name)).isFile()) {
            missing(name);
            return;
        }
        if (auto bytes = textfiles::readBytes(path(name)))
            into = LineBuffer::fromBytes(std::move(*bytes));
    };
    lines(kWords, out.words);
    lines(kLines, out.lines);
    // Has to come after the words are read, since the rows are numbers into that list.
    out.wordRows = ShortDictionary::sortedRows(out.words);
    if (auto bytes = readWhole(path(kShippedRows), 32)) {
        bool ok = false;
        const qsizetype n = bytes->trimmed().toLongLong(&ok);
        // Text that is not a number, or a negative one, leaves -1, which setBuffers() takes as
        // "every row is shipped".
        if (ok && n >= 0)
            out.shippedRows = n;
    }

    out.prefixes.assign(kPrefixCount, -1);
    // A longer file is read only up to the table's size; a shorter one leaves the rest at -1.
    if (auto bytes = readWhole(path(kPrefixes), kPrefixCount * 4)) {
        // The division drops an incomplete entry at the end of the file.
        const qsizetype n = bytes->size() / 4;
        for (qsizetype i = 0; i < n; ++i) {
            quint32 v = 0;
            // The lowest byte comes first in the file, so the loop starts at the highest: 10 27 00
            // 00 gives 10000, and FF FF FF FF gives -1, the mark for a prefix without entries.
            for (int b = 3; b >= 0; --b)
                v = (v << 8) | uchar(bytes->at(i * 4 + b));
            out.prefixes[size_t(i)] = qint32(v);
        }
    } else {
        missing(kPrefixes);
    }
    return out;
}

} // namespace dicfiles
