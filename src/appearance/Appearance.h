#pragma once

#include "settings/ColourSchemes.h"
#include "settings/SettingsReader.h"

#include <QColor>
#include <QObject>

// How the typing and description windows look: the two colour schemes and which one is in use,
// the colour of the word being typed in each scheme, and the font group of each window. The one
// owner of these values; windows follow its signals, settings load and save it.
class Appearance : public QObject
{
    Q_OBJECT
public:
    enum class Window { Input, Hint, Description };

    // The stored defaults (0x00BBGGRR): pure blue in the light scheme, pure green in the dark one.
    static constexpr qint32 DefaultHighlightLight = 16711680;
    static constexpr qint32 DefaultHighlightDark = 65280;
    static const FontGroupDefaults &defaults(Window window);

    explicit Appearance(QObject *parent = nullptr);

    bool dark() const { return m_schemes.dark; }
    void setDark(bool dark);
    const ColourSchemes &schemes() const { return m_schemes; }
    // The colours of both schemes, the dark flag included.
    void setSchemes(const ColourSchemes &schemes);

    QColor highlightLight() const { return m_highlight[0]; }
    QColor highlightDark() const { return m_highlight[1]; }
    // The typed word's colour of the scheme in use.
    QColor highlight() const { return m_highlight[m_schemes.current()]; }
    void setHighlightColours(const QColor &light, const QColor &dark);
    void setHighlight(const QColor &colour); // of the scheme in use

    // FONTCOLOR2: the hint text colour kept while the text is hidden.
    QColor savedTextColour() const { return m_savedTextColour; }
    void setSavedTextColour(const QColor &colour) { m_savedTextColour = colour; }

    const FontGroup &font(Window window) const { return m_fonts[int(window)]; }
    void setFont(Window window, const FontGroup &group);
    // A background chosen for one window; for the typing windows it becomes the scheme's colour too.
    void setBackground(Window window, const QColor &colour);

    // The first-run look: the light scheme with its standard colours, the default highlight colours,
    // the default font groups (the hint text in the window text colour).
    void applyFirstRunState();

    // "&Светлая" / "&Темная": the flag, then the typing windows take the chosen scheme's colour set
    // and the description window its scheme's look. A flag loaded at start (setDark) leaves the
    // windows' own stored colours alone.
    void chooseScheme(bool dark);
    bool schemeWasChosen() const { return m_schemeChosen; }

    // The look of the other windows by role: each widget names its role in the dynamic property
    // "schemeRole"; an invalid colour means the platform's own (button face, window text).
    static constexpr const char *RoleProperty = "schemeRole";
    struct Look
    {
        QColor background;
        QColor text;
        bool known = false;
        // Fixed cells and buttons in a colour of their own (else the background's).
        bool ownButton = false;
        QColor button;
    };
    Look look(const QString &role) const;
    static Look look(const QString &role, bool dark);
    // Roles whose windows load colours of their own: they follow a chosen scheme, but not the flag
    // loaded at start.
    static bool followsChoiceOnly(const QString &role);

Q_SIGNALS:
    // After chooseScheme(): the typing windows recolour the characters they already hold.
    void schemeChosen(bool dark);
    void darkChanged(bool dark);
    void highlightChanged();
    void fontChanged(Appearance::Window window);

private:
    ColourSchemes m_schemes;
    QColor m_highlight[2];
    QColor m_savedTextColour;
    FontGroup m_fonts[3];
    bool m_schemeChosen = false;
};
