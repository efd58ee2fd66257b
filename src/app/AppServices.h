#pragma once

class Clock;
class Prompts;
class Shell;

// The outside world as the program sees it; the composition root fills it with
// the real adapters, tests with doubles.
struct AppServices
{
    Clock *clock = nullptr;
    Prompts *prompts = nullptr;
    Shell *shell = nullptr;
};
