#pragma once

#include <QColor>
#include <QObject>

class Prompts;
class TypingSession;

// The colours the hint window is shown in. The session does not own them: the program's appearance
// does, and the session's module passes them on through this.
class HintColours
{
public:
    virtual ~HintColours() = default;
    // The dark scheme is in use.
    virtual bool dark() const = 0;
    // The typed word's colour of the scheme in use.
    virtual QColor highlight() const = 0;
    virtual void setHighlight(const QColor &colour) = 0;
    virtual QColor hintBackground() const = 0;
    // The hint text colour kept while the text is hidden.
    virtual QColor savedTextColour() const = 0;
    virtual void setSavedTextColour(const QColor &colour) = 0;
};

// How the hint text shows the word to type: hidden text (the text in its background colour), the
// highlight colour of the scheme in use, the underline.
class HintStyle : public QObject
{
    Q_OBJECT
public:
    HintStyle(TypingSession *session, HintColours *colours, Prompts *prompts, QObject *parent = nullptr);

    // Hidden-text mode: the hint text in its background colour.
    void setHidden(bool hidden);
    bool hidden() const;
    void setNoUnderline(bool on);
    bool noUnderline() const;
    QColor hintBackground() const;
    QColor highlightColour() const;

    // The scheme or its highlight colour changed: the session judges and marks in its colours.
    void applyScheme();
    // Marks the word to type again (after a change of colours or fonts).
    void rehighlight();
    // Checks the highlight colour against the hint text and background; asks for a new one if needed.
    void checkHighlightColour();
    void chooseHighlightColour();

private:
    TypingSession *m_session;
    HintColours *m_colours;
    Prompts *m_prompts;
};
