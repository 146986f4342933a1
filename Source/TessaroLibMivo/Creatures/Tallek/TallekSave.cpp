// The worker's 136-byte save record: writing it and rebuilding the worker from it.
#include "Creatures/Tallek/Tallek.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SavedTime.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <string>

namespace {

// The record keeps a type of its own: the live worker's object type is 110.
constexpr s16 kRecordType = 81;
constexpr s16 kChiselJob = 0;
constexpr s16 kPullLeverMotion = 10;
// The range is inclusive: a worker saved in motions 57 to 59 also needs the wheel animation file.
constexpr s16 kFirstWheelMotion = 57;
constexpr s16 kLastWheelMotion = 59;
constexpr s32 kStandAnimId = 271;
// One entry for each pair of emotion and action, 136 in all, so the last valid index is 135.
constexpr s32 kResponseCount = kQelEmotionCount * kQelActionCount;

// A bit of the record's flag words and the worker's bit it keeps.
struct FlagBit
{
    u16 recordBit;
    u16 workerBit;
};
// Pairs used by both saving and loading, so a new flag needs just one row here. Changing a
// recordBit would make existing records read wrongly.
constexpr FlagBit kFlags1BrainBits[] = {
    {0x8, Tallek::kCanBeRebuilt},       {0x10, Tallek::kPersistsOffscreen},  {0x20, Tallek::kAlerted},
    {0x40, Tallek::kBlind},             {0x80, Tallek::kFollowing},          {0x100, Tallek::kSelfAlerted},
    {0x200, Tallek::kAtWheel},          {0x400, Tallek::kAngrySwitchDone},   {0x800, Tallek::kSicknessNoticed},
    {0x1000, Tallek::kStopAfterWheelSwitch}, {0x8000, Tallek::kCanBeSad},
};
// Shares the first flag word but has no row in the table, because it comes from
// mApplyPendingMotion and not from the brain flags.
constexpr u16 kFlags1PendingMotion = 0x4000;
constexpr FlagBit kFlags2BrainBits[] = {
    {0x1, Tallek::kSpeechMakesNoise},
    {0x2, Tallek::kHeardBostrelBefore},
    {0x4, Tallek::kWillSigh},
    {0x8, Tallek::kWaitsToBeSpokenTo},
};
// These share the second flag word with the table above, so the record bits of the two must not
// overlap.
constexpr FlagBit kFlags2Brain2Bits[] = {
    {0x10, Tallek::kHeroHasRing},
    {0x20, Tallek::kStandingUp},
};

u16 WithBit(u16 word, u16 bit, bool on)
{
    return static_cast<u16>(on ? (word | bit) : (word & ~bit));
}

// Starts from zero, so record bits without a row are written as 0. A worker with just kAlerted and
// kBlind set gives 0x20 | 0x40 = 0x60.
template <std::size_t N>
u16 ToRecord(const FlagBit (&bits)[N], u16 from)
{
    u16 word = 0;
    for (const FlagBit& bit : bits)
    {
        word = WithBit(word, bit.recordBit, (from & bit.workerBit) != 0);
    }
    return word;
}

// Starts from the worker's present flags: a bit without a row keeps its value, while a listed one
// is set or cleared to match the record, whatever the constructor chose.
template <std::size_t N>
u16 FromRecord(const FlagBit (&bits)[N], u16 record, u16 into)
{
    for (const FlagBit& bit : bits)
    {
        into = WithBit(into, bit.workerBit, (record & bit.recordBit) != 0);
    }
    return into;
}

// Does not return, which the checks rely on: code after a failed check is not reached with the bad
// value.
[[noreturn]] void Refuse(const char* field, std::size_t offset, s32 value, const std::string& expected)
{
    Quicksave_RecordFault("Tallek", field, offset, std::to_string(value), expected.c_str());
}

bool IsMotion(s32 motion)
{
    return motion >= 0 && motion < Tallek::kMotionCount;
}

u8** LoadedAnim(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0);
}

// The flag is raised but not lowered here, so one variable passed through a whole run of calls
// tells whether any of them loaded a file.
void LoadUnlessLoaded(u32 type, s32 resourceId, const char* file, bool& loaded)
{
    if (!ResourceManager::GetLoadedResource_49C2A0(type, static_cast<u32>(resourceId), 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(file, nullptr);
        loaded = true;
    }
}

// A reference to another object: the key of the object of the id, -1 when there is none.
s32 KeyOf(s32 id)
{
    if (id == -1)
    {
        return -1;
    }
    BaseGameObject* obj = sObjectIds_5C1B70.Find_449CF0(id);
    return obj ? obj->mTlvInfo : -1;
}

// The frames of the table of the animation row, in the file its row names; -1 when that file is
// not loaded.
s32 FramesOfRow(s32 animId)
{
    const FlatAnimRecord record = AnimRec_Mivo(animId);
    u8** block = LoadedAnim(record.mResourceId);
    if (!block || !*block)
    {
        return -1;
    }
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    // The stored size includes the header. One no larger than the header gives 0 and makes the
    // read fail, where a plain subtraction would wrap to a huge unsigned size.
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    ByteReader table(*block, size);
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    // A negative offset turns into a huge position when cast for the seek, so it is tested here as
    // well. The value read above is not used until both tests pass.
    if (record.mFrameTableOffset < 0 || !table.Ok())
    {
        Sys_FatalError(("Tallek save record: the frame table at " + std::to_string(record.mFrameTableOffset) +
                        " of animation " + std::to_string(animId) + " lies outside its animation file")
                           .c_str());
    }
    return frames;
}

// With 8 frames, -1 to 7 pass and 8 is refused. A negative count means the table could not be
// read, and then nothing is checked.
void CheckFrame(s16 frame, s32 frames, s16 motion)
{
    // Before the first step the frame is -1.
    if (frames >= 0 && (frame < -1 || frame >= frames))
    {
        Refuse("animation's frame", 38, frame,
               "outside the frame table of " + std::to_string(frames) + " frames of motion " + std::to_string(motion));
    }
}

// The order and width of these reads are the record's layout. Adding, dropping or widening one
// shifts every later field and makes the offsets named in the refusals wrong. The length is tested
// once, before the first read.
Tallek_State ReadRecord(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(Tallek::kSaveStateSize))
    {
        Quicksave_RecordFault("Tallek", "length", 0, std::to_string(bytesLeft) + " bytes", "needs 136");
    }
    Tallek_State s{};
    s.mType = in.S16();
    s.mSkip2 = in.S16();
    s.mPosX = FP_FromRaw(in.S32());
    s.mPosY = FP_FromRaw(in.S32());
    s.mVelocityX = FP_FromRaw(in.S32());
    s.mVelocityY = FP_FromRaw(in.S32());
    s.mPathId = in.S16();
    s.mLevelId = in.S16();
    s.mSpriteScale = FP_FromRaw(in.S32());
    s.mRed = in.S16();
    s.mGreen = in.S16();
    s.mBlue = in.S16();
    s.mFlipX = in.S16();
    s.mAnimMotion = in.S16();
    s.mCurrentFrame = in.S16();
    s.mFrameChangeCounter = in.S16();
    s.mAnimRender = in.U8();
    s.mDrawable = in.U8();
    s.mHealth = FP_FromRaw(in.S32());
    s.mCurrentMotion = in.S16();
    s.mNextMotion = in.S16();
    s.mLastLineY = in.S16();
    s.mLineType = in.S16();
    s.mSkip56 = in.S32();
    s.mPossessable = in.U8();
    s.mIsControlled = in.U8();
    s.mSkip62 = in.S16();
    s.mTlvInfo = in.S32();
    s.mXVelocitySlowBy = FP_FromRaw(in.S32());
    s.mZero72 = in.S32();
    s.mBirdPortalTlvInfo = in.S32();
    s.mAngrySwitchId = in.S16();
    s.mSkip82 = in.S16();
    s.mBrainTimer2 = in.S32();
    s.mAngryTimer = in.S32();
    s.mZero92 = in.S16();
    s.mVoicePitch = in.S16();
    s.mWorkWheelTlvInfo = in.S32();
    s.mZero100 = in.S32();
    s.mAngryWorkerSound = in.S16();
    s.mSavedXOffset = in.S16();
    s.mFlags1 = in.U16();
    s.mFlags2 = in.U16();
    s.mReturnSubState = in.S16();
    s.mIdleCounter = in.S16();
    s.mPendingAction = in.S16();
    s.mEmotion = in.S16();
    s.mRememberedWord = in.S16();
    s.mQueuedMotion = in.S16();
    s.mBrainIndex = in.U16();
    s.mBrainSubState = in.U16();
    s.mBrainTimer = in.S32();
    s.mResponseIndex = in.S32();
    return s;
}

// What the worker indexes with: refused before anything is loaded or built.
void ValidateRecord(const Tallek_State& s)
{
    // The field is unsigned, so the upper bound is enough.
    if (s.mBrainIndex >= Tallek::kBrainCount)
    {
        Refuse("brain index", 124, s.mBrainIndex, "not 0 to 9");
    }
    if (!IsMotion(s.mAnimMotion))
    {
        Refuse("animation's motion", 36, s.mAnimMotion, "not 0 to 59");
    }
    if (!IsMotion(s.mCurrentMotion))
    {
        Refuse("current motion", 48, s.mCurrentMotion, "not 0 to 59");
    }
    // Next and queued motions may be -1 for none. The two motions above may not: the animation's
    // motion directly indexes the table of animation ids during loading.
    if (s.mNextMotion != -1 && !IsMotion(s.mNextMotion))
    {
        Refuse("next motion", 50, s.mNextMotion, "not -1 to 59");
    }
    if (s.mQueuedMotion != -1 && !IsMotion(s.mQueuedMotion))
    {
        Refuse("queued motion", 122, s.mQueuedMotion, "not -1 to 59");
    }
    // The value for no action, 17, is itself the highest one accepted.
    if (s.mPendingAction < 0 || s.mPendingAction > eNone_17)
    {
        Refuse("pending action", 116, s.mPendingAction, "not 0 to 17");
    }
    if (s.mEmotion < eCalm_0 || s.mEmotion > eSick_7)
    {
        Refuse("emotion", 118, s.mEmotion, "not 0 to 7");
    }
    if (s.mResponseIndex < -1 || s.mResponseIndex >= kResponseCount)
    {
        Refuse("response index", 132, s.mResponseIndex, "not -1 to 135");
    }
}

} // namespace

// An electrocuted worker returns 0 and leaves the buffer untouched, so it takes no room in the
// save. Otherwise the result is the full record size.
s32 Tallek::vGetSaveState_47B080(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Tallek_State s;
    // The buffer's old bytes are copied in first because the mSkip fields are not assigned below;
    // they go back out unchanged. The caller's buffer must therefore hold a full record's worth of
    // readable bytes.
    std::memcpy(&s, pBuffer, sizeof(s));
    s.mType = kRecordType;
    s.mPosX = mPosX;
    s.mPosY = mPosY;
    s.mVelocityX = mVelocityX;
    s.mVelocityY = mVelocityY;
    s.mPathId = mPathId;
    s.mLevelId = mLevelId;
    s.mSpriteScale = mSpriteScale;
    s.mRed = mRed;
    s.mGreen = mGreen;
    s.mBlue = mBlue;
    s.mFlipX = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0;
    // The record has separate fields for the animation's motion and the current one. Both are
    // filled from mCurrentMotion here, but loading treats them separately.
    s.mAnimMotion = mCurrentMotion;
    s.mCurrentFrame = mAnimation.mCurrentFrame;
    s.mFrameChangeCounter = mAnimation.mFrameChangeCounter;
    s.mAnimRender = (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
    s.mDrawable = mFlags.Get(kDrawable) ? 1 : 0;
    s.mHealth = mHealth;
    s.mCurrentMotion = mCurrentMotion;
    s.mNextMotion = mNextMotion;
    // Only the whole part fits the field, so a height of 250.75 comes back as 250.
    s.mLastLineY = static_cast<s16>(FP_GetExponent(mLastLineY));
    // Stays -1 for a worker that is on no line, such as one in the air.
    s.mLineType = -1;
    if (mCollisionLine)
    {
        s.mLineType = mCollisionLine->mLineType;
    }
    s.mPossessable = (mLivingFlags & kCanBePossessed) ? 1 : 0;
    s.mIsControlled = this == sControlledCharacter_5C1B8C ? 1 : 0;
    s.mTlvInfo = mTallekTlvInfo;
    s.mXVelocitySlowBy = mXVelocitySlowBy;
    s.mZero72 = 0;
    // Stored as a key, not an id; KeyOf gives -1 when the worker has no portal.
    s.mBirdPortalTlvInfo = KeyOf(mBirdPortalId);
    s.mAngrySwitchId = mAngrySwitchId;
    s.mBrainTimer2 = mBrainTimer2;
    s.mAngryTimer = mAngryTimer;
    s.mZero92 = 0;
    s.mVoicePitch = mVoicePitch;
    s.mWorkWheelTlvInfo = KeyOf(mWorkWheelId);
    s.mZero100 = 0;
    s.mAngryWorkerSound = mAngryWorkerSound;
    s.mSavedXOffset = mSavedXOffset;
    s.mFlags1 = ToRecord(kFlags1BrainBits, mBrainFlags);
    // Must follow the line above, which assigns the whole word.
    s.mFlags1 = WithBit(s.mFlags1, kFlags1PendingMotion, (mApplyPendingMotion & 1) != 0);
    s.mFlags2 = static_cast<u16>(ToRecord(kFlags2BrainBits, mBrainFlags) | ToRecord(kFlags2Brain2Bits, mBrainFlags2));
    s.mReturnSubState = mReturnSubState;
    s.mIdleCounter = mIdleCounter;
    s.mPendingAction = mPendingAction;
    s.mEmotion = mEmotion;
    s.mRememberedWord = mRememberedWord;
    s.mQueuedMotion = mQueuedMotion;
    s.mBrainIndex = mBrainIndex;
    s.mBrainSubState = mBrainSubState;
    s.mBrainTimer = mBrainTimer;
    // The worker holds a response entry, which is saved as its index and looked up again on
    // loading.
    s.mResponseIndex = GetResponseEntryIdx_471760();
    std::memcpy(pBuffer, &s, sizeof(s));
    return kSaveStateSize;
}

// Every return gives the full record size, even when no worker results, so the caller can step on
// to the next record. A bad field does not return at all. The order matters: check the record,
// load the files, find the map record again, build the worker, then overwrite what the constructor
// set.
s32 Tallek::CreateFromSaveState_4717C0(const u8* pBuffer, std::size_t bytesLeft)
{
    const Tallek_State s = ReadRecord(pBuffer, bytesLeft);
    ValidateRecord(s);

    const u32 key = static_cast<u32>(s.mTlvInfo);
    Path_TLV* tlv = Quicksave_RecordFromReference(key, TlvTypes::Tallek_49, "Tallek", "record (offset 64)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    // Copied out before the loads, so it stays usable if the map record moves.
    const s16 job = ReadRecordField<s16>(tlv, TallekRecord::kJob);

    bool loaded = false;
    const u32 anim = ResourceManager::Resource_Anim;
    LoadUnlessLoaded(anim, 55, "JEXBSIC1.BAN", loaded);
    LoadUnlessLoaded(anim, 27, "JEXKNFD.BAN", loaded);
    LoadUnlessLoaded(anim, 26, "JEXKNBK.BAN", loaded);
    LoadUnlessLoaded(anim, 43, "JEXEDGE.BAN", loaded);
    LoadUnlessLoaded(anim, 2035, "SHADOW.BAN", loaded);
    LoadUnlessLoaded(anim, 512, "QELIDLE.BAN", loaded);
    LoadUnlessLoaded(ResourceManager::Resource_Palt, 530, "QELPAL.BND", loaded);
    if (job != kChiselJob)
    {
        LoadUnlessLoaded(anim, 510, "QELSCRUB.BAN", loaded);
    }
    else
    {
        LoadUnlessLoaded(anim, 511, "QELCHSL.BAN", loaded);
    }
    LoadUnlessLoaded(anim, 514, "QELWORK.BND", loaded);
    // The lever and wheel animations are loaded only for a worker saved in the middle of such a
    // motion.
    if (s.mAnimMotion == kPullLeverMotion)
    {
        LoadUnlessLoaded(anim, 11, "JEXPULL.BAN", loaded);
    }
    if (s.mAnimMotion >= kFirstWheelMotion && s.mAnimMotion <= kLastWheelMotion)
    {
        LoadUnlessLoaded(anim, 515, "JEXWORK.BAN", loaded);
    }
    if (loaded)
    {
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(key);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    // The motion's row, or standing when its file is not there (the animation then stays on it).
    const s32 rowFrames = FramesOfRow(sTallek_motion_anim_ids[s.mAnimMotion]);
    // Done before the worker exists, so a refused frame leaves no half-built object behind. If the
    // motion's file is missing, the frame is measured against the standing animation.
    CheckFrame(s.mCurrentFrame, rowFrames >= 0 ? rowFrames : FramesOfRow(kStandAnimId), s.mAnimMotion);

    // The constructor may raise the shared count, so it is put back afterwards and the saved flag
    // alone decides. With 2 before, a constructor that makes it 3 is undone to 2, and an alerted
    // record then brings it to 3.
    const s16 alertedBefore = sAlertedQelCount_5C3010;
    auto* worker = mivo_new<Tallek>();
    if (!worker)
    {
        return kSaveStateSize;
    }
    worker->ctor_474F30(tlv, s.mTlvInfo);
    if (sAlertedQelCount_5C3010 != alertedBefore)
    {
        sAlertedQelCount_5C3010 = alertedBefore;
        LOG_INFO("Override alert count to " << sAlertedQelCount_5C3010);
    }
    // Tested before the controlled character is assigned, so that global is not left pointing at a
    // dead worker.
    if (worker->mFlags.Get(kDead))
    {
        // Without its standing animation the worker went at once.
        return kSaveStateSize;
    }

    if (s.mIsControlled)
    {
        sControlledCharacter_5C1B8C = worker;
    }

    // Drops any line the constructor found, since it belongs to the map record's position and not
    // to the saved one.
    worker->mPathRecord = nullptr;
    worker->mCollisionLine = nullptr;
    worker->mPosX = s.mPosX;
    worker->mPosY = s.mPosY;
    worker->mVelocityX = s.mVelocityX;
    worker->mVelocityY = s.mVelocityY;
    worker->mXVelocitySlowBy = s.mXVelocitySlowBy;
    worker->mPathId = s.mPathId;
    worker->mLevelId = s.mLevelId;
    worker->mSpriteScale = s.mSpriteScale;
    worker->mRed = s.mRed;
    worker->mGreen = s.mGreen;
    worker->mBlue = s.mBlue;

    // Holds the animation's motion only for the call below, which picks the resource from it. The
    // saved current motion replaces it further down.
    worker->mCurrentMotion = s.mAnimMotion;
    worker->vUpdateAnimRes_474D80();
    Animation& animation = worker->mAnimation;
    // The frame the animation now plays from must lie in the table it actually holds.
    if (animation.mAnimRes)
    {
        CheckFrame(s.mCurrentFrame, animation.Get_Frame_Count_40AC70(), s.mAnimMotion);
    }
    // Set after the resource is chosen, so that choosing it cannot replace the saved frame and
    // counter.
    animation.mCurrentFrame = s.mCurrentFrame;
    animation.mFrameChangeCounter = s.mFrameChangeCounter;
    // Cleared as well as set, because the constructor may have given the worker another direction.
    animation.mAnimFlags = (s.mFlipX & 1) ? (animation.mAnimFlags | AnimationBase::eBit5_FlipX)
                                          : (animation.mAnimFlags & ~AnimationBase::eBit5_FlipX);
    animation.mAnimFlags = (s.mAnimRender & 1) ? (animation.mAnimFlags | AnimationBase::eBit3_Render)
                                               : (animation.mAnimFlags & ~AnimationBase::eBit3_Render);
    worker->mFlags.Set(kDrawable, (s.mDrawable & 1) != 0);
    // The flag is not in the record, so it is worked out from the restored frame. AtLastFrame
    // reads it, and a motion saved on its last frame can then end.
    if (Animation_IsLastFrame(&animation))
    {
        animation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }

    worker->mHealth = s.mHealth;
    worker->mCurrentMotion = s.mCurrentMotion;
    worker->mNextMotion = s.mNextMotion;
    worker->mLastLineY = FP_FromInteger(s.mLastLineY);
    worker->mLivingFlags = WithBit(worker->mLivingFlags, kCanBePossessed, (s.mPossessable & 1) != 0);
    // The first update finds the line, the portal and the wheel again.
    worker->mLivingFlags |= kRestoredFromSave;
    // Only the type of the line is in the record; it is kept for the search in the first update.
    worker->mSavedLineType = s.mLineType;

    // Keys until the first update turns them into ids.
    worker->mBirdPortalId = s.mBirdPortalTlvInfo;
    worker->mWorkWheelId = s.mWorkWheelTlvInfo;
    // Unlike the portal and the wheel, the switch is saved by its own id and needs no conversion.
    worker->mAngrySwitchId = s.mAngrySwitchId;
    worker->mBrainTimer2 = s.mBrainTimer2;
    worker->mAngryTimer = s.mAngryTimer;
    worker->mVoicePitch = s.mVoicePitch;
    worker->mAngryWorkerSound = s.mAngryWorkerSound;
    worker->mSavedXOffset = s.mSavedXOffset;

    worker->mBrainFlags = FromRecord(kFlags1BrainBits, s.mFlags1, worker->mBrainFlags);
    // Takes the result of the line above, since both flag words feed mBrainFlags. Starting from
    // the old flags would lose the first word's bits.
    worker->mBrainFlags = FromRecord(kFlags2BrainBits, s.mFlags2, worker->mBrainFlags);
    worker->mBrainFlags2 = FromRecord(kFlags2Brain2Bits, s.mFlags2, worker->mBrainFlags2);
    worker->mApplyPendingMotion = (s.mFlags1 & kFlags1PendingMotion) ? 1 : 0;
    // Must come after the flags are restored, and adds this worker to the count that was put back
    // above.
    if (worker->mBrainFlags & kAlerted)
    {
        sAlertedQelCount_5C3010++;
        LOG_INFO("Alerted added from save state " << sAlertedQelCount_5C3010);
    }

    worker->mReturnSubState = s.mReturnSubState;
    worker->mIdleCounter = s.mIdleCounter;
    worker->mPendingAction = s.mPendingAction;
    worker->mEmotion = s.mEmotion;
    worker->mRememberedWord = s.mRememberedWord;
    worker->mQueuedMotion = s.mQueuedMotion;
    worker->mBrainIndex = s.mBrainIndex;
    worker->mBrainSubState = s.mBrainSubState;
    // The timer can hold an absolute frame number, as after a fatal landing, so it goes through
    // SavedFrameTime instead of being copied like the two timers above.
    worker->mBrainTimer = SavedFrameTime(s.mBrainTimer);
    // The same record bit as kStandingUp in the table. It also raises a flag shared by all
    // workers, which a record without the bit leaves as it is.
    if (s.mFlags2 & 0x20)
    {
        sIsQelStandingUp_5C3018 = 1;
    }
    worker->mResponseEntry = GetResponseEntry_471790(s.mResponseIndex);
    return kSaveStateSize;
}
