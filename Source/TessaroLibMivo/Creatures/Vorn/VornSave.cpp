// The beast's 160-byte save record: writing it and rebuilding the beast from it.
#include "Creatures/Vorn/Vorn.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/BeastSave.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <string>

namespace {

constexpr const char* kRecordName = "Vorn";

[[noreturn]] void Refuse(const char* field, std::size_t offset, s32 value, const std::string& expected)
{
    Quicksave_RecordFault(kRecordName, field, offset, std::to_string(value), expected.c_str());
}

u8** LoadedAnim(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0);
}

// What the beast indexes with: refused before anything is loaded or built.
void ValidateRecord(const Vorn_State& s)
{
    BeastSave::ValidateSavedBody(
        kRecordName, Vorn::kMotionCount, Vorn::kBrainCount,
        {s.mAnimMotion, offsetof(Vorn_State, mAnimMotion), s.mCurrentMotion, offsetof(Vorn_State, mCurrentMotion),
         s.mNextMotion, offsetof(Vorn_State, mNextMotion), s.mBrainIndex, offsetof(Vorn_State, mBrainIndex),
         "brain index", s.mSpriteScale.fpValue, offsetof(Vorn_State, mSpriteScale), s.mLineType,
         offsetof(Vorn_State, mLineType)});
    if (s.mResBlockIndex >= Vorn::kResourceBlocks || kVornResourceIds[s.mResBlockIndex] == 0)
    {
        Refuse("resource slot", offsetof(Vorn_State, mResBlockIndex), s.mResBlockIndex,
               "not a filled slot (0 to 13 but 7 and 12)");
    }
    // Frame numbers (and, in a won fight, a stamp count): never below 0 in a record the game wrote.
    // The brains subtract them from the frame counter.
    const struct
    {
        const char* name;
        std::size_t offset;
        s32 value;
    } frames[] = {
        {"timer", offsetof(Vorn_State, mTimer), s.mTimer},
        {"control timer", offsetof(Vorn_State, mControlTimer), s.mControlTimer},
        {"end of the sight's grace", offsetof(Vorn_State, mLostSightUntil), s.mLostSightUntil},
        {"next charge", offsetof(Vorn_State, mChargeNotBefore), s.mChargeNotBefore},
        {"last call", offsetof(Vorn_State, mLastCallTime), s.mLastCallTime},
    };
    for (const auto& f : frames)
    {
        if (f.value < 0)
        {
            Refuse(f.name, f.offset, f.value, "a frame number below 0");
        }
    }
    // The camera the beast hands back is asked of the map only by a possessed beast.
    const bool possessed = s.mIsControlled != 0 || s.mBrainIndex == Vorn::eBrainPossessed_5;
    if (possessed && !LevelHasPath(s.mReturnLevel, s.mReturnPath))
    {
        Quicksave_RecordFault(kRecordName, "return camera", offsetof(Vorn_State, mReturnLevel),
                              "level " + std::to_string(s.mReturnLevel) + " path " + std::to_string(s.mReturnPath),
                              "not a level and path of the level table");
    }
}

// The saved frame must lie in the frame table of the motion it shows. Checked once the beast's
// blocks are loaded and before anything is built.
void ValidateFrame(const Vorn_State& s)
{
    const s16 motion = static_cast<s16>(s.mAnimMotion);
    const FlatAnimRecord record = AnimRec_Mivo(sVorn_motion_anim_ids[motion]);
    BeastSave::ValidateSavedFrame(kRecordName, kVornResourceIds[Vorn::ResBlockIndexOfMotion(motion)],
                                  record.mFrameTableOffset, motion, offsetof(Vorn_State, mAnimMotion),
                                  static_cast<s16>(s.mCurrentFrame), offsetof(Vorn_State, mCurrentFrame));
}

using BeastSave::ReferenceStableId;

} // namespace

s32 Vorn::vGetSaveState_4AB020(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Vorn_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    BeastSave::WriteSavedBody(s, *this, MivoTypes::eVorn_112);
    s.mIsControlled = this == sControlledCharacter_5C1B8C ? 1 : 0;
    s.mVornTlvInfo = mVornTlvInfo;
    s.mBrainIndex = BrainIndex();
    s.mBrainSubState = mBrainSubState;
    s.mTargetTlvInfo = ReferenceStableId(mTargetId);
    s.mFightTargetTlvInfo = ReferenceStableId(mFightTargetId);
    s.mTimer = mTimer;
    s.mControlTimer = mControlTimer;
    s.mFallDrag = mFallDrag;
    s.mResBlockIndex = mResBlockIndex;
    s.mLostSightUntil = mLostSightUntil;
    s.mChargeNotBefore = mChargeNotBefore;
    s.mLastCallTime = mLastCallTime;
    s.mBattleSoundChannels = mBattleSoundChannels;
    s.mChantHeld = mChantHeld;
    s.mReturnLevel = mReturnLevel;
    s.mReturnPath = mReturnPath;
    s.mReturnCamera = mReturnCamera;
    // The byte sign-extended, as the record keeps it.
    s.mInputButtons = InputObject::KeyboardInputToPsxButtons_45EF70(static_cast<s32>(mInput));
    s.mCreatedFrame = mCreatedFrame;
    s.mRoused = mRoused;
    s.mLastWordHeard = mLastWordHeard;
    s.mPrevX = mPrevX;
    s.mPrevY = mPrevY;
    s.mResponses = mResponses;
    s.mSavedWordA = mSavedWordA;
    s.mSavedWordB = mSavedWordB;
    s.mVornFlags = static_cast<u16>(mVornFlags & kSavedFlags);
    std::memcpy(pBuffer, &s, sizeof(s));
    return kSaveStateSize;
}

s32 Vorn::CreateFromSaveState_4A70A0(const u8* pBuffer, std::size_t bytesLeft)
{
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(bytesLeft) + " bytes", "needs 160");
    }
    Vorn_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    ValidateRecord(s);

    // A beast a spawner made carries the spawner's record id.
    const u32 key = static_cast<u32>(s.mVornTlvInfo);
    constexpr const char* kOwnRecord = "own record (offset 68)";
    if (!Quicksave_RecordFromReference(key, TlvTypes::Vorn_41, TlvTypes::VornSpawner_102, kRecordName, kOwnRecord))
    {
        LOG_WARNING("Vorn save record: no record " << key << " in the loaded path; the beast is left out");
        return kSaveStateSize;
    }
    if (!LoadedAnim(kVornResourceIds[0]))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::VornList), nullptr);
    }
    ValidateFrame(s);

    // A load may compact the heap and move the record: it is looked up again.
    Path_TLV* tlv =
        Quicksave_RecordFromReference(key, TlvTypes::Vorn_41, TlvTypes::VornSpawner_102, kRecordName, kOwnRecord);
    auto* vorn = tlv ? mivo_new<Vorn>() : nullptr;
    if (!vorn)
    {
        return kSaveStateSize;
    }
    vorn->ctor_4A3C40(tlv, s.mVornTlvInfo, VornSpawnDirection::eAtRecord_0);
    if (vorn->mFlags.Get(kDead))
    {
        // Without its standing animation the beast went at once.
        return kSaveStateSize;
    }

    if (s.mIsControlled)
    {
        sControlledCharacter_5C1B8C = vorn;
        // The steered beast is the possessed one: the others chase it rather than fight it.
        vorn->mLivingFlags |= kPossessed;
    }
    BeastSave::RestoreSavedPlace(*vorn, s);
    vorn->mFallDrag = s.mFallDrag;
    // The first update finds the line of the saved type again and the references' objects.
    BeastSave::RestoreSavedMotion(*vorn, s, [vorn] { vorn->vUpdateAnim_4A34F0(); });
    vorn->mControlTimer = s.mControlTimer;
    vorn->mTimer = s.mTimer;
    vorn->mVornTlvInfo = s.mVornTlvInfo;

    vorn->SetBrain(sVorn_brain_table[s.mBrainIndex]);
    vorn->mBrainSubState = s.mBrainSubState;
    vorn->mTargetId = s.mTargetTlvInfo;
    vorn->mFightTargetId = s.mFightTargetTlvInfo;
    vorn->mResBlockIndex = s.mResBlockIndex;
    vorn->mLostSightUntil = s.mLostSightUntil;
    vorn->mChargeNotBefore = s.mChargeNotBefore;
    vorn->mLastCallTime = s.mLastCallTime;
    vorn->mBattleSoundChannels = s.mBattleSoundChannels;
    vorn->mChantHeld = s.mChantHeld;
    vorn->mReturnLevel = s.mReturnLevel;
    vorn->mReturnPath = s.mReturnPath;
    vorn->mReturnCamera = s.mReturnCamera;
    vorn->mInput = InputObject::PsxButtonsToKeyboardInput_45EE40(static_cast<u32>(static_cast<s32>(s.mInputButtons)));
    vorn->mCreatedFrame = s.mCreatedFrame;
    vorn->mRoused = s.mRoused;
    vorn->mLastWordHeard = s.mLastWordHeard;
    vorn->mPrevX = s.mPrevX;
    vorn->mPrevY = s.mPrevY;
    vorn->mResponses = s.mResponses;
    vorn->mSavedWordA = s.mSavedWordA;
    vorn->mSavedWordB = s.mSavedWordB;
    vorn->mVornFlags = static_cast<u16>((vorn->mVornFlags & ~kSavedFlags) | (s.mVornFlags & kSavedFlags));
    return kSaveStateSize;
}
