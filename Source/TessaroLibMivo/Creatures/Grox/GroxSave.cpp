// The guard's 164-byte save record: writing it and rebuilding the guard from it.
#include "Creatures/Grox/Grox.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SavedTime.hpp"
#include "Effects/Electrocute.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// The raw fixed-point value of full scale. The restore compares the saved sprite scale with it
// exactly: 0x10000 puts the guard on render layer 33, and any other value, even 0xFFFF, on layer
// 14.
constexpr s32 kFullScaleRaw = 0x10000;
constexpr s16 kFullScaleLayer = 33;
constexpr s16 kHalfScaleLayer = 14;

// The listen flags and the record bits they are saved in, one bit up.
constexpr u16 kSavedListenFlags = Grox::kListenFollow | Grox::kListenStoppedAtObject | Grox::kListenAllOfYou |
                                  Grox::kListenClaimed;

// The record's animation files, in the order they are loaded, and the bit of `disabledResources`
// that leaves each out (0: always).
struct SaveFile
{
    const char* file;
    s32 resourceId;
    u16 disabledBit;
};
// A set bit in the guard record's disabled resources skips the matching row: a value of 0x3 leaves
// out GRXLEVER.BAN and GRXLIFT.BAN. A row with bit 0 cannot be masked out, so GROX.BND,
// GRXBLOW.BAN and SHADOW.BAN are loaded whenever they are not in memory yet.
constexpr SaveFile kSaveFiles[] = {
    {"GRXLEVER.BAN", 419, 0x1},  {"GRXLIFT.BAN", 420, 0x2},  {"GRXSLEEP.BAN", 413, 0x40},
    {"GRXKNFD.BAN", 418, 0x80},  {"GRXEDGE.BAN", 415, 0x100}, {"GRXSMASH.BAN", 416, 0x200},
    {"GRXBEAT.BAN", 426, 0x400}, {"GROXZ.BND", 417, 0x4},    {"GROX.BND", 412, 0},
    {"GRXBLOW.BAN", 423, 0},     {"SHADOW.BAN", 2035, 0},
};

// Ends the load of a bad record with the field's name, its byte offset, the value found and what
// was expected. It does not return, so callers use the value after their test without an else
// branch. The offsets passed in are positions in the 164-byte record and must follow any change of
// its layout.
[[noreturn]] void Refuse(const char* field, std::size_t offset, s32 value, const std::string& expected)
{
    Quicksave_RecordFault("Grox", field, offset, std::to_string(value), expected.c_str());
}

// The struct is copied as it lies in memory, while ReadRecord takes the same record apart field by
// field, so the member order and sizes of Grox_State and the reads there have to agree. The copy
// also works at an address that is not aligned for the struct.
void PutRecord(u8* pBuffer, const Grox_State& state)
{
    std::memcpy(pBuffer, &state, sizeof(state));
}

// The upper end is excluded. -1 fails here, so ValidateRecord lets it pass for the next and the
// shot motion by a separate test.
bool IsMotion(s32 motion)
{
    return motion >= 0 && motion < Grox::kMotionCount;
}

u8** LoadedAnim(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0);
}

// The guard's own records: its record, the spawner's and the trousers locker's share the layout.
bool IsGuardRecord(TlvTypes type)
{
    return type == TlvTypes::Grox_15 || type == TlvTypes::GroxSpawner_37 || type == TlvTypes::GroxGetPants_104;
}

// The guard's path record, null when the current path has none there; a record of another kind is
// fatal.
Path_TLV* GuardRecord(u32 tlvInfo)
{
    // With no path loaded the result is null as well; the restore then builds no guard but still
    // counts the record as consumed.
    Path_TLV* tlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo) : nullptr;
    if (tlv && !IsGuardRecord(tlv->mTlvType))
    {
        char reference[16];
        std::snprintf(reference, sizeof(reference), "0x%08X", static_cast<unsigned>(tlvInfo));
        std::ostringstream text;
        text << "Grox save record: its record (offset 92) " << reference << " names a record of kind "
             << static_cast<s32>(tlv->mTlvType) << ", not of a guard";
        Sys_FatalError(text.str().c_str());
    }
    return tlv;
}

// The frames of the table the motion will play, or -1 when the guard will have no basic file (it
// then goes at once and no frame is read). The file of the motion's slot is used as the guard's
// initialisation will fill that slot: an empty slot plays standing, as the guard's update does.
s32 FramesOfMotion(s16 motion, u16 disabledResources)
{
    s16 playing = motion;
    u8** block = nullptr;
    const s16 slot = Grox::ResourceSlotOfMotion(motion);
    for (const GroxResourceSlot& entry : kGroxResourceSlots)
    {
        // Slot 0 ignores the disabled bits. The loop does not stop at a match, so if several rows
        // share a slot the last one decides, and it can set the block back to null when its file
        // is not loaded.
        if (entry.mSlot == slot && (slot == 0 || !(disabledResources & entry.mDisabledBit)))
        {
            block = LoadedAnim(entry.mResourceId);
        }
    }
    // The frame must be checked against the table that will really play. Motion 45 lives in slot
    // 7; with that slot's file disabled, the check uses motion 0 and the file of slot 0 instead.
    if (!block)
    {
        playing = 0;
        block = LoadedAnim(kGroxResourceSlots[0].mResourceId);
    }
    // Either the block or its data pointer can be null. The caller takes -1 as the sign to skip
    // the frame check.
    if (!block || !*block)
    {
        return -1;
    }
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    // The stored size counts the header too. Comparing first keeps the unsigned subtraction from
    // wrapping to a huge length, which would switch off the reader's bounds.
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    const FlatAnimRecord record = AnimRec_Mivo(sGrox_motion_anim_ids[playing]);
    ByteReader table(*block, size);
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    // The negative test stands apart from the reader's own, because the cast to an unsigned offset
    // plus the field's offset can wrap a small negative value back into the file. The count just
    // read is used only after both tests.
    if (record.mFrameTableOffset < 0 || !table.Ok())
    {
        Sys_FatalError(("Grox save record: the frame table at " + std::to_string(record.mFrameTableOffset) +
                        " of motion " + std::to_string(playing) + " lies outside its animation file")
                           .c_str());
    }
    return frames;
}

// The order of the reads is the layout: each one moves the reader on by its field's width. Adding
// up the widths gives the offsets that ValidateRecord reports, such as 38 for the animation's
// motion and 128 for the brain index, and the listen flags end the record at bytes 162 and 163.
// The skip fields must be read too, or what follows them would shift.
Grox_State ReadRecord(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    // One length test covers the whole record, since the single reads below are not checked: 164
    // bytes pass, 163 are refused.
    if (!in.Has(Grox::kSaveStateSize))
    {
        Quicksave_RecordFault("Grox", "length", 0, std::to_string(bytesLeft) + " bytes", "needs 164");
    }
    Grox_State s{};
    s.mType = in.S16();
    s.mSkip2 = in.S16();
    s.mPosX = FP_FromRaw(in.S32());
    s.mPosY = FP_FromRaw(in.S32());
    s.mVelocityX = FP_FromRaw(in.S32());
    s.mVelocityY = FP_FromRaw(in.S32());
    s.mPathId = in.S16();
    s.mLevelId = in.S16();
    s.mSpriteScale = FP_FromRaw(in.S32());
    s.mScale = in.S16();
    s.mRed = in.S16();
    s.mGreen = in.S16();
    s.mBlue = in.S16();
    s.mFlipX = in.S16();
    s.mAnimMotion = in.S16();
    s.mCurrentFrame = in.S16();
    s.mFrameChangeCounter = in.S16();
    s.mAnimRender = in.U8();
    s.mDrawable = in.U8();
    s.mSkip46 = in.S16();
    s.mHealth = FP_FromRaw(in.S32());
    s.mCurrentMotion = in.S16();
    s.mNextMotion = in.S16();
    s.mLastLineY = in.S16();
    s.mLineType = in.S16();
    s.mSkip60 = in.S32();
    s.mIsControlled = in.U8();
    s.mSkip65 = in.U8();
    s.mBrainSubState = in.S16();
    s.mVoicePitch = in.S16();
    s.mSkip70 = in.S16();
    s.mBrainTimer = in.S32();
    s.mApplyPendingMotion = in.S16();
    s.mStepSnapDone = in.S16();
    s.mBufferedInput = in.S16();
    s.mSkip82 = in.S16();
    s.mMotionTimer = in.S32();
    s.mFallDeceleration = FP_FromRaw(in.S32());
    s.mTlvInfo = in.S32();
    s.mAnimResIndex = in.S16();
    s.mShotMotion = in.S16();
    s.mLeftBoundX = in.S16();
    s.mBoundPadA = in.S16();
    s.mRightBoundX = in.S16();
    s.mBoundPadB = in.S16();
    s.mSavedWordA = in.S16();
    s.mSavedWordB = in.S16();
    s.mSavedWordC = in.S16();
    s.mReturnLevel = in.S16();
    s.mReturnPath = in.S16();
    s.mReturnCamera = in.S16();
    s.mKnockdownTime = in.S32();
    s.mExplodeTime = in.S32();
    s.mBrainIndex = in.S32();
    s.mSkip132 = in.S32();
    s.mUnused = in.S32();
    s.mShotCount = in.S32();
    s.mIsChasing = in.S16();
    s.mIgnorePossessedGrox = in.S16();
    s.mBostrelTlvInfo = in.S32();
    s.mCommandReturnSubState = in.S16();
    s.mListenFrames = in.S16();
    s.mSavedWordD = in.S16();
    s.mCommandSequence = in.S16();
    s.mCommandStep = in.S16();
    s.mListenFlags = in.U16();
    return s;
}

// What the guard indexes with: refused before anything is loaded or built.
void ValidateRecord(const Grox_State& s)
{
    if (s.mBrainIndex < 0 || s.mBrainIndex >= Grox::kBrainCount)
    {
        Refuse("brain index", 128, s.mBrainIndex, "not 0 to 35");
    }
    if (!IsMotion(s.mAnimMotion))
    {
        Refuse("animation's motion", 38, s.mAnimMotion, "not 0 to 51");
    }
    if (!IsMotion(s.mCurrentMotion))
    {
        Refuse("current motion", 52, s.mCurrentMotion, "not 0 to 51");
    }
    // -1 is a legal value here, unlike for the current motion, which the update uses directly as
    // an index into the motion table.
    if (s.mNextMotion != -1 && !IsMotion(s.mNextMotion))
    {
        Refuse("next motion", 54, s.mNextMotion, "not -1 to 51");
    }
    if (s.mShotMotion != -1 && !IsMotion(s.mShotMotion))
    {
        Refuse("shot motion", 98, s.mShotMotion, "not -1 to 51");
    }
}

} // namespace

// Motions 32 to 51 are spread over slots 1 to 9 without a gap, so motion 36 gives slot 2 and
// motion 44 slot 6. Every other number, even one outside the motion table, falls to slot 0.
// FramesOfMotion relies on this to find the file a saved motion plays from.
s16 Grox::ResourceSlotOfMotion(s16 motion)
{
    if (motion >= 32 && motion <= 33)
    {
        return 1;
    }
    if (motion >= 34 && motion <= 37)
    {
        return 2;
    }
    if (motion >= 38 && motion <= 40)
    {
        return 3;
    }
    if (motion == 41)
    {
        return 4;
    }
    if (motion >= 42 && motion <= 43)
    {
        return 5;
    }
    if (motion == 44)
    {
        return 6;
    }
    if (motion == 45)
    {
        return 7;
    }
    if (motion >= 46 && motion <= 50)
    {
        return 8;
    }
    if (motion == 51)
    {
        return 9;
    }
    return 0;
}

// Returns the bytes written: kSaveStateSize, or 0 with the buffer left untouched for a guard that
// is already electrocuted. Pointers, ids and the brain do not survive a reload, so they are stored
// as a line type, a record key and an index.
s32 Grox::vGetSaveState_4BFB10(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Grox_State s;
    // Starting from what the buffer holds keeps the skip fields and the unsaved listen bits as
    // they were, because nothing below assigns them. The buffer must therefore be readable for the
    // full record, not just writable.
    std::memcpy(&s, pBuffer, sizeof(s));
    s.mType = static_cast<s16>(MivoTypes::eGrox_125);
    s.mPosX = mPosX;
    s.mPosY = mPosY;
    s.mVelocityX = mVelocityX;
    s.mVelocityY = mVelocityY;
    s.mPathId = mPathId;
    s.mLevelId = mLevelId;
    s.mSpriteScale = mSpriteScale;
    s.mScale = mScale;

    s.mRed = mRed;
    s.mGreen = mGreen;
    s.mBlue = mBlue;
    if ((mLivingFlags & kBeingElectrocuted) && gBaseGameObject_list_BB47C4)
    {
        // The electrocution flashes the palette: the colour to keep is the one it remembered.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            // The type is tested before the cast, as the target id exists only in an Electrocute.
            // Matching that id keeps the colour of another victim out of this record; with no
            // match the guard's present colour stays.
            if (obj->Type() == MivoTypes::eElectrocute_150 && static_cast<const Electrocute*>(obj)->mTargetId == mObjectId)
            {
                const auto* zap = static_cast<const Electrocute*>(obj);
                s.mRed = zap->mRed;
                s.mGreen = zap->mGreen;
                s.mBlue = zap->mBlue;
                break;
            }
        }
    }

    s.mFlipX = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0;
    // This takes the same value as the current motion below, so the restored animation is the one
    // of the motion the guard was in.
    s.mAnimMotion = mCurrentMotion;
    s.mCurrentFrame = mAnimation.mCurrentFrame;
    s.mFrameChangeCounter = mAnimation.mFrameChangeCounter;
    s.mAnimRender = (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
    s.mDrawable = mFlags.Get(kDrawable) ? 1 : 0;
    s.mHealth = mHealth;
    s.mCurrentMotion = mCurrentMotion;
    s.mNextMotion = mNextMotion;
    // The field holds whole units, so a fraction is lost: a height of 312.5 comes back as 312.
    s.mLastLineY = static_cast<s16>(FP_GetExponent(mLastLineY));
    // The line is a pointer and cannot be saved. Its type is enough for the first update to search
    // for it again near the saved position; -1 means the guard stood on no line and stops that
    // search.
    s.mLineType = mCollisionLine ? static_cast<s16>(mCollisionLine->mLineType) : -1;
    s.mIsControlled = this == sControlledCharacter_5C1B8C ? 1 : 0;
    s.mBrainSubState = mBrainSubState;
    s.mVoicePitch = mVoicePitch;
    s.mBrainTimer = mBrainTimer;
    s.mApplyPendingMotion = mApplyPendingMotion;
    s.mStepSnapDone = mStepSnapDone;
    // The record holds button bits, not keyboard bits; the restore converts them back.
    s.mBufferedInput = InputObject::KeyboardInputToPsxButtons_45EF70(static_cast<s32>(mBufferedInput));
    s.mMotionTimer = mMotionTimer;
    s.mFallDeceleration = mFallDeceleration;
    s.mTlvInfo = mGuardTlvInfo;
    s.mAnimResIndex = mAnimResIndex;
    s.mShotMotion = mShotMotion;
    s.mLeftBoundX = mLeftBoundX;
    s.mBoundPadA = mBoundPadA;
    s.mRightBoundX = mRightBoundX;
    s.mBoundPadB = mBoundPadB;
    s.mSavedWordA = mSavedWordA;
    s.mSavedWordB = mSavedWordB;
    s.mSavedWordC = mSavedWordC;
    s.mReturnLevel = mReturnLevel;
    s.mReturnPath = mReturnPath;
    s.mReturnCamera = mReturnCamera;
    s.mKnockdownTime = mKnockdownTime;
    s.mExplodeTime = mExplodeTime;
    s.mBrainIndex = BrainSaveIndex();
    s.mUnused = unused_BAF7E4;
    s.mShotCount = mShotCount;
    s.mIsChasing = mIsChasing;
    s.mIgnorePossessedGrox = mIgnorePossessedGrox;
    // The boss's object id means nothing after a reload, so the key of its path record is saved.
    // It stays -1 when the guard has no boss or the boss no longer exists.
    s.mBostrelTlvInfo = -1;
    if (mBostrelId != -1)
    {
        if (BaseGameObject* boss = sObjectIds_5C1B70.Find_449CF0(mBostrelId))
        {
            s.mBostrelTlvInfo = boss->mTlvInfo;
        }
    }
    s.mCommandReturnSubState = mCommandReturnSubState;
    s.mListenFrames = mListenFrames;
    s.mSavedWordD = mSavedWordD;
    s.mCommandSequence = mCommandSequence;
    s.mCommandStep = mCommandStep;
    // Only the four saved flags are replaced, each one bit higher than in memory: a flag at bit 3
    // goes to bit 4 and is shifted down again on restore. The other bits of the record's word pass
    // through.
    s.mListenFlags = static_cast<u16>((s.mListenFlags & ~(kSavedListenFlags << 1)) |
                                      ((mListenFlags & kSavedListenFlags) << 1));
    PutRecord(pBuffer, s);
    return kSaveStateSize;
}

// Works in a fixed order: read and check the record, find the guard's path record, load its files,
// check the frame, construct the guard, then overwrite what the constructor set. The frame check
// has to wait for the loading, since the frame count comes from the animation file. Every return
// gives the full record size, even when no guard is built, so the caller can step to the next
// record.
s32 Grox::CreateFromSaveState_4B3B50(const u8* pBuffer, std::size_t bytesLeft)
{
    const Grox_State s = ReadRecord(pBuffer, bytesLeft);
    ValidateRecord(s);

    const u32 key = static_cast<u32>(s.mTlvInfo);
    Path_TLV* tlv = GuardRecord(key);
    if (!tlv)
    {
        return kSaveStateSize;
    }
    // A guard record too short for its fields is refused by the constructor before anything is
    // read; the disabled files are read only from a record that holds them.
    ReadRecordField<u8>(tlv, GroxRecord::kLength - 1);
    const u16 disabled = ReadRecordField<u16>(tlv, GroxRecord::kDisabledResources);

    bool loaded = false;
    for (const SaveFile& file : kSaveFiles)
    {
        if (!(disabled & file.disabledBit) && !LoadedAnim(file.resourceId))
        {
            ResourceManager::LoadResourceFile_49C170(file.file, nullptr);
            loaded = true;
        }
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

    const s32 frames = FramesOfMotion(s.mAnimMotion, disabled);
    // -1 is accepted besides the real frames: with a table of 8 frames, -1 to 7 pass and 8 is
    // refused. A negative count means there is no table to check against.
    if (frames >= 0 && (s.mCurrentFrame < -1 || s.mCurrentFrame >= frames))
    {
        Refuse("animation's frame", 40, s.mCurrentFrame,
               "outside the frame table of " + std::to_string(frames) + " frames of motion " +
                   std::to_string(s.mAnimMotion));
    }

    auto* guard = mivo_new<Grox>();
    if (!guard)
    {
        return kSaveStateSize;
    }
    guard->ctor_4B1370(tlv, s.mTlvInfo);
    // The constructor can mark the guard dead. Stopping here keeps the code below from working on
    // an animation that was not set up, and from making a dead guard the controlled character.
    if (guard->mFlags.Get(kDead))
    {
        // Without its basic file the guard went at once.
        return kSaveStateSize;
    }

    // The possessed flag and the global pointer are set together, because the save derives this
    // field from the pointer alone.
    if (s.mIsControlled)
    {
        sControlledCharacter_5C1B8C = guard;
        guard->mLivingFlags |= kPossessed;
    }

    // Neither pointer is in the record. The line is searched for in the first update, and the path
    // record is looked up again once the guard moves.
    guard->mPathRecord = nullptr;
    guard->mCollisionLine = nullptr;
    guard->mPosX = s.mPosX;
    guard->mPosY = s.mPosY;
    guard->mVelocityX = s.mVelocityX;
    guard->mVelocityY = s.mVelocityY;
    guard->mPathId = s.mPathId;
    guard->mLevelId = s.mLevelId;
    guard->mSpriteScale = s.mSpriteScale;
    guard->mAnimation.mRenderLayer = s.mSpriteScale.fpValue == kFullScaleRaw ? kFullScaleLayer : kHalfScaleLayer;
    guard->mScale = s.mScale;
    guard->mRed = s.mRed;
    guard->mGreen = s.mGreen;
    guard->mBlue = s.mBlue;
    // vRender hands these to the palette tinting as the last tint, so they start from the saved
    // colour rather than the constructor's.
    guard->mLastTintR = s.mRed;
    guard->mLastTintG = s.mGreen;
    guard->mLastTintB = s.mBlue;

    // The animation of the saved motion, from its slot (an empty slot plays standing).
    guard->mCurrentMotion = s.mAnimMotion;
    // This picks the animation from mCurrentMotion, so the motion must be set before it. The saved
    // frame, counter and flags follow it, or choosing the animation could overwrite them.
    guard->vUpdateAnim_4B1320();
    Animation& anim = guard->mAnimation;
    anim.mCurrentFrame = s.mCurrentFrame;
    anim.mFrameChangeCounter = s.mFrameChangeCounter;
    guard->mFlags.Set(kDrawable, (s.mDrawable & 1) != 0);
    anim.mAnimFlags = (s.mFlipX & 1) ? (anim.mAnimFlags | AnimationBase::eBit5_FlipX)
                                     : (anim.mAnimFlags & ~AnimationBase::eBit5_FlipX);
    anim.mAnimFlags = (s.mAnimRender & 1) ? (anim.mAnimFlags | AnimationBase::eBit3_Render)
                                          : (anim.mAnimFlags & ~AnimationBase::eBit3_Render);
    // The flag is not in the record but worked out from the restored frame, so this must come
    // after the frame is set. Brain_WakingUp_31_4B9390, for one, waits for it before it moves on.
    if (Animation_IsLastFrame(&anim))
    {
        anim.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }

    guard->mHealth = s.mHealth;
    guard->mCurrentMotion = s.mCurrentMotion;
    guard->mNextMotion = s.mNextMotion;
    guard->mLastLineY = FP_FromInteger(s.mLastLineY);
    // The first update finds the line of this type again and boards its platform.
    guard->mLivingFlags |= kRestoredFromSave;
    guard->mSavedLineType = s.mLineType;

    guard->mBrainSubState = s.mBrainSubState;
    guard->mVoicePitch = s.mVoicePitch;
    guard->mBrainTimer = SavedFrameTime(s.mBrainTimer);
    guard->mApplyPendingMotion = s.mApplyPendingMotion;
    guard->mStepSnapDone = s.mStepSnapDone;
    guard->mBufferedInput = InputObject::PsxButtonsToKeyboardInput_45EE40(static_cast<u8>(s.mBufferedInput));
    guard->mMotionTimer = s.mMotionTimer;
    guard->mFallDeceleration = s.mFallDeceleration;
    guard->mGuardTlvInfo = s.mTlvInfo;
    guard->mAnimResIndex = s.mAnimResIndex;
    guard->mShotMotion = s.mShotMotion;
    guard->mLeftBoundX = s.mLeftBoundX;
    guard->mBoundPadA = s.mBoundPadA;
    guard->mRightBoundX = s.mRightBoundX;
    guard->mBoundPadB = s.mBoundPadB;
    guard->mSavedWordA = s.mSavedWordA;
    guard->mSavedWordB = s.mSavedWordB;
    guard->mSavedWordC = s.mSavedWordC;
    guard->mReturnLevel = s.mReturnLevel;
    guard->mReturnPath = s.mReturnPath;
    guard->mReturnCamera = s.mReturnCamera;
    guard->mKnockdownTime = s.mKnockdownTime;
    guard->mExplodeTime = s.mExplodeTime;
    // The index was checked in ValidateRecord before anything was built, so it names an existing
    // brain here. The first update needs the brain in place to tell whether the guard obeys a
    // boss.
    guard->SetBrainFromSaveIndex(s.mBrainIndex);
    unused_BAF7E4 = s.mUnused;
    guard->mShotCount = static_cast<s16>(s.mShotCount);
    guard->mIsChasing = s.mIsChasing;
    guard->mIgnorePossessedGrox = s.mIgnorePossessedGrox;
    // A record key until the first update turns it into the boss's id.
    guard->mBostrelId = s.mBostrelTlvInfo;
    guard->mCommandReturnSubState = s.mCommandReturnSubState;
    guard->mListenFrames = s.mListenFrames;
    guard->mSavedWordD = s.mSavedWordD;
    guard->mCommandSequence = s.mCommandSequence;
    guard->mCommandStep = s.mCommandStep;
    // The saved flags move back down one bit and replace those four; the remaining bits keep the
    // values the constructor gave them.
    guard->mListenFlags = static_cast<u16>((guard->mListenFlags & ~kSavedListenFlags) |
                                           ((s.mListenFlags >> 1) & kSavedListenFlags));

    // Every restored guard that obeys a boss counts itself again in its first update.
    sGroxsUnderControlCount_BAF7E8 = 0;
    return kSaveStateSize;
}
