// The tongue: its states, the strike and the reel-in, the ledge reach, and its drawing.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

void Wurmel::InitTonguePolys_42B6E0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::TongueHangingFromWall_42B9A0(s32 /*x*/, s32 /*y*/)
{
    NOT_IMPLEMENTED();
}

void Wurmel::sub_42BA10()
{
    NOT_IMPLEMENTED();
}

void Wurmel::PullTargetIn_42BAF0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::sub_42B8C0()
{
    NOT_IMPLEMENTED();
}

s16 Wurmel::TongueActive_42B8A0() const
{
    return (mTongueFlags & kTongueActive) ? 1 : 0;
}

void Wurmel::SetTongueState1_42B9F0()
{
    mTongueState = eTongueIdle_1;
}

void Wurmel::SetTongueState5_42BAD0()
{
    mTongueState = eTongueLetGoLedge_5;
}

void Wurmel::vOnFrame_42BC50(s16* /*pPoint*/)
{
    NOT_IMPLEMENTED();
}

void Wurmel::TongueUpdate_42BD30()
{
    NOT_IMPLEMENTED();
}

void Wurmel::RenderEx_42C5A0(PrimHeader** /*ppOt*/)
{
    NOT_IMPLEMENTED();
}
