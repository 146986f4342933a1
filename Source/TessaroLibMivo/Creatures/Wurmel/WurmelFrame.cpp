// The crawler's frame, rendering, camera changes and the path records it crosses.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

void Wurmel::vUpdate_42AB20()
{
    NOT_IMPLEMENTED();
}

std::array<s32*, 3> Wurmel::FrameReferences()
{
    return {&mPlatformId, &mTargetId, &mScaryCreatureId};
}

void Wurmel::FrameBrain()
{
    NOT_IMPLEMENTED();
}

void Wurmel::FrameMotion()
{
    NOT_IMPLEMENTED();
}

void Wurmel::FrameSwitchAnim()
{
    SetAnim_429D80();
}

void Wurmel::SetAnim_429D80()
{
    NOT_IMPLEMENTED();
}

u8** Wurmel::ResBlockForMotion_42A530(s16 /*motion*/)
{
    return mResources.ItemAt(0);
}

void Wurmel::vRender_42A550(PrimHeader** /*ppOt*/)
{
    NOT_IMPLEMENTED();
}

void Wurmel::vScreenChanged_42A4C0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::vOn_Tlv_Collision_42AAB0(Path_TLV* /*pTlv*/)
{
    NOT_IMPLEMENTED();
}
