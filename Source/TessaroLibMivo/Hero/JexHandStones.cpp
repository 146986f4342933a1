// The hero at a hand stone (a movie, or a tour of other cameras behind an iris and full-screen
// fades) and at the grenade and brew machines.
#include "Hero/Jex.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/CircularFade.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Logging/Logging.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Map/PathTables.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/Movie.hpp"
#include "Sound/GameSound.hpp"

using namespace JexMotionSupport;

// Runs the hero's hand stone as a state machine kept in mActionState that moves on by at most one
// state per call, and the two machines as waits on an animation or a counter. Touching a stone
// copies its record into the hero's fields and closes an iris. A movie stone then goes through
// states 2 and 3, while a camera stone loops between 4 and 5, leaves through 6 and 7, and joins
// the same state 3. The iris and the fade are kept between calls as object ids and looked up again
// on each call. The hum's channel mask is the one thing kept outside the hero, and it has to
// outlive the touch so that a later state can stop the sound.
u32 sHandstoneSoundChannels_5C2C68 = 0;

namespace {

// Movie stone (kind 27): movie id, then two words kept as destinations; the second starts the s32
// switch id.
constexpr s32 kMovieStoneMovieId = 16;
constexpr s32 kMovieStoneFirstWord = 18;
constexpr s32 kMovieStoneSwitchId = 20;
// Camera stone (kind 61): a word kept as the movie id, three cameras, then the s32 switch id.
constexpr s32 kCameraStoneFirstWord = 16;
constexpr s32 kCameraStoneSwitchId = 24;
constexpr s32 kCameraStoneWords = 5;

// Ids 0 and 1 are the fixed switches; a record names no switch with them.
constexpr s32 kFirstSettableSwitch = 2;
constexpr s32 kLastSwitch = kSwitchStatesCount - 1;

constexpr s32 kSpotlightResource = 316;
constexpr s16 kIrisSound = 84;
constexpr s16 kIrisVolume = 90;
constexpr s16 kHumSound = 12;
constexpr s16 kHumVolume = 127;
constexpr s32 kHumPitch = -300;

// This slot of mDestination lies clear of entries 0 to 3, which the record fills, so the camera to
// return to survives the whole tour.
constexpr s32 kReturnCameraEntry = 12;
constexpr s32 kLastTourEntry = 2;

constexpr Layer kFadeLayer = static_cast<Layer>(40);
constexpr s16 kFadeSpeed = 8;
constexpr s16 kFadeFromBlack = 0;
constexpr s16 kFadeToBlack = 1;

constexpr s16 kIrisClosing = 1;
constexpr s16 kIrisOpening = 0;

// Hand-stone states (mActionState).
constexpr u16 kTouching = 0;
constexpr u16 kIrisClosingState = 1;
constexpr u16 kMoviePlaying = 2;
constexpr u16 kIrisOpeningState = 3;
constexpr u16 kCameraShown = 4;
constexpr u16 kCameraLeaving = 5;
constexpr u16 kTourEnding = 6;
constexpr u16 kBackAtHero = 7;

constexpr s16 kHandStoneEndMotion = 87;
constexpr s16 kBrewEndMotion = 90;

constexpr s16 kBrewPourFrame = 8;
constexpr s16 kBrewServesSound = 116;
constexpr s16 kBrewEmptySound = 118;
constexpr s16 kBrewTakenSound = 117;
constexpr s16 kBrewBubbleSound = 119;
constexpr u16 kBrewLastState = 36;
constexpr u16 kBrewBubbleEvery = 6;
// Bubbles sound at states 12, 18, 24, 30 and 36, with pitches rising from 12 * 32 = 384 to 36 * 32
// = 1152.
constexpr u16 kBrewFirstBubble = 12;
constexpr s32 kBrewPitchPerState = 32;

const FixedPoint kFullScale = FP_FromInteger(1);

SoundEffect Sfx(s16 id)
{
    return static_cast<SoundEffect>(id);
}

bool AnimationEnded(const Jex& hero)
{
    return (hero.mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached) != 0;
}

// The cast gives null for an object of another type as well as for a null lookup, so callers have
// one case to test.
CircularFade* IrisById(s32 id)
{
    return dynamic_cast<CircularFade*>(FindById(id));
}

// A fade that is gone has nothing left to wait for.
bool IrisDone(CircularFade* iris)
{
    return !iris || iris->vDone_4CE0B0();
}

// Only the flip bit is replaced: it is cleared in the iris first, since OR alone could never turn
// a set bit off.
void CopyFacing(const Jex& hero, CircularFade& iris)
{
    iris.mAnimation.mAnimFlags = (iris.mAnimation.mAnimFlags & ~static_cast<u32>(AnimationBase::eBit5_FlipX)) |
                                 (hero.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
}

// Only marks the object dead and accepts null. Nothing is freed here, so callers also reset the
// stored id or overwrite it with that of a new fade.
void KillObject(BaseGameObject* obj)
{
    if (obj)
    {
        obj->mFlags.Set(BaseGameObject::kDead);
    }
}

// Returns the id to store in mHandStoneFadeId, or -1 if the fade could not be allocated.
s32 NewFadeFromBlack()
{
    auto* fade = mivo_new<DeathFadeOut>();
    if (!fade)
    {
        return -1;
    }
    fade->ctor_427030(kFadeLayer, kFadeFromBlack, 0, kFadeSpeed, TPageAbr::eBlend_2);
    return fade->mObjectId;
}

// The mask is zeroed after the stop, which makes a second call harmless. A camera stone relies on
// this: it stops the hum in state 7 and passes through here again in state 3.
void StopHum()
{
    if (sHandstoneSoundChannels_5C2C68)
    {
        SND_Stop_Channels_Mask_4CA810(sHandstoneSoundChannels_5C2C68);
        sHandstoneSoundChannels_5C2C68 = 0;
    }
}

// The level and path are the hero's own, so a stone can only show cameras of the path he stands
// in. The change is instant because the screen is already covered by the iris or by black.
void RequestCamera(const Jex& hero, s16 camera)
{
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(hero.mLevelId), hero.mPathId, camera,
                                    CameraSwapEffects::eInstantChange_0, 0, 0);
}

// The switch a hand stone names is an s32 over two record words. Only the settable ids act: a
// value cut to 16 bits would set a switch the level never named.
void SetHandStoneSwitch(const Path_TLV* record, s32 offset)
{
    const s32 id = ReadRecordField<s32>(record, offset);
    // The test is made on the full 32 bits: 65538, for example, is refused here, while cut to 16
    // bits it would become switch 2.
    if (id >= kFirstSettableSwitch && id <= kLastSwitch)
    {
        SwitchStates_Set_465FF0(static_cast<u16>(id), 1);
    }
    else if (id < 0 || id > kLastSwitch)
    {
        // Ids 0 and 1 reach neither branch: they are accepted silently as naming no switch, and
        // only ids outside the table are logged.
        LOG_WARNING("Hand stone record of kind " << static_cast<s32>(record->mTlvType) << " at ("
                                                 << record->mTopLeft.x << ", " << record->mTopLeft.y
                                                 << ") names switch " << id << ", outside 0 to " << kLastSwitch
                                                 << ": no switch is set");
    }
}

// Its one caller is state 3, where both kinds of stone finish, so the spotlight fetched at the
// touch is given back once for each visit that runs to its end.
void ReleaseSpotlight()
{
    if (u8** spotlight = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kSpotlightResource,
                                                                   0, 0))
    {
        ResourceManager::FreeResource_49C330(spotlight);
    }
}

} // namespace

// Expects mActionState to be 0 when the motion starts, or the touch is never handled. Each case
// returns after its own work, so a new state is first acted on in the next call. A state above 7
// does nothing.
void Jex::Motion_86_HandstoneBegin_45BD00()
{
    CircularFade* iris = IrisById(mCircularFadeId);
    DeathFadeOut* fade = FadeById(mHandStoneFadeId);

    switch (mActionState)
    {
        case kTouching:
        {
            if (!AnimationEnded(*this))
            {
                return;
            }
            // Without a stone under him there is nothing to show: no iris, hum or spotlight is
            // started that nothing would end.
            Path_TLV* record = RecordAt(mPosX, mPosY, static_cast<s32>(TlvTypes::MovieHandStone_27));
            // Where both kinds of stone overlap under the hero, the movie stone wins, because the
            // camera stone is looked for only when no movie stone is found.
            if (!record)
            {
                record = RecordAt(mPosX, mPosY, static_cast<s32>(TlvTypes::HandStone_61));
            }
            mPathRecord = record;
            if (!record)
            {
                mCurrentMotion = kHandStoneEndMotion;
                return;
            }

            // The record is read first: a malformed one ends the game before anything starts.
            if (record->mTlvType == TlvTypes::MovieHandStone_27)
            {
                mHandStoneMovieId = ReadRecordField<s16>(record, kMovieStoneMovieId);
                mDestination[0] = ReadRecordField<s16>(record, kMovieStoneFirstWord);
                mDestination[1] = ReadRecordField<s16>(record, kMovieStoneSwitchId);
                SetHandStoneSwitch(record, kMovieStoneSwitchId);
            }
            else
            {
                mHandStoneMovieId = ReadRecordField<s16>(record, kCameraStoneFirstWord);
                // Counting from 1 to 4 reads offsets 18, 20, 22 and 24 into mDestination[0] to
                // [3]. The last word is also the start of the switch id; the tour never shows it,
                // as its index stops at 2.
                for (s32 i = 1; i < kCameraStoneWords; ++i)
                {
                    mDestination[i - 1] = ReadRecordField<s16>(record, kCameraStoneFirstWord + 2 * i);
                }
                SetHandStoneSwitch(record, kCameraStoneSwitchId);
            }
            ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kSpotlightResource, 1, 0);
            if (CircularFade* closing = Make_Circular_Fade_4CE8C0(mPosX, mPosY, mSpriteScale, kIrisClosing, 0, 0))
            {
                CopyFacing(*this, *closing);
                mCircularFadeId = closing->mObjectId;
            }
            mActionState = kIrisClosingState;
            SFX_Play_46FA90(Sfx(kIrisSound), kIrisVolume, kFullScale);
            sHandstoneSoundChannels_5C2C68 =
                static_cast<u32>(SFX_Play_46FBA0(Sfx(kHumSound), kHumVolume, kHumPitch, kFullScale));

            // The kind is kept in the hero so that the next state can choose between movie and
            // tour without going back to the record.
            mHandStoneRecordType = static_cast<s32>(record->mTlvType);
            return;
        }

        case kIrisClosingState:
            if (!IrisDone(iris))
            {
                return;
            }
            if (mHandStoneRecordType == static_cast<s32>(TlvTypes::MovieHandStone_27))
            {
                if (pScreenManager_5BB5F4)
                {
                    pScreenManager_5BB5F4->mScreenFlags |= ScreenManager::kRenderEnabled;
                }
                const LevelIds level = static_cast<LevelIds>(gMap_5C3030.currentLevel);
                const FmvInfo* movie = Path_Get_FMV_Record_460F70(level, static_cast<u16>(mHandStoneMovieId));
                if (!movie)
                {
                    LOG_ERROR("Hand stone names movie " << mHandStoneMovieId << " which level "
                                                        << gMap_5C3030.currentLevel
                                                        << " has no record of: no movie is played");
                }
                else
                {
                    u32 position = 0;
                    // Only the start position is wanted, so every other output is passed as null.
                    Get_fmvs_sectors_494460(movie->fmvFileName, nullptr, nullptr, &position, nullptr, nullptr);
                    sLevelId_dword_5CA408 = gMap_5C3030.currentLevel;
                    if (Movie* player = mivo_new<Movie>())
                    {
                        player->ctor_4DFDE0(movie->fmvParam1, position, static_cast<s16>(movie->fmvFlags & 1),
                                            movie->fmvParam2, movie->fmvParam3);
                    }
                }
                // This state is entered even when no movie was started. State 2 then finds nothing
                // to wait for, unless another movie is running, and opens the iris again, so the
                // hero is not left behind a closed one.
                mActionState = kMoviePlaying;
                return;
            }
            // The hero stays hidden for the whole tour, and state 6 draws him again just before
            // his own camera is requested.
            mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit3_Render);
            // Entry 0 is requested a few lines below, so the next camera to show is entry 1.
            mHandStoneCamIndex = 1;
            mActionState = kCameraShown;
            KillObject(iris);
            mCircularFadeId = -1;
            mHandStoneFadeId = NewFadeFromBlack();
            // Saved before the request below, while the current camera is still the one the hero
            // stands in.
            mDestination[kReturnCameraEntry] = gMap_5C3030.currentCamera;
            RequestCamera(*this, mDestination[0]);
            return;

        case kMoviePlaying:
            if (sMovie_ref_count_BB4AE4)
            {
                return;
            }
            gPsxDisplay_5C1130.PutCurrentDispEnv_41DFA0();
            if (pScreenManager_5BB5F4)
            {
                const Camera* current = gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
                if (current && current->cameraImage)
                {
                    // The room's picture is unpacked into video memory again before the iris
                    // opens, so that the iris reveals the room and not what the movie left there.
                    pScreenManager_5BB5F4->DecompressCameraToVRam_40EF60(
                        reinterpret_cast<u16**>(current->cameraImage));
                }
                pScreenManager_5BB5F4->mScreenFlags |= ScreenManager::kRenderEnabled;
            }
            if (iris)
            {
                // The iris that closed before the movie is turned round and reused. A camera stone
                // killed its iris in state 1, so it has to make a new one in state 7.
                iris->vFadeIn_4CE300(kIrisOpening, 0);
            }
            mActionState = kIrisOpeningState;
            return;

        case kIrisOpeningState:
            if (!IrisDone(iris))
            {
                return;
            }
            KillObject(iris);
            mCircularFadeId = -1;
            mCurrentMotion = kHandStoneEndMotion;
            StopHum();
            ReleaseSpotlight();
            return;

        case kCameraShown:
            // Presses are ignored until the fade from black is over, so one press cannot skip a
            // camera before it has been seen.
            if (!FadeDone(fade))
            {
                return;
            }
            // Both buttons do the same thing: they move on to the next camera, and neither cuts
            // the tour short.
            if (PressedWord() & (Cmd::eConfirm | Cmd::eBack))
            {
                if (fade)
                {
                    // The same fade object is restarted towards black, and state 5 waits for it
                    // before changing the camera.
                    fade->Init_427140(kFadeLayer, kFadeToBlack, 0, kFadeSpeed);
                }
                mActionState = kCameraLeaving;
                SFX_Play_46FA90(Sfx(kIrisSound), kIrisVolume, kFullScale);
            }
            return;

        case kCameraLeaving:
            if (!FadeDone(fade))
            {
                return;
            }
            // The index comes from a save too: only the three camera entries are read.
            if (mHandStoneCamIndex >= 0 && mHandStoneCamIndex <= kLastTourEntry &&
                mDestination[mHandStoneCamIndex] != 0)
            {
                // With entries 5, 7 and 0, camera 5 was shown from state 1, 7 is shown here, and
                // the 0 ends the tour. With three cameras set, the index reaches 3 after the last
                // one and the range test ends it.
                mActionState = kCameraShown;
                KillObject(fade);
                mHandStoneFadeId = NewFadeFromBlack();
                RequestCamera(*this, mDestination[mHandStoneCamIndex]);
                mHandStoneCamIndex++;
            }
            else
            {
                // The black fade is left alive here, so the screen stays dark while the hero's
                // camera is brought back. State 7 kills it one call after that request.
                mActionState = kTourEnding;
            }
            return;

        case kTourEnding:
            if (!FadeDone(fade))
            {
                return;
            }
            mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
            mActionState = kBackAtHero;
            RequestCamera(*this, mDestination[kReturnCameraEntry]);
            return;

        case kBackAtHero:
            KillObject(fade);
            mHandStoneFadeId = -1;
            if (CircularFade* opening = Make_Circular_Fade_4CE8C0(mPosX, mPosY, mSpriteScale, kIrisOpening, 0, 0))
            {
                CopyFacing(*this, *opening);
                mCircularFadeId = opening->mObjectId;
            }
            // From here a camera stone ends as a movie stone does: state 3 waits for the iris,
            // kills it and moves to motion 87.
            mActionState = kIrisOpeningState;
            StopHum();
            return;

        default:
            return;
    }
}

void Jex::Motion_87_HandstoneEnd_45C4F0()
{
    if (AnimationEnded(*this))
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_88_GrenadeMachineUse_45C510()
{
    if (AnimationEnded(*this))
    {
        ToIdle_44E6B0();
    }
}

// State 0 plays the pouring animation. After a successful take the state itself becomes a counter:
// it runs from 1 to 36, one step per call, and the call that finds 37 ends the motion. A failed
// take skips the count and ends at once.
void Jex::Motion_89_BrewMachineBegin_4584C0()
{
    if (mActionState == 0)
    {
        if (mAnimation.mCurrentFrame == kBrewPourFrame)
        {
            // This answer only picks the sound. The machine is asked again with 1 on the last
            // frame, and that second answer decides whether the bubbling follows.
            SFX_Play_46FA90(Sfx(GetEvilFart_4585F0(0) ? kBrewServesSound : kBrewEmptySound), 0, kFullScale);
        }
        if (AtLastFrame())
        {
            if (GetEvilFart_4585F0(1))
            {
                SFX_Play_46FA90(Sfx(kBrewTakenSound), 0, kFullScale);
                mActionState = 1;
            }
            else
            {
                mCurrentMotion = kBrewEndMotion;
            }
        }
        return;
    }

    if (mActionState > kBrewLastState)
    {
        mCurrentMotion = kBrewEndMotion;
        return;
    }
    if (mActionState >= kBrewFirstBubble && mActionState % kBrewBubbleEvery == 0)
    {
        SFX_Play_46FBA0(Sfx(kBrewBubbleSound), 0, mActionState * kBrewPitchPerState, kFullScale);
    }
    mActionState++;
}

void Jex::Motion_90_BrewMachineEnd_4585B0()
{
    if (AnimationEnded(*this))
    {
        // This motion does not go through ToIdle as the two above do, so it raises the flag
        // itself. The flag tells code that tests the end-reached bit, such as the knockbacks'
        // EndReached, that the bit still belongs to the old motion.
        mLivingFlags |= kMotionChanged;
        mCurrentMotion = 0;
        mMotionCounter = 1;
    }
}
