#pragma once

#include <QColor>
#include <QObject>

class Appearance;
class Prompts;
class TypingSession;

// How the hint text shows the word to type: hidden text (the text in its background colour), the
// highlight colour of the scheme in use, the underline. Colours come from the appearance.
class HintStyle : public QObject
{
    Q_OBJECT
public:
    HintStyle(TypingSession *session, Appearance *appearance, Prompts *prompts, QObject *parent = nullptr);

    // Hidden-text mode: the hint text in its background colour.
    void setHidden(bool hidden);
    bool hidden() const;
    void setNoUnderline(bool on);
    bool noUnderline() const;
    QColor hintBackground() const;
    QColor highlightColour() const;

    // Marks the word to type again (after a change of colours or fonts).
    void rehighlight();
    // Checks the highlight colour against the hint text and background; asks for a new one if needed.
    void checkHighlightColour();
    void chooseHighlightColour();

private:
    void applyScheme();

    TypingSession *m_session;
    Appearance *m_appearance;
    Prompts *m_prompts;
};
