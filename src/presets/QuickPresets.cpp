/*
 * Holds the table of training presets and the routine that brings the options into line with one
 * of them. A preset is a row of wishes in the order of the Option enum; applyPreset() walks the
 * row and reaches the options only through the ports handed in, so it needs no menu or window. The
 * table is built on the first call of table() and shared afterwards.
 */
#include "presets/QuickPresets.h"

namespace presets {

namespace {

constexpr Want o = Want::On;
constexpr Want f = Want::Off;
constexpr Want _ = Want::Leave;

} // namespace

// Position alone ties a column to its Option, so a change of the enum's order must be repeated in
// each row. A row left short compiles too: the missing columns become Want::Leave, the zero value.
const QList<Preset> &table()
{
    // A word order, B hidden text, C short translation, D before, E after, F short before,
    // G short after, H speak on pick, I choice, J translation panel, K picture.
    static const QList<Preset> presets {
        { QStringLiteral("&1. Стандартный без звука"), { o, f, f, f, f, f, f, _, f, _, _ } },
        { QStringLiteral("&2. Стандартный со звуком (до)"), { o, f, f, o, f, f, f, _, f, _, _ } },
        { QStringLiteral("&3. Стандартный со звуком (до) и текст скрыт - ТРЕНИРОВКА ГРАМОТНОСТИ"),
            { o, o, f, o, f, f, f, _, f, _, _ } },
        { QStringLiteral("&4. Английский со звуком, переводом (до) - Запоминаем СЛОВО И ПЕРЕВОД"),
            { o, f, o, o, f, o, f, _, f, o, o }, true },
        { QStringLiteral("&5. Английский со звуком, переводом (до) и текст скрыт - Вспоминаем НАПИСАНИЕ СЛОВА"),
            { o, o, o, o, f, o, f, _, f, f, f } },
        { QStringLiteral(
              "&6. Английский с переводом (до), со звуком (после) и текст скрыт - Вспоминаем ПО ПЕРЕВОДУ СЛОВО"),
            { o, o, o, f, o, o, f, _, f, f, f } },
        { QStringLiteral("&7. Английский с переводом (до) и текст скрыт - Вспоминаем ПО ПЕРЕВОДУ СЛОВО 2"),
            { o, o, o, f, f, o, f, _, f, f, f } },
        { QStringLiteral(
              "&8. Английский со звуком (до), перевод выбираем из списка (F12)  - Вспоминаем ПО СЛОВУ ПЕРЕВОД"),
            { o, f, f, o, f, f, f, f, o, f, f } },
        { QStringLiteral("&9. Английский со звуком (до), перевод выбираем из списка (F12) и текст скрыт - "
                         "Вспоминаем НАПИСАНИЕ СЛОВА И ЕГО ПЕРЕВОД"),
            { o, o, f, o, f, f, f, f, o, f, f } },
    };
    return presets;
}

QString hintCaption()
{
    return QStringLiteral("! Для усложнения набора слов не забывайте использовать автоперемешивание");
}

// "&1. Стандартный без звука" gives "НАСТРОЙКИ: 1. Стандартный без звука".
QString statusText(const QString &caption)
{
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    return QStringLiteral("НАСТРОЙКИ: ") + plain;
}

QList<Option> applyPreset(const Preset &preset, const std::array<OptionPort, OptionCount> &ports)
{
    QList<Option> flipped;
    for (int i = 0; i < OptionCount; ++i) {
        const Want want = preset.wants[i];
        const OptionPort &port = ports[i];
        // A port lacking either function is passed over, so the caller may leave it empty for an
        // option it cannot find.
        if (want == Want::Leave || !port.isOn || !port.flip)
            continue;
        const bool on = port.isOn();
        // A flip is a toggle and would spoil a state that is already right. The second test keeps
        // word order on even for a preset that wants it off.
        if (on == (want == Want::On) || (i == WordOrder && on))
            continue;
        port.flip();
        flipped.append(Option(i));
    }
    return flipped;
}

} // namespace presets
