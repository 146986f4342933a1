/*
 * Runs a bomb on the floor as a small state machine: mState says what it is doing and
 * mNextStateFrame the absolute frame at which Update acts next. Steps, presses, thrown items and
 * damage all change that pair, and the destructor reads it to tell the path record whether the
 * bomb went off. The record's digit pattern drives the light, and the count of red flashes left
 * decides whether a press defuses or detonates. A death reset or distance passes the record
 * whether the bomb was switched, which the constructor reads when it builds the bomb again; a save
 * record is laid over a freshly constructed bomb.
 */
#include "Hazards/UXB.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/FloorExplosive.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr s32 kJexBlowResourceId = 25;
constexpr s32 kDogBlowResourceId = 576;
constexpr s32 kJexPressResourceId = 13;
constexpr s32 kDebrisResourceId = 1105;
constexpr s32 kBlastResourceId = 300;
constexpr s32 kBodyBundleResourceId = 1037;

// Bits of the record's disabled resources: a set bit means the matching blow animation is neither
// loaded nor held.
constexpr u16 kDisableJexBlow = 0x1;
constexpr u16 kDisableDogBlow = 0x2;

constexpr u16 kDefaultPatternLength = 1;
// Four digits keep the largest divisor in DigitAt at 1000, well inside a u16.
constexpr u16 kMostPatternLength = 4;
// All digits are 1, so whichever length the record gives, each digit read is one red flash
// followed by a green one.
constexpr u16 kDefaultPattern = 11111;

constexpr s16 kFullSizeLayer = 35;
constexpr s16 kHalfSizeLayer = 16;

constexpr u8 kLightTint = 128;
constexpr s32 kLightBlend = 1;
// The light sits this far above the bomb's position at full size.
constexpr s32 kLightHeight = 17;

constexpr SoundEffect kSfxGreen = static_cast<SoundEffect>(2);
constexpr SoundEffect kSfxRed = static_cast<SoundEffect>(3);
constexpr s16 kSfxVolume = 35;

// These are added to the current frame to give the next deadline. One rest and one flash together
// take 10 + 2 = 12 frames.
constexpr u32 kFlashFrames = 2;
constexpr u32 kRestFrames = 10;
constexpr u32 kFuseFrames = 2;
// A defused bomb cannot be re-armed before this many frames.
constexpr u32 kDefuseFrames = 10;
constexpr s32 kRearmDelay = 6;

// Contact: the toucher's feet may lie this far below the bomb's box.
constexpr s32 kContactTolerance = 5;

// A bomb further than this from the controlled character at a screen change goes.
constexpr s32 kFarVertically = 520;
constexpr s32 kFarHorizontally = 750;

const TintEntry kTintTable[] = {
    {2, 137, 137, 137},
    {-1, 127, 127, 127},
};

// Deadlines are stored as values of this running counter, not as remaining time, so a test is
// simply Now() >= mNextStateFrame.
u32 Now()
{
    return sGnFrame_5C1B84;
}

// The constructor and the save loader both take the length from here, so a saved digit index is
// checked against the same limit the rebuilt bomb will use.
u16 PatternLengthOfRecord(const Path_TLV* pTlv)
{
    const u16 length = ReadRecordField<u16>(pTlv, UXBRecord::kPatternLength);
    return length >= 1 && length <= kMostPatternLength ? length : kDefaultPatternLength;
}

// The u16 result holds up to 10000, so the exponent must not exceed 4; DigitAt passes at most 3
// for an index inside the pattern.
u16 Pow10(u16 exponent)
{
    u16 value = 1;
    for (u16 i = 0; i < exponent; ++i)
    {
        value = static_cast<u16>(value * 10);
    }
    return value;
}

} // namespace

void UXB::ctor_4DE9A0(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 patternLength = PatternLengthOfRecord(pTlv);
    const u16 pattern = ReadRecordField<u16>(pTlv, UXBRecord::kPattern);
    const u16 scale = ReadRecordField<u16>(pTlv, UXBRecord::kScale);
    const u16 startState = ReadRecordField<u16>(pTlv, UXBRecord::kStartState);
    const u16 disabledResources = ReadRecordField<u16>(pTlv, UXBRecord::kDisabledResources);

    ctor_408240(0);
    SetType(MivoTypes::eUXB_143);

    const FlatAnimRecord body = AnimRec_Mivo(kAnimBodyArmed);
    mBodyResource = Add_Resource_4DC130(ResourceManager::Resource_Anim, body.mResourceId);
    Animation_Init_424E10(body.mFrameTableOffset, body.mMaxW, body.mMaxH, mBodyResource, 1, 1);
    // Must be noted before the light is set up, because a failing light raises the same flag.
    // Afterwards the flag alone no longer tells whether the body got into the lists.
    mBodyListed = !mFlags.Get(kListAddFailed);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mBlendMode = 0;
    SetTint_425600(kTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    mFlags.Set(kInteractive);
    mBombFlags = 0;
    mState = eArmedResting_0;

    mPatternLength = patternLength;
    mPattern = pattern ? pattern : kDefaultPattern;
    mPatternIndex = 0;
    // DigitAt divides by a power taken from mPatternLength and reads mPattern, so both have to be
    // set by now.
    mRedBlinkCount = DigitAt(0);

    if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
        mAnimation.mRenderLayer = kFullSizeLayer;
    }
    else if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
        mAnimation.mRenderLayer = kHalfSizeLayer;
    }

    InitBlinkAnim_4DEED0();

    // The state byte is relative to the record's start state: set, it means the opposite of
    // startState. mStartState still takes the record's value in both branches, so a bomb that is
    // left again untouched compares as switched once more and the byte stays right.
    if (pTlv->mTlvState != 0)
    {
        if (startState == 0)
        {
            // Defused when it was last left.
            LightGreen();
            SetLight(kAnimLightResting);
            PlaySFX_4DE930(kSfxGreen);
            SetBody(kAnimBodyDefused);
            mState = eDefused_3;
            mStartState = eArmedResting_0;
        }
        else
        {
            // Re-armed when it was last left.
            mStartState = eDefused_3;
        }
    }
    else if (startState == 0)
    {
        mStartState = eArmedResting_0;
        mState = eArmedResting_0;
    }
    else
    {
        LightGreen();
        SetLight(kAnimLightResting);
        SetBody(kAnimBodyDefused);
        mStartState = eDefused_3;
        mState = eDefused_3;
    }

    PlaceOnFloorOfRecord(*this, pTlv);

    mTlvInfo = tlvInfo;
    // The deadline is already reached, so an armed bomb nobody touches starts its first flash at
    // its first update, and one placed defused can be re-armed without the 10-frame wait.
    mNextStateFrame = Now();
    mDisabledResources = disabledResources;
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kJexPressResourceId);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kDebrisResourceId);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kBlastResourceId);
    Add_Resource_4DC130(ResourceManager::Resource_Palt, kGreenPaletteId);
    if (!(mDisabledResources & kDisableJexBlow))
    {
        Add_Resource_4DC130(ResourceManager::Resource_Anim, kJexBlowResourceId);
    }
    if (!(mDisabledResources & kDisableDogBlow))
    {
        Add_Resource_4DC130(ResourceManager::Resource_Anim, kDogBlowResourceId);
    }

    mFlags.Set(kInteractive);
    mVisualFlags |= kPurpleLightTarget;

    SetPickUpRectangle();
}

// Sets up the light as a second animation beside the body's. mLightReady becomes true only once
// everything has succeeded, and the other methods test it before they touch mFlashAnimation.
void UXB::InitBlinkAnim_4DEED0()
{
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimLightResting);
    mLightResource = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    if (!mLightResource || !mFlashAnimation.Init_40A030(rec.mFrameTableOffset, gObjList_animations_5C1A24, this,
                                                        rec.mMaxW, rec.mMaxH, mLightResource, 1, 0, 0))
    {
        // It may hold video memory or a palette already.
        mFlashAnimation.vCleanUp_40C630();
        mFlashAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mFlags.Set(kListAddFailed);
        return;
    }
    if (mFlashAnimation.mPalDepth == 0)
    {
        // The light's colours are its palettes: a light without one cannot show them.
        Sys_FatalError("UXB: the light's animation (AnimId 883) has no palette to show red and green with");
    }
    mLightReady = true;
    TintLight(mFlashAnimation, *this, kLightTint);
    mFlashAnimation.mBlendMode = kLightBlend;
}

void UXB::dtor_4DEF60()
{
    // The state alone is not enough: a bomb removed while its fuse still burns has not exploded.
    // With the fuse lit at frame 100 the deadline is 102, so removal at 101 passes 0 and removal
    // at 102 passes 1. The paths that explode at once set the deadline to the current frame to
    // satisfy this test.
    const bool wentOff = mState == eGoingOff_2 && Now() >= mNextStateFrame;
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, wentOff ? 1 : 0);
    // A light that failed was already cleaned up in InitBlinkAnim_4DEED0 and never became ready,
    // so it is not cleaned twice.
    if (mLightReady)
    {
        mFlashAnimation.vCleanUp_40C630();
        mLightReady = false;
    }
    mFlags.Clear(kInteractive);
    // A failed light set the list-add-failed flag, which makes the base skip this.
    if (mFlags.Get(kListAddFailed) && mBodyListed)
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mAnimation.vCleanUp_40C630();
        mBodyListed = false;
    }
}

// Counts from the left within the last mPatternLength digits. Pattern 1234 with length 4 and index
// 1 gives 1234 / 100 = 12, then 12 % 10 = 2; with length 2 the digits are 3 and 4. The index must
// be below the length, or the exponent wraps to a huge u16.
u16 UXB::DigitAt(u16 index) const
{
    return static_cast<u16>((mPattern / Pow10(static_cast<u16>(mPatternLength - index - 1))) % 10);
}

// Only the record's frame table offset is used; its resource id is not looked up here.
void UXB::SetBody(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

void UXB::SetLight(s32 animId)
{
    if (mLightReady)
    {
        mFlashAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
    }
}

// Green is a separate palette resource loaded over the light's own colours. The phase flag changes
// even without a light, since the choice of sound in Update depends on it.
void UXB::LightGreen()
{
    if (mLightReady)
    {
        mFlashAnimation.Load_Pal_40A530(
            ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Palt, kGreenPaletteId, 0, 0), 0);
    }
    mBombFlags &= static_cast<u16>(~kRedPhase);
}

// Red needs no resource of its own: the palette is read back from the light's animation data, at
// the offset its frame header gives.
void UXB::LightRed()
{
    if (mLightReady)
    {
        const FrameInfoHeader* frame = mFlashAnimation.Get_FrameHeader_40B730(-1);
        mFlashAnimation.Load_Pal_40A530(mFlashAnimation.mAnimRes,
                                        static_cast<s32>(mFlashAnimation.FrameHeaderOf(frame)->mPaletteOffset));
    }
    mBombFlags |= kRedPhase;
}

void UXB::PlaySFX_4DE930(SoundEffect id)
{
    if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        SFX_Play_46FA90(id, kSfxVolume, FP_FromInteger(1));
    }
}

// Going off counts as switched for a bomb that began defused, but not for one that began armed.
// Example: an armed bomb the hero defused has start state 0 and state 3, which gives true, and the
// constructor then builds it defused.
bool UXB::SwitchedFromStartState() const
{
    return (mStartState == eDefused_3 && mState != eDefused_3) ||
           (mStartState == eArmedResting_0 && mState == eDefused_3);
}

void UXB::Update_4DF030()
{
    // Taken once before the switch, so a state entered during this update waits for a later one
    // before it acts.
    const bool reached = Now() >= mNextStateFrame;
    switch (mState)
    {
        case eArmedResting_0:
            // Contact is tested before the timer, so a step in the frame a flash is due lights the
            // fuse instead. A defused bomb falls to the default branch and is not tested for
            // contact.
            if (IsColliding_4DF630())
            {
                mState = eGoingOff_2;
                mNextStateFrame = Now() + kFuseFrames;
            }
            else if (reached)
            {
                SetLight(kAnimLightFlashing);
                mState = eArmedFlashing_1;
                mNextStateFrame = Now() + kFlashFrames;
            }
            break;

        case eArmedFlashing_1:
            if (IsColliding_4DF630())
            {
                mState = eGoingOff_2;
                mNextStateFrame = Now() + kFuseFrames;
            }
            else if (reached)
            {
                // Runs at the end of each flash. For a digit 2 loaded below, the first red flash
                // leaves 1 and the second leaves 0 and turns the light green; the flash after that
                // is the green one, and its end finds 0 and loads the next digit. Updated every
                // frame, that is 24 frames of red and 12 of green.
                if (mRedBlinkCount != 0)
                {
                    --mRedBlinkCount;
                    if (mRedBlinkCount == 0)
                    {
                        LightGreen();
                    }
                }
                else
                {
                    // The green flash has ended: the next digit's red flashes.
                    LightRed();
                    ++mPatternIndex;
                    // Wraps to the leftmost digit, so the pattern repeats for as long as the bomb
                    // stays armed.
                    if (mPatternIndex >= mPatternLength)
                    {
                        mPatternIndex = 0;
                    }
                    // A digit 0 leaves the count at 0, so the next flash ends by moving on to the
                    // following digit with no green in between.
                    mRedBlinkCount = DigitAt(mPatternIndex);
                }
                SetLight(kAnimLightResting);
                // The phase flag was settled just above, so the step that turns the light green
                // already plays the green sound.
                PlaySFX_4DE930((mBombFlags & kRedPhase) ? kSfxRed : kSfxGreen);
                mState = eArmedResting_0;
                mNextStateFrame = Now() + kRestFrames;
            }
            break;

        case eGoingOff_2:
            if (reached)
            {
                BlowUpWhereItLies(*this);
                mFlags.Set(kDead);
            }
            break;

        default:
            break;
    }

    // A bomb whose fuse is lit, even in this same update, ignores the death reset and still
    // explodes. The others store whether they were switched before they go.
    if (mState != eGoingOff_2 && Event_Get_422C00(kEventDeathReset))
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), SwitchedFromStartState() ? 1 : 0, 1, 0);
        mFlags.Set(kDead);
    }
}

bool UXB::IsColliding_4DF630()
{
    return IsSteppedOn(*this, kContactTolerance);
}

// The outcome depends on the state first and on the red count second. The count is 0 from the end
// of the last red flash until the next digit is loaded, which is the span in which a press
// defuses.
void UXB::vOnPickUpOrSlapped_4DF540()
{
    if (mState == eGoingOff_2)
    {
        return;
    }
    // Neither the digit index, the red count nor the light is touched, so the pattern resumes
    // where the defusing stopped it. A press before the deadline falls through to the defusing
    // below and restarts the wait: defused at 100 and pressed again at 105, the bomb can be
    // re-armed from 115 instead of 110.
    if (mState == eDefused_3 && Now() >= mNextStateFrame)
    {
        mState = eArmedResting_0;
        SetUpdateDelay(kRearmDelay);
        SetBody(kAnimBodyArmed);
        PlaySFX_4DE930(kSfxRed);
        return;
    }
    if (mRedBlinkCount != 0)
    {
        mState = eGoingOff_2;
        mNextStateFrame = Now() + kFuseFrames;
        return;
    }
    SetLight(kAnimLightResting);
    PlaySFX_4DE930(kSfxGreen);
    SetBody(kAnimBodyDefusing);
    mState = eDefused_3;
    mNextStateFrame = Now() + kDefuseFrames;
}

// Explodes in any state, defused included, without the two-frame fuse. The state and the deadline
// are set for the destructor, which would otherwise report that the bomb had not gone off.
void UXB::vOnThrowableHit_4DF7B0(BaseGameObject* /*pFrom*/)
{
    BlowUpWhereItLies(*this);
    mState = eGoingOff_2;
    mFlags.Set(kDead);
    mNextStateFrame = Now();
}

// Returns 1 only when the damage sets the bomb off. A null source counts as type none and is
// refused like any type not listed.
s16 UXB::vTakeDamage_4DF850(BaseGameObject* pFrom)
{
    if (mFlags.Get(kDead))
    {
        return 0;
    }
    switch (pFrom ? pFrom->Type() : MivoTypes::eNone_0)
    {
        case MivoTypes::eJex_69:
        // These two cannot set off a defused bomb; the group below can, whatever its state.
        case MivoTypes::eTallek_110:
            if (mState == eDefused_3)
            {
                return 0;
            }
            break;

        case MivoTypes::eMineCar_89:
        case MivoTypes::eAbilityRing_104:
        case MivoTypes::eExplosion_109:
        case MivoTypes::eVortaal_121:
            break;

        default:
            return 0;
    }
    // Marked dead before the blast is made, so a damage call arriving in the meantime would return
    // 0 at the top instead of exploding the bomb again.
    mFlags.Set(kDead);
    BlowUpWhereItLies(*this);
    mState = eGoingOff_2;
    mNextStateFrame = Now();
    return 1;
}

void UXB::Render_4DF3D0(PrimHeader** ppOt)
{
    if (!(mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ||
        !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    // The light is drawn here because the base call at the end handles the body only. Its position
    // is the bomb's, made relative to the camera and raised by the scaled height: 17 at full size,
    // and at half size 8.5 floored to 8.
    if (mLightReady && pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
        const s32 lift = FP_GetExponent(FP_Floor(FP_Multiply(FP_FromInteger(kLightHeight), mSpriteScale)));
        mFlashAnimation.vRender_40B820(FP_GetExponent(FP_Subtract(mPosX, camera.x)),
                                       FP_GetExponent(FP_Subtract(mPosY, camera.y)) - lift, ppOt, 0, 0);
        // The light reaches outside the body's own rectangle, so the area it covers is invalidated
        // separately.
        PSX_RECT rect{};
        mFlashAnimation.Get_Frame_Rect_409E10(&rect);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
    Render_424B90(ppOt);
}

void UXB::ScreenChanged_4DF9C0()
{
    ScreenChanged_4DC0A0();

    // Without a controlled character nobody is far from the bomb.
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    // The flag has to be tested before the cast below, which reads a position that only animated
    // objects have.
    if (!controlled || !controlled->mFlags.Get(kIsAnimatedObject))
    {
        return;
    }
    const auto* character = static_cast<const BaseAnimatedWithPhysicsGameObject*>(controlled);
    // Either distance alone is enough, and both limits are exclusive: a character exactly 750 away
    // leaves the bomb in place.
    if (FP_Abs(FP_Subtract(character->mPosY, mPosY)) > FP_FromInteger(kFarVertically) ||
        FP_Abs(FP_Subtract(character->mPosX, mPosX)) > FP_FromInteger(kFarHorizontally))
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), SwitchedFromStartState() ? 1 : 0, 1, 0);
        mFlags.Set(kDead);
    }
}

// The pattern, its length and the scale are not written; the loader takes them from the path
// record again. The fields are copied with memcpy, so the buffer needs no particular alignment.
s32 UXB::GetSaveState_4DFD40(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eUXB_143);
    const u32 tlvInfo = static_cast<u32>(mTlvInfo);
    const u16 redPhase = (mBombFlags & kRedPhase) ? 1 : 0;
    std::memcpy(pBuffer + UXBSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + UXBSave::kTlvInfo, &tlvInfo, sizeof(tlvInfo));
    std::memcpy(pBuffer + UXBSave::kNextStateFrame, &mNextStateFrame, sizeof(mNextStateFrame));
    std::memcpy(pBuffer + UXBSave::kState, &mState, sizeof(mState));
    std::memcpy(pBuffer + UXBSave::kStartState, &mStartState, sizeof(mStartState));
    std::memcpy(pBuffer + UXBSave::kDisabledResources, &mDisabledResources, sizeof(mDisabledResources));
    std::memcpy(pBuffer + UXBSave::kPatternIndex, &mPatternIndex, sizeof(mPatternIndex));
    std::memcpy(pBuffer + UXBSave::kRedBlinkCount, &mRedBlinkCount, sizeof(mRedBlinkCount));
    std::memcpy(pBuffer + UXBSave::kRedPhase, &redPhase, sizeof(redPhase));
    return kSaveStateSize;
}

s32 UXB::CreateFromSaveState_4DFAE0(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("UXB", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 24");
    }
    // The type at offset 0 is skipped. From here the reads follow one another without a seek, so
    // their order and widths must match the UXBSave offsets, from 4 up to the end at 24.
    in.Seek(UXBSave::kTlvInfo);
    const u32 tlvInfo = in.U32();
    const u32 nextStateFrame = in.U32();
    const s16 state = in.S16();
    const s16 startState = in.S16();
    const u16 disabledResources = in.U16();
    const u16 patternIndex = in.U16();
    const u16 redBlinkCount = in.U16();
    const u16 redPhase = in.U16();
    if (state < eArmedResting_0 || state > eDefused_3)
    {
        Quicksave_RecordFault("UXB", "state", UXBSave::kState, std::to_string(state), "not 0 to 3");
    }
    if (startState != eArmedResting_0 && startState != eDefused_3)
    {
        Quicksave_RecordFault("UXB", "start state", UXBSave::kStartState, std::to_string(startState), "not 0 or 3");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::UXB_25, "UXB", "record (offset 4)");
    if (!tlv)
    {
        char reference[16];
        std::snprintf(reference, sizeof(reference), "0x%08X", static_cast<unsigned>(tlvInfo));
        LOG_WARNING("UXB save record names no record of the current path (" << reference << "): nothing is built");
        return kSaveStateSize;
    }
    const u16 patternLength = PatternLengthOfRecord(tlv);
    // This check has to wait until the record is found, because the digit count is not in the
    // save. An index at or past the count would make the exponent in DigitAt wrap.
    if (patternIndex >= patternLength)
    {
        const std::string expected = "not below the record's digit count " + std::to_string(patternLength);
        Quicksave_RecordFault("UXB", "digit index", UXBSave::kPatternIndex, std::to_string(patternIndex),
                              expected.c_str());
    }
    // Copied out before the loads below, which may move the record and leave tlv stale.
    const u16 recordDisabled = ReadRecordField<u16>(tlv, UXBRecord::kDisabledResources);

    // A file is read only when its resource is not loaded yet, so restoring several bombs does not
    // read it again while it stays loaded.
    const auto loadUnlessLoaded = [](u32 type, s32 id, FactoryFile file) {
        if (!ResourceManager::GetLoadedResource_49C2A0(type, static_cast<u32>(id), 0, 0))
        {
            ResourceManager::LoadResourceFile_49C170(FactoryFileName(file), nullptr);
        }
    };
    if (!(recordDisabled & kDisableJexBlow))
    {
        loadUnlessLoaded(ResourceManager::Resource_Anim, kJexBlowResourceId, FactoryFile::JexBlow);
    }
    if (!(recordDisabled & kDisableDogBlow))
    {
        loadUnlessLoaded(ResourceManager::Resource_Anim, kDogBlowResourceId, FactoryFile::DogBlow);
    }
    loadUnlessLoaded(ResourceManager::Resource_Anim, kBodyBundleResourceId, FactoryFile::UxbList);
    loadUnlessLoaded(ResourceManager::Resource_Anim, kBlastResourceId, FactoryFile::ExplosionList);
    // A load may compact the heap and move the record.
    tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo);
    if (!tlv)
    {
        return kSaveStateSize;
    }

    auto* bomb = mivo_new<UXB>();
    // The size is returned even when nothing is built, so the caller can still step to the next
    // record.
    if (!bomb)
    {
        return kSaveStateSize;
    }
    bomb->ctor_4DE9A0(tlv, static_cast<s32>(tlvInfo));

    if (state == eDefused_3)
    {
        bomb->LightGreen();
        bomb->SetLight(kAnimLightResting);
        bomb->SetBody(kAnimBodyDefused);
    }
    // These must come after the constructor, which sets all of them itself, for example the
    // deadline to the current frame and the red count to the first digit. The saved deadline is an
    // absolute frame, so it is meaningful only against the frame counter that belongs to the same
    // save.
    bomb->mNextStateFrame = nextStateFrame;
    bomb->mState = state;
    bomb->mStartState = startState;
    bomb->mDisabledResources = disabledResources;
    bomb->mPatternIndex = patternIndex;
    bomb->mRedBlinkCount = redBlinkCount;
    bomb->mBombFlags &= static_cast<u16>(~kRedPhase);
    if (redPhase)
    {
        bomb->mBombFlags |= kRedPhase;
    }
    return kSaveStateSize;
}
