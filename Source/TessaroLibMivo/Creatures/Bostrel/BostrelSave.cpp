// The boss's 144-byte save record: writing it, and rebuilding the boss from it on a quick load.
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/SavedTime.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstddef>
#include <string>

namespace {

// Leads the text of the faults and fatal errors raised here, so that a refused record names its
// creature.
constexpr const char* kRecordName = "Bostrel";

// Field offsets of the record; the bytes between them keep what the save buffer held.
namespace At {
// Written as 67 whatever type the boss has at that moment; the type that is restored comes from
// kCurrentType.
constexpr std::size_t kType = 0;
// Goes back into mTlvInfo as it stands, while kTlvInfo is the reference the load resolves to find
// the path record.
constexpr std::size_t kBaseKey = 4;
constexpr std::size_t kPosX = 8;
constexpr std::size_t kPosY = 12;
constexpr std::size_t kVelocityX = 16;
constexpr std::size_t kVelocityY = 20;
constexpr std::size_t kPathId = 24;
constexpr std::size_t kLevelId = 26;
constexpr std::size_t kSpriteScale = 28;
constexpr std::size_t kRed = 32;
constexpr std::size_t kGreen = 34;
constexpr std::size_t kBlue = 36;
constexpr std::size_t kFacingLeft = 38;
// Written from the same member as kMotion but read on its own: this one selects the frame table
// that kFrame indexes, and kMotion becomes the current motion afterwards.
constexpr std::size_t kAnimMotion = 40;
constexpr std::size_t kFrame = 42;
constexpr std::size_t kFrameChangeCounter = 44;
constexpr std::size_t kRender = 46;
constexpr std::size_t kDrawable = 47;
constexpr std::size_t kHealth = 48;
constexpr std::size_t kMotion = 52;
constexpr std::size_t kNextMotion = 54;
// Holds whole units in 16 bits, so the fraction is dropped on saving: 350.75 comes back as 350.
constexpr std::size_t kLastLineY = 56;
constexpr std::size_t kLineType = 58;
constexpr std::size_t kControlled = 64;
constexpr std::size_t kTlvInfo = 68;
constexpr std::size_t kBrain = 72;
constexpr std::size_t kBrainSubState = 80;
constexpr std::size_t kBrainTimer = 84;
constexpr std::size_t kFallDeceleration = 88;
constexpr std::size_t kPossessedDuringChant = 94;
constexpr std::size_t kReturnLevel = 96;
constexpr std::size_t kReturnPath = 98;
constexpr std::size_t kReturnCamera = 100;
constexpr std::size_t kSpeechWord = 102;
constexpr std::size_t kHurtPitch = 104;
constexpr std::size_t kPreviousY = 108;
constexpr std::size_t kRandomSpeakTimer = 112;
constexpr std::size_t kRandomTurnTimer = 116;
constexpr std::size_t kLastThreatFrame = 120;
constexpr std::size_t kBroadcastHelp = 124;
constexpr std::size_t kShotKnockbackTime = 128;
constexpr std::size_t kShotExplodeTime = 132;
constexpr std::size_t kFadeId = 136;
constexpr std::size_t kPossessable = 140;
// Two bytes at 142 end the record at 144, the length the load demands.
constexpr std::size_t kCurrentType = 142;
} // namespace At

constexpr u8 kNoLine = 255;
constexpr u8 kHighestWord = static_cast<u8>(BostrelSpeak::eSpare_11);

void PutU8(u8* p, std::size_t at, u8 v)
{
    p[at] = v;
}

// Stores the low byte first, one byte at a time, so neither alignment nor the machine's byte order
// matters. Going through u16 gives a negative value its two's-complement bits: -2 is 0xFFFE and
// becomes FE FF.
void PutS16(u8* p, std::size_t at, s16 v)
{
    const u16 u = static_cast<u16>(v);
    p[at] = static_cast<u8>(u);
    p[at + 1] = static_cast<u8>(u >> 8);
}

// Same byte order over four bytes: 1.5 in 16.16 is 0x00018000 and is stored as 00 80 01 00.
void PutS32(u8* p, std::size_t at, s32 v)
{
    const u32 u = static_cast<u32>(v);
    for (std::size_t i = 0; i < 4; ++i)
    {
        p[at + i] = static_cast<u8>(u >> (8 * i));
    }
}

// Reads the record's fields at their offsets.
class Record
{
public:
    Record(const u8* p, std::size_t size)
        : mReader(p, size)
    {
    }
    u8 U8(std::size_t at) { return Seek(at).U8(); }
    s16 S16(std::size_t at) { return Seek(at).S16(); }
    s32 S32(std::size_t at) { return Seek(at).S32(); }
    // Takes the stored bits as they are, with no scaling: 0x00008000 is one half, not 32768.
    FixedPoint FP(std::size_t at) { return FP_FromRaw(S32(at)); }

private:
    // Each read seeks first, so fields can be taken in any order and the gaps between them need no
    // skipping.
    ByteReader& Seek(std::size_t at)
    {
        mReader.Seek(at);
        return mReader;
    }
    ByteReader mReader;
};

// Never returns, and the checks in CreateFromSaveState_442830 rely on that: they have no else
// branch and go on to use the value.
[[noreturn]] void Refuse(const char* field, std::size_t at, s32 value, const char* expected)
{
    Quicksave_RecordFault(kRecordName, field, at, std::to_string(value), expected);
}

bool IsMotion(s32 motion)
{
    // kMotionCount itself is outside: motions index sBostrel_motion_table and the second dimension
    // of sBostrel_motion_anim_ids.
    return motion >= 0 && motion < Bostrel::kMotionCount;
}

// The file of the bosses of a level, and the resource it brings.
const BostrelKindInfo& KindOfLevel(s16 level)
{
    // Levels are grouped by the row they share, and a level not named gets row 0: level 12 gives
    // row 1, level 7 gives row 0.
    switch (level)
    {
        case 5:
        case 12:
            return sBostrelKinds[1];
        case 6:
        case 13:
            return sBostrelKinds[2];
        case 8:
        case 14:
            return sBostrelKinds[3];
        default:
            return sBostrelKinds[0];
    }
}

bool AnimLoaded(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0) != nullptr;
}

// The frames of a motion's table in the resource the boss of that kind row draws from; fatal when
// the resource is not there or the table lies outside it.
s32 MotionFrameCount(s16 kindRow, s16 motion)
{
    // The motions of a row are taken to lie in the resource of its idle animation, so only that
    // one is fetched; the motion's own record supplies just the table offset.
    const FlatAnimRecord idle = AnimRec_Mivo(sBostrelKinds[kindRow].mIdleAnimId);
    u8** block = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                           static_cast<u32>(idle.mResourceId), 0, 0);
    // The result is a pointer to the block's pointer, so both levels are tested before the header
    // is read.
    if (!block || !*block)
    {
        Sys_FatalError((std::string(kRecordName) + " save record: the animation resource " +
                        std::to_string(idle.mResourceId) + " of kind " + std::to_string(kindRow) + " is not loaded")
                           .c_str());
    }
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    // mSize counts the header too, while the table offset starts at the data behind it. A size no
    // larger than the header gives 0 instead of wrapping to a huge unsigned number.
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    const FlatAnimRecord record = AnimRec_Mivo(sBostrel_motion_anim_ids[kindRow][motion]);
    ByteReader table(*block, size);
    // A negative offset becomes huge in this cast, so the test below looks at the sign of the
    // original as well as at the reader's state.
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    if (record.mFrameTableOffset < 0 || !table.Ok())
    {
        Sys_FatalError((std::string(kRecordName) + " save record: the frame table at " +
                        std::to_string(record.mFrameTableOffset) + " of motion " + std::to_string(motion) +
                        " lies outside resource " + std::to_string(idle.mResourceId))
                           .c_str());
    }
    return frames;
}

// The boss's kind row as its constructor will read it from its path record.
s16 KindRowOfRecord(Path_TLV* tlv)
{
    constexpr s32 kKindField = 34;
    const s16 kind = ReadRecordField<s16>(tlv, kKindField);
    // A kind outside the table falls back to row 0 instead of failing, so the result can index
    // sBostrelKinds directly.
    return (kind >= 0 && kind < Bostrel::kKindCount) ? kind : 0;
}

} // namespace

// Writes the record and returns its size. An electrocuted boss returns 0 and leaves the buffer
// untouched. No length is passed in, so the caller must provide room for the whole record.
// Pointers go out in a form that can be found again: the brain as a table index, the collision
// line as its type, the controlled character as a yes or no.
s32 Bostrel::vGetSaveState_444B90(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    u8* p = pBuffer;
    PutS16(p, At::kType, static_cast<s16>(MivoTypes::eBostrel_67));
    PutS32(p, At::kBaseKey, mTlvInfo);
    PutS32(p, At::kPosX, mPosX.fpValue);
    PutS32(p, At::kPosY, mPosY.fpValue);
    PutS32(p, At::kVelocityX, mVelocityX.fpValue);
    PutS32(p, At::kVelocityY, mVelocityY.fpValue);
    PutS16(p, At::kPathId, mPathId);
    PutS16(p, At::kLevelId, mLevelId);
    PutS32(p, At::kSpriteScale, mSpriteScale.fpValue);
    PutS16(p, At::kRed, mRed);
    PutS16(p, At::kGreen, mGreen);
    PutS16(p, At::kBlue, mBlue);
    // The facing and render bits are stored singly as 0 or 1, not as the whole of mAnimFlags. The
    // last-frame bit is not stored; the load works it out again.
    PutS16(p, At::kFacingLeft, (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0);
    PutS16(p, At::kAnimMotion, mCurrentMotion);
    PutS16(p, At::kFrame, mAnimation.mCurrentFrame);
    PutS16(p, At::kFrameChangeCounter, mAnimation.mFrameChangeCounter);
    PutU8(p, At::kRender, (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0);
    PutU8(p, At::kDrawable, mFlags.Get(kDrawable) ? 1 : 0);
    PutS32(p, At::kHealth, mHealth.fpValue);
    PutS16(p, At::kMotion, mCurrentMotion);
    PutS16(p, At::kNextMotion, mNextMotion);
    PutS16(p, At::kLastLineY, static_cast<s16>(FP_GetExponent(mLastLineY)));
    PutU8(p, At::kLineType, mCollisionLine ? mCollisionLine->mLineType : kNoLine);
    PutS16(p, At::kControlled, this == sControlledCharacter_5C1B8C ? 1 : 0);
    PutS32(p, At::kTlvInfo, static_cast<s32>(mBostrelTlvInfo));
    PutS32(p, At::kBrain, BrainSaveIndex());
    PutS16(p, At::kBrainSubState, mBrainSubState);
    PutS32(p, At::kBrainTimer, mBrainTimer);
    PutS32(p, At::kFallDeceleration, mFallDeceleration.fpValue);
    PutS16(p, At::kPossessedDuringChant, mPossessedDuringChant);
    PutS16(p, At::kReturnLevel, mReturnLevel);
    PutS16(p, At::kReturnPath, mReturnPath);
    PutS16(p, At::kReturnCamera, mReturnCamera);
    PutU8(p, At::kSpeechWord, static_cast<u8>(mSpeechWord));
    PutS16(p, At::kHurtPitch, mHurtPitch);
    PutS32(p, At::kPreviousY, mPreviousY.fpValue);
    PutS32(p, At::kRandomSpeakTimer, mRandomSpeakTimer);
    PutS32(p, At::kRandomTurnTimer, mRandomTurnTimer);
    PutS32(p, At::kLastThreatFrame, mLastThreatFrame);
    PutS16(p, At::kBroadcastHelp, mBroadcastHelp);
    PutS32(p, At::kShotKnockbackTime, mShotKnockbackTime);
    PutS32(p, At::kShotExplodeTime, mShotExplodeTime);
    PutS32(p, At::kFadeId, mFadeId);
    PutS16(p, At::kPossessable, (mLivingFlags & kCanBePossessed) ? 1 : 0);
    PutS16(p, At::kCurrentType, static_cast<s16>(Type()));
    return kSaveStateSize;
}

// Works in three stages: check the values, secure the path record and the animation resource, then
// construct the boss and overwrite what the constructor set. Every return gives the record's size,
// also where no boss is made, so a missing path record or a failed allocation loses the boss but
// not the count of bytes used.
s32 Bostrel::CreateFromSaveState_442830(const u8* pBuffer, std::size_t bytesLeft)
{
    // Exactly 144 bytes pass and 143 are a fault. The reader below is given just these 144, even
    // if more follow.
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(bytesLeft) + " bytes", "needs 144");
    }
    Record r(pBuffer, static_cast<std::size_t>(kSaveStateSize));

    // Every value later used as an index or a type is checked before anything changes.
    const s16 animMotion = r.S16(At::kAnimMotion);
    if (!IsMotion(animMotion))
    {
        Refuse("animation's motion", At::kAnimMotion, animMotion, "not 0 to 24");
    }
    const s16 motion = r.S16(At::kMotion);
    if (!IsMotion(motion))
    {
        Refuse("current motion", At::kMotion, motion, "not 0 to 24");
    }
    const s16 nextMotion = r.S16(At::kNextMotion);
    // -1 is allowed here, unlike for the two motions above, because it means that nothing is
    // queued; ApplyNextMotion handles it as a case of its own.
    if (nextMotion != -1 && !IsMotion(nextMotion))
    {
        Refuse("next motion", At::kNextMotion, nextMotion, "not -1 or 0 to 24");
    }
    const s32 brain = r.S32(At::kBrain);
    if (brain < 0 || brain >= kBrainCount)
    {
        Refuse("brain index", At::kBrain, brain, "not 0 to 5");
    }
    const u8 word = r.U8(At::kSpeechWord);
    // With 11 as the highest word, 12 to 254 are refused and 255 passes as no word.
    if (word > kHighestWord && word != static_cast<u8>(BostrelSpeak::eNone_255))
    {
        Refuse("speech word", At::kSpeechWord, word, "not 0 to 11 or 255");
    }
    const s16 type = r.S16(At::kCurrentType);
    // The cast back to MivoTypes further down would take any number, so the two accepted values
    // are spelled out here.
    if (type != static_cast<s16>(MivoTypes::eBostrel_67) && type != static_cast<s16>(MivoTypes::eNone_0))
    {
        Refuse("type", At::kCurrentType, type, "not 67 or 0");
    }

    const u32 tlvInfo = static_cast<u32>(r.S32(At::kTlvInfo));
    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::Bostrel_73, kRecordName, "tlvInfo (offset 68)");
    if (!tlv)
    {
        return kSaveStateSize;
    }

    // The current level picks the archive, but the path record's kind picks the row that is drawn
    // from. If that row's resource is still not loaded after this step, MotionFrameCount ends the
    // program.
    const BostrelKindInfo& file = KindOfLevel(gMap_5C3030.currentLevel);
    if (!AnimLoaded(file.mAnimResourceId))
    {
        ResourceManager::LoadResourceFile_49C170(file.mArchive, nullptr);
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo) : nullptr;
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    // The constructor refuses a path record too short for its fields, so its kind can be read.
    ReadRecordField<u8>(tlv, BostrelRecord::kLength - 1);
    // The save record does not hold the kind. Reading it from the path record, as the constructor
    // does, makes the frame check use the table that will be drawn from.
    const s16 kindRow = KindRowOfRecord(tlv);
    // Before the first step the frame is -1; a frame past the table would be read outside it.
    const s16 frame = r.S16(At::kFrame);
    // Counted for the animation's motion, not the current one, because the saved frame belongs to
    // it. With 8 frames, -1 to 7 pass and 8 is refused.
    const s32 frames = MotionFrameCount(kindRow, animMotion);
    if (frame < -1 || frame >= frames)
    {
        Quicksave_RecordFault(kRecordName, "animation frame", At::kFrame, std::to_string(frame),
                              ("outside the frame table of " + std::to_string(frames) + " frames").c_str());
    }

    auto* boss = mivo_new<Bostrel>();
    if (!boss)
    {
        return kSaveStateSize;
    }
    // Must come before the assignments below, which replace the starting values it gives the boss.
    boss->ctor_43F030(tlv, static_cast<s32>(tlvInfo));

    boss->SetType(static_cast<MivoTypes>(type));
    boss->mTlvInfo = r.S32(At::kBaseKey);
    // Only ever sets the pointer: a record holding 0 leaves the controlled character as it is.
    if (r.S16(At::kControlled))
    {
        sControlledCharacter_5C1B8C = boss;
    }

    // The record holds neither pointer. The first vUpdate_43F770 searches for the line, and looks
    // up the path record once a motion has changed the position.
    boss->mPathRecord = nullptr;
    boss->mCollisionLine = nullptr;
    boss->mPosX = r.FP(At::kPosX);
    boss->mPosY = r.FP(At::kPosY);
    boss->mVelocityX = r.FP(At::kVelocityX);
    boss->mVelocityY = r.FP(At::kVelocityY);
    boss->mFallDeceleration = r.FP(At::kFallDeceleration);
    boss->mPathId = r.S16(At::kPathId);
    boss->mLevelId = r.S16(At::kLevelId);
    boss->mSpriteScale = r.FP(At::kSpriteScale);
    boss->mRed = r.S16(At::kRed);
    boss->mGreen = r.S16(At::kGreen);
    boss->mBlue = r.S16(At::kBlue);
    // The record keeps no last tint of its own, so it is made equal to the restored colour.
    boss->mLastTintR = boss->mRed;
    boss->mLastTintG = boss->mGreen;
    boss->mLastTintB = boss->mBlue;

    Animation& anim = boss->mAnimation;
    // Stands only while the animation is set up; the saved current motion replaces it below.
    boss->mCurrentMotion = animMotion;
    const FlatAnimRecord rec = AnimRec_Mivo(sBostrel_motion_anim_ids[boss->KindRow()][animMotion]);
    // The table goes in first and the saved frame and counter after it, so that the saved values
    // are what remains.
    anim.Set_Animation_Data_409C80(rec.mFrameTableOffset, nullptr);
    anim.mCurrentFrame = frame;
    anim.mFrameChangeCounter = r.S16(At::kFrameChangeCounter);
    // The flag bytes are read by their lowest bit alone, so a stored 2 would count as off.
    boss->mFlags.Set(kDrawable, (r.U8(At::kDrawable) & 1) != 0);
    const auto setBit = [&anim](u32 bit, bool on) {
        anim.mAnimFlags = on ? (anim.mAnimFlags | bit) : (anim.mAnimFlags & ~bit);
    };
    setBit(AnimationBase::eBit5_FlipX, (r.S16(At::kFacingLeft) & 1) != 0);
    setBit(AnimationBase::eBit3_Render, (r.U8(At::kRender) & 1) != 0);
    // Depends on the table and frame just set, so it must follow both. The speaking motions wait
    // for this bit before they take the next motion.
    if (Animation_IsLastFrame(&anim))
    {
        anim.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }

    boss->mHealth = r.FP(At::kHealth);
    boss->mCurrentMotion = motion;
    boss->mNextMotion = nextMotion;
    boss->mLastLineY = FP_FromInteger(r.S16(At::kLastLineY));
    // Tells the first vUpdate_43F770 to finish the restoring: it finds the collision line from
    // mSavedLineType and passes the saved mFadeId through Find_Flags_4DC170.
    boss->mLivingFlags |= kRestoredFromSave;
    const u8 lineType = r.U8(At::kLineType);
    // 255 becomes -1, which the update reads as no line to look for; a real type such as 32 stays
    // 32.
    boss->mSavedLineType = lineType == kNoLine ? static_cast<s16>(-1) : static_cast<s16>(lineType);

    boss->mBrainTimer = r.S32(At::kBrainTimer);
    boss->mBostrelTlvInfo = tlvInfo;
    boss->SetBrainFromSaveIndex(brain);
    boss->mBrainSubState = r.S16(At::kBrainSubState);
    boss->mPossessedDuringChant = r.S16(At::kPossessedDuringChant);
    boss->mReturnLevel = r.S16(At::kReturnLevel);
    boss->mReturnPath = r.S16(At::kReturnPath);
    boss->mReturnCamera = r.S16(At::kReturnCamera);
    boss->mSpeechWord = static_cast<BostrelSpeak>(word);
    boss->mHurtPitch = r.S16(At::kHurtPitch);
    boss->mPreviousY = r.FP(At::kPreviousY);
    boss->mRandomSpeakTimer = r.S32(At::kRandomSpeakTimer);
    boss->mRandomTurnTimer = r.S32(At::kRandomTurnTimer);
    boss->mLastThreatFrame = SavedFrameTime(r.S32(At::kLastThreatFrame));
    boss->mBroadcastHelp = r.S16(At::kBroadcastHelp);
    boss->mShotKnockbackTime = r.S32(At::kShotKnockbackTime);
    boss->mShotExplodeTime = r.S32(At::kShotExplodeTime);
    boss->mFadeId = r.S32(At::kFadeId);
    // Written in both directions, so that whatever the constructor left in this bit does not
    // survive. Any non-zero value counts as yes here.
    if (r.S16(At::kPossessable))
    {
        boss->mLivingFlags |= kCanBePossessed;
    }
    else
    {
        boss->mLivingFlags &= static_cast<u16>(~kCanBePossessed);
    }
    return kSaveStateSize;
}
