#pragma once

#include <QString>
#include <QStringList>

// Hands work to other programs. Callers never wait and ignore the result.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void openLink(const QString &address) = 0;
    virtual void startProgram(const QString &path) = 0;
};

class DesktopShell final : public Shell
{
public:
    void openLink(const QString &address) override;
    void startProgram(const QString &path) override;
};

// Test double: remembers what would have been opened.
class RecordingShell final : public Shell
{
public:
    void openLink(const QString &address) override { links << address; }
    void startProgram(const QString &path) override { programs << path; }
    QStringList links;
    QStringList programs;
};
