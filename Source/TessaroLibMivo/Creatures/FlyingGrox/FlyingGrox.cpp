#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

#include <cstring>

const s32 kFlyingGroxResourceIds[FlyingGrox::kResourceSlots] = {450, 423, 6005, 372, 365, 25, 319, 305, 576};

const s32 sFlyingGrox_motion_anim_ids[FlyingGrox::kMotionCount] = {
    117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142,
};

FlyingGrox::TFlyingGroxMotionFn sFlyingGrox_motion_table_5523A0[FlyingGrox::kMotionCount] = {
    &FlyingGrox::M_Idle_0_4385E0,
    &FlyingGrox::M_HorizontalMovement_1_4386A0,
    &FlyingGrox::M_IdleToTurn_2_4388B0,
    &FlyingGrox::M_DownMovement_3_438AA0,
    &FlyingGrox::M_DownMovementToTurn_4_438CC0,
    &FlyingGrox::M_UpMovement_5_438DD0,
    &FlyingGrox::M_UpMovementToTurn_6_439030,
    &FlyingGrox::M_LeverPull_7_439150,
    &FlyingGrox::M_Voxcall_8_4391D0,
    &FlyingGrox::M_Possession_9_434290,
    &FlyingGrox::M_EndHorizontalMovement_10_4387D0,
    &FlyingGrox::M_BeginUpMovement_11_438E40,
    &FlyingGrox::M_HorizontalToDownMovement_12_438B10,
    &FlyingGrox::M_UpToHorizontalMovement_13_438F60,
    &FlyingGrox::M_DownToHorizontalMovement_14_438BF0,
    &FlyingGrox::M_QuickTurn_15_4387F0,
    &FlyingGrox::M_IdleToHorizontalMovement_16_438730,
    &FlyingGrox::M_BeginDownMovement_17_438B80,
    &FlyingGrox::M_EndDownMovement_18_438C90,
    &FlyingGrox::M_DownKnockback_19_4390D0,
    &FlyingGrox::M_UpKnockback_20_439110,
    &FlyingGrox::M_EndUpMovement_21_438EB0,
    &FlyingGrox::M_InstantUpXTurn_22_438EE0,
    &FlyingGrox::M_InstantDownXTurn_23_438F20,
    &FlyingGrox::M_HorizontalToUpMovement_24_438D60,
    &FlyingGrox::M_TurnToHorizontalMovement_25_4389E0,
};

// Entry 16 repeats the death brain only to keep the saved numbering.
const FlyingGrox::TFlyingGroxBrainFn sFlyingGrox_brain_table[FlyingGrox::kBrainCount] = {
    &FlyingGrox::Brain_0_Inactive_4355B0,
    &FlyingGrox::Brain_1_Death_4364E0,
    &FlyingGrox::Brain_2_Moving_4356D0,
    &FlyingGrox::Brain_3_GetAlerted_435750,
    &FlyingGrox::Brain_4_ChasingEnemy_435BC0,
    &FlyingGrox::Brain_5_Idle_435820,
    &FlyingGrox::Brain_6_VoxcallToMoving_435940,
    &FlyingGrox::Brain_7_PanicMoving_435990,
    &FlyingGrox::Brain_8_PanicIdle_435AC0,
    &FlyingGrox::Brain_9_SpottedEnemy_435E40,
    &FlyingGrox::Brain_10_LaunchingGrenade_435F10,
    &FlyingGrox::Brain_11_JexDead_435FD0,
    &FlyingGrox::Brain_12_Possessed_436040,
    &FlyingGrox::Brain_13_Possession_4360F0,
    &FlyingGrox::Brain_14_DePossession_436180,
    &FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0,
    &FlyingGrox::Brain_1_Death_4364E0,
    &FlyingGrox::Brain_17_FromCrawlingGrox_4355E0,
};

const BrainFunctionData<FlyingGrox, void> sFlyingGrox_brain_function_data[FlyingGrox::kBrainCount] = {
    {&FlyingGrox::Brain_0_Inactive_4355B0, "Brain_0_Inactive"},
    {&FlyingGrox::Brain_1_Death_4364E0, "Brain_1_Death (first)"},
    {&FlyingGrox::Brain_2_Moving_4356D0, "Brain_2_Moving"},
    {&FlyingGrox::Brain_3_GetAlerted_435750, "Brain_3_GetAlerted"},
    {&FlyingGrox::Brain_4_ChasingEnemy_435BC0, "Brain_4_ChasingEnemy"},
    {&FlyingGrox::Brain_5_Idle_435820, "Brain_5_Idle"},
    {&FlyingGrox::Brain_6_VoxcallToMoving_435940, "Brain_6_VoxcallToMoving"},
    {&FlyingGrox::Brain_7_PanicMoving_435990, "Brain_7_PanicMoving"},
    {&FlyingGrox::Brain_8_PanicIdle_435AC0, "Brain_8_PanicIdle"},
    {&FlyingGrox::Brain_9_SpottedEnemy_435E40, "Brain_9_SpottedEnemy"},
    {&FlyingGrox::Brain_10_LaunchingGrenade_435F10, "Brain_10_LaunchingGrenade"},
    {&FlyingGrox::Brain_11_JexDead_435FD0, "Brain_11_JexDead"},
    {&FlyingGrox::Brain_12_Possessed_436040, "Brain_12_Possessed"},
    {&FlyingGrox::Brain_13_Possession_4360F0, "Brain_13_Possession"},
    {&FlyingGrox::Brain_14_DePossession_436180, "Brain_14_DePossession"},
    {&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0, "Brain_15_FlyingGroxSpawn"},
    {&FlyingGrox::Brain_1_Death_4364E0, "Brain_1_Death (second)"},
    {&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0, "Brain_17_FromNakedGrox"},
};

namespace {
// Raw 16.16 offsets; 65535999 (just under 1000.0) ends each table.
constexpr s32 kBobTableEnd = 65535999;
constexpr s32 kBobRiseAndFall[] = {-163840, -245760, -286720, -327680, -286720, -245760, -163840, -65536, kBobTableEnd};
constexpr s32 kBobHover[] = {74785, 85101, 79944, 59312, 23209, -34563, -82422, -98373, -82422, -34563, kBobTableEnd};
constexpr s32 kBobQuickTurn[] = {38603, 84930, 84928, 38605, -187040, -344791, -178048, 70049, 100043, 38273,
                                 kBobTableEnd};
} // namespace

const s32* const sBobbingValuesTables_55257C[FlyingGrox::kBobTableCount] = {nullptr, kBobRiseAndFall, kBobHover,
                                                                             kBobQuickTurn};

void FlyingGrox::ctor_4342B0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eFlyingGrox_54, tlvInfo);
}

s16 FlyingGrox::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sFlyingGrox_brain_table, BrainIndexMatch::eFirst);
}

bool FlyingGrox::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sFlyingGrox_brain_table, index);
}

void FlyingGrox::RunBrain()
{
    // A brain outside the table is impossible data: the lookup ends the program.
    GetOriginalFn(mBrain.Get(), sFlyingGrox_brain_function_data);
    (this->*mBrain.Get())();
}

s16 FlyingGrox::RecordField(s32 offset) const
{
    s16 value = 0;
    std::memcpy(&value, mPathRecordCopy + offset, sizeof(value));
    return value;
}

bool FlyingGrox::FacesLeft() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

void FlyingGrox::vSetMotion_43B1B0(s16 motion)
{
    mCurrentMotion = motion;
    vUpdateAnimRes_4350A0();
}

void FlyingGrox::vUpdateAnimRes_4350A0()
{
}

u8** FlyingGrox::ResBlockForMotion_4350F0(s32 /*motion*/)
{
    return mResources.ItemAt(0);
}

s16 FlyingGrox::IsPossessed_436A90()
{
    return BrainIs(&FlyingGrox::Brain_12_Possessed_436040) || BrainIs(&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0) ||
                   BrainIs(&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0) ||
                   BrainIs(&FlyingGrox::Brain_13_Possession_4360F0) ||
                   BrainIs(&FlyingGrox::Brain_14_DePossession_436180)
               ? 1
               : 0;
}
