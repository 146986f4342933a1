#include "Creatures/Grox/Grox.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"

#include <algorithm>

s16 sGroxsUnderControlCount_BAF7E8 = 0;
s32 unused_BAF7E4 = 0;

const GroxResourceSlot kGroxResourceSlots[16] = {
    {0, 412, 0, "GROX.BND"},        {1, 413, 0x40, "GRXSLEEP.BAN"}, {2, 414, 0, "GROX.BND"},
    {3, 415, 0x100, "GRXEDGE.BAN"}, {4, 416, 0x200, "GRXSMASH.BAN"}, {5, 417, 0x4, "GROXZ.BND"},
    {6, 418, 0x80, "GRXKNFD.BAN"},  {7, 419, 0x1, "GRXLEVER.BAN"},  {8, 420, 0x2, "GRXLIFT.BAN"},
    {9, 426, 0x400, "GRXBEAT.BAN"}, {10, 319, 0, "BIGFLASH.BAN"},   {11, 423, 0, "GRXBLOW.BAN"},
    {12, 360, 0, "SHELL.BAN"},      {13, 344, 0x8, "GROXZ.BND"},    {15, 28, 0x10, "JEXKNOKZ.BAN"},
    {16, 354, 0, "SQBSMK.BAN"},
};

const s32 sGrox_motion_anim_ids[Grox::kMotionCount] = {
    480, 507, 506, 492, 491, 505, 495, 480, // 0-7
    493, 494, 508, 509, 490, 481, 499, 510, // 8-15
    480, 511, 512, 496,                     // 16-19
    501, 502, 503, 504, 501, 502, 503, 504, 501, 502, 503, 504, // 20-31
    500, 513,                               // 32-33
    482, 479, 489, 489,                     // 34-37
    474, 478, 477, 475,                     // 38-41
    497, 498, 476, 483,                     // 42-45
    487, 488, 484, 485, 486, 473,           // 46-51
};

void Grox::ctor_4B1370(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eGrox_125, tlvInfo);
}

u8** Grox::ResForMotion_4B1E90(s16 motion)
{
    s16 slot = 0;
    if (motion >= 32 && motion <= 33)
    {
        slot = 1;
    }
    else if (motion >= 34 && motion <= 37)
    {
        slot = 2;
    }
    else if (motion >= 38 && motion <= 40)
    {
        slot = 3;
    }
    else if (motion == 41)
    {
        slot = 4;
    }
    else if (motion >= 42 && motion <= 43)
    {
        slot = 5;
    }
    else if (motion == 44)
    {
        slot = 6;
    }
    else if (motion == 45)
    {
        slot = 7;
    }
    else if (motion >= 46 && motion <= 50)
    {
        slot = 8;
    }
    else if (motion == 51)
    {
        slot = 9;
    }
    mAnimResIndex = slot;
    return slot < mResources.Size() ? mResources.ItemAt(slot) : nullptr;
}

void Grox::vScreenChanged_4B1E20()
{
    // A level change takes even the guard the player steers; a path change only the others.
    if (gMap_5C3030.currentLevel != gMap_5C3030.nextLevel ||
        (gMap_5C3030.currentPath != gMap_5C3030.nextPath && this != sControlledCharacter_5C1B8C))
    {
        mFlags.Set(kDead);
    }
}

PSX_RECT RectFromCorners(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, bool swapped)
{
    const s16 left = static_cast<s16>(FP_GetExponent(std::min(x1, x2)));
    const s16 right = static_cast<s16>(FP_GetExponent(std::max(x1, x2)));
    const s16 top = static_cast<s16>(FP_GetExponent(std::min(y1, y2)));
    const s16 bottom = static_cast<s16>(FP_GetExponent(std::max(y1, y2)));
    if (swapped)
    {
        return PSX_RECT{right, bottom, left, top};
    }
    return PSX_RECT{left, top, right, bottom};
}
