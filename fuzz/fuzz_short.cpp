// The short-translation dictionary: its word list and its translation lines read from any bytes,
// looked up, their lines taken apart for the picture window and the drill, and written back.
#include "FuzzInput.h"

#include "dictionary/LineBuffer.h"
#include "dictionary/ShortDictionary.h"
#include "dictionary/ShortLine.h"

#include <algorithm>

namespace {

// What was read writes back and reads again as the same lines.
void checkRoundTrip(const LineBuffer &buffer)
{
    const LineBuffer again = LineBuffer::fromBytes(buffer.toBytes());
    if (again.size() != buffer.size())
        __builtin_trap();
    for (qsizetype i = 0; i < buffer.size(); ++i)
        if (again.at(i) != buffer.at(i))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first NUL byte parts the word list from the translation lines; without one, both files
    // hold the same bytes.
    const QByteArrayView all = fuzz::view(data, size);
    const qsizetype cut = all.indexOf('\0');
    const QByteArray words = (cut < 0 ? all : all.first(cut)).toByteArray();
    const QByteArray lines = (cut < 0 ? all : all.sliced(cut + 1)).toByteArray();

    LineBuffer wordBuffer = LineBuffer::fromBytes(words);
    LineBuffer lineBuffer = LineBuffer::fromBytes(lines);
    checkRoundTrip(wordBuffer);
    checkRoundTrip(lineBuffer);

    const qsizetype shown = std::min<qsizetype>(lineBuffer.size(), 200);
    for (qsizetype i = 0; i < shown; ++i) {
        const QString line = lineBuffer.at(i);
        const shortline::Fields fields = shortline::split(line);
        (void)shortline::build(fields);
        (void)shortline::wordPart(line);
        (void)shortline::translationPart(line);
        (void)shortline::pictureView(line);
    }

    ShortDictionary dictionary;
    const qsizetype shipped = wordBuffer.size() / 2;
    dictionary.setBuffers(std::move(wordBuffer), std::move(lineBuffer), {}, shipped);
    for (const QString &word : { QStringLiteral("bill"), QStringLiteral("Bill"), QStringLiteral("BILL"),
             QStringLiteral("a"), QStringLiteral(""), QStringLiteral("кошка") }) {
        (void)dictionary.findShortTranslation(word, true);
        (void)dictionary.findShortTranslation(word, false);
        (void)dictionary.indexOfLineWord(word);
    }
    (void)dictionary.selectedLine();
    // The editing a user does: a line changed, a row added and the last row removed.
    if (dictionary.wordCount() > 0)
        dictionary.setLine(0, dictionary.line(dictionary.lineCount() - 1));
    dictionary.append(QStringLiteral("zz"), QStringLiteral("zz=зз [*] a; b"));
    (void)dictionary.remove(dictionary.wordCount() - 1);
    return 0;
}
