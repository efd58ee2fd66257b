/*
 * Keeps the colour schemes, highlight colours and font groups in one object, where the setters
 * store a value first and then signal, so a slot that reads back sees the new state. The dark flag
 * selects index 0 (light) or 1 (dark) in the paired arrays, while the font groups hold what each
 * typing window shows now. Choosing a scheme copies that scheme's colours into the font groups;
 * loading the flag does not. Other windows get their colours from a role table that is searched by
 * name.
 */
#include "appearance/Appearance.h"

#include <QFontDatabase>

namespace {

// The stored font names are those of another system; where such a font is missing, its free twin
// with the same metrics takes its place, so sizes and line breaks stay as intended.
void substituteMissingFonts()
{
    // The initialiser of a static local runs once per process, so constructing another Appearance
    // adds no second set of substitutions.
    static const bool done = [] {
        const struct { const char *name; const char *twin; } twins[] = {
            { "Times New Roman", "Liberation Serif" },
            { "Arial", "Liberation Sans" },
            { "Courier New", "Liberation Mono" },
            { "Tahoma", "DejaVu Sans" },
            { "MS Sans Serif", "Liberation Sans" },
        };
        for (const auto &t : twins) {
            const QString name = QString::fromLatin1(t.name);
            // An installed family gets no substitution entry, so the twin is used only where the
            // named font is absent.
            if (!QFontDatabase::hasFamily(name))
                QFont::insertSubstitution(name, QString::fromLatin1(t.twin));
        }
        return true;
    }();
    Q_UNUSED(done);
}

FontGroup groupOf(const FontGroupDefaults &d)
{
    FontGroup g;
    g.font = QFont(d.name, d.size);
    g.text = StoredColour::toColour(d.text);
    g.background = StoredColour::toColour(d.background);
    return g;
}

} // namespace

// The sets are function statics, so the returned references stay valid after the call.
const FontGroupDefaults &Appearance::defaults(Window window)
{
    static const FontGroupDefaults input { QStringLiteral("Times New Roman"), -16, 12, StoredColour::WindowText,
        QStringLiteral("COLOREDIT0"), StoredColour::WindowBackground };
    // 12632256 is 0xC0C0C0, a light grey; applyFirstRunState() replaces it with the window text
    // colour.
    static const FontGroupDefaults hint { QStringLiteral("Times New Roman"), -16, 12, 12632256,
        QStringLiteral("COLOREDIT1"), StoredColour::WindowBackground };
    static const FontGroupDefaults description { QStringLiteral("Times New Roman"), -16, 12,
        StoredColour::WindowText, QStringLiteral("COLOR"), StoredColour::WindowBackground };
    switch (window) {
    case Window::Input:
        return input;
    case Window::Hint:
        return hint;
    case Window::Description:
        break;
    }
    return description;
}

// The enumerators of Window, 0 to 2, serve as indexes into m_fonts, so a new window needs a larger
// array and an entry in this loop.
Appearance::Appearance(QObject *parent)
    : QObject(parent)
    , m_highlight { StoredColour::toColour(DefaultHighlightLight), StoredColour::toColour(DefaultHighlightDark) }
    , m_savedTextColour(StoredColour::toColour(StoredColour::WindowText))
{
    substituteMissingFonts();
    for (Window w : { Window::Input, Window::Hint, Window::Description })
        m_fonts[int(w)] = groupOf(defaults(w));
}

void Appearance::setDark(bool dark)
{
    if (m_schemes.dark == dark)
        return;
    m_schemes.dark = dark;
    Q_EMIT darkChanged(dark);
    // highlight() reads the slot of the scheme in use, so switching schemes changes its result
    // although neither stored colour changed.
    Q_EMIT highlightChanged();
}

// Signals depend on the dark flag alone. New colours under an unchanged flag are stored silently,
// so a caller that wants the windows to show them must also set the font groups, as
// applyFirstRunState() does.
void Appearance::setSchemes(const ColourSchemes &schemes)
{
    const bool darkBefore = m_schemes.dark;
    m_schemes = schemes;
    if (darkBefore != schemes.dark) {
        Q_EMIT darkChanged(schemes.dark);
        Q_EMIT highlightChanged();
    }
}

void Appearance::setHighlightColours(const QColor &light, const QColor &dark)
{
    m_highlight[0] = light;
    m_highlight[1] = dark;
    Q_EMIT highlightChanged();
}

void Appearance::setHighlight(const QColor &colour)
{
    m_highlight[m_schemes.current()] = colour;
    Q_EMIT highlightChanged();
}

// Changes only what the window shows; the scheme's stored colours stay as they were, unlike in
// setBackground().
void Appearance::setFont(Window window, const FontGroup &group)
{
    m_fonts[int(window)] = group;
    Q_EMIT fontChanged(window);
}

void Appearance::setBackground(Window window, const QColor &colour)
{
    m_fonts[int(window)].background = colour;
    // The scheme is updated before fontChanged goes out because the "choiceGrid" look reads the
    // input background from the scheme, not from the font group. The description window has no
    // slot in the schemes.
    const int scheme = m_schemes.current();
    if (window == Window::Input)
        m_schemes.inputBackground[scheme] = colour;
    else if (window == Window::Hint)
        m_schemes.hintBackground[scheme] = colour;
    Q_EMIT fontChanged(window);
}

void Appearance::applyFirstRunState()
{
    // The schemes are reset first, since the backgrounds below are read from them. Index 0 matches
    // the light scheme that this reset puts in use.
    setSchemes(ColourSchemes());
    setHighlightColours(
        StoredColour::toColour(DefaultHighlightLight), StoredColour::toColour(DefaultHighlightDark));
    FontGroup input = groupOf(defaults(Window::Input));
    input.background = m_schemes.inputBackground[0];
    FontGroup hint = groupOf(defaults(Window::Hint));
    hint.background = m_schemes.hintBackground[0];
    hint.text = StoredColour::toColour(StoredColour::WindowText);
    setFont(Window::Input, input);
    setFont(Window::Hint, hint);
    setFont(Window::Description, groupOf(defaults(Window::Description)));
}

void Appearance::chooseScheme(bool dark)
{
    // Set before setDark(), whose darkChanged makes SchemeLooks ask schemeWasChosen(); set later,
    // the choice-only roles would be skipped in that pass.
    m_schemeChosen = true;
    setDark(dark);
    const int s = m_schemes.current();
    // Copying the whole group keeps the window's font and replaces only its two colours. This also
    // runs when the scheme was already in use, so choosing it again restores its colours over any
    // set through setFont().
    FontGroup input = m_fonts[int(Window::Input)];
    input.background = m_schemes.inputBackground[s];
    input.text = m_schemes.inputText[s];
    setFont(Window::Input, input);
    FontGroup hint = m_fonts[int(Window::Hint)];
    hint.background = m_schemes.hintBackground[s];
    hint.text = m_schemes.hintText[s];
    setFont(Window::Hint, hint);
    FontGroup description = m_fonts[int(Window::Description)];
    description.background = dark ? QColor(0xc0, 0xc0, 0xc0) : QColor(Qt::white);
    description.text = Qt::black;
    setFont(Window::Description, description);
    // Sent last, when all three font groups are in place. Going from light to dark gives
    // darkChanged, highlightChanged, three fontChanged and then this.
    Q_EMIT schemeChosen(dark);
}

namespace {

const QColor Grey(0x80, 0x80, 0x80);
const QColor Silver(0xc0, 0xc0, 0xc0);

// One role's colours in both schemes. With choiceOnly set, the row applies only after the user has
// chosen a scheme.
struct RoleRow
{
    const char *role;
    QColor light[2]; // background, text
    QColor dark[2];
    bool choiceOnly;
};

// An invalid colour in a row is deliberate and stands for the platform's own. The numbers are
// 0x00BBGGRR: 16744512 is 0xFF8040, so red 0x40, green 0x80, blue 0xFF.
const QList<RoleRow> &roleRows()
{
    const QColor face; // the platform's button face / text
    static const QList<RoleRow> rows {
        // tool bar, top panel, option strips, editor and statistics panels, chart panels
        { "panel", { face, face }, { Grey, face }, false },
        // dictionary lists, translated words, translation edit fields
        { "list", { Qt::white, Qt::black }, { Qt::black, Qt::white }, false },
        { "shortField", { Silver, Qt::black }, { Qt::black, Qt::yellow }, false },
        // statistics lists and tables, totals memo, agreement text, picture grid, line picker fields
        { "sheet", { Qt::white, face }, { Silver, face }, false },
        // abbreviation, symbol and translation windows keep their stored colours until a choice
        { "translationWindow", { Qt::white, face }, { Silver, face }, true },
        { "infoPanel", { face, Qt::black }, { Qt::black, Qt::white }, false },
        { "infoValue", { face, Qt::blue }, { Qt::black, StoredColour::toColour(16744512) }, false },
        // the floating short-translation window, its memo and its check boxes
        { "floatingPanel", { face, face }, { Qt::black, face }, false },
        { "floatingMemo", { StoredColour::toColour(9371647), Qt::black }, { Qt::black, Qt::yellow }, false },
        { "floatingCheck", { face, Qt::black }, { face, Qt::white }, false },
    };
    return rows;
}

} // namespace

Appearance::Look Appearance::look(const QString &role, bool dark)
{
    for (const RoleRow &row : roleRows()) {
        if (role != QLatin1String(row.role))
            continue;
        const QColor *pair = dark ? row.dark : row.light;
        // A sheet's fixed cells (its headers) look like the panels.
        const bool sheet = role == QLatin1String("sheet");
        // For "sheet" in dark this gives Silver cells, an invalid text colour and Grey headers. In
        // light, ownButton is still true but the button colour is invalid, so the headers take the
        // platform's colour rather than the white of the cells.
        return { pair[0], pair[1], true, sheet, sheet && dark ? Grey : QColor() };
    }
    // An unlisted role comes back with known false, which SchemeLooks takes as leaving the widget
    // alone.
    return {};
}

Appearance::Look Appearance::look(const QString &role) const
{
    // The translation-choice grid beside the input window takes its colours; its fixed cells
    // those of the information panel.
    if (role == QLatin1String("choiceGrid")) {
        // This role has no table row because its colours can change at run time; the static
        // overload reports it as unknown.
        const int s = m_schemes.current();
        return { m_schemes.inputBackground[s], m_schemes.inputText[s], true, true,
            look(QStringLiteral("infoPanel"), dark()).background };
    }
    return look(role, dark());
}

// Roles without a row, "choiceGrid" among them, answer false and so follow the loaded flag too.
bool Appearance::followsChoiceOnly(const QString &role)
{
    for (const RoleRow &row : roleRows()) {
        if (role == QLatin1String(row.role))
            return row.choiceOnly;
    }
    return false;
}
