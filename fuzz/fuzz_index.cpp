// The headword index (ix1) and the prefix table (ix2): look-ups in any bytes end, found or not.
#include "FuzzInput.h"

#include "dictionary/DictionaryFiles.h"
#include "dictionary/DictionaryIndex.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte splits a few prefix entries off the front; every other prefix starts at 0.
    if (size < 1)
        return 0;
    const size_t prefixBytes = std::min<size_t>(size - 1, size_t(data[0] % 8) * 4);
    std::vector<qint32> prefixes(dicfiles::kPrefixCount, 0);
    for (size_t i = 0; i + 4 <= prefixBytes; i += 4) {
        qint32 value;
        std::memcpy(&value, data + 1 + i, 4);
        // Spread them over the prefixes the look-ups below use.
        prefixes[size_t(i / 4 * 8191) % prefixes.size()] = value;
    }
    const QByteArrayView rest = fuzz::view(data + 1 + prefixBytes, size - 1 - prefixBytes);
    const DictionaryIndex index(rest.toByteArray(), prefixes);
    for (const QString &target : { QStringLiteral("cat"), QStringLiteral("a"), QStringLiteral("-ing"),
                                   QStringLiteral("Zz"), QStringLiteral("яблоко") }) {
        (void)index.find(target);
        (void)index.find(target, true);
    }
    (void)index.entries();
    return 0;
}
