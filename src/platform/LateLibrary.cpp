#include "platform/LateLibrary.h"

#include <QStringList>
#include <cstdio>
#include <dlfcn.h>

namespace {

std::mutex s_reportMutex;
std::function<void(const QString &)> s_reporter; // under s_reportMutex
QStringList s_unreported; // under s_reportMutex

} // namespace

LateLibrary::LateLibrary(std::initializer_list<const char *> names)
    : m_names(names)
{ }

LateLibrary::LateLibrary(const LateLibraryName &name, const QString &without)
    : m_names { name.runtime, name.development }
    , m_listed(&name)
    , m_without(without)
{ }

QString LateLibrary::missingText(const LateLibraryName &name, const QString &without)
{
    // What is off comes first: a long status line is cut at its end.
    QString text = QStringLiteral("%1: нет библиотеки %2 (пакет %3)")
                       .arg(without, QString::fromUtf8(name.shown), QString::fromUtf8(name.package));
    text[0] = text[0].toUpper();
    return text;
}

void LateLibrary::setReporter(std::function<void(const QString &text)> reporter)
{
    std::lock_guard lock(s_reportMutex);
    s_reporter = std::move(reporter);
    if (!s_reporter)
        return;
    for (const QString &text : std::as_const(s_unreported))
        s_reporter(text);
    s_unreported.clear();
}

void LateLibrary::report() const
{
    // A terminal still gets the reason; a program started from the menu has no terminal.
    std::fprintf(stderr, "Дактилон: библиотека %s недоступна (%s), %s\n", m_listed->shown,
        qPrintable(m_error), qPrintable(m_without));
    const QString text = missingText(*m_listed, m_without);
    std::lock_guard lock(s_reportMutex);
    if (s_reporter)
        s_reporter(text);
    else
        s_unreported.append(text);
}

bool LateLibrary::open()
{
    std::call_once(m_once, [this] {
        for (const char *name : m_names) {
            // Local: its symbols stay out of the global scope and cannot shadow anyone else's.
            m_handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (m_handle)
                return;
        }
        const char *why = dlerror();
        m_error
            = why ? QString::fromLocal8Bit(why) : QString::fromLatin1(m_names.empty() ? "" : m_names.front());
        if (m_listed)
            report();
    });
    return m_handle != nullptr;
}

void LateLibrary::setUnusable()
{
    m_error = QStringLiteral("в ней нет нужных программе функций");
    if (m_listed)
        report();
}

void *LateLibrary::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
