/*
 * Writes a flying guard into a fixed quicksave record of 172 bytes and builds a guard from such a
 * record. Pointers and object ids mean nothing after a load, so the collision line is stored as an
 * index and the lever as its record key. The loader checks the values that select table entries,
 * finds the map record, loads missing resource files, and only then creates the guard and lays the
 * saved fields over what the constructor set. The guard's first vUpdate_434AD0 turns the line
 * index and lever key back into live objects. Writer and loader share the offsets and the flag
 * table.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SavedTime.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

constexpr const char* kRecordName = "Flying guard";

// Offsets of the save record; bytes 2, 3, 57, 85, 148 to 151, 162 and 163 are not written.
namespace Off {
// These offsets are the save format, so moving one makes existing records misread. The last field
// starts at 168 and takes four bytes, which gives the length of 172 that the loader demands.
constexpr s32 kType = 0;
constexpr s32 kX = 4;
constexpr s32 kY = 8;
constexpr s32 kVelocityX = 12;
constexpr s32 kVelocityY = 16;
constexpr s32 kPath = 20;
constexpr s32 kLevel = 22;
constexpr s32 kSpriteScale = 24;
constexpr s32 kRed = 28;
constexpr s32 kGreen = 30;
constexpr s32 kBlue = 32;
constexpr s32 kFacingLeft = 34;
constexpr s32 kAnimMotion = 36;
constexpr s32 kFrame = 38;
constexpr s32 kFrameCounter = 40;
constexpr s32 kRender = 42;
constexpr s32 kDrawable = 43;
constexpr s32 kHealth = 44;
constexpr s32 kMotion = 48;
constexpr s32 kNextMotion = 50;
constexpr s32 kLastLineY = 52;
constexpr s32 kLineIndex = 54;
constexpr s32 kLaunchSwitchId = 56;
constexpr s32 kFlags = 58;
constexpr s32 kTlvInfo = 60;
constexpr s32 kBrainTimer = 64;
constexpr s32 kNextGrenadeFrame = 68;
constexpr s32 kNextBumpVoiceFrame = 72;
constexpr s32 kMoveDirX = 76;
constexpr s32 kMoveDirY = 80;
constexpr s32 kSpeechWord = 84;
constexpr s32 kSpeechPitch = 86;
constexpr s32 kLeverKey = 88;
constexpr s32 kPathSpeed = 92;
constexpr s32 kPathAcceleration = 96;
constexpr s32 kLineDistance = 100;
constexpr s32 kLineLength = 104;
constexpr s32 kThrowSpotDistance = 108;
constexpr s32 kLeverPointX = 112;
constexpr s32 kLeverPointY = 116;
constexpr s32 kReservedWords = 120;
constexpr s32 kPathX = 136;
constexpr s32 kPathY = 140;
constexpr s32 kBrain = 144;
constexpr s32 kReservedShort = 152;
constexpr s32 kReturnLevel = 154;
constexpr s32 kReturnPath = 156;
constexpr s32 kReturnCamera = 158;
constexpr s32 kBobTableIndex = 160;
constexpr s32 kBobStep = 164;
constexpr s32 kBobOffset = 168;
} // namespace Off

// The record's flag bits: the controlled character, then the flight flags each at its own bit.
constexpr u16 kSavedControlled = 0x1;
// Pairs a bit of the saved word with a bit of mFlyFlags, so the flags in memory can be renumbered
// without changing the save format.
struct FlagBit
{
    u16 saved;
    u16 flight;
};
// Writer and loader both walk this table. A flight flag that is not in it, such as
// kConfinedToPath, is not saved and keeps the value it has after the constructor. Saved bit 0x1 is
// already taken by kSavedControlled.
constexpr FlagBit kFlagBits[] = {
    {0x2, FlyingGrox::kThrowRequested}, {0x4, FlyingGrox::kTurnRequested}, {0x8, FlyingGrox::kLeverRequested},
    {0x10, FlyingGrox::kChantHeld},     {0x20, FlyingGrox::kSpeakRequested}, {0x40, FlyingGrox::kSpeechPending},
    {0x80, FlyingGrox::kBraking},       {0x100, FlyingGrox::kHasThrowSpot},  {0x200, FlyingGrox::kForward},
};
// Must equal the saved bit paired with kSpeechPending in the table, because the loader tests it
// before the table is applied.
constexpr u16 kSavedSpeechPending = 0x40;

// The files a guard's motions and everything it makes are drawn from, by resource id.
struct GuardFile
{
    s32 resourceId;
    const char* name;
};
constexpr GuardFile kGuardFiles[] = {
    {450, "FLYGROX.BND"}, {423, "GRXBLOW.BAN"}, {6005, "GRENADE.BAN"}, {372, "SMEXP.BAN"},  {365, "METAL.BAN"},
    {25, "JEXBLOW.BAN"},  {319, "BIGFLASH.BAN"}, {305, "VAPOR.BAN"},  {576, "DOGBLOW.BAN"},
};

// The bob tables' values end with the first one above this.
constexpr s32 kBobTableEnd = 990 * 65536;

// The type named at the call fixes how many bytes are written. Leaving it to be deduced from the
// member could spill into the next field. The copy also puts no alignment demand on the buffer.
template <class T>
void Put(u8* pBuffer, s32 offset, T value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
}

void PutFP(u8* pBuffer, s32 offset, FixedPoint value)
{
    // Stores the raw 16.16 value, so nothing is rounded: 1.5 is written as 0x18000.
    Put<s32>(pBuffer, offset, value.fpValue);
}

// The position of the end marker in a bob table.
s32 BobTableEndStep(const s32* table)
{
    // The table carries no length, so the scan depends on a value above 990.0 being present. Three
    // bob values followed by the marker give step 3.
    s32 step = 0;
    while (table[step] <= kBobTableEnd)
    {
        ++step;
    }
    return step;
}

// Does not return, so the checks in the loader need no return or else after a call.
[[noreturn]] void Fault(const char* field, s32 offset, const std::string& value, const char* expected)
{
    Quicksave_RecordFault(kRecordName, field, static_cast<std::size_t>(offset), value, expected);
}

// The guard's record: its own kind, the spawner's or the wings locker's; another kind is fatal.
Path_TLV* GuardRecord(u32 tlvInfo)
{
    // Null means that no path is loaded or that the reference finds no record, and the loader then
    // leaves the guard out. A record of another kind is stopped here, before the constructor could
    // read its bytes as a guard's settings.
    Path_TLV* tlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo) : nullptr;
    if (tlv && tlv->mTlvType != TlvTypes::FlyingGrox_82 && tlv->mTlvType != TlvTypes::FlyingGroxSpawner_92 &&
        tlv->mTlvType != TlvTypes::GroxGetWings_105)
    {
        char reference[16];
        std::snprintf(reference, sizeof(reference), "0x%08X", static_cast<unsigned>(tlvInfo));
        std::ostringstream text;
        text << kRecordName << " save record: its record (offset 60) " << reference << " names a record of kind "
             << static_cast<s32>(tlv->mTlvType) << ", not of kind 82, 92 or 105";
        Sys_FatalError(text.str().c_str());
    }
    return tlv;
}

bool GuardFileLoaded(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0) != nullptr;
}

} // namespace

s32 FlyingGrox::vGetSaveState_43B1E0(u8* pBuffer)
{
    // An electrocuted guard writes nothing and reports 0 bytes, so it leaves no record to load.
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }

    s16 lineIndex = -1;
    if (mCollisionLine && sCollisions_DArray_5C1128 && sCollisions_DArray_5C1128->mPathLines)
    {
        // Subtracting the pointers counts whole lines, so a guard on mPathLines + 5 stores 5.
        // Without a line the index stays -1.
        lineIndex = static_cast<s16>(mCollisionLine - sCollisions_DArray_5C1128->mPathLines);
    }
    u16 flags = this == sControlledCharacter_5C1B8C ? kSavedControlled : 0;
    for (const FlagBit& bit : kFlagBits)
    {
        if (mFlyFlags & bit.flight)
        {
            flags |= bit.saved;
        }
    }
    // An object id serves only while its object lives, so the lever is stored by its mTlvInfo. A
    // lever that is already gone gives -1, the same as having none.
    const BaseGameObject* pLever = mLeverId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mLeverId);
    const s32 leverKey = pLever ? pLever->mTlvInfo : -1;

    Put<s16>(pBuffer, Off::kType, static_cast<s16>(MivoTypes::eFlyingGrox_54));
    PutFP(pBuffer, Off::kX, mPosX);
    PutFP(pBuffer, Off::kY, mPosY);
    PutFP(pBuffer, Off::kVelocityX, mVelocityX);
    PutFP(pBuffer, Off::kVelocityY, mVelocityY);
    Put<s16>(pBuffer, Off::kPath, mPathId);
    Put<s16>(pBuffer, Off::kLevel, mLevelId);
    PutFP(pBuffer, Off::kSpriteScale, mSpriteScale);
    Put<s16>(pBuffer, Off::kRed, mRed);
    Put<s16>(pBuffer, Off::kGreen, mGreen);
    Put<s16>(pBuffer, Off::kBlue, mBlue);
    Put<s16>(pBuffer, Off::kFacingLeft, FacesLeft() ? 1 : 0);
    // The same motion is written here and at kMotion. The loader picks the animation with this
    // copy and runs the other one, and it checks both.
    Put<s16>(pBuffer, Off::kAnimMotion, mCurrentMotion);
    Put<s16>(pBuffer, Off::kFrame, mAnimation.mCurrentFrame);
    Put<s16>(pBuffer, Off::kFrameCounter, static_cast<s16>(mAnimation.mFrameChangeCounter));
    // Written as exactly 0 or 1; the loader looks only at the lowest bit.
    Put<u8>(pBuffer, Off::kRender, (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0);
    Put<u8>(pBuffer, Off::kDrawable, mFlags.Get(kDrawable) ? 1 : 0);
    PutFP(pBuffer, Off::kHealth, mHealth);
    Put<s16>(pBuffer, Off::kMotion, mCurrentMotion);
    Put<s16>(pBuffer, Off::kNextMotion, mNextMotion);
    // Only the whole part is kept: 100.75 is stored as 100 and comes back as 100.0.
    Put<s16>(pBuffer, Off::kLastLineY, static_cast<s16>(FP_GetExponent(mLastLineY)));
    Put<s16>(pBuffer, Off::kLineIndex, lineIndex);
    Put<u8>(pBuffer, Off::kLaunchSwitchId, mLaunchSwitchId);
    Put<u16>(pBuffer, Off::kFlags, flags);
    Put<s32>(pBuffer, Off::kTlvInfo, mGuardTlvInfo);
    Put<s32>(pBuffer, Off::kBrainTimer, mBrainTimer);
    Put<s32>(pBuffer, Off::kNextGrenadeFrame, mNextGrenadeFrame);
    Put<s32>(pBuffer, Off::kNextBumpVoiceFrame, mNextBumpVoiceFrame);
    PutFP(pBuffer, Off::kMoveDirX, mMoveDirX);
    PutFP(pBuffer, Off::kMoveDirY, mMoveDirY);
    Put<u8>(pBuffer, Off::kSpeechWord, mSpeechWord);
    Put<s16>(pBuffer, Off::kSpeechPitch, mSpeechPitch);
    Put<s32>(pBuffer, Off::kLeverKey, leverKey);
    PutFP(pBuffer, Off::kPathSpeed, mPathSpeed);
    PutFP(pBuffer, Off::kPathAcceleration, mPathAcceleration);
    PutFP(pBuffer, Off::kLineDistance, mLineDistance);
    PutFP(pBuffer, Off::kLineLength, mLineLength);
    PutFP(pBuffer, Off::kThrowSpotDistance, mThrowSpotDistance);
    PutFP(pBuffer, Off::kLeverPointX, mLeverPointX);
    PutFP(pBuffer, Off::kLeverPointY, mLeverPointY);
    // The four words take bytes 120 to 135 and end where kPathX begins.
    for (s32 i = 0; i < 4; ++i)
    {
        Put<s32>(pBuffer, Off::kReservedWords + 4 * i, mReservedWords[i]);
    }
    PutFP(pBuffer, Off::kPathX, mPathX);
    PutFP(pBuffer, Off::kPathY, mPathY);
    // The brain is stored as an index, which SetBrainFromSaveIndex turns back into the brain on
    // loading.
    Put<s32>(pBuffer, Off::kBrain, BrainSaveIndex());
    Put<s16>(pBuffer, Off::kReservedShort, mReservedShort);
    Put<s16>(pBuffer, Off::kReturnLevel, mReturnLevel);
    Put<s16>(pBuffer, Off::kReturnPath, mReturnPath);
    Put<s16>(pBuffer, Off::kReturnCamera, mReturnCamera);
    Put<s16>(pBuffer, Off::kBobTableIndex, mBobTableIndex);
    Put<s32>(pBuffer, Off::kBobStep, mBobStep);
    PutFP(pBuffer, Off::kBobOffset, mBobOffset);
    // The length covers the unwritten gaps too. Those bytes keep whatever the buffer held, and the
    // loader does not use them.
    return kSaveStateSize;
}

// Every path that returns gives the full record size, even when no guard could be made, so the
// record still counts as consumed. Values that cannot be used end in Fault instead.
s32 FlyingGrox::CreateFromSaveState_437E40(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Fault("length", 0, std::to_string(in.Remaining()) + " bytes", "needs 172");
    }
    u8 s[kSaveStateSize] = {};
    in.Bytes(s, sizeof(s));
    const auto s16At = [&s](s32 offset) {
        s16 value = 0;
        std::memcpy(&value, s + offset, sizeof(value));
        return value;
    };
    const auto s32At = [&s](s32 offset) {
        s32 value = 0;
        std::memcpy(&value, s + offset, sizeof(value));
        return value;
    };
    const auto fpAt = [&s32At](s32 offset) { return FP_FromRaw(s32At(offset)); };

    const s16 animMotion = s16At(Off::kAnimMotion);
    const s16 motion = s16At(Off::kMotion);
    const s16 lineIndex = s16At(Off::kLineIndex);
    const u16 flags = static_cast<u16>(s16At(Off::kFlags));
    const u32 tlvInfo = static_cast<u32>(s32At(Off::kTlvInfo));
    const u8 speechWord = s[Off::kSpeechWord];
    const s16 bobTableIndex = s16At(Off::kBobTableIndex);
    const s32 bobStep = s32At(Off::kBobStep);
    s32 brainIndex = s32At(Off::kBrain);

    // The motion selects both the animation and the handler, so it must be 0 to 25. This check and
    // those below it run before any object exists, so a fault here leaves no half-built guard
    // behind.
    if (animMotion < 0 || animMotion >= kMotionCount)
    {
        Fault("current motion", Off::kAnimMotion, std::to_string(animMotion), "not 0 to 25");
    }
    if (motion < 0 || motion >= kMotionCount)
    {
        Fault("current motion", Off::kMotion, std::to_string(motion), "not 0 to 25");
    }
    if (bobTableIndex < 0 || bobTableIndex >= kBobTableCount)
    {
        Fault("bob table", Off::kBobTableIndex, std::to_string(bobTableIndex), "not 0 to 3");
    }
    // With table 0 there is no bob, and StartBob resets the step before another table is used, so
    // the step needs no check. The end step itself is allowed: for a table that ends at step 40,
    // 40 passes and 41 faults.
    if (bobTableIndex != 0)
    {
        const s32 endStep = BobTableEndStep(sBobbingValuesTables_55257C[bobTableIndex]);
        if (bobStep < 0 || bobStep > endStep)
        {
            const std::string expected = "outside bob table " + std::to_string(bobTableIndex) + ", which ends at step " +
                                         std::to_string(endStep);
            Fault("bob step", Off::kBobStep, std::to_string(bobStep), expected.c_str());
        }
    }
    // The word matters only while it is pending, when M_Voxcall_8_4391D0 will cast it and play it.
    // Otherwise a leftover value is accepted.
    if ((flags & kSavedSpeechPending) && speechWord >= kGroxSpeakCount)
    {
        Fault("queued word", Off::kSpeechWord, std::to_string(speechWord), "not a guard's word (0 to 20)");
    }
    // -1 stands for a guard on no line and needs no collision data. Any other index must name a
    // line now, because the first update looks it up again.
    if (lineIndex != -1 && (!sCollisions_DArray_5C1128 || !sCollisions_DArray_5C1128->Get_Line_At_Idx_418070(lineIndex)))
    {
        Fault("line", Off::kLineIndex, std::to_string(lineIndex), "not a line of the path");
    }
    // An unknown brain is not a fault, unlike an unknown motion: it falls back to index 0.
    if (brainIndex < 0 || brainIndex >= kBrainCount)
    {
        brainIndex = 0;
    }

    Path_TLV* tlv = GuardRecord(tlvInfo);
    if (!tlv)
    {
        return kSaveStateSize;
    }
    bool loaded = false;
    // The files must be in memory before the constructor runs, since that is where the guard gets
    // its animation. Those already loaded are skipped.
    for (const GuardFile& file : kGuardFiles)
    {
        if (!GuardFileLoaded(file.resourceId))
        {
            ResourceManager::LoadResourceFile_49C170(file.name, nullptr);
            loaded = true;
        }
    }
    if (loaded)
    {
        // A load may compact the heap and move the record.
        tlv = GuardRecord(tlvInfo);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    auto* guard = mivo_new<FlyingGrox>();
    if (!guard)
    {
        return kSaveStateSize;
    }
    // The constructor sets the guard up from its map record. It has to run before the assignments
    // below, or it would overwrite the restored values.
    guard->ctor_4342B0(tlv, static_cast<s32>(tlvInfo));

    guard->mPathRecord = nullptr;
    guard->mCollisionLine = nullptr;
    guard->mPosX = fpAt(Off::kX);
    guard->mPosY = fpAt(Off::kY);
    guard->mVelocityX = fpAt(Off::kVelocityX);
    guard->mVelocityY = fpAt(Off::kVelocityY);
    guard->mPathId = s16At(Off::kPath);
    guard->mLevelId = s16At(Off::kLevel);
    guard->mSpriteScale = fpAt(Off::kSpriteScale);
    guard->mRed = s16At(Off::kRed);
    guard->mGreen = s16At(Off::kGreen);
    guard->mBlue = s16At(Off::kBlue);
    guard->mLastTintR = guard->mRed;
    guard->mLastTintG = guard->mGreen;
    guard->mLastTintB = guard->mBlue;

    // Set for the moment only, so that the animation is chosen from the motion it was saved with;
    // the running motion is assigned further down.
    guard->mCurrentMotion = animMotion;
    // Without its own file the guard was not given an animation: there is none to set.
    if (guard->mAnimation.mAnimRes)
    {
        // Must come before the frame is restored, because the frame count checked below is that of
        // the animation chosen here.
        guard->vUpdateAnimRes_4350A0();
        const s16 frame = s16At(Off::kFrame);
        const s32 frames = guard->mAnimation.Get_Frame_Count_40AC70();
        // Before the first step the frame is -1; a frame past the table would be read outside it.
        if (frame < -1 || frame >= frames)
        {
            const std::string expected =
                "outside the motion's frame table of " + std::to_string(frames) + " frames";
            // The guard already exists at this point and Fault does not return, so it is marked
            // dead first.
            guard->mFlags.Set(kDead);
            Fault("animation frame", Off::kFrame, std::to_string(frame), expected.c_str());
        }
        guard->mAnimation.mCurrentFrame = frame;
        guard->mAnimation.mFrameChangeCounter = s16At(Off::kFrameCounter);
        // The transitions wait for this flag. A guard saved on frame 7 of an 8-frame motion gets
        // it back here and can move on at its next update.
        if (frames > 0 && frame == frames - 1)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        }
    }
    if (s[Off::kRender] & 1)
    {
        guard->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    if (s16At(Off::kFacingLeft) & 1)
    {
        guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
    guard->mFlags.Set(kDrawable, (s[Off::kDrawable] & 1) != 0);

    guard->mHealth = fpAt(Off::kHealth);
    // Assigned only after vUpdateAnimRes_4350A0 has used the animation's copy. This is the number
    // that vUpdate_434AD0 looks up in the motion table.
    guard->mCurrentMotion = motion;
    guard->mNextMotion = s16At(Off::kNextMotion);
    guard->mLastLineY = FP_FromInteger(s16At(Off::kLastLineY));
    // Makes the first vUpdate_434AD0 attach the guard to the line index stored below and look up
    // its lever. A possessed guard is not attached to the line.
    guard->mLivingFlags |= kRestoredFromSave;
    guard->mSavedLineType = lineIndex;

    if (flags & kSavedControlled)
    {
        // The possessed speeds, but not the possessed flag.
        sControlledCharacter_5C1B8C = guard;
        // The record holds no speeds, so they are worked out again from the sprite scale, which
        // must already be restored. At scale 1 they are 5.5, 0.25 and 0.7; at scale 0.5 the
        // maximum is 2.75.
        guard->mMaxSpeed = FP_Multiply(FP_FromRaw(0x58000), guard->mSpriteScale);
        guard->mDeceleration = FP_Multiply(FP_FromRaw(0x4000), guard->mSpriteScale);
        guard->mAcceleration = FP_Multiply(FP_FromDouble(0.7), guard->mSpriteScale);
    }

    guard->mLaunchSwitchId = s[Off::kLaunchSwitchId];
    // Clears as well as sets, so that a flag left on by the constructor does not survive when the
    // record has it off. Flags outside the table are not touched.
    for (const FlagBit& bit : kFlagBits)
    {
        if (flags & bit.saved)
        {
            guard->mFlyFlags |= bit.flight;
        }
        else
        {
            guard->mFlyFlags &= static_cast<u16>(~bit.flight);
        }
    }
    guard->mBrainTimer = SavedFrameTime(s32At(Off::kBrainTimer));
    guard->mNextGrenadeFrame = s32At(Off::kNextGrenadeFrame);
    guard->mNextBumpVoiceFrame = s32At(Off::kNextBumpVoiceFrame);
    guard->mMoveDirX = fpAt(Off::kMoveDirX);
    guard->mMoveDirY = fpAt(Off::kMoveDirY);
    guard->mSpeechWord = speechWord;
    guard->mSpeechPitch = s16At(Off::kSpeechPitch);
    // A record key until the first update turns it into the lever's object id.
    guard->mLeverId = s32At(Off::kLeverKey);
    guard->mPathSpeed = fpAt(Off::kPathSpeed);
    guard->mPathAcceleration = fpAt(Off::kPathAcceleration);
    guard->mLineDistance = fpAt(Off::kLineDistance);
    guard->mLineLength = fpAt(Off::kLineLength);
    guard->mThrowSpotDistance = fpAt(Off::kThrowSpotDistance);
    guard->mLeverPointX = fpAt(Off::kLeverPointX);
    guard->mLeverPointY = fpAt(Off::kLeverPointY);
    for (s32 i = 0; i < 4; ++i)
    {
        guard->mReservedWords[i] = s32At(Off::kReservedWords + 4 * i);
    }
    // The guard resumes from this position: vUpdate_434AD0 copies it over mPosX and mPosY before
    // the brain runs, and puts it back after attaching the line.
    guard->mPathX = fpAt(Off::kPathX);
    guard->mPathY = fpAt(Off::kPathY);
    guard->SetBrainFromSaveIndex(brainIndex);
    guard->mReservedShort = s16At(Off::kReservedShort);
    guard->mReturnLevel = s16At(Off::kReturnLevel);
    guard->mReturnPath = s16At(Off::kReturnPath);
    guard->mReturnCamera = s16At(Off::kReturnCamera);
    // Step and table are assigned directly, because StartBob would reset the step to 0 and make
    // the bob jump.
    guard->mBobStep = bobStep;
    guard->mBobOffset = fpAt(Off::kBobOffset);
    guard->mBobTableIndex = bobTableIndex;
    return kSaveStateSize;
}
