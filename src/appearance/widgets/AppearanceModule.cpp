/*
 * Creates the Appearance object, publishes it for other features and ties its values to the
 * settings table. build() has to run before declareSettings(), because the setting callbacks
 * capture the pointer it stores. Loading and saving go through that object's setters and getters,
 * so no second copy of a colour is kept here.
 */
#include "appearance/widgets/AppearanceModule.h"

#include "appearance/Appearance.h"
#include "appearance/widgets/SchemeLooks.h"
#include "frame/AppContext.h"
#include "settings/SettingsTable.h"

#include <QWidget>

void AppearanceModule::build(AppContext &context)
{
    m_appearance = new Appearance(context.window);
    context.publish(m_appearance);
    // No pointer is kept: the Appearance owns this object as its child, and it works through its
    // own event filter and connections.
    new SchemeLooks(m_appearance, m_appearance);
}

void AppearanceModule::declareSettings(SettingsTable &table)
{
    Appearance *a = m_appearance;
    const QString form = QStringLiteral("FORM");
    const QString richEdit = QStringLiteral("RICHEDIT");
    SettingsBlock colours(QStringLiteral("appearance.colours"));
    colours.after({ QStringLiteral("translation.outsideKeys") });
    colours.flag(form, QStringLiteral("COLORSHEMEBLACK"), false, [a] { return a->dark(); },
        [a](bool dark) { a->setDark(dark); });
    colours.colour(richEdit, QStringLiteral("FONTCOLOR2"), StoredColour::WindowText,
        [a] { return a->savedTextColour(); }, [a](const QColor &c) { a->setSavedTextColour(c); });
    // The setter takes both colours at once, so this entry and the next each pass the other
    // scheme's present colour back unchanged.
    colours.colour(richEdit, QStringLiteral("ColorSelWord1"), Appearance::DefaultHighlightLight,
        [a] { return a->highlightLight(); }, [a](const QColor &c) { a->setHighlightColours(c, a->highlightDark()); });
    colours.colour(richEdit, QStringLiteral("ColorSelWord2"), Appearance::DefaultHighlightDark,
        [a] { return a->highlightDark(); }, [a](const QColor &c) { a->setHighlightColours(a->highlightLight(), c); });

    // ColorScheme<1 light, 2 dark><Color_1 hint background, FontColor_1 hint text, Color_2 input …>.
    using Member = QColor(ColourSchemes::*)[2];
    const struct { const char *suffix; Member member; } keys[] = {
        { "Color_1", &ColourSchemes::hintBackground },
        { "FontColor_1", &ColourSchemes::hintText },
        { "Color_2", &ColourSchemes::inputBackground },
        { "FontColor_2", &ColourSchemes::inputText },
    };
    const ColourSchemes standard;
    for (int i = 0; i < 2; ++i) {
        for (const auto &k : keys) {
            const Member member = k.member;
            // With i = 1 and the suffix Color_2 the key is ColorScheme2Color_2, the dark scheme's
            // input background. The member pointer is captured by value because the callbacks
            // outlive the loop.
            colours.colour(form, QStringLiteral("ColorScheme%1%2").arg(i + 1).arg(QLatin1String(k.suffix)),
                StoredColour::fromColour((standard.*member)[i]), [a, member, i] { return (a->schemes().*member)[i]; },
                [a, member, i](const QColor &c) {
                    // The whole set is copied and written back, so the other colours and the dark
                    // flag stay as they are.
                    ColourSchemes s = a->schemes();
                    (s.*member)[i] = c;
                    a->setSchemes(s);
                });
        }
    }
    colours.onFirstRun([a](const SettingsFiles &) { a->applyFirstRunState(); });
    table.add(std::move(colours));
}
