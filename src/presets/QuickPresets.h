#pragma once

#include <QList>
#include <QString>

#include <array>
#include <functional>

// The nine training modes of "&4. Быстрые настройки  ": which option each one wants on or off.
// The options stay with the features that own them; a preset only flips those that differ, in a
// fixed order, through each option's own command.
namespace presets {

// The options in the order they are applied.
enum Option {
    WordOrder, // "Учитывать порядок слов [Ctrl+W]"
    HiddenText, // "Скрыть текст окна подсказки ввода"
    ShortTranslation, // "Озвучивать краткий перевод слова"
    SpeakBefore, // "Озвучивать слово до написания"
    SpeakAfter, // "Озвучивать слово после написания правильно"
    ShortBefore, // "Озвучивать краткий перевод слова до написания"
    ShortAfter, // "Озвучивать краткий перевод слова после написания правильно"
    SpeakOnPick, // "Озвучить при выборе позиции перевода"
    Choice, // "Выбрать правильный перевод  [F12]"
    TranslationPanel, // the translation panel in the lower panel
    Picture, // "Показывать рисунок краткого перевода и ассоциации"
    OptionCount
};

enum class Want { Leave, On, Off };

struct Preset
{
    QString caption;
    std::array<Want, OptionCount> wants;
    bool separatorBefore = false;
};

// The nine presets, "&1. …" first.
const QList<Preset> &table();
// "! Для усложнения набора слов не забывайте использовать автоперемешивание": chosen, it does nothing.
QString hintCaption();
// "НАСТРОЙКИ: " and the caption without "&".
QString statusText(const QString &caption);

// One option as a preset sees it: its state and its own command (which may switch others too).
struct OptionPort
{
    std::function<bool()> isOn;
    std::function<void()> flip;
};

// Flips, in order, every option whose state differs from what the preset wants; each state is read
// just before its turn, so what an earlier command switched is seen. The word-order option is only
// ever switched on. Returns the options flipped.
QList<Option> applyPreset(const Preset &preset, const std::array<OptionPort, OptionCount> &ports);

} // namespace presets
