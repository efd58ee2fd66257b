#pragma once

#include <functional>

class QWidget;

// The keys that work wherever the focus is (Esc, F11, F12) act on what the features register here;
// the global keys feature publishes it. A window is registered when its feature makes it, so the keys
// never look for a window by its name. F1 stays with the global keys: it only reads the screen.
class GlobalKeyRegistry
{
public:
    virtual ~GlobalKeyRegistry() = default;

    // Esc, wherever it is pressed, closes the window while it is shown.
    virtual void closeOnEscape(QWidget *window) = 0;
    // A floating window that gives way to typing: Esc hides it, and while `hideOnBlank` says so a
    // blank typed anywhere does too (and a character after a blank or into an empty input window).
    virtual void hideOnTyping(QWidget *window, std::function<bool()> hideOnBlank) = 0;
    // While the window is shown the global keys step aside and its own keys rule.
    virtual void stepAsideWhileShown(QWidget *window) = 0;
    // A plain function key that runs `run` wherever the focus is, while `applies` says so. The key
    // then goes no further: a shortcut of the same key does not run.
    virtual void addCommand(int key, std::function<bool()> applies, std::function<void()> run) = 0;
    // While `holds` says so, the key is left alone for a shortcut of its own (the keyboard picture's F12).
    virtual void leaveKeyWhile(int key, std::function<bool()> holds) = 0;
};
