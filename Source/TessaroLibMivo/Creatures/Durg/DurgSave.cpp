// The dog's 120-byte save record: writing it and rebuilding the dog from it.
#include "Creatures/Durg/Durg.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <string>

namespace {

constexpr s32 kFullScaleRaw = 0x10000;
constexpr s32 kHalfScaleRaw = 0x8000;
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

bool IsMotion(s32 motion)
{
    return motion >= 0 && motion < Durg::kMotionCount;
}

u8** LoadedAnim(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0);
}

// The referenced object's record info word, -1 for none or gone.
s32 ReferenceTlvInfo(s32 id)
{
    if (id == -1)
    {
        return -1;
    }
    BaseGameObject* obj = sObjectIds_5C1B70.Find_449CF0(id);
    return obj ? obj->mTlvInfo : -1;
}

// What the dog indexes with: refused before anything is loaded or built.
void ValidateRecord(const Durg_State& s)
{
    if (!IsMotion(s.mAnimMotion))
    {
        Refuse("animation's motion", offsetof(Durg_State, mAnimMotion), s.mAnimMotion, "not 0 to 23");
    }
    if (!IsMotion(s.mCurrentMotion))
    {
        Refuse("current motion", offsetof(Durg_State, mCurrentMotion), s.mCurrentMotion, "not 0 to 23");
    }
    if (s.mNextMotion != -1 && !IsMotion(s.mNextMotion))
    {
        Refuse("next motion", offsetof(Durg_State, mNextMotion), s.mNextMotion, "not -1 or 0 to 23");
    }
    if (s.mBrainIndex >= Durg::kBrainCount)
    {
        Refuse("brain index", offsetof(Durg_State, mBrainIndex), s.mBrainIndex, "not 0 to 3");
    }
    if (s.mSpriteScale.fpValue != kFullScaleRaw && s.mSpriteScale.fpValue != kHalfScaleRaw)
    {
        Refuse("sprite scale", offsetof(Durg_State, mSpriteScale), s.mSpriteScale.fpValue,
               "not 0x10000 (full) or 0x8000 (half)");
    }
    if (s.mLineType < -1 || s.mLineType > 255)
    {
        Refuse("line type", offsetof(Durg_State, mLineType), s.mLineType, "not -1 or 0 to 255");
    }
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
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    const FlatAnimRecord record = AnimRec_Mivo(sDurg_motion_anim_ids[motion]);
    ByteReader table(*block, size);
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    if (record.mFrameTableOffset < 0 || !table.Ok())
    {
        Sys_FatalError(("Durg save record: the frame table at " + std::to_string(record.mFrameTableOffset) +
                        " of motion " + std::to_string(motion) + " lies outside its animation file")
                           .c_str());
    }
    return frames;
}

} // namespace

s32 Durg::vGetSaveState_4C78F0(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Durg_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    s.mType = static_cast<u16>(MivoTypes::eDurg_126);
    s.mObjTlvInfo = mTlvInfo;
    s.mPosX = mPosX;
    s.mPosY = mPosY;
    s.mVelocityX = mVelocityX;
    s.mVelocityY = mVelocityY;
    s.mPathId = static_cast<u16>(mPathId);
    s.mLevelId = static_cast<u16>(mLevelId);
    s.mSpriteScale = mSpriteScale;
    s.mRed = static_cast<u16>(mRed);
    s.mGreen = static_cast<u16>(mGreen);
    s.mBlue = static_cast<u16>(mBlue);
    s.mFlipX = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0;
    s.mAnimMotion = static_cast<u16>(mCurrentMotion);
    s.mCurrentFrame = mAnimation.mCurrentFrame;
    s.mFrameChangeCounter = mAnimation.mFrameChangeCounter;
    s.mRender = (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
    s.mDrawable = mFlags.Get(kDrawable) ? 1 : 0;
    s.mHealth = mHealth;
    s.mCurrentMotion = mCurrentMotion;
    s.mNextMotion = mNextMotion;
    s.mLastLineY = static_cast<s16>(FP_GetExponent(mLastLineY));
    s.mLineType = mCollisionLine ? static_cast<s16>(mCollisionLine->mLineType) : -1;
    s.mPlatformId = mPlatformId;
    s.mDurgTlvInfo = mDurgTlvInfo;
    s.mTargetTlvInfo = ReferenceTlvInfo(mTargetId);
    s.mBrainIndex = mBrainIndex;
    s.mBrainSubState = mBrainSubState;
    s.mTimer = mTimer;
    s.mFallSlowdown = mFallSlowdown;
    s.mListenedGroxTlvInfo = ReferenceTlvInfo(mListenedGroxId);
    s.mGrowlPending = mGrowlPending;
    s.mAckCount = mAckCount;
    s.mResponseIndex = mResponseIndex;
    s.mResponseStep = mResponseStep;
    s.mAnger = mAnger;
    s.mJumpEffort = mJumpEffort;
    s.mScratchTimer = mScratchTimer;
    s.mGrowlTimer = mGrowlTimer;
    s.mBoneTlvInfo = ReferenceTlvInfo(mBoneId);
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

    dog->mPathRecord = nullptr;
    dog->mCollisionLine = nullptr;
    dog->mPlatformId = s.mPlatformId;
    dog->mPosX = s.mPosX;
    dog->mPosY = s.mPosY;
    dog->mVelocityX = s.mVelocityX;
    dog->mVelocityY = s.mVelocityY;
    dog->mFallSlowdown = s.mFallSlowdown;
    dog->mPathId = static_cast<s16>(s.mPathId);
    dog->mLevelId = static_cast<s16>(s.mLevelId);
    dog->mSpriteScale = s.mSpriteScale;
    dog->mRed = static_cast<s16>(s.mRed);
    dog->mGreen = static_cast<s16>(s.mGreen);
    dog->mBlue = static_cast<s16>(s.mBlue);

    dog->mCurrentMotion = static_cast<s16>(s.mAnimMotion);
    dog->SetAnimFrame_4C42A0();
    Animation& anim = dog->mAnimation;
    anim.mCurrentFrame = s.mCurrentFrame;
    anim.mFrameChangeCounter = s.mFrameChangeCounter;
    anim.mAnimFlags = (s.mFlipX & 1) ? (anim.mAnimFlags | AnimationBase::eBit5_FlipX)
                                     : (anim.mAnimFlags & ~AnimationBase::eBit5_FlipX);
    anim.mAnimFlags = (s.mRender & 1) ? (anim.mAnimFlags | AnimationBase::eBit3_Render)
                                      : (anim.mAnimFlags & ~AnimationBase::eBit3_Render);
    dog->mFlags.Set(kDrawable, (s.mDrawable & 1) != 0);
    if (Animation_IsLastFrame(&anim))
    {
        anim.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }

    dog->mHealth = s.mHealth;
    dog->mCurrentMotion = s.mCurrentMotion;
    dog->mNextMotion = s.mNextMotion;
    dog->mLastLineY = FP_FromInteger(s.mLastLineY);
    // The first update finds the line of this type again and the references' objects.
    dog->mLivingFlags |= kRestoredFromSave;
    dog->mSavedLineType = s.mLineType;
    dog->mDurgTlvInfo = s.mDurgTlvInfo;
    dog->mTargetId = s.mTargetTlvInfo;
    dog->mBrainIndex = s.mBrainIndex;
    dog->mBrainSubState = s.mBrainSubState;
    dog->mTimer = s.mTimer;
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
