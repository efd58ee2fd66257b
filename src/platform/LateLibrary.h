#pragma once

#include <QString>
#include <initializer_list>
#include <mutex>
#include <vector>

// A shared library opened at its first use instead of at start: the sound mixer with its codecs,
// the speech engine, the password hashing and the X test extension together are about half of the
// libraries the program would otherwise map and relocate before its first window.
//
// The functions are declared by the library's own headers; a table of pointers of those types is
// filled from it (DK_LATE_TABLE, LateTable). Opening is thread-safe and happens once.
class LateLibrary
{
public:
    // The names are tried in order: the run-time name first, the development link after it.
    LateLibrary(std::initializer_list<const char *> names);
    LateLibrary(const LateLibrary &) = delete;
    LateLibrary &operator=(const LateLibrary &) = delete;

    // Opens the library at the first call; false when none of the names can be opened.
    bool open();
    // The address of a symbol of the opened library (or of a library it depends on).
    void *symbol(const char *name) const;
    // Why the library is not there, for a message.
    QString error() const { return m_error; }

private:
    std::vector<const char *> m_names;
    std::once_flag m_once;
    void *m_handle = nullptr;
    QString m_error;
};

// In a table struct: one pointer member per function, typed after the header's declaration.
#define DK_LATE_DECLARE(function) decltype(&::function) function = nullptr;
// In a resolving function with `library` and `table` in scope: fills one member, or returns false.
#define DK_LATE_RESOLVE(function)                                                                            \
    if (!(table.function = reinterpret_cast<decltype(&::function)>(library.symbol(#function))))              \
        return false;
// A table named Table of the functions FUNCTIONS(X) lists as X(name) X(name) ..., and the function
// that fills it from a library.
#define DK_LATE_TABLE(Table, FUNCTIONS)                                                                      \
    struct Table                                                                                             \
    {                                                                                                        \
        FUNCTIONS(DK_LATE_DECLARE)                                                                           \
    };                                                                                                       \
    [[maybe_unused]] bool resolveLateTable(const LateLibrary &library, Table &table)                         \
    {                                                                                                        \
        FUNCTIONS(DK_LATE_RESOLVE)                                                                           \
        return true;                                                                                         \
    }

// A library and its table of functions, both made ready at the first get().
template <typename Table> class LateTable
{
public:
    LateTable(std::initializer_list<const char *> names)
        : m_library(names)
    { }

    // The table, or nullptr when the library cannot be opened or lacks one of the functions.
    const Table *get()
    {
        std::call_once(
            m_once, [this] { m_ready = m_library.open() && resolveLateTable(m_library, m_table); });
        return m_ready ? &m_table : nullptr;
    }
    QString error() const { return m_library.error(); }

private:
    LateLibrary m_library;
    Table m_table;
    std::once_flag m_once;
    bool m_ready = false;
};
