#pragma once

// Empties the footstep table, set 0 being filled, and puts it back empty at the end.

#include "Animation/FrameCallbacks.hpp"

#include <cstring>

struct StepWatchTable
{
    StepWatchTable() { Empty(); }
    ~StepWatchTable() { Empty(); }
    StepWatchTable(const StepWatchTable&) = delete;
    StepWatchTable& operator=(const StepWatchTable&) = delete;

    static void Empty()
    {
        std::memset(sQuibb_Step_Watch_Points_5C1B28, 0, sizeof(sQuibb_Step_Watch_Points_5C1B28));
        std::memset(sQuibb_Step_Watch_Points_Count_5BD4DC, 0, sizeof(sQuibb_Step_Watch_Points_Count_5BD4DC));
        sQuibb_Step_Watch_Points_Idx_5C1C08 = 0;
    }
};
