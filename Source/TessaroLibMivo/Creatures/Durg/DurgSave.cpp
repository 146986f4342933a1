// The dog's 120-byte save record: writing it and rebuilding the dog from it.
#include "Creatures/Durg/Durg.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameTableCount.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SavedTime.hpp"
#include "Creatures/BeastSave.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr s32 kFirstBlockResource = 570;
constexpr s32 kDyingBlockResource = 573;
constexpr const char* kBlocksFile = "DURG.BND";
constexpr const char* kDyingFile = "DOGKNFD.BAN";

// The dog's flags and the record bits they are saved in.
struct SavedFlag
{
    u16 mDurg;
    u16 mRecord;
};
constexpr SavedFlag kSavedFlags[] = {
    {Durg::kStepDone, Durg_State::kStepDone},         {Durg::kSpare, Durg_State::kSpare},
    {Durg::kStoppedOnLeft, Durg_State::kStoppedOnLeft}, {Durg::kUncounted, Durg_State::kUncounted},
    {Durg::kWaryOfThrows, Durg_State::kWaryOfThrows}, {Durg::kSentByGrox, Durg_State::kSentByGrox},
    {Durg::kRingHit, Durg_State::kRingHit},           {Durg::kListensToGrox, Durg_State::kListensToGrox},
};

[[noreturn]] void Refuse(const char* field, std::size_t offset, s32 value, const std::string& expected)
{
    Quicksave_RecordFault("Durg", field, offset, std::to_string(value), expected.c_str());
}

u8** LoadedAnim(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0);
}

// What the dog indexes with: refused before anything is loaded or built.
void ValidateRecord(const Durg_State& s)
{
    BeastSave::ValidateSavedBody(
        "Durg", Durg::kMotionCount, Durg::kBrainCount,
        {s.mAnimMotion, offsetof(Durg_State, mAnimMotion), s.mCurrentMotion, offsetof(Durg_State, mCurrentMotion),
         s.mNextMotion, offsetof(Durg_State, mNextMotion), s.mBrainIndex, offsetof(Durg_State, mBrainIndex),
         "brain index", s.mSpriteScale.fpValue, offsetof(Durg_State, mSpriteScale), s.mLineType,
         offsetof(Durg_State, mLineType)});
}

// The frames of the motion's table in its block; -1 when the block is not loaded (the dog then
// goes at once and no frame is read).
s32 FramesOfMotion(s16 motion)
{
    u8** block = LoadedAnim(kFirstBlockResource + Durg::ResBlockIndexOfMotion(motion));
    if (!block || !*block)
    {
        return -1;
    }
    const FlatAnimRecord record = AnimRec_Mivo(sDurg_motion_anim_ids[motion]);
    const std::optional<u16> frames = FrameTableFrameCount(block, record.mFrameTableOffset);
    if (!frames)
    {
        Sys_FatalError(("Durg save record: the frame table at " + std::to_string(record.mFrameTableOffset) +
                        " of motion " + std::to_string(motion) + " lies outside its animation file")
                           .c_str());
    }
    return *frames;
}

using BeastSave::ReferenceStableId;

} // namespace

s32 Durg::vGetSaveState_4C78F0(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Durg_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    BeastSave::WriteSavedBody(s, *this, MivoTypes::eDurg_126);
    s.mPlatformId = mPlatformId;
    s.mDurgTlvInfo = mDurgTlvInfo;
    s.mTargetTlvInfo = ReferenceStableId(mTargetId);
    s.mBrainIndex = mBrainIndex;
    s.mBrainSubState = mBrainSubState;
    s.mTimer = mTimer;
    s.mFallSlowdown = mFallSlowdown;
    s.mListenedGroxTlvInfo = ReferenceStableId(mListenedGroxId);
    s.mGrowlPending = mGrowlPending;
    s.mAckCount = mAckCount;
    s.mResponseIndex = mResponseIndex;
    s.mResponseStep = mResponseStep;
    s.mAnger = mAnger;
    s.mJumpEffort = mJumpEffort;
    s.mScratchTimer = mScratchTimer;
    s.mGrowlTimer = mGrowlTimer;
    s.mBoneTlvInfo = ReferenceStableId(mBoneId);
    s.mChaseDelay = mChaseDelay;
    s.mRandomIdx = sDurgRandomIdx_BAF7F0;
    u16 flags = mSpareFlag ? Durg_State::kSpareFlag : 0;
    if (this == sControlledCharacter_5C1B8C)
    {
        flags |= Durg_State::kWasControlled;
    }
    for (const SavedFlag& f : kSavedFlags)
    {
        if (mDurgFlags & f.mDurg)
        {
            flags |= f.mRecord;
        }
    }
    s.mFlags = flags;
    std::memcpy(pBuffer, &s, sizeof(s));
    return kSaveStateSize;
}

s32 Durg::CreateFromSaveState_4C54F0(const u8* pBuffer, std::size_t bytesLeft)
{
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault("Durg", "length", 0, std::to_string(bytesLeft) + " bytes", "needs 120");
    }
    Durg_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    ValidateRecord(s);

    const bool spawned = s.mDurgTlvInfo == kSpawnedTlvInfo;
    const u32 key = static_cast<u32>(s.mDurgTlvInfo);
    constexpr const char* kOwnRecord = "own record (offset 64)";
    if (!spawned && !Quicksave_RecordFromReference(key, TlvTypes::Durg_16, "Durg", kOwnRecord))
    {
        LOG_WARNING("Durg save record: no dog record " << key << " in the current path; the dog is left out");
        return kSaveStateSize;
    }

    if (!LoadedAnim(kFirstBlockResource))
    {
        ResourceManager::LoadResourceFile_49C170(kBlocksFile, nullptr);
    }
    if (!LoadedAnim(kDyingBlockResource))
    {
        ResourceManager::LoadResourceFile_49C170(kDyingFile, nullptr);
    }

    const s32 frames = FramesOfMotion(static_cast<s16>(s.mAnimMotion));
    // -1: the animation was switched and has not stepped yet.
    const s16 frame = static_cast<s16>(s.mCurrentFrame);
    if (frames >= 0 && (frame < -1 || frame >= frames))
    {
        Refuse("animation's frame", offsetof(Durg_State, mCurrentFrame), frame,
               "outside the frame table of " + std::to_string(frames) + " frames of motion " +
                   std::to_string(s.mAnimMotion));
    }

    auto* dog = mivo_new<Durg>();
    if (!dog)
    {
        return kSaveStateSize;
    }
    if (spawned)
    {
        dog->ctor_4C4540(s.mPosX, s.mPosY, s.mSpriteScale, (s.mFlags & Durg_State::kListensToGrox) ? 1 : 0,
                         static_cast<s16>(s.mChaseDelay));
        dog->mTlvInfo = s.mObjTlvInfo;
    }
    else
    {
        // A load may compact the heap and move the record: it is looked up again.
        Path_TLV* tlv = Quicksave_RecordFromReference(key, TlvTypes::Durg_16, "Durg", kOwnRecord);
        if (!tlv)
        {
            delete dog;
            return kSaveStateSize;
        }
        dog->ctor_4C42E0(tlv, s.mDurgTlvInfo);
    }
    if (dog->mFlags.Get(kDead))
    {
        // Without its first block the dog went at once.
        return kSaveStateSize;
    }

    // The dog keeps the stable id it was built with: the saved one for a spawned dog (set above),
    // its record's for the others.
    const s32 builtTlvInfo = dog->mTlvInfo;
    BeastSave::RestoreSavedPlace(*dog, s);
    dog->mTlvInfo = builtTlvInfo;
    dog->mPlatformId = s.mPlatformId;
    dog->mFallSlowdown = s.mFallSlowdown;
    // The first update finds the line of the saved type again and the references' objects.
    BeastSave::RestoreSavedMotion(*dog, s, [dog] { dog->SetAnimFrame_4C42A0(); });
    dog->mDurgTlvInfo = s.mDurgTlvInfo;
    dog->mTargetId = s.mTargetTlvInfo;
    dog->mBrainIndex = s.mBrainIndex;
    dog->mBrainSubState = s.mBrainSubState;
    dog->mTimer = SavedFrameTime(s.mTimer);
    dog->mListenedGroxId = s.mListenedGroxTlvInfo;
    dog->mGrowlPending = s.mGrowlPending;
    dog->mAckCount = s.mAckCount;
    dog->mResponseIndex = s.mResponseIndex;
    dog->mResponseStep = s.mResponseStep;
    dog->mAnger = s.mAnger;
    dog->mJumpEffort = s.mJumpEffort;
    dog->mScratchTimer = s.mScratchTimer;
    dog->mGrowlTimer = s.mGrowlTimer;
    dog->mChaseDelay = s.mChaseDelay;
    dog->mBoneId = s.mBoneTlvInfo;
    sDurgRandomIdx_BAF7F0 = s.mRandomIdx;
    dog->mSpareFlag = (s.mFlags & Durg_State::kSpareFlag) ? 1 : 0;
    // The asleep option is not saved: the constructor gave it from the dog's record.
    u16 durgFlags = static_cast<u16>(dog->mDurgFlags & kStartAsleep);
    for (const SavedFlag& f : kSavedFlags)
    {
        if (s.mFlags & f.mRecord)
        {
            durgFlags |= f.mDurg;
        }
    }
    dog->mDurgFlags = durgFlags;
    if (dog->mDurgFlags & kUncounted)
    {
        // Counted again by the constructor.
        sDurgCount_BAF7F2--;
    }
    return kSaveStateSize;
}
