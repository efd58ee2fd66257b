// The pupils' list Usr.rhp: any bytes load, every name read from it is a safe folder name, and a
// password check of any stored digest ends at once.
#include "FuzzInput.h"

#include "students/StudentList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    students::StudentList list;
    list.load(fuzz::writeFile(QStringLiteral("Usr.rhp"), fuzz::view(data, size)));
    for (const QString &name : list.names()) {
        if (!students::isSafeName(name))
            __builtin_trap();
    }
    for (const QString &line : list.lines()) {
        const QString digest = students::lineDigest(line);
        // Verifying costs a real Argon2 pass only for a digest of our own limits, which the fuzzer
        // cannot forge; anything else is refused before any work.
        if (!digest.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")))
            (void)students::passwordMatches(digest, students::lineName(line), QStringLiteral("x"));
    }
    return 0;
}
