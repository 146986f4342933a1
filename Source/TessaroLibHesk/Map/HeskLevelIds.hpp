#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's level ids: the index into every per-level table. Ids 7 and 11 are empty.
enum class LevelIds : s16
{
    eNone_m1 = -1,
    eMenu_0 = 0,
    eLevel1_1 = 1,
    eLevel2_2 = 2,
    eLevel3_3 = 3,
    eLevel4_4 = 4,
    eLevel5_5 = 5,
    eLevel6_6 = 6,
    eEmpty_7 = 7,
    eLevel8_8 = 8,
    eLevel9_9 = 9,
    eCredits_10 = 10,
    eEmpty_11 = 11,
    eLevel12_12 = 12,
    eLevel13_13 = 13,
    eLevel14_14 = 14,
    eLevel15_15 = 15,
};

} // namespace Hesk
