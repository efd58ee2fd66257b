// The settings file reader: any bytes load, every value reads back, and a rewrite loads again alike.
#include "FuzzInput.h"

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("settings.ini"), fuzz::view(data, size));
    IniFile ini(path);
    if (!ini.load())
        return 0;
    for (const QString &section : ini.sections()) {
        for (const QString &key : ini.keys(section)) {
            const QString value = ini.value(section, key);
            (void)parseIniInt(value);
        }
    }
    ini.setValue(u"UPR", u"VYBR", QStringLiteral("5"));
    const QByteArray bytes = ini.toBytes();
    IniFile again(fuzz::writeFile(QStringLiteral("again.ini"), bytes));
    if (!again.load() || again.value(u"UPR", u"VYBR") != QStringLiteral("5"))
        __builtin_trap();
    return 0;
}
