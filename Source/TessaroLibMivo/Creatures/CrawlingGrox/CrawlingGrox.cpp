#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

const s32 sCrawlingGrox_motion_anim_ids[CrawlingGrox::kMotionCount] = {
    455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 470, 471, 472,
};

CrawlingGrox::TCrawlingGroxMotionFn sCrawlingGrox_motions_551428[CrawlingGrox::kMotionCount] = {
    &CrawlingGrox::M_Idle_0_41B260,
    &CrawlingGrox::M_UsingButton_1_41B890,
    &CrawlingGrox::M_WakingUp_2_41BF00,
    &CrawlingGrox::M_Crawling_3_41B280,
    &CrawlingGrox::M_StartFalling_4_41B620,
    &CrawlingGrox::M_Falling_5_41B650,
    &CrawlingGrox::M_Landing_6_41B870,
    &CrawlingGrox::M_ToShakingToIdle_7_41C010,
    &CrawlingGrox::M_Speaking_8_41BF70,
    &CrawlingGrox::M_Snoozing_9_41BD80,
    &CrawlingGrox::M_PushingWall_10_41B400,
    &CrawlingGrox::M_TurnAround_11_41B590,
    &CrawlingGrox::M_Shaking_12_418C30,
    &CrawlingGrox::M_Empty_13_418C50,
    &CrawlingGrox::M_ShakingToIdle_14_41C040,
    &CrawlingGrox::M_EndCrawling_15_41B600,
    &CrawlingGrox::M_IdleToPushingWall_16_41B3C0,
    &CrawlingGrox::M_EndPushingWall_17_41B3A0,
};

CrawlingGrox::TCrawlingGroxMotionFn* sCrawlingGrox_motion_table = sCrawlingGrox_motions_551428;

const CrawlingGrox::TCrawlingGroxBrainFn sCrawlingGrox_brain_table[CrawlingGrox::kBrainCount] = {
    &CrawlingGrox::Brain_0_Sleeping_419DE0,       &CrawlingGrox::Brain_1_Idle_419F60,
    &CrawlingGrox::Brain_2_PanicGetALocker_419FE0, &CrawlingGrox::Brain_3_Possessed_41A5B0,
    &CrawlingGrox::Brain_4_GetKilled_41A880,       &CrawlingGrox::Brain_5_Transformed_41ADF0,
};

const BrainFunctionData<CrawlingGrox, s16> sCrawlingGrox_brain_function_data[CrawlingGrox::kBrainCount] = {
    {&CrawlingGrox::Brain_0_Sleeping_419DE0, "Brain_0_Sleeping"},
    {&CrawlingGrox::Brain_1_Idle_419F60, "Brain_1_Idle"},
    {&CrawlingGrox::Brain_2_PanicGetALocker_419FE0, "Brain_2_PanicGetALocker"},
    {&CrawlingGrox::Brain_3_Possessed_41A5B0, "Brain_3_Possessed"},
    {&CrawlingGrox::Brain_4_GetKilled_41A880, "Brain_4_GetKilled"},
    {&CrawlingGrox::Brain_5_Transformed_41ADF0, "Brain_5_Transformed"},
};

void CrawlingGrox::ctor_418C70(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eCrawlingGrox_26, tlvInfo);
}

void CrawlingGrox::dtor_418FE0() {}

void CrawlingGrox::vRender_419990(PrimHeader** /*ppOt*/) {}

void CrawlingGrox::vOn_TLV_Collision_419680(Path_TLV* /*pTlv*/) {}

void CrawlingGrox::vOnTrapDoorOpen_41C580() {}

void CrawlingGrox::Set_AnimAndMotion_419890(s16 /*motion*/, s16 /*resetNextMotion*/) {}

void CrawlingGrox::UpdateAnimBlock_419900() {}

u8** CrawlingGrox::GetAnimBlock_419950(s32 /*motion*/)
{
    return nullptr;
}

s16 CrawlingGrox::NextRandom_4197D0()
{
    return 0;
}

s16 CrawlingGrox::PanicOn_419810()
{
    return 0;
}

void CrawlingGrox::ToIdle_41C070() {}

Path_TLV* CrawlingGrox::FindPantsOrWings_419750()
{
    return nullptr;
}

BaseGameObject* CrawlingGrox::FindGroxButton_419840()
{
    return nullptr;
}

s16 CrawlingGrox::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sCrawlingGrox_brain_table, BrainIndexMatch::eFirst);
}

bool CrawlingGrox::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sCrawlingGrox_brain_table, index);
}

void CrawlingGrox::RunBrain() {}

s16 CrawlingGrox::RecordField(s32 /*offset*/) const
{
    return 0;
}

bool CrawlingGrox::FacesLeft() const
{
    return false;
}

bool CrawlingGrox::OnLastFrame() const
{
    return false;
}
