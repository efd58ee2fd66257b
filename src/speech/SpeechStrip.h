#pragma once

#include "frame/Pages.h"

// The strip of speaking options at the end of the main tool bar (Panel9) shows on "Выполнение" only,
// in a window at least as wide as the one a first start opens (1125 pixels).
namespace speechstrip {

inline bool shown(Page page, int windowWidth)
{
    return page == Page::Execution && windowWidth > 1124;
}

} // namespace speechstrip
