/*
 * Runs a wheel that drives a switch by how long it has been turned. Callers start and stop it
 * through vStartTurning and vStopTurning, which change only state, animation and, on some stops,
 * the switch; vUpdate does the counting, the sound and the timed switch writes. A save holds just
 * the path record's reference, the count and the state, and loading runs the normal constructor on
 * that record before putting the last two back.
 */
#include "Mechanisms/WorkWheel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Menus/GameEnderController.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

namespace {

constexpr s32 kAnimIdle = 885;
constexpr s32 kAnimTurning = 886;

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

// The floor under a wheel is searched this far below its record's top; without one the wheel
// stands this far (at full size) below it.
constexpr s32 kFloorSearch = 24;
constexpr s32 kNoFloorDrop = 20;
// The two masks share no bits: 15 is bits 0 to 3 and 240 is bits 4 to 7, so a wheel of one size
// does not land on a floor line marked only for the other.
constexpr u32 kFullScaleFloorMask = 15;
constexpr u32 kHalfScaleFloorMask = 240;

constexpr u16 kWheelSequence = 19;
constexpr u16 kSequenceEvery = 10;
constexpr s16 kSequenceVolume = 127;
constexpr s16 kSequenceVolumeDropMost = -30;

// The final level's last wheel: once it holds its switch the game can end.
constexpr s16 kFinalLevel = 10;

} // namespace

void WorkWheel::ctor_4E35D0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, WorkWheelRecord::kScale);
    const u16 switchId = ReadRecordField<u16>(pTlv, WorkWheelRecord::kSwitchId);
    const u16 activationTime = ReadRecordField<u16>(pTlv, WorkWheelRecord::kActivationTime);
    const u16 offTime = ReadRecordField<u16>(pTlv, WorkWheelRecord::kOffTime);
    const s16 turnOffWhenStopped = ReadRecordField<s16>(pTlv, WorkWheelRecord::kTurnOffWhenStopped);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eWorkWheel_148);
    mTlvInfo = tlvInfo;

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimIdle);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;

    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }
    else if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }

    mSwitchId = switchId;
    mActivationTime = static_cast<s16>(activationTime);
    mOffTime = static_cast<s16>(offTime);
    mTurningCount = 0;
    mTurnOffWhenStopped = turnOffWhenStopped;

    PathLine* floor = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // The ray runs straight down from the record's top. With the top at 100, a floor at 112 puts
    // the wheel at 112; with no hit by 124 it stands at 120 at full size, or at 110 at half size,
    // since the drop is scaled.
    if (RaycastCurrentPath(mPosX, mPosY, mPosX, FP_Add(mPosY, FP_FromInteger(kFloorSearch)), &floor, &hitX, &hitY,
                           mScale == 1 ? kFullScaleFloorMask : kHalfScaleFloorMask))
    {
        mPosY = hitY;
    }
    else
    {
        mPosY = FP_Add(mPosY, FP_Multiply(FP_FromInteger(kNoFloorDrop), mSpriteScale));
    }

    mVisualFlags |= kPurpleLightTarget;
    mState = eIdle_0;
}

void WorkWheel::dtor_4E3850()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void WorkWheel::SetAnimation(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

void WorkWheel::vStartTurning_4E3A20()
{
    // Only an idle wheel is changed, so a caller may repeat the call while turning without setting
    // the animation again.
    if (mState == eIdle_0)
    {
        mState = eTurning_1;
        SetAnimation(kAnimTurning);
    }
}

void WorkWheel::vStopTurning_4E3A60(s16 bResetSwitch)
{
    if (mState != eTurning_1)
    {
        return;
    }
    // The count is not cleared here. The next vUpdate finds the wheel idle and zeroes it before
    // the switch test, so with an activation time of 0 or more a switch turned off below stays
    // off. A wheel started again before that update carries on from its old count.
    mState = eIdle_0;
    SetAnimation(kAnimIdle);
    // If either condition fails, the switch keeps the last value vUpdate gave it, so the wheel's
    // effect outlasts the turning.
    if (mTurnOffWhenStopped == 1 && bResetSwitch)
    {
        SwitchStates_Set_465FF0(mSwitchId, 0);
    }
}

void WorkWheel::vUpdate_4E38E0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (mState == eTurning_1)
    {
        // Raised before the tests below, so the first turning frame counts as 1 and the sequence
        // first plays on frame 10. After 65535 the count wraps to 0 and the activation wait begins
        // again.
        ++mTurningCount;
        if (mTurningCount % kSequenceEvery == 0 &&
            gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
        {
            // The drop lies between -30 and 0, which keeps the volume between 97 and 127; both
            // volume arguments get the same value.
            const s16 drop = Math_RandomRange_496AB0(kSequenceVolumeDropMost, 0);
            const s16 volume = static_cast<s16>(kSequenceVolume + drop);
            SND_SEQ_Play_4CAB10(kWheelSequence, 1, volume, volume);
        }
    }
    else
    {
        mTurningCount = 0;
    }

    // Switch id 0 means the wheel drives nothing. The comparison lets the activation frame itself
    // pass: with a time of 30, frames 1 to 30 write nothing and frame 31 is the first to write.
    // With a time of 0, an idle wheel's count of 0 still stops here.
    if (mSwitchId == 0 || mTurningCount <= mActivationTime)
    {
        return;
    }

    // This holds on every frame past the activation time, so the call is repeated for as long as
    // the wheel turns, each time ahead of the switch write below.
    if (CurrentLevelIn({kFinalLevel}) && mSwitchId == GameEnderController::kEndSwitch)
    {
        CreateGameEnderController_43B7A0();
    }

    // With an activation time of 30 and an off time of 90, the switch is on for frames 31 to 90
    // and 0 from frame 91. An off time of 0 never ends the on phase; one no longer than the
    // activation time means the switch is never set to 1.
    if (mOffTime > 0 && mOffTime < mTurningCount)
    {
        SwitchStates_Set_465FF0(mSwitchId, 0);
    }
    else
    {
        SwitchStates_Set_465FF0(mSwitchId, 1);
    }
}

void WorkWheel::vScreenChanged_4E3AD0()
{
    // A turning wheel outlives a camera change inside the same level and path, keeping its count;
    // an idle one goes with any screen change.
    if (mState == eIdle_0 || gMap_5C3030.nextLevel != gMap_5C3030.currentLevel ||
        gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
    }
}

s32 WorkWheel::vGetSaveState_4E3C40(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eWorkWheel_148);
    std::memcpy(pBuffer + WorkWheelSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + WorkWheelSave::kTlvInfo, &mTlvInfo, sizeof(mTlvInfo));
    std::memcpy(pBuffer + WorkWheelSave::kTurningCount, &mTurningCount, sizeof(mTurningCount));
    std::memcpy(pBuffer + WorkWheelSave::kState, &mState, sizeof(mState));
    return kSaveStateSize;
}

s32 WorkWheel::CreateFromSaveState_4E3B10(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Work wheel", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 16");
    }
    // One seek is enough: the reads of 4, 2 and 2 bytes then fall on offsets 4, 8 and 10, matching
    // the order in WorkWheelSave.
    in.Seek(WorkWheelSave::kTlvInfo);
    const u32 tlvInfo = in.U32();
    const u16 turningCount = in.U16();
    const s16 state = in.S16();
    if (state != eIdle_0 && state != eTurning_1)
    {
        Quicksave_RecordFault("Work wheel", "state", WorkWheelSave::kState, std::to_string(state), "not 0 or 1");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::WorkWheel_79, "Work wheel", "record (offset 4)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    bool loaded = false;
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kJexWorkResourceId, 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::JexWork), nullptr);
        loaded = true;
    }
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kAnimResourceId, 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::WorkWheel), nullptr);
        loaded = true;
    }
    if (loaded)
    {
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    auto* wheel = mivo_new<WorkWheel>();
    if (!wheel)
    {
        return kSaveStateSize;
    }
    wheel->ctor_4E35D0(tlv, static_cast<s32>(tlvInfo));
    // Starting through the method keeps state and animation in step, as the constructor always
    // leaves the wheel idle.
    if (state == eTurning_1)
    {
        wheel->vStartTurning_4E3A20();
    }
    // Has to follow the constructor, which zeroes the count. A wheel saved turning at 45 reaches
    // 46 on its next update.
    wheel->mTurningCount = turningCount;
    return kSaveStateSize;
}
