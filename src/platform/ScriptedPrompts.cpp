/*
 * Plays the user for code that asks through Prompts: each prompt is first recorded, and those that
 * return a result then take one answer from the front of a single queue. That queue is shared by
 * all kinds of prompt, so answers must be pushed in the order the questions will come.
 */
#include "platform/ScriptedPrompts.h"

// File, colour and font prompts contribute empty strings, so an index here matches the same index
// in records().
QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const Record &r : m_records)
        out << r.text;
    return out;
}

// A queued invalid QVariant reads like an empty queue to the callers, but it is used up.
QVariant ScriptedPrompts::take()
{
    return m_answers.isEmpty() ? QVariant() : m_answers.takeFirst();
}

// Takes no answer, as do warning() and error(); one pushed for them would go to the next question.
void ScriptedPrompts::information(const QString &title, const QString &text)
{
    m_records.append({QStringLiteral("information"), title, text});
}

void ScriptedPrompts::warning(const QString &title, const QString &text)
{
    m_records.append({QStringLiteral("warning"), title, text});
}

void ScriptedPrompts::error(const QString &title, const QString &text)
{
    m_records.append({QStringLiteral("error"), title, text});
}

bool ScriptedPrompts::question(const QString &title, const QString &text)
{
    m_records.append({QStringLiteral("question"), title, text});
    const QVariant a = take();
    return a.isValid() && a.toBool();
}

int ScriptedPrompts::choice(const QString &title, const QString &text, const QStringList &)
{
    m_records.append({QStringLiteral("choice"), title, text});
    const QVariant a = take();
    // The index is not checked against the buttons.
    return a.isValid() ? a.toInt() : -1;
}

Prompts::Confirm ScriptedPrompts::confirm(const QString &caption, const QString &line1,
                                          const QString &line2, bool)
{
    // "A" and "B" are recorded as "A\nB"; an empty first line leaves just "B".
    m_records.append({QStringLiteral("confirm"), caption,
                      line1.isEmpty() ? line2 : line1 + QLatin1Char('\n') + line2});
    const QVariant a = take();
    // Answers are the enum's numbers: 0 is Yes, 1 YesToAll, 2 No. A pushed bool true would become
    // YesToAll.
    return a.isValid() ? Confirm(a.toInt()) : Confirm::No;
}

std::optional<QString> ScriptedPrompts::textInput(const QString &title, const QString &label,
                                                  const QString &)
{
    m_records.append({QStringLiteral("text"), title, label});
    const QVariant a = take();
    // A queued empty string is valid, so it returns as entered text, not as Cancel.
    return a.isValid() ? std::optional<QString>(a.toString()) : std::nullopt;
}

std::optional<QString> ScriptedPrompts::openFileName(const QString &title, const QString &,
                                                     const QString &)
{
    m_records.append({QStringLiteral("open"), title, QString()});
    const QVariant a = take();
    return a.isValid() ? std::optional<QString>(a.toString()) : std::nullopt;
}

std::optional<QString> ScriptedPrompts::saveFileName(const QString &title, const QString &,
                                                     const QString &)
{
    m_records.append({QStringLiteral("save"), title, QString()});
    const QVariant a = take();
    return a.isValid() ? std::optional<QString>(a.toString()) : std::nullopt;
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QString &title, const QColor &)
{
    m_records.append({QStringLiteral("color"), title, QString()});
    const QVariant a = take();
    return a.isValid() ? std::optional<QColor>(a.value<QColor>()) : std::nullopt;
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QString &title, const QFont &)
{
    m_records.append({QStringLiteral("font"), title, QString()});
    const QVariant a = take();
    return a.isValid() ? std::optional<QFont>(a.value<QFont>()) : std::nullopt;
}
