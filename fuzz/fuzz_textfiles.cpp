// List, column and line files in Windows-1251: any bytes read, and what was read writes back and
// reads again unchanged.
#include "FuzzInput.h"

#include "platform/Cp1251.h"
#include "platform/TextFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("list.rh"), fuzz::view(data, size));
    const auto lines = textfiles::readLines(path);
    const QString decoded = cp1251::decode(fuzz::view(data, size));
    if (cp1251::decode(cp1251::encode(decoded)) != decoded)
        __builtin_trap();
    const QStringList split = textfiles::splitLines(decoded);
    (void)textfiles::joinLines(split);
    (void)lines;
    if (auto text = textfiles::readText(path))
        (void)textfiles::splitLines(*text);
    return 0;
}
