#pragma once

#include <thread>

// Reads the system's font configuration (fontconfig's XML files and font caches, about 7 ms) on a
// worker thread while the application connects to the display, instead of at the first text the
// splash window draws. Started first thing in main(); `wait()` comes before the first font is used,
// so fontconfig is never initialised twice at once.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    void wait();

private:
    std::thread m_thread;
};
