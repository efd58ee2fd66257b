/*
 * Carries colours and display switches from the appearance to the session and its hint display.
 * Each change copies the current options, alters one field and writes the set back, so the other
 * options survive. The hidden and underline states are read back from there, not stored here.
 * Changing either one ends by marking the word again, because a mark keeps the look it was made
 * with.
 */
#include "session/HintStyle.h"

#include "platform/Prompts.h"
#include "session/TypingSession.h"
#include "appearance/Appearance.h"

HintStyle::HintStyle(TypingSession *session, Appearance *appearance, Prompts *prompts, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_appearance(appearance)
    , m_prompts(prompts)
{
    connect(appearance, &Appearance::highlightChanged, this, &HintStyle::applyScheme);
    connect(appearance, &Appearance::darkChanged, this, &HintStyle::applyScheme);
    // The signals report only later changes, so the scheme already in use is taken over here.
    applyScheme();
}

void HintStyle::applyScheme()
{
    TypingSession::Options o = m_session->options();
    o.darkScheme = m_appearance->dark();
    m_session->setOptions(o);
    HintDisplay::Options d = m_session->display().options();
    d.highlight = m_appearance->highlight();
    m_session->display().setOptions(d);
}

QColor HintStyle::hintBackground() const
{
    return m_appearance->font(Appearance::Window::Hint).background;
}

QColor HintStyle::highlightColour() const
{
    return m_appearance->highlight();
}

void HintStyle::setHidden(bool hidden)
{
    HintDisplay &d = m_session->display();
    const QColor background = hintBackground();
    if (hidden) {
        // Text that is already hidden has the background colour; saving that would lose the colour
        // needed to show it again.
        if (d.textColor() != background)
            m_appearance->setSavedTextColour(d.textColor());
        d.paintWholeText(background);
    } else {
        d.paintWholeText(
            HintDisplay::shownTextColour(m_appearance->savedTextColour(), background, m_appearance->dark()));
    }
    TypingSession::Options o = m_session->options();
    o.hidden = hidden;
    m_session->setOptions(o);
    rehighlight();
}

bool HintStyle::hidden() const
{
    return m_session->options().hidden;
}

void HintStyle::setNoUnderline(bool on)
{
    HintDisplay::Options o = m_session->display().options();
    o.noUnderline = on;
    m_session->display().setOptions(o);
    // Without the underline, colour alone sets the word apart.
    if (on)
        checkHighlightColour();
    rehighlight();
}

bool HintStyle::noUnderline() const
{
    return m_session->display().options().noUnderline;
}

void HintStyle::rehighlight()
{
    if (m_session->options().wordOrder)
        m_session->highlightNextWord(false, false);
}

void HintStyle::checkHighlightColour()
{
    const QColor c = highlightColour();
    // Matching either the text or the background is enough to ask for another colour.
    if (c != m_session->display().textColor() && c != hintBackground())
        return;
    m_prompts->information(QStringLiteral("Внимание!"),
        QStringLiteral("Необходимо выбрать цвет выделяемого слова отличный от цвета текста и фона."));
    chooseHighlightColour();
}

void HintStyle::chooseHighlightColour()
{
    const std::optional<QColor> c = m_prompts->chooseColor(
        QStringLiteral("Цвет набираемого слова для этой цветовой схемы..."), highlightColour());
    if (!c)
        return;
    // The display marks with the colour in its options, which applyScheme() copies from the
    // appearance, so the appearance is set before the word is marked again.
    m_appearance->setHighlight(*c);
    rehighlight();
}
