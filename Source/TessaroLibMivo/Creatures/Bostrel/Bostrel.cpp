#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

const BostrelKindInfo sBostrelKinds[Bostrel::kKindCount] = {
    {"BOSTREL.BND", 800, 801, 194, 163, 79, 62, 6},
    {"URVETH.BND", 802, 803, 144, 157, 76, 63, 7},
    {"TOVRIK.BND", 804, 805, 169, 145, 72, 62, 8},
    {"MORSK.BND", 806, 807, 219, 145, 72, 63, 9},
};

const s32 sBostrel_motion_anim_ids[Bostrel::kKindCount][Bostrel::kMotionCount] = {
    {194, 217, 205, 193, 195, 206, 207, 208, 209, 196, 198, 200, 201,
     197, 210, 211, 212, 213, 214, 215, 203, 199, 204, 202, 216},
    {144, 167, 155, 143, 145, 156, 157, 158, 159, 146, 148, 150, 151,
     147, 160, 161, 162, 163, 164, 165, 153, 149, 154, 152, 166},
    {169, 192, 180, 168, 170, 181, 182, 183, 184, 171, 173, 175, 176,
     172, 185, 186, 187, 188, 189, 190, 178, 174, 179, 177, 191},
    {219, 242, 230, 218, 220, 231, 232, 233, 234, 221, 223, 225, 226,
     222, 235, 236, 237, 238, 239, 240, 228, 224, 229, 227, 241},
};

const Bostrel::TBostrelMotionFn sBostrel_motion_table[Bostrel::kMotionCount] = {
    &Bostrel::M_Idle_0_442D10,
    &Bostrel::M_Walk_1_442D30,
    &Bostrel::M_Turn_2_442F10,
    &Bostrel::M_KnockBack_3_442F40,
    &Bostrel::M_Jump_4_443030,
    &Bostrel::M_JumpToFall_5_4434C0,
    &Bostrel::M_WalkToFall_6_4434E0,
    &Bostrel::M_Fall_7_443510,
    &Bostrel::M_DeathFall_8_443760,
    &Bostrel::M_Land_9_443790,
    &Bostrel::M_ChantShake_10_443B50,
    &Bostrel::M_Speak1_11_4437D0,
    &Bostrel::M_Speak2_12_4438F0,
    &Bostrel::M_LongLaugh_13_443930,
    &Bostrel::M_BeginWalk_14_443950,
    &Bostrel::M_EndWalk_15_443970,
    &Bostrel::M_StandToJump_16_4439B0,
    &Bostrel::M_JumpToStand_17_4439D0,
    &Bostrel::M_WalkToJump_18_443A00,
    &Bostrel::M_JumpToWalk_19_443A30,
    &Bostrel::M_KnockBackStandBegin_20_442FC0,
    &Bostrel::M_GetShot_21_443A60,
    &Bostrel::M_KnockBackStandEnd_22_443010,
    &Bostrel::M_Speak3_23_443910,
    &Bostrel::M_EndSingleStep_24_443990,
};

const Bostrel::TBostrelBrainFn sBostrel_brain_table[Bostrel::kBrainCount] = {
    &Bostrel::Brain_0_Calm_WalkAround_440B40,  &Bostrel::Brain_1_Panic_4412F0,
    &Bostrel::Brain_2_Slapped_441720,          &Bostrel::Brain_3_PlayerControlled_441A30,
    &Bostrel::Brain_4_Death_442010,            &Bostrel::Brain_5_WaitToSpawn_442490,
};

const BrainFunctionData<Bostrel, s16> sBostrel_brain_function_data[Bostrel::kBrainCount] = {
    {&Bostrel::Brain_0_Calm_WalkAround_440B40, "Brain_0_Calm_WalkAround"},
    {&Bostrel::Brain_1_Panic_4412F0, "Brain_1_Panic"},
    {&Bostrel::Brain_2_Slapped_441720, "Brain_2_Slapped"},
    {&Bostrel::Brain_3_PlayerControlled_441A30, "Brain_3_PlayerControlled"},
    {&Bostrel::Brain_4_Death_442010, "Brain_4_Death"},
    {&Bostrel::Brain_5_WaitToSpawn_442490, "Brain_5_WaitToSpawn"},
};

void Bostrel::ctor_43F030(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBostrel_67, tlvInfo);
}

void Bostrel::dtor_43F570()
{
}

void Bostrel::Init_43F260()
{
    NOT_IMPLEMENTED();
}

s16 Bostrel::KindRow() const
{
    const s16 kind = mPathRecordCopy.mKind;
    return (kind >= 0 && kind < kKindCount) ? kind : 0;
}

void Bostrel::SetAnim_43F9C0(s16 /*motion*/, s16 /*reset*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::vRender_4406C0(PrimHeader** /*ppOt*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::vScreenChanged_440110()
{
    NOT_IMPLEMENTED();
}

s16 Bostrel::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sBostrel_brain_table, BrainIndexMatch::eFirst);
}

bool Bostrel::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sBostrel_brain_table, index);
}
