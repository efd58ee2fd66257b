#include "platform/LateLibrary.h"

#include <dlfcn.h>

LateLibrary::LateLibrary(std::initializer_list<const char *> names)
    : m_names(names)
{ }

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
    });
    return m_handle != nullptr;
}

void *LateLibrary::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
