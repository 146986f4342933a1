// The hero's 216-byte save record: writing it, rebuilding the hero from it, and the restart block
// of the active save image that a crossed continue point asks for.
#include "Hero/Jex.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/SavedTime.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Shadow.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Menus/Quicksave.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <iterator>
#include <string>

using namespace JexMotionSupport;

namespace {

// Field offsets of the record.
namespace At {
// Offsets are bytes from the record's start, and the width comes from the Put or Record call that
// uses them. The type takes bytes 0 and 1, for instance, so 2 and 3 belong to no field.
constexpr std::size_t kType = 0;
constexpr std::size_t kPosX = 4;
constexpr std::size_t kPosY = 8;
constexpr std::size_t kVelocityX = 12;
constexpr std::size_t kVelocityY = 16;
constexpr std::size_t kPathId = 20;
constexpr std::size_t kLevelId = 22;
constexpr std::size_t kSpriteScale = 24;
constexpr std::size_t kScale = 28;
constexpr std::size_t kRed = 30;
constexpr std::size_t kGreen = 32;
constexpr std::size_t kBlue = 34;
constexpr std::size_t kFlipX = 36;
constexpr std::size_t kMotion = 38;
constexpr std::size_t kFrame = 40;
constexpr std::size_t kFrameChangeCounter = 42;
constexpr std::size_t kRenderLayer = 44;
constexpr std::size_t kRender = 45;
constexpr std::size_t kDrawable = 46;
constexpr std::size_t kHealth = 48;
// The writer puts the current motion both here and at 38. The loader picks the animation by the
// copy at 38 and ends with this one in mCurrentMotion, so the two must agree.
constexpr std::size_t kMotionAgain = 52;
constexpr std::size_t kNextMotion = 54;
constexpr std::size_t kLastLineY = 56;
constexpr std::size_t kLineType = 58;
constexpr std::size_t kPlatformId = 60;
constexpr std::size_t kElectrocuted = 64;
constexpr std::size_t kInvisible = 66;
constexpr std::size_t kControlled = 68;
constexpr std::size_t kXDeceleration = 72;
constexpr std::size_t kSpareValue = 76;
constexpr std::size_t kActionState = 80;
constexpr std::size_t kMotionCounter = 84;
constexpr std::size_t kWaitUntilFrame = 88;
constexpr std::size_t kHealthRegainFrame = 92;
constexpr std::size_t kMood = 96;
constexpr std::size_t kPendingVoice = 98;
constexpr std::size_t kPendingVoiceFrame = 100;
constexpr std::size_t kPowerExpiryFrame = 104;
constexpr std::size_t kThrowableCount = 108;
constexpr std::size_t kDead = 109;
constexpr std::size_t kVortaalPower = 110;
constexpr std::size_t kInvisibilityPower = 111;
constexpr std::size_t kInputLatch = 112;
constexpr std::size_t kInputLatch2 = 114;
constexpr std::size_t kShotMotion = 116;
constexpr std::size_t kAnimAge = 120;
// First of eight 4-byte references that run from 124 up to 156. Their order is set by the two
// lists in the writer and the loader, not by names here.
constexpr std::size_t kHandStoneFadeId = 124;
constexpr std::size_t kInvisibleUntilFrame = 156;
constexpr std::size_t kChantReleased = 160;
constexpr std::size_t kInvisibilityDuration = 162;
constexpr std::size_t kHandStoneCamIndex = 164;
constexpr std::size_t kHandStoneRecordType = 168;
constexpr std::size_t kHandStoneMovieId = 172;
// 16-bit entries follow one another from here; the next field at 202 leaves room for 14 of them.
constexpr std::size_t kDestination = 174;
constexpr std::size_t kThrowDirection = 202;
constexpr std::size_t kPortalSubState = 204;
constexpr std::size_t kBirdPortalId = 208;
constexpr std::size_t kFlags = 212;
constexpr std::size_t kShadowFlags = 214;
} // namespace At

// Bits of the flag word at 212 and the hero's bits they keep.
struct FlagBit
{
    u16 recordBit;
    u16 jexFlag;
};
// The two sides differ from the fifth pair on: hero bit 0x20 is kept as 0x10. Record bit 0x1000 is
// left out because it holds the teleporting state. A hero bit that is in no pair is lost on a
// save, unless it has a field of its own as eDead does.
constexpr FlagBit kJexFlagBits[] = {
    {0x1, 0x1},      {0x2, 0x2},       {0x4, 0x4},       {0x8, 0x8},       {0x10, 0x20},
    {0x20, 0x40},    {0x40, 0x80},     {0x80, 0x100},    {0x100, 0x800},   {0x200, 0x1000},
    {0x400, 0x2000}, {0x800, 0x4000},  {0x2000, 0x8000},
};
constexpr u16 kTeleportingBit = 0x1000;
constexpr u16 kEnteredFromLevel11Bit = 0x4000;
constexpr u16 kShadowEnabledBit = 0x8000;

// Sprite scales are compared as raw fixed-point values, and ValidateRecord accepts only these two.
constexpr s32 kFullScale = 0x10000;
constexpr s32 kHalfScale = 0x8000;
// The ordering table's layers.
constexpr s32 kRenderLayerCount = 43;
// A frame of -1 is an animation set and not stepped yet.
constexpr s16 kUnsteppedFrame = -1;
constexpr s32 kLineTypeCount = 256;
constexpr s16 kWalkMotion = 1;

// The transformation's and the fart power's files, each with the resource it must bring and the
// slot that holds it.
struct PowerFile
{
    const char* file;
    s32 resourceId;
    s16 slot;
};
// The slot is read only when the fart files are loaded; for these files
// Get_Vortaal_Resources_45AA20 does the filling.
constexpr PowerFile kVortaalFiles[] = {{"VRTLPORT.BND", 117, Jex::kVortaalResourceSlot}, {"SPLINE.BAN", 355, 27}};
constexpr PowerFile kFartFiles[] = {
    {"EVILFART.BAN", 6017, Jex::kFartResourceSlot}, {"EXPLO2.BAN", 301, 24}, {"JEXBLOW.BAN", 25, 23}};

void PutU8(u8* p, std::size_t at, u8 v)
{
    p[at] = v;
}

// Low byte first, one byte at a time, so the layout depends neither on the host's byte order nor
// on alignment: 0x1234 is stored as 34 12.
void PutU16(u8* p, std::size_t at, u16 v)
{
    p[at] = static_cast<u8>(v);
    p[at + 1] = static_cast<u8>(v >> 8);
}

void PutS16(u8* p, std::size_t at, s16 v)
{
    PutU16(p, at, static_cast<u16>(v));
}

void PutS32(u8* p, std::size_t at, s32 v)
{
    // The shift is done on the unsigned value so that negative numbers split cleanly: -2 is stored
    // as FE FF FF FF.
    const u32 u = static_cast<u32>(v);
    PutU16(p, at, static_cast<u16>(u));
    PutU16(p, at + 2, static_cast<u16>(u >> 16));
}

// An id of an object that exists becomes its path-record reference; any other id stays as it is.
s32 AsReference(s32 id)
{
    // -1 means no object, so there is nothing to look up and it is written as it is.
    if (id != -1)
    {
        if (BaseGameObject* obj = FindById(id))
        {
            return obj->mTlvInfo;
        }
    }
    return id;
}

// Pass 0 to ask whether the resource is there or to look into it, and 1 when a hero slot is going
// to hold the block.
u8** LoadedAnim(s32 resourceId, u16 addUseCount)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId),
                                                     addUseCount, 0);
}

void LoadUnlessLoaded(const char* file, s32 resourceId)
{
    // The test goes by resource id, not by file name. The result of the load is not reported, so a
    // caller that needs the block has to look it up again.
    if (!LoadedAnim(resourceId, 0))
    {
        ResourceManager::LoadResourceFile_49C170(file, nullptr);
    }
}

// Reads the record's fields at their offsets; the record is 216 bytes long.
class Record
{
public:
    explicit Record(const u8* p)
        : mReader(p, Jex::kSaveStateBytes)
    {
    }
    // Every read seeks first, so fields can be read in any order and more than once.
    u8 U8(std::size_t at) { return Seek(at).U8(); }
    // The byte is taken as signed: 0xFF reads as -1, which is how the range checks catch bytes
    // above 127.
    s8 S8(std::size_t at) { return static_cast<s8>(U8(at)); }
    u16 U16(std::size_t at) { return Seek(at).U16(); }
    s16 S16(std::size_t at) { return Seek(at).S16(); }
    s32 S32(std::size_t at) { return Seek(at).S32(); }
    FixedPoint FP(std::size_t at) { return FP_FromRaw(S32(at)); }

private:
    ByteReader& Seek(std::size_t at)
    {
        mReader.Seek(at);
        return mReader;
    }
    ByteReader mReader;
};

// Does not return, so code after a failed check can rely on the value being in range.
[[noreturn]] void Refuse(const char* field, s32 value)
{
    Sys_FatalError(("Hero save record: " + std::string(field) + " " + std::to_string(value) + " is out of range")
                       .c_str());
}

// Has to hold before a motion is used as an index into sJex_motion_anim_ids.
bool IsMotion(s32 motion)
{
    return motion >= 0 && motion < Jex::kMotionCount;
}

// The frames of the motion's animation, its file loaded by name when it is not loaded yet; fatal
// when the file cannot be had or its table lies outside it.
s32 MotionFrameCount(s16 motion)
{
    // One slot number indexes both the resource ids and the file names, so the two tables must
    // stay in step.
    const s16 slot = Jex_MotionResourceSlot(motion);
    const s32 resourceId = sJexAnimResourceIds[static_cast<std::size_t>(slot)];
    const char* file = sJexAnimFileNames[static_cast<std::size_t>(slot)];
    LoadUnlessLoaded(file, resourceId);
    // Looked up again because the load above may have brought nothing. The use count stays as it
    // is, since the block is only read here.
    u8** block = LoadedAnim(resourceId, 0);
    if (!block || !*block)
    {
        Sys_FatalError(("Hero save record: the file " + std::string(file) + " (resource " +
                        std::to_string(resourceId) + ") of motion " + std::to_string(motion) + " is not loaded")
                           .c_str());
    }
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    // mSize counts the header too. A size no larger than the header gives 0 instead of wrapping
    // round to a huge unsigned number, and the reader then has no bytes to offer.
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    const FlatAnimRecord record = AnimRec_Mivo(sJex_motion_anim_ids[static_cast<std::size_t>(motion)]);
    ByteReader table(*block, size);
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    // The offset was already cast to unsigned for the seek, so its sign is tested here on the
    // original value. The count read above is used only once both tests have passed.
    if (record.mFrameTableOffset < 0 || !table.Ok())
    {
        Sys_FatalError(("Hero save record: the frame table at " + std::to_string(record.mFrameTableOffset) +
                        " of motion " + std::to_string(motion) + " lies outside resource " +
                        std::to_string(resourceId))
                           .c_str());
    }
    return frames;
}

// Every field the hero relies on is checked before anything changes; a value the game never
// writes is fatal and named.
void ValidateRecord(Record& r)
{
    // Checked first because the frame check at the end uses this motion to index the animation
    // tables.
    const s16 motion = r.S16(At::kMotion);
    if (!IsMotion(motion))
    {
        Refuse("motion (38)", motion);
    }
    if (!IsMotion(r.S16(At::kMotionAgain)))
    {
        Refuse("motion (52)", r.S16(At::kMotionAgain));
    }
    if (!IsMotion(r.S16(At::kNextMotion)))
    {
        Refuse("next motion (54)", r.S16(At::kNextMotion));
    }
    const s16 shot = r.S16(At::kShotMotion);
    // -1 is allowed here and stands for no shot motion; the three motions above have no such
    // value.
    if (shot != -1 && !IsMotion(shot))
    {
        Refuse("shot motion (116)", shot);
    }
    const s8 layer = r.S8(At::kRenderLayer);
    if (layer < 0 || layer >= kRenderLayerCount)
    {
        Refuse("render layer (44)", layer);
    }
    const s8 direction = r.S8(At::kThrowDirection);
    if (direction < 0 || direction > 8)
    {
        Refuse("throw direction (202)", direction);
    }
    const s32 scale = r.S32(At::kSpriteScale);
    if (scale != kFullScale && scale != kHalfScale)
    {
        Refuse("sprite scale (24)", scale);
    }
    const s16 lineType = r.S16(At::kLineType);
    if (lineType < -1 || lineType >= kLineTypeCount)
    {
        Refuse("line type (58)", lineType);
    }
    const s16 voice = r.S16(At::kPendingVoice);
    if (voice < -1 || voice >= kTallekSfxCount)
    {
        Refuse("pending voice (98)", voice);
    }
    const s8 camIndex = r.S8(At::kHandStoneCamIndex);
    // Only the lower end needs a test; the signed byte itself limits the index to 127.
    if (camIndex < 0)
    {
        Refuse("hand-stone camera index (164)", camIndex);
    }
    // A frame of -1 is an animation set in this frame and not stepped yet.
    const s16 frame = r.S16(At::kFrame);
    // For an animation of 10 frames, -1 to 9 pass. A frame of -1 still reaches MotionFrameCount,
    // and it must: that call loads the motion's file, which CreateFromSaveState relies on
    // afterwards. Only a frame below -1 skips it, and that one is fatal anyway.
    if (frame < -1 || frame >= MotionFrameCount(motion))
    {
        Refuse("frame (40)", frame);
    }
}

// The operands are widened to int, hence the cast back. Bits other than the given one are kept, so
// the caller decides whether to start from 0 or from an existing word.
void SetBit(u16& word, u16 bit, bool on)
{
    word = static_cast<u16>(on ? (word | bit) : (word & ~bit));
}

} // namespace

// The buffer needs room for 216 bytes and should hold defined values beforehand: the gaps between
// fields are not written, and the last word is partly read back from it. The hero itself is not
// changed. A field added or moved here needs the same change in CreateFromSaveState_44D4F0.
s32 Jex::vGetSaveState_457110(u8* pBuffer)
{
    u8* p = pBuffer;
    PutU16(p, At::kType, static_cast<u16>(MivoTypes::eJex_69));
    PutS32(p, At::kPosX, mPosX.fpValue);
    PutS32(p, At::kPosY, mPosY.fpValue);
    PutS32(p, At::kVelocityX, mVelocityX.fpValue);
    PutS32(p, At::kVelocityY, mVelocityY.fpValue);
    PutS16(p, At::kPathId, mPathId);
    PutS16(p, At::kLevelId, mLevelId);
    PutS32(p, At::kSpriteScale, mSpriteScale.fpValue);
    PutS16(p, At::kScale, mScale);

    s16 red = mRed;
    s16 green = mGreen;
    s16 blue = mBlue;
    // Both tests matter: without the state the hero's own colour is right, and without the list
    // there is nothing to search.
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
            if (obj->Type() == MivoTypes::eElectrocute_150)
            {
                const auto* zap = static_cast<const Electrocute*>(obj);
                // Other characters may be electrocuted at the same time, so the effect has to be
                // the one aimed at this hero. If none is found, the hero's present colour is
                // written.
                if (zap->mTargetId == mObjectId)
                {
                    red = zap->mRed;
                    green = zap->mGreen;
                    blue = zap->mBlue;
                    break;
                }
            }
        }
    }
    PutS16(p, At::kRed, red);
    PutS16(p, At::kGreen, green);
    PutS16(p, At::kBlue, blue);

    PutU16(p, At::kFlipX, (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0);
    PutS16(p, At::kMotion, mCurrentMotion);
    PutS16(p, At::kFrame, mAnimation.mCurrentFrame);
    // A counter of 0 is written as 1, so a record made here never brings back an animation with a
    // counter of 0. Other values pass unchanged.
    PutS16(p, At::kFrameChangeCounter, mAnimation.mFrameChangeCounter == 0 ? 1 : mAnimation.mFrameChangeCounter);
    PutU8(p, At::kRenderLayer, static_cast<u8>(mAnimation.mRenderLayer));
    PutU8(p, At::kRender, (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0);
    PutU8(p, At::kDrawable, mFlags.Get(kDrawable) ? 1 : 0);
    PutS32(p, At::kHealth, mHealth.fpValue);
    PutS16(p, At::kMotionAgain, mCurrentMotion);
    PutS16(p, At::kNextMotion, mNextMotion);
    // Only the whole part is kept: a height of 120.75 is written as 120 and comes back as 120.0.
    PutS16(p, At::kLastLineY, static_cast<s16>(FP_GetExponent(mLastLineY)));
    // The line itself is a pointer and cannot be stored, so its type stands in for it, with -1 for
    // a hero on no line.
    PutS16(p, At::kLineType, mCollisionLine ? static_cast<s16>(mCollisionLine->mLineType) : -1);
    PutS32(p, At::kPlatformId, AsReference(mPlatformId));
    PutU16(p, At::kElectrocuted, (mLivingFlags & kElectrocuted) ? 1 : 0);
    PutU16(p, At::kInvisible, (mLivingFlags & kInvisible) ? 1 : 0);
    PutU8(p, At::kControlled, this == sControlledCharacter_5C1B8C ? 1 : 0);
    PutS32(p, At::kXDeceleration, mXDeceleration.fpValue);
    PutS32(p, At::kSpareValue, mSpareValue);
    PutS32(p, At::kActionState, static_cast<s32>(mActionState));
    PutS32(p, At::kMotionCounter, mMotionCounter);
    PutS32(p, At::kWaitUntilFrame, mWaitUntilFrame);
    PutS32(p, At::kHealthRegainFrame, mHealthRegainFrame);
    PutS16(p, At::kMood, mMood);
    PutS16(p, At::kPendingVoice, mPendingVoice);
    PutS32(p, At::kPendingVoiceFrame, mPendingVoiceFrame);
    PutS32(p, At::kPowerExpiryFrame, mPowerExpiryFrame);
    PutU8(p, At::kThrowableCount, static_cast<u8>(mThrowableCount));
    PutU8(p, At::kDead, (mJexFlags & eDead) ? 1 : 0);
    PutU8(p, At::kVortaalPower, static_cast<u8>(mHasVortaalPower));
    PutU8(p, At::kInvisibilityPower, static_cast<u8>(mHasInvisibilityPower));
    PutS16(p, At::kInputLatch, InputObject::KeyboardInputToPsxButtons_45EF70(mInputLatch));
    PutS16(p, At::kInputLatch2, InputObject::KeyboardInputToPsxButtons_45EF70(mInputLatch2));
    PutS16(p, At::kShotMotion, mShotMotion);
    // Stored as an age, not as a frame number. Set at frame 940 and saved at 1000, it gives 60.
    // The unsigned subtraction also holds across a wrap: set at 0xFFFFFFFB and saved at 5, the age
    // is 10. The other frame numbers in the record are written as they are.
    PutS32(p, At::kAnimAge, static_cast<s32>(sGnFrame_5C1B84 - static_cast<u32>(mAnimSetFrame)));

    // The order is part of the format and must match the list in CreateFromSaveState_44D4F0. The
    // entry with index 5, mPullRopeId, lands at 124 + 5 * 4 = 144.
    const s32 references[] = {mHandStoneFadeId, mCircularFadeId, mOrbWhirlWindId, mPossessTargetId,
                              mThrowableId,     mPullRopeId,     mSlapTargetId,   mWorkWheelId};
    std::size_t at = At::kHandStoneFadeId;
    for (const s32 id : references)
    {
        PutS32(p, at, AsReference(id));
        at += 4;
    }
    PutS32(p, At::kInvisibleUntilFrame, mInvisibleUntilFrame);
    PutS16(p, At::kChantReleased, mChantReleased);
    PutS16(p, At::kInvisibilityDuration, mInvisibilityDuration);
    PutU8(p, At::kHandStoneCamIndex, static_cast<u8>(mHandStoneCamIndex));
    PutS32(p, At::kHandStoneRecordType, mHandStoneRecordType);
    PutS16(p, At::kHandStoneMovieId, mHandStoneMovieId);
    for (std::size_t i = 0; i < std::size(mDestination); ++i)
    {
        PutS16(p, At::kDestination + 2 * i, mDestination[i]);
    }
    PutU8(p, At::kThrowDirection, static_cast<u8>(mThrowDirection));
    PutS16(p, At::kPortalSubState, mPortalSubState);
    PutS32(p, At::kBirdPortalId, AsReference(mBirdPortalId));

    // Starts from 0, so nothing is carried over from the buffer. Hero flags 0x21 become 0x11 here,
    // because 0x20 is kept as 0x10.
    u16 flags = 0;
    for (const FlagBit& bit : kJexFlagBits)
    {
        SetBit(flags, bit.recordBit, (mJexFlags & bit.jexFlag) != 0);
    }
    SetBit(flags, kTeleportingBit, (mLivingFlags & kTeleporting) != 0);
    SetBit(flags, kEnteredFromLevel11Bit, (mJexFlags2 & eEnteredFromLevel11) != 0);
    // A hero without a shadow is written as one whose shadow is disabled.
    SetBit(flags, kShadowEnabledBit, mShadow && (mShadow->mFlags & Shadow::kEnabled));
    PutU16(p, At::kFlags, flags);

    // Only bit 0x1 of the last word is the hero's; the others keep what the buffer held.
    u16 shadowWord = static_cast<u16>(p[At::kShadowFlags] | (p[At::kShadowFlags + 1] << 8));
    SetBit(shadowWord, 0x1, mShadow && (mShadow->mFlags & Shadow::kFromFrameBottom));
    PutU16(p, At::kShadowFlags, shadowWord);
    return kSaveStateBytes;
}

// Describes a bad record in words where CreateFromSaveState_44D4F0 would end in a fatal error. An
// empty string means no fault was found. The record must have its full 216 bytes, since no length
// is passed in to check.
std::string Jex::SaveRecordFault(const u8* pRecord, std::size_t* pField)
{
    std::size_t unused = 0;
    // With a null pField the offset goes to a local, so the code below can write through the
    // pointer without testing it.
    pField = pField ? pField : &unused;
    Record r(pRecord);
    const auto motionFault = [&r, pField](std::size_t at, const char* what, bool noneAllowed) -> std::string {
        const s16 motion = r.S16(at);
        if (IsMotion(motion) || (noneAllowed && motion == -1))
        {
            return {};
        }
        *pField = at;
        return std::string("the hero's ") + what + " " + std::to_string(motion) + " is not a motion (0 to " +
               std::to_string(Jex::kMotionCount - 1) + ")";
    };
    for (const std::string& fault : {motionFault(At::kMotion, "motion", false),
                                     motionFault(At::kMotionAgain, "motion", false),
                                     motionFault(At::kNextMotion, "next motion", false),
                                     motionFault(At::kShotMotion, "shot motion", true)})
    {
        if (!fault.empty())
        {
            return fault;
        }
    }
    const s8 layer = r.S8(At::kRenderLayer);
    if (layer < 0 || layer >= kRenderLayerCount)
    {
        *pField = At::kRenderLayer;
        return "the hero's render layer " + std::to_string(layer) + " is not a layer (0 to " +
               std::to_string(kRenderLayerCount - 1) + ")";
    }
    const s16 frame = r.S16(At::kFrame);
    // Only the lower end is tested: -1 passes, -2 is a fault. The upper end depends on the
    // animation's frame count, and finding that may load a file or end in a fatal error.
    if (frame < kUnsteppedFrame)
    {
        *pField = At::kFrame;
        return "the hero's frame " + std::to_string(frame) + " is not a frame";
    }
    // This covers fewer fields than ValidateRecord, so a record that passes here can still be
    // refused there, for its sprite scale for example.
    return {};
}

s32 Jex::CreateFromSaveState_44D4F0(const u8* pSaveState, std::size_t bytesLeft)
{
    // Must come before the Record is made, because the reader is told there are 216 bytes whatever
    // the caller has left.
    if (bytesLeft < static_cast<std::size_t>(kSaveStateBytes))
    {
        Sys_FatalError(("Hero save record: " + std::to_string(bytesLeft) + " bytes are left, it needs " +
                        std::to_string(kSaveStateBytes))
                           .c_str());
    }
    Record r(pSaveState);
    // Comes before the hero is created or touched, so a refused record leaves no half-filled hero.
    ValidateRecord(r);

    // 1.
    Jex* hero = sActiveHero_5C1B68;
    // A new hero is made only when the active one equals spJex_554D5C. Otherwise the existing hero
    // is overwritten, and its resource slots may already be filled, which steps 3, 6 and 9 allow
    // for.
    if (hero == spJex_554D5C)
    {
        hero = mivo_new<Jex>();
        if (!hero)
        {
            Sys_FatalError("Hero save record: no memory for the hero");
        }
        // The walking animation only gets the object constructed; step 3 replaces it with the one
        // the record names.
        hero->ctor_44AD10(AnimRec_Mivo(sJex_motion_anim_ids[kWalkMotion]).mFrameTableOffset, 85, 57);
        sActiveHero_5C1B68 = hero;
    }
    // A 0 leaves the controlled character as it was; it does not take control away from anyone.
    if (r.U8(At::kControlled))
    {
        sControlledCharacter_5C1B8C = hero;
    }

    // 2.
    hero->mPathRecord = nullptr;
    // The record holds no pointers. The line's type goes into mSavedLineType in step 7, and the
    // hero is on no line when this method returns.
    hero->mCollisionLine = nullptr;
    hero->mPosX = r.FP(At::kPosX);
    hero->mPosY = r.FP(At::kPosY);
    hero->mVelocityX = r.FP(At::kVelocityX);
    hero->mVelocityY = r.FP(At::kVelocityY);
    hero->mXDeceleration = r.FP(At::kXDeceleration);
    hero->mSpareValue = r.S32(At::kSpareValue);
    hero->mPathId = r.S16(At::kPathId);
    hero->mLevelId = r.S16(At::kLevelId);
    hero->mSpriteScale = r.FP(At::kSpriteScale);
    hero->mScale = r.S16(At::kScale);
    hero->mCurrentMotion = r.S16(At::kMotion);

    // 3. The validation loaded the motion's file when it was missing; the slot takes it from there.
    const s16 motion = hero->mCurrentMotion;
    const s16 slot = Jex_MotionResourceSlot(motion);
    // A slot that is already filled is left alone, so its block does not gain a second use for the
    // same hero.
    if ((slot == 0 || slot == 1) && !hero->mResources.mItems[slot])
    {
        hero->mResources.mItems[slot] = LoadedAnim(sJexAnimResourceIds[static_cast<std::size_t>(slot)], 1);
    }
    u8** block = hero->MotionToAnimResource_44AAB0(motion);
    const FlatAnimRecord record = AnimRec_Mivo(sJex_motion_anim_ids[static_cast<std::size_t>(motion)]);
    // Has to precede step 4, since the saved frame and counter belong to this frame table.
    hero->mAnimation.Set_Animation_Data_409C80(record.mFrameTableOffset, block);

    // 4.
    Animation& anim = hero->mAnimation;
    anim.mCurrentFrame = r.S16(At::kFrame);
    anim.mFrameChangeCounter = r.S16(At::kFrameChangeCounter);
    // Only bit 0 of the field counts, and the other animation flags keep their state.
    const bool flipX = (r.U16(At::kFlipX) & 1) != 0;
    anim.mAnimFlags = flipX ? (anim.mAnimFlags | AnimationBase::eBit5_FlipX) : (anim.mAnimFlags & ~AnimationBase::eBit5_FlipX);
    const bool render = (r.U8(At::kRender) & 1) != 0;
    anim.mAnimFlags = render ? (anim.mAnimFlags | AnimationBase::eBit3_Render) : (anim.mAnimFlags & ~AnimationBase::eBit3_Render);
    hero->mFlags.Set(kDrawable, (r.U8(At::kDrawable) & 1) != 0);
    anim.mRenderLayer = r.S8(At::kRenderLayer);
    // The last-frame flag is not in the record. It is worked out from the frame and the animation,
    // so both must be set by now.
    if (Animation_IsLastFrame(&anim))
    {
        anim.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }
    // A 16-bit animation has no palette to load.
    const FrameInfoHeader* info = anim.mPalDepth != 0 ? anim.Get_FrameHeader_40B730(-1) : nullptr;
    if (info)
    {
        anim.Load_Pal_40A530(anim.mAnimRes, static_cast<s32>(anim.FrameHeaderOf(info)->mPaletteOffset));
    }
    // The tint comes from the table for the current level; the red, green and blue in the record
    // are not read back.
    hero->SetTint_425600(sJexTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    anim.mBlendMode = 0;
    anim.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    anim.mAnimFlags &= ~AnimationBase::eBit16_Blending;

    // 5.
    hero->mHealth = r.FP(At::kHealth);
    hero->mCurrentMotion = r.S16(At::kMotionAgain);
    hero->mNextMotion = r.S16(At::kNextMotion);
    hero->mLastLineY = FP_FromInteger(r.S16(At::kLastLineY));
    hero->mPlatformId = r.S32(At::kPlatformId);
    // The field is 32 bits wide in the record, but the hero keeps only the low 16.
    hero->mActionState = static_cast<u16>(r.S32(At::kActionState));
    // A frame time in some motions, a count or a death state in others.
    hero->mMotionCounter = SavedCount(r.S32(At::kMotionCounter));
    hero->mWaitUntilFrame = SavedFrameTime(r.S32(At::kWaitUntilFrame));
    hero->mHealthRegainFrame = r.S32(At::kHealthRegainFrame);
    hero->mMood = r.S16(At::kMood);
    hero->mPendingVoice = r.S16(At::kPendingVoice);
    hero->mPendingVoiceFrame = r.S32(At::kPendingVoiceFrame);
    hero->mThrowableCount = r.S8(At::kThrowableCount);
    hero->mPowerExpiryFrame = r.S32(At::kPowerExpiryFrame);
    hero->mHasVortaalPower = r.S8(At::kVortaalPower);

    // 6.
    const bool vortaalSlotFilled = hero->mResources.mItems[kVortaalResourceSlot] != nullptr;
    // The slot is brought into line with the saved power. Power held and slot empty: load and
    // fill. Power gone and slot filled: free it. In the two remaining cases it already fits. Both
    // the expiry frame and the power count must be non-zero for the power to be held.
    if (hero->mPowerExpiryFrame && hero->mHasVortaalPower)
    {
        if (!vortaalSlotFilled)
        {
            for (const PowerFile& file : kVortaalFiles)
            {
                // The files have to be loaded before Get_Vortaal_Resources_45AA20 collects them.
                LoadUnlessLoaded(file.file, file.resourceId);
            }
            hero->Get_Vortaal_Resources_45AA20();
        }
    }
    else if (vortaalSlotFilled)
    {
        hero->Free_Vortaal_Resources_45AA90();
    }

    // 7.
    hero->mHasInvisibilityPower = r.S8(At::kInvisibilityPower);
    hero->mSavedLineType = r.S16(At::kLineType);
    // The writer keeps 8 pad bits and sign-extends them: the high byte is only the sign of the low
    // one, and read as pad bits it would press directions that were never latched.
    hero->mInputLatch = static_cast<s32>(InputObject::PsxButtonsToKeyboardInput_45EE40(r.U8(At::kInputLatch)));
    hero->mInputLatch2 = static_cast<s32>(InputObject::PsxButtonsToKeyboardInput_45EE40(r.U8(At::kInputLatch2)));
    hero->mShotMotion = r.S16(At::kShotMotion);
    // Frame numbers wrap, and so does their difference; the frame comes back within reach.
    hero->mAnimSetFrame = SavedFrameTime(static_cast<s32>(sGnFrame_5C1B84 - static_cast<u32>(r.S32(At::kAnimAge))));
    // Same order as the writer's list. What comes back are the path-record references the writer
    // stored, not ids of live objects; no lookup is done here.
    s32* const references[] = {&hero->mHandStoneFadeId, &hero->mCircularFadeId, &hero->mOrbWhirlWindId,
                               &hero->mPossessTargetId, &hero->mThrowableId,     &hero->mPullRopeId,
                               &hero->mSlapTargetId,    &hero->mWorkWheelId};
    std::size_t at = At::kHandStoneFadeId;
    for (s32* id : references)
    {
        *id = r.S32(at);
        at += 4;
    }
    // The effect's id is not in the record, so an id left in a reused hero must not survive the
    // load.
    hero->mInvisibleEffectId = -1;
    // 0 when not invisible: a count keeps it.
    hero->mInvisibleUntilFrame = SavedCount(r.S32(At::kInvisibleUntilFrame));
    hero->mChantReleased = r.S16(At::kChantReleased);
    hero->mInvisibilityDuration = r.S16(At::kInvisibilityDuration);
    hero->mHandStoneCamIndex = r.S8(At::kHandStoneCamIndex);
    hero->mHandStoneRecordType = r.S32(At::kHandStoneRecordType);
    hero->mHandStoneMovieId = r.S16(At::kHandStoneMovieId);
    for (std::size_t i = 0; i < std::size(hero->mDestination); ++i)
    {
        hero->mDestination[i] = r.S16(At::kDestination + 2 * i);
    }
    hero->mThrowDirection = r.S8(At::kThrowDirection);
    hero->mPortalSubState = r.S16(At::kPortalSubState);
    hero->mBirdPortalId = r.S32(At::kBirdPortalId);

    // 8.
    const u16 flags = r.U16(At::kFlags);
    // These bits are set inside the existing word, so living flags the record does not carry keep
    // their value. The hero's own flags below are built up from 0 instead, which clears the bits
    // not in the table.
    SetBit(hero->mLivingFlags, kElectrocuted, (r.U16(At::kElectrocuted) & 1) != 0);
    SetBit(hero->mLivingFlags, kInvisible, (r.U16(At::kInvisible) & 1) != 0);
    SetBit(hero->mLivingFlags, kTeleporting, (flags & kTeleportingBit) != 0);
    u16 jexFlags = 0;
    for (const FlagBit& bit : kJexFlagBits)
    {
        SetBit(jexFlags, bit.jexFlag, (flags & bit.recordBit) != 0);
    }
    // Death has a byte of its own, outside the flag word, so it is added after the loop and before
    // the word is assigned.
    SetBit(jexFlags, eDead, r.U8(At::kDead) != 0);
    hero->mJexFlags = jexFlags;
    SetBit(hero->mJexFlags2, eEnteredFromLevel11, (flags & kEnteredFromLevel11Bit) != 0);
    // Without a shadow object the two saved shadow bits are dropped.
    if (hero->mShadow)
    {
        SetBit(hero->mShadow->mFlags, Shadow::kEnabled, (flags & kShadowEnabledBit) != 0);
        SetBit(hero->mShadow->mFlags, Shadow::kFromFrameBottom, (r.U16(At::kShadowFlags) & 1) != 0);
    }

    // 9.
    if (hero->mDestination[kFartPowerEntry])
    {
        for (const PowerFile& file : kFartFiles)
        {
            LoadUnlessLoaded(file.file, file.resourceId);
            // An empty slot takes the block and adds a use; a filled one already has its own.
            if (!hero->mResources.mItems[file.slot])
            {
                hero->mResources.mItems[file.slot] = LoadedAnim(file.resourceId, 1);
            }
        }
    }

    // 10.
    return kSaveStateBytes;
}

void Jex::WriteRestartBlock()
{
    // Everything below goes straight into the active save image, which must already exist. The
    // restart block gets its own world info, hero record and switch states, at offsets apart from
    // the image's main world info.
    u8* image = sActiveQuicksaveData_BAF7F8;
    // The continue point's id goes into the main world info, not into the restart copy that the
    // next call writes.
    PutS16(image, kQuicksaveWorldInfoOffset + kWorldInfoSaveFileIdOffset, mContinuePointSaveId);
    Quicksave_SaveWorldInfo_4C9310(image + kQuicksaveRestartWorldInfoOffset);
    // Writes this hero's 216 bytes in place. Gaps in the record keep what the image held there
    // before.
    vGetSaveState_457110(image + kQuicksaveRestartJexStateOffset);
    std::memcpy(image + kQuicksaveRestartSwitchStatesOffset, sSwitchStates_5C1A28.mData, kSwitchStatesCount);
    // Called last, when the id and the three restart parts are already in the image.
    Quicksave_4C90D0();
}
