#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QVariant>

// Test double: records every prompt and answers from a queue. When the queue
// is empty it answers as a user who presses Esc (Cancel / No / nothing chosen).
class ScriptedPrompts final : public Prompts
{
public:
    struct Record
    {
        QString kind;  // "information", "warning", "error", "question", "confirm", "text", ...
        QString title;
        QString text;
    };

    // Queue an answer: bool for question, Confirm for confirm, QString for text/file
    // input, QColor for colours, QFont for fonts. An invalid QVariant means "cancel".
    void push(const QVariant &answer) { m_answers.append(answer); }
    void pushConfirm(Confirm c) { m_answers.append(QVariant::fromValue(int(c))); }

    const QList<Record> &records() const { return m_records; }
    QStringList texts() const;
    void clear() { m_records.clear(); m_answers.clear(); }

    void information(const QString &title, const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    // Answered by an int from the queue (the button's index); -1 when the queue is empty.
    int choice(const QString &title, const QString &text, const QStringList &buttons) override;
    Confirm confirm(const QString &caption, const QString &line1, const QString &line2,
                    bool showCheckBox) override;
    std::optional<QString> textInput(const QString &title, const QString &label,
                                     const QString &initial) override;
    std::optional<QString> openFileName(const QString &title, const QString &folder,
                                        const QString &filter) override;
    std::optional<QString> saveFileName(const QString &title, const QString &folder,
                                        const QString &filter) override;
    std::optional<QColor> chooseColor(const QString &title, const QColor &initial) override;
    std::optional<QFont> chooseFont(const QString &title, const QFont &initial) override;

private:
    QVariant take();
    QList<Record> m_records;
    QList<QVariant> m_answers;
};
