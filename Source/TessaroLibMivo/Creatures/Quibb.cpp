#include "Creatures/Quibb.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Quibb::ctor_4C84E0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eQuibb_129, tlvInfo);
}

void Quibb::Clear_Quibb_Step_Watch_Points_449A90()
{
    // The set written last frame becomes the one the critters read; the other is emptied for this
    // frame's steps. An index outside the sets (never set by the game) clears nothing.
    sQuibb_Step_Watch_Points_Idx_5C1C08 = static_cast<s16>(1 - sQuibb_Step_Watch_Points_Idx_5C1C08);
    const s16 set = sQuibb_Step_Watch_Points_Idx_5C1C08;
    if (set < 0 || set >= kStepWatchSets)
    {
        return;
    }
    sQuibb_Step_Watch_Points_Count_5BD4DC[set] = 0;
    for (Quibb_Step_Watch_Point& point : sQuibb_Step_Watch_Points_5C1B28[set])
    {
        point = {0, 0};
    }
}
