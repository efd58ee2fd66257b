#pragma once

#include <QString>
#include <QStringList>

// Hands work to other programs. Callers never wait for them.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void openLink(const QString &address) = 0;
    // Whether the program could be started; what it does afterwards is its own affair.
    virtual bool startProgram(const QString &path) = 0;
};

class DesktopShell final : public Shell
{
public:
    void openLink(const QString &address) override;
    bool startProgram(const QString &path) override;
};

// Test double: remembers what would have been opened.
class RecordingShell final : public Shell
{
public:
    void openLink(const QString &address) override { links << address; }
    bool startProgram(const QString &path) override
    {
        programs << path;
        return true;
    }
    QStringList links;
    QStringList programs;
};
