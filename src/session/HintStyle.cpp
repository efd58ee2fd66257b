/*
 * Turns the colours supplied by HintColours into session and display options and into the paint of
 * the hint text. Setters change the options first and then call rehighlight(), so the current word
 * is marked again under the new settings. Hiding is done by colour alone: the text stays in the
 * document, painted like its background.
 */
#include "session/HintStyle.h"

#include "platform/Prompts.h"
#include "session/TypingSession.h"

HintStyle::HintStyle(TypingSession *session, HintColours *colours, Prompts *prompts, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_colours(colours)
    , m_prompts(prompts)
{
    applyScheme();
}

void HintStyle::applyScheme()
{
    // Options are copied, changed and set back whole, so the fields not named here keep their
    // values.
    TypingSession::Options o = m_session->options();
    o.darkScheme = m_colours->dark();
    m_session->setOptions(o);
    HintDisplay::Options d = m_session->display().options();
    d.highlight = m_colours->highlight();
    m_session->display().setOptions(d);
}

QColor HintStyle::hintBackground() const
{
    return m_colours->hintBackground();
}

QColor HintStyle::highlightColour() const
{
    return m_colours->highlight();
}

void HintStyle::setHidden(bool hidden)
{
    HintDisplay &d = m_session->display();
    const QColor background = hintBackground();
    if (hidden) {
        // If the text already has the background's colour, saving it would overwrite the real
        // colour, and showing the text later would have nothing to return to.
        if (d.textColor() != background)
            m_colours->setSavedTextColour(d.textColor());
        d.paintWholeText(background);
    } else {
        d.paintWholeText(
            HintDisplay::shownTextColour(m_colours->savedTextColour(), background, m_colours->dark()));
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
    // Without the underline the colour alone marks the word, so it must differ from both text and
    // background.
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
    // Without word order there is no current word to mark, so the call does nothing.
    if (m_session->options().wordOrder)
        m_session->highlightNextWord(false, false);
}

void HintStyle::checkHighlightColour()
{
    const QColor c = highlightColour();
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
    // A cancelled dialog gives no value and leaves the colour as it was.
    if (!c)
        return;
    m_colours->setHighlight(*c);
    rehighlight();
}
