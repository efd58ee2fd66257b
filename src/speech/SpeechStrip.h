#pragma once

#include "frame/Pages.h"

// The strip of speaking options at the end of the main tool bar (Panel9): the tool bar has room for
// it only on "Выполнение" and in a window wider than the one of a first start leaves.
namespace speechstrip {

inline bool shown(Page page, int windowWidth)
{
    return page == Page::Execution && windowWidth > 1124;
}

} // namespace speechstrip
