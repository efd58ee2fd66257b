#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <vector>

// A library of the list in LateLibraries.txt (platform/LateLibraries.h has one constant for each).
struct LateLibraryName
{
    const char *shown; // to the user: "SDL2_mixer"
    const char *runtime; // "libSDL2_mixer-2.0.so.0"
    const char *development; // the link of the -dev package, for a build folder
    const char *package; // the Debian package that has the run-time name
};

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
    // One of the list; when it cannot be opened the user is told, once, with `without` saying
    // what the program does without it ("звук выключен").
    LateLibrary(const LateLibraryName &name, const QString &without);
    LateLibrary(const LateLibrary &) = delete;
    LateLibrary &operator=(const LateLibrary &) = delete;

    // Opens the library at the first call; false when none of the names can be opened.
    bool open();
    // The address of a symbol of the opened library (or of a library it depends on).
    void *symbol(const char *name) const;
    // Why the library is not there, for a message.
    QString error() const { return m_error; }
    // The library opened but lacks a function the program needs (an older version): reported
    // like a missing one.
    void setUnusable();

    // What the user is told when a library of the list cannot be opened.
    static QString missingText(const LateLibraryName &name, const QString &without);
    // Receives the text of each library of the list that cannot be opened, once, on the thread
    // that tried to open it. Texts that came before a reporter was set are passed to it at once;
    // an empty function stops the reports (they are kept for the next reporter).
    static void setReporter(std::function<void(const QString &text)> reporter);

private:
    void report() const;

    std::vector<const char *> m_names;
    const LateLibraryName *m_listed = nullptr;
    QString m_without;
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
    LateTable(const LateLibraryName &name, const QString &without)
        : m_library(name, without)
    { }

    // The table, or nullptr when the library cannot be opened or lacks one of the functions.
    const Table *get()
    {
        std::call_once(m_once, [this] {
            if (!m_library.open())
                return;
            m_ready = resolveLateTable(m_library, m_table);
            if (!m_ready)
                m_library.setUnusable();
        });
        return m_ready ? &m_table : nullptr;
    }
    QString error() const { return m_library.error(); }

private:
    LateLibrary m_library;
    Table m_table;
    std::once_flag m_once;
    bool m_ready = false;
};
