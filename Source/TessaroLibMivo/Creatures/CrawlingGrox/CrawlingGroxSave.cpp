/*
 * Writes a crawling guard into a 128 byte quicksave record and builds one again from it. The
 * writer lays a state struct over the buffer and copies it back whole, while the loader reads the
 * same layout field by field and checks the values before it creates anything. Loading then finds
 * the path record, brings in the two animation files, checks the frame against the motion's table,
 * constructs the guard and overwrites what the constructor set. The collision line and the live
 * object ids cannot be restored here, so a flag leaves them to the guard's first update.
 */
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/Animation.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SavedTime.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

namespace {

constexpr const char* kRecordName = "CrawlingGrox";
constexpr s32 kOwnResourceId = 449;
constexpr s32 kGibsResourceId = 423;
// The line types a ray can look for.
constexpr s16 kLineTypeCount = 32;

// The last two arguments are passed as 0, and a null result counts as not loaded.
bool AnimLoaded(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0) != nullptr;
}

// Sets the flag only when a file was really read and never clears it, so several calls can share
// one flag and the caller learns whether any of them loaded something.
void LoadIfMissing(const char* file, s32 resourceId, bool& loaded)
{
    if (!AnimLoaded(resourceId))
    {
        ResourceManager::LoadResourceFile_49C170(file, nullptr);
        loaded = true;
    }
}

// Validate relies on this not coming back: after a failed check the value would go on to index a
// table. The attribute in turn relies on Quicksave_RecordFault never returning.
[[noreturn]] void Refuse(const char* field, std::size_t offset, s32 value, const char* expected)
{
    Quicksave_RecordFault(kRecordName, field, offset, std::to_string(value), expected);
}

bool IsMotion(s32 motion)
{
    return motion >= 0 && motion < CrawlingGrox::kMotionCount;
}

// The frames of the motion's table in the guard's own file; fatal when the file is not there or
// the table lies outside it.
s32 MotionFrameCount(s16 motion)
{
    // The motion indexes the animation id table further down without a check, so it must have
    // passed IsMotion before.
    u8** block = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kOwnResourceId, 0, 0);
    if (!block || !*block)
    {
        Sys_FatalError("CrawlingGrox save record: the file CRAWLGRX.BND (resource 449) is not loaded");
    }
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    // The header's size counts the header itself, which is taken off to get the bytes the reader
    // may see. A size no larger than the header gives 0 instead of wrapping round to a huge
    // unsigned number.
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    const FlatAnimRecord record = AnimRec_Mivo(sCrawlingGrox_motion_anim_ids[motion]);
    ByteReader table(*block, size);
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    // The sign is tested apart from the reader's own state, because a negative offset turns into a
    // huge unsigned one and adding the field offset could wrap it back into range. The count read
    // above is used only once both tests pass.
    if (record.mFrameTableOffset < 0 || !table.Ok())
    {
        Sys_FatalError(("CrawlingGrox save record: the frame table at " + std::to_string(record.mFrameTableOffset) +
                        " of motion " + std::to_string(motion) + " lies outside resource 449")
                           .c_str());
    }
    return frames;
}

// Needs 128 readable bytes, which the caller checks first. The order of the reads is the layout:
// moving, adding or resizing one shifts every field after it away from where the writer's struct
// copy put it.
CrawlingGrox_State ReadState(const u8* pBuffer)
{
    ByteReader in(pBuffer, CrawlingGrox::kSaveStateSize);
    CrawlingGrox_State s{};
    s.mType = in.S16();
    s.mPad2 = in.S16();
    s.mBaseTlvInfo = in.S32();
    s.mXPos = FP_FromRaw(in.S32());
    s.mYPos = FP_FromRaw(in.S32());
    s.mVelX = FP_FromRaw(in.S32());
    s.mVelY = FP_FromRaw(in.S32());
    s.mPath = in.S16();
    s.mLevel = in.S16();
    s.mSpriteScale = FP_FromRaw(in.S32());
    s.mR = in.S16();
    s.mG = in.S16();
    s.mB = in.S16();
    s.mFacingLeft = in.S16();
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
    // The skips step over bytes that carry no field. The line type ends at offset 60, so 4 bytes
    // lead to the control flag at 64, and 3 more after that flag lead to the record reference at
    // 68.
    in.Skip(4);
    s.mIsControlled = in.U8();
    in.Skip(3);
    s.mTlvInfo = in.S32();
    s.mBrainIndex = in.S32();
    in.Skip(4);
    s.mBrainSubState = in.S16();
    in.Skip(2);
    s.mBrainTimer = in.S32();
    s.mFallDeceleration = FP_FromRaw(in.S32());
    in.Skip(2);
    s.mPossessedDuringChant = in.S16();
    s.mReturnLevel = in.S16();
    s.mReturnPath = in.S16();
    s.mReturnCamera = in.S16();
    s.mVoicePitch = in.S16();
    s.mSpareU32 = in.U32();
    s.mButtonId = in.S32();
    s.mSpareId = in.S32();
    s.mTransformedId = in.S32();
    s.mSpeakWord = in.U8();
    in.Skip(1);
    s.mSpareCounter = in.S16();
    s.mNextSpeechTime = in.S32();
    return s;
}

// What the record alone can tell; the frame is checked once the guard's file is there.
void Validate(const CrawlingGrox_State& s)
{
    if (s.mBrainIndex < 0 || s.mBrainIndex >= CrawlingGrox::kBrainCount)
    {
        Refuse("brain index", 72, s.mBrainIndex, "not 0 to 5");
    }
    if (!IsMotion(s.mAnimMotion))
    {
        Refuse("animation motion", 40, s.mAnimMotion, "not 0 to 17");
    }
    if (!IsMotion(s.mCurrentMotion))
    {
        Refuse("current motion", 52, s.mCurrentMotion, "not 0 to 17");
    }
    // Unlike the other two motions, this one may be -1.
    if (s.mNextMotion != -1 && !IsMotion(s.mNextMotion))
    {
        Refuse("next motion", 54, s.mNextMotion, "not -1 to 17");
    }
    // The type later becomes a shift in a 32 bit ray mask, which limits it to 31; -1 stands for a
    // guard that was on no line.
    if (s.mLineType < -1 || s.mLineType >= kLineTypeCount)
    {
        Refuse("line type", 58, s.mLineType, "not -1 to 31");
    }
    // The field is an unsigned byte, so the value for no word is 255 and needs its own test beside
    // the upper limit.
    if (s.mSpeakWord != CrawlingGrox::kNoWord && s.mSpeakWord >= kGroxSpeakCount)
    {
        Refuse("speak word", 120, s.mSpeakWord, "neither 255 nor below 21");
    }
}

} // namespace

// Returns the number of bytes written. An electrocuted guard writes nothing and returns 0, leaving
// the buffer as it was.
s32 CrawlingGrox::vGetSaveState_41C9A0(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    CrawlingGrox_State s;
    // The bytes not written keep what the buffer held.
    std::memcpy(&s, pBuffer, sizeof(s));
    s.mType = static_cast<s16>(MivoTypes::eCrawlingGrox_26);
    s.mBaseTlvInfo = mTlvInfo;
    s.mXPos = mPosX;
    s.mYPos = mPosY;
    s.mVelX = mVelocityX;
    s.mVelY = mVelocityY;
    s.mPath = mPathId;
    s.mLevel = mLevelId;
    s.mSpriteScale = mSpriteScale;
    s.mR = mRed;
    s.mG = mGreen;
    s.mB = mBlue;
    s.mFacingLeft = FacesLeft() ? 1 : 0;
    // The animation motion and the current motion are two fields of the record, but both are
    // filled from the same member here. The loader still checks and applies them separately.
    s.mAnimMotion = mCurrentMotion;
    s.mCurrentFrame = mAnimation.mCurrentFrame;
    s.mFrameChangeCounter = mAnimation.mFrameChangeCounter;
    s.mAnimRender = (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
    s.mDrawable = mFlags.Get(kDrawable) ? 1 : 0;
    s.mHealth = mHealth;
    s.mCurrentMotion = mCurrentMotion;
    s.mNextMotion = mNextMotion;
    // Only the whole part is kept, so a line height of 100.5 comes back as 100.
    s.mLastLineY = static_cast<s16>(FP_GetExponent(mLastLineY));
    // A pointer would mean nothing in a later run, so only the type of the line is stored. The
    // first update after loading looks for a line of that type near the saved position.
    s.mLineType = mCollisionLine ? static_cast<s16>(mCollisionLine->mLineType) : -1;
    s.mIsControlled = this == sControlledCharacter_5C1B8C ? 1 : 0;
    s.mTlvInfo = mCrawlingTlvInfo;
    s.mBrainIndex = BrainSaveIndex();
    s.mBrainSubState = mBrainSubState;
    s.mBrainTimer = mBrainTimer;
    s.mFallDeceleration = mFallDeceleration;
    s.mPossessedDuringChant = mPossessedDuringChant;
    s.mReturnLevel = mReturnLevel;
    s.mReturnPath = mReturnPath;
    s.mReturnCamera = mReturnCamera;
    s.mVoicePitch = mVoicePitch;
    s.mSpareU32 = mSpareU32;
    // These three ids are written as they are live now and have to be translated after loading,
    // before they can name an object again.
    s.mButtonId = mButtonId;
    s.mSpareId = mSpareId;
    s.mTransformedId = mTransformedId;
    s.mSpeakWord = mSpeakWord;
    s.mSpareCounter = mSpareCounter;
    s.mNextSpeechTime = mNextSpeechTime;
    std::memcpy(pBuffer, &s, sizeof(s));
    return kSaveStateSize;
}

// Returns the record's full size on each path that returns, also when no guard was made, so the
// result does not tell whether one exists.
s32 CrawlingGrox::CreateFromSaveState_41AE80(const u8* pBuffer, std::size_t bytesLeft)
{
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(bytesLeft) + " bytes", "needs 128");
    }
    const CrawlingGrox_State s = ReadState(pBuffer);
    Validate(s);

    // The guard is constructed from its path record. Without one there is nothing to build it
    // from, and the saved state is passed over.
    Path_TLV* pTlv = Quicksave_RecordFromReference(static_cast<u32>(s.mTlvInfo), TlvTypes::NakedGrox_103,
                                                   kRecordName, "record (offset 68)");
    if (!pTlv)
    {
        return kSaveStateSize;
    }

    // One flag gathers both loads, so the path record is looked up again once, after the second
    // file is in.
    bool loaded = false;
    LoadIfMissing("CRAWLGRX.BND", kOwnResourceId, loaded);
    LoadIfMissing("GRXBLOW.BAN", kGibsResourceId, loaded);
    if (loaded)
    {
        // A load may compact the heap and move the record.
        pTlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(s.mTlvInfo));
        if (!pTlv)
        {
            return kSaveStateSize;
        }
    }

    // Before the first step the frame is -1; a frame past the table would be read outside it.
    const s32 frames = MotionFrameCount(s.mAnimMotion);
    if (s.mCurrentFrame < -1 || s.mCurrentFrame >= frames)
    {
        Quicksave_RecordFault(kRecordName, "current frame", 42, std::to_string(s.mCurrentFrame),
                              ("outside the frame table of motion " + std::to_string(s.mAnimMotion) + " of " +
                               std::to_string(frames) + " frames")
                                  .c_str());
    }

    auto* guard = mivo_new<CrawlingGrox>();
    if (!guard)
    {
        return kSaveStateSize;
    }
    guard->ctor_418C70(pTlv, s.mTlvInfo);
    // A guard that the constructor marked dead and left without animation data gets no state,
    // because the steps below work on its animation.
    if (guard->mFlags.Get(kDead) && !guard->mAnimation.mAnimRes)
    {
        return kSaveStateSize;
    }

    // The constructor was given the guard's own record reference. The base class's reference is
    // saved separately and replaces it here, while the other goes into its own member further
    // down.
    guard->mTlvInfo = s.mBaseTlvInfo;
    if (s.mIsControlled)
    {
        sControlledCharacter_5C1B8C = guard;
    }

    // The line stays empty until the first update has cast its ray.
    guard->mPathRecord = nullptr;
    guard->mCollisionLine = nullptr;
    guard->mPosX = s.mXPos;
    guard->mPosY = s.mYPos;
    guard->mVelocityX = s.mVelX;
    guard->mVelocityY = s.mVelY;
    guard->mFallDeceleration = s.mFallDeceleration;
    guard->mPathId = s.mPath;
    guard->mLevelId = s.mLevel;
    guard->mSpriteScale = s.mSpriteScale;
    guard->mRed = s.mR;
    guard->mGreen = s.mG;
    guard->mBlue = s.mB;
    guard->mLastTintR = s.mR;
    guard->mLastTintG = s.mG;
    guard->mLastTintB = s.mB;

    guard->mCurrentMotion = s.mAnimMotion;
    const FlatAnimRecord rec = AnimRec_Mivo(sCrawlingGrox_motion_anim_ids[s.mAnimMotion]);
    // The frame and its counter are set after the table is chosen, so that the saved position in
    // the animation is what remains.
    guard->mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, nullptr);
    guard->mAnimation.mCurrentFrame = s.mCurrentFrame;
    guard->mAnimation.mFrameChangeCounter = s.mFrameChangeCounter;
    const auto setAnimBit = [guard](u32 bit, bool on) {
        if (on)
        {
            guard->mAnimation.mAnimFlags |= bit;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~bit;
        }
    };
    // Only the lowest bit of each saved flag counts: 1 and 3 turn it on, 0 and 2 turn it off.
    setAnimBit(AnimationBase::eBit5_FlipX, (s.mFacingLeft & 1) != 0);
    setAnimBit(AnimationBase::eBit3_Render, (s.mAnimRender & 1) != 0);
    guard->mFlags.Set(kDrawable, (s.mDrawable & 1) != 0);
    // With 8 frames the flag is set at frame 7. The test for more than 0 frames matters because an
    // empty table would otherwise match frame -1.
    if (frames > 0 && s.mCurrentFrame == frames - 1)
    {
        guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }

    guard->mHealth = s.mHealth;
    // Replaces the animation's motion set above; from here on this is the motion the update calls.
    guard->mCurrentMotion = s.mCurrentMotion;
    guard->mNextMotion = s.mNextMotion;
    guard->mLastLineY = FP_FromInteger(s.mLastLineY);
    // Tells the next update to find the line again and to translate the saved ids, which it does
    // once.
    guard->mLivingFlags |= kRestoredFromSave;
    // The saved timer goes through SavedFrameTime rather than being copied like the fields around
    // it.
    guard->mBrainTimer = SavedFrameTime(s.mBrainTimer);
    guard->mSavedLineType = s.mLineType;
    guard->mCrawlingTlvInfo = s.mTlvInfo;
    guard->SetBrainFromSaveIndex(s.mBrainIndex);
    guard->mBrainSubState = s.mBrainSubState;
    guard->mPossessedDuringChant = s.mPossessedDuringChant;
    guard->mReturnLevel = s.mReturnLevel;
    guard->mReturnPath = s.mReturnPath;
    guard->mReturnCamera = s.mReturnCamera;
    guard->mSpareU32 = s.mSpareU32;
    guard->mButtonId = s.mButtonId;
    guard->mSpareId = s.mSpareId;
    guard->mTransformedId = s.mTransformedId;
    guard->mSpeakWord = s.mSpeakWord;
    guard->mVoicePitch = s.mVoicePitch;
    guard->mSpareCounter = s.mSpareCounter;
    guard->mNextSpeechTime = s.mNextSpeechTime;
    return kSaveStateSize;
}
