/*
 * Decides at each update which short sequence plays as music and which as level ambience, from the
 * requested music type, the current level and the elapsed music time. A request goes to
 * PlayMusic_443460, which settles ownership and marks the type as new. The next UpdateMusic_442C20
 * that falls on a period boundary turns the type into a piece, and UpdateAmbiance_442AC0 then adds
 * ambience if that decision allows it. Volume changes take two steps: a request is recorded first,
 * and UpdateVolumeState_442A10 applies it on a later call. Create_4436C0 must run before the
 * static forwarding calls have any effect, and it leaves the controller switched off.
 */
#include "Sound/HeskMusicController.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskMath.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Map/HeskMap.hpp"
#include "Sound/HeskSound.hpp"
#include "Sound/MusicTime.hpp"

namespace Hesk {

MusicController* pMusicController_507B98 = nullptr;
u32 sMusicTime_507B9C = 0;
u32 sMusicClockBase = 0;
s32 psx_root_event_507BA0 = 0;
s16 sBackgroundMusic_seq_id_4CFFF8 = -1;

// Piece i plays sequence 41 + i.
const MusicPiece sMusicPieces[kMusicPieceCount] = {
    {41, 320}, {42, 320}, {43, 320}, {44, 320}, {45, 320}, {46, 320}, {47, 640}, {48, 640}, {49, 640}, {50, 640},
    {51, 640}, {52, 640}, {53, 640}, {54, 640}, {55, 640}, {56, 640}, {57, 640}, {58, 640}, {59, 640}, {60, 160},
    {61, 256}, {62, 256}, {63, 512}, {64, 448}, {65, 448}, {66, 448}, {67, 448}, {68, 448}, {69, 448}, {70, 256},
    {71, 256}, {72, 512}, {73, 512}, {74, 512}, {75, 1024}, {76, 640}, {77, 640}, {78, 640}, {79, 640}, {80, 640},
    {81, 640}, {82, 640}, {83, 640}, {84, 640}, {85, 640}, {86, 256}, {87, 256}, {88, 512}, {89, 640}, {90, 640},
    {91, 640}, {92, 640}, {93, 640}, {94, 640}, {95, 640}, {96, 640}, {97, 640}, {98, 640}, {99, 160}, {100, 320},
    {101, 320}, {102, 320}, {103, 512}, {104, 512}, {105, 512}, {106, 256}, {107, 256}, {108, 512}, {109, 512},
    {110, 256}, {111, 1024}, {112, 512}, {113, 512}, {114, 512}, {115, 512}, {116, 512}, {117, 512}, {118, 512},
    {119, 512}, {120, 512}, {121, 512}, {122, 512}, {123, 512}, {124, 512}, {125, 512}, {126, 512}, {127, 256},
    {128, 256}, {129, 256}, {130, 512}, {131, 320}, {132, 320}, {133, 320}, {134, 320}, {135, 320}, {136, 320},
    {137, 320}, {138, 320}, {139, 320}, {140, 320}, {141, 320}, {142, 320}, {143, 320}, {144, 320}, {145, 768},
    {146, 384}, {147, 384}, {148, 640}, {149, 640}, {150, 640}, {151, 640}, {152, 640}, {153, 640}, {154, 640},
    {155, 640}, {156, 640}, {157, 640}, {158, 176}, {159, 176}, {160, 176}, {161, 176}, {162, 176}, {163, 220},
};

namespace {
// The period is 1 rather than 0 because it becomes mPeriod, which UpdateMusic_442C20 uses as a
// divisor.
constexpr MusicLevelRow kNoLevelMusic = {-1, 1, 1};
constexpr s16 kFirstLevelTableType = 4;
} // namespace

// Types 5 and 6 play the pieces after type 4's.
const MusicLevelRow sMusicLevelTables[kMusicLevelTableCount][kMusicLevelCount] = {
    {kNoLevelMusic, {101, 20, 0}, {87, 16, 0}, {59, 20, 0}, {65, 16, 0}, {45, 16, 0}, {45, 16, 0}, kNoLevelMusic,
     {20, 20, 0}, {29, 16, 0}, kNoLevelMusic, kNoLevelMusic, kNoLevelMusic, {101, 20, 0}, {65, 16, 0}, {29, 16, 0}},
    {kNoLevelMusic, {102, 20, 0}, {88, 16, 0}, {60, 20, 0}, {66, 16, 0}, {46, 16, 0}, {46, 16, 0}, kNoLevelMusic,
     {21, 20, 0}, {30, 16, 0}, kNoLevelMusic, kNoLevelMusic, kNoLevelMusic, {102, 20, 0}, {66, 16, 0}, {30, 16, 0}},
    {kNoLevelMusic, {103, 20, 0}, {89, 16, 0}, {61, 20, 0}, {67, 16, 0}, {47, 16, 0}, {47, 16, 0}, kNoLevelMusic,
     {22, 20, 0}, {31, 16, 0}, kNoLevelMusic, kNoLevelMusic, kNoLevelMusic, {103, 20, 0}, {67, 16, 0}, {31, 16, 0}},
};

namespace {
// A limit of -1 matches at any elapsed time, and PieceAt turns piece -1 into null, so no ambience
// starts.
constexpr AmbienceEntry kNoAmbience = {-1, -1, -1};
// For the first 640 units after mBaseTime a piece from 112 to 116 is picked, and from 640 on one
// from 107 to 111. These pieces last 640 units each, so the second step follows directly after one
// piece of the first.
constexpr AmbienceLevelRow kAmbienceLevel0 = {{{640, 112, 116}, {-1, 107, 111}, kNoAmbience}, 1};
constexpr AmbienceLevelRow kAmbienceLevel1 = {{{320, 97, 100}, {640, 94, 96}, {-1, 90, 93}}, 1};
constexpr AmbienceLevelRow kAmbienceLevel5 = {{{640, 40, 44}, {-1, 35, 39}, kNoAmbience}, 1};
constexpr AmbienceLevelRow kAmbienceNone = {{kNoAmbience, kNoAmbience, kNoAmbience}, 1};
} // namespace

// Indexed by level. The last number is the repeat count handed to the sequencer and does not
// lengthen a piece's time: level 3 asks for 4 repeats, yet its next piece is still due after the
// 640 units in sMusicPieces.
const AmbienceLevelRow sAmbienceLevels[kMusicLevelCount] = {
    kAmbienceLevel0,
    kAmbienceLevel1,
    {{{512, 81, 85}, {1024, 76, 80}, {-1, 71, 75}}, 1},
    {{{640, 54, 57}, {1280, 51, 53}, {-1, 48, 50}}, 4},
    {{{512, 64, 64}, {1024, 63, 63}, {-1, 62, 62}}, 1},
    kAmbienceLevel5,
    kAmbienceLevel5,
    kAmbienceNone,
    {{{640, 14, 18}, {1280, 9, 13}, {-1, 6, 8}}, 1},
    {{{448, 27, 28}, {896, 25, 26}, {-1, 23, 24}}, 1},
    kAmbienceLevel0,
    kAmbienceNone,
    kAmbienceNone,
    kAmbienceLevel1,
    {{{-1, 68, 68}, kNoAmbience, kNoAmbience}, 1},
    {{{-1, 32, 32}, kNoAmbience, kNoAmbience}, 1},
};

namespace {

using MusicTypes = MusicController::MusicTypes;

constexpr s16 kRepeatOnce = 1;
constexpr s16 kMaxVolume = 127;
constexpr s16 kSlowFade = 30;

// Stands for an owner that has been destroyed: it is not null, so the music stays owned, and no
// object has its address.
const u8 sDepartedOwnerMark = 0;
// The mark is compared with other owners here and not dereferenced; it is no real BaseGameObject,
// so code that follows mOwner would read garbage.
BaseGameObject* DepartedOwner()
{
    return reinterpret_cast<BaseGameObject*>(const_cast<u8*>(&sDepartedOwnerMark));
}

// Signed, so that subtracting the s32 time fields, or comparing with them, never mixes signed and
// unsigned values.
s32 MusicNow()
{
    return static_cast<s32>(sMusicTime_507B9C);
}

s16 TypeValue(MusicTypes type)
{
    return static_cast<s16>(type);
}

// Null stands for silence: callers pass -1 on purpose, and any index outside 0 to 122 is treated
// the same way.
const MusicPiece* PieceAt(s32 piece)
{
    return piece >= 0 && piece < kMusicPieceCount ? &sMusicPieces[piece] : nullptr;
}

// A level outside the tables has neither level music nor ambience.
MusicLevelRow LevelTableRow(MusicTypes type, s16 level)
{
    // Type 4 gives table 0 and type 6 gives table 2; any other type falls outside the range and
    // gets the row without music.
    const s32 table = TypeValue(type) - kFirstLevelTableType;
    if (table < 0 || table >= kMusicLevelTableCount || level < 0 || level >= kMusicLevelCount)
    {
        return kNoLevelMusic;
    }
    return sMusicLevelTables[table][level];
}

const AmbienceLevelRow* AmbienceRow(s16 level)
{
    return level >= 0 && level < kMusicLevelCount ? &sAmbienceLevels[level] : nullptr;
}

// Resetting the slot to -1 makes a second call harmless, so callers need not check whether
// anything is playing.
void StopAndForget(s16& seq)
{
    if (seq >= 0)
    {
        SND_Seq_Stop_477A60(static_cast<SeqId>(seq));
    }
    seq = -1;
}

} // namespace

// The time is recomputed from the clock rather than accumulated, so calling this several times in
// one update does not make music time run faster.
void MusicController::UpdateMusicTime()
{
    sMusicTime_507B9C = MusicTime_Since(MusicTime_ClockNow(GetHeskGameAutoPlayer()), sMusicClockBase);
}

u32 MusicController::GetMusicTime()
{
    return sMusicTime_507B9C;
}

// UpdateMusicTime overwrites the same variable from the clock, so an increment made here lasts
// only until the next refresh.
void MusicController::OnRootCounter_4437D0()
{
    ++sMusicTime_507B9C;
}

// Returns 0 both when a controller already exists and when the allocation fails; the existing
// controller is left untouched.
s16 MusicController::Create_4436C0()
{
    if (pMusicController_507B98)
    {
        return 0;
    }
    MusicController* controller = hesk_new<MusicController>();
    if (!controller)
    {
        return 0;
    }
    controller->ctor();
    pMusicController_507B98 = controller;
    // Must be set before Enable below, which refreshes the music time relative to this base.
    sMusicClockBase = MusicTime_ClockNow(GetHeskGameAutoPlayer());
    psx_root_event_507BA0 = Psx_Root_Counter_49C280(kRootCounterMusic, kRootCounterInterruptClass,
                                                    kRootCounterInterruptMode, &OnRootCounter_4437D0);
    Psx_Root_Counter_49C3B0(psx_root_event_507BA0);
    Psx_Root_Counter_49C340(kRootCounterMusic);
    Psx_Root_Counter_49C360(kRootCounterMusic);
    Psx_Root_Counter_49C370(kRootCounterMusic);
    // mEnabled starts as 1, so this counts as a real change and is not dropped by the equality
    // check in Enable.
    controller->Enable(0);
    return 1;
}

void MusicController::Shutdown_4437E0()
{
    if (pMusicController_507B98)
    {
        pMusicController_507B98->SetDead();
        // Cleared at once, so the static calls do nothing from here on even if the object is
        // destroyed later.
        pMusicController_507B98 = nullptr;
        Psx_Root_Counter_Event_Free_49C2B0(kRootCounterMusic);
    }
}

void MusicController::PlayMusic_443810(MusicTypes type, BaseGameObject* owner, s16 sticky, s16 newType)
{
    if (pMusicController_507B98)
    {
        pMusicController_507B98->PlayMusic_443460(type, owner, sticky, newType);
    }
}

void MusicController::EnableMusic_443900(s16 on)
{
    if (pMusicController_507B98)
    {
        pMusicController_507B98->Enable(on);
    }
}

s16 MusicController::GetAbmientAndMusicInfo_443840(s16* ambienceSeq, s16* musicSeq, u16* timeLeft)
{
    MusicController* controller = pMusicController_507B98;
    if (!controller)
    {
        return -1;
    }
    UpdateMusicTime();
    if (ambienceSeq)
    {
        *ambienceSeq = controller->mAmbienceSeq;
    }
    if (musicSeq)
    {
        *musicSeq = controller->mMusicSeq;
    }
    if (timeLeft)
    {
        // Type 0 has no music piece of its own, so the ambience piece's end is used. With an end
        // of 1320 at time 1000 the result is 320.
        const s32 end = controller->mMusicType == MusicTypes::eNone_0 ? controller->mNextAmbienceTime
                                                                       : controller->mPieceEndTime;
        *timeLeft = static_cast<u16>(end - MusicNow());
    }
    return TypeValue(controller->mMusicType);
}

void MusicController::ClearObject(BaseGameObject* object)
{
    if (pMusicController_507B98 && object && pMusicController_507B98->mOwner == object)
    {
        // Keeping the old pointer would let a new object allocated at the same address pass as the
        // owner. Clearing it to null would let any other object take over without the priority
        // test in PlayMusic_443460.
        pMusicController_507B98->mOwner = DepartedOwner();
    }
}

void MusicController::ctor()
{
    ctor_487E10(1);
    mFlags.Set(kKeepOnDestroyAll);
    mTypeId = Types::eNone_0;
}

MusicController::~MusicController()
{
    StopAndForget(mMusicSeq);
    // After Shutdown_4437E0 the global may already point to a newer controller, which must not be
    // cleared here.
    if (pMusicController_507B98 == this)
    {
        pMusicController_507B98 = nullptr;
    }
}

// Only raises a flag; the level is compared in the next VUpdate_443300. The flag starts set and
// mLevel starts at -1, so the first update normally goes through the level-change steps.
void MusicController::VScreenChanged_443450()
{
    mScreenChanged = 1;
}

// The order matters: ownership and level are settled first, then pending volume changes, then
// music, and ambience last because it depends on the music decision's mAmbienceAllowed.
void MusicController::VUpdate_443300()
{
    UpdateMusicTime();
    if (Event_Get_417250(kEventDeathReset))
    {
        // Gives the hero a sticky hold, so while he is the owner, requests from other objects and
        // ownerless ones cannot change the type.
        mSticky = 1;
        mOwner = sActiveHero_507678;
    }
    if (mScreenChanged)
    {
        mScreenChanged = 0;
        // A screen change within the same level leaves the music running.
        if (gMap_507BA8.mCurrentLevel != mLevel)
        {
            mPieceEndTime = 0;
            mPeriod = 1;
            mLastRequestTime = MusicNow();
            mNextAmbienceTime = 0;
            mRestartAmbience = 1;
            // Owner and stickiness must be cleared before the type 0 request below, which a sticky
            // hold would refuse. If the type is already 0 that request returns early, and the
            // timing fields reset here are what start the new level's ambience.
            mOwner = nullptr;
            mSticky = 0;
            StopAndForget(mAmbienceSeq);
            StopAndForget(mMusicSeq);
            mLevel = gMap_507BA8.mCurrentLevel;
            if (mEnabled)
            {
                SetMusicVolumeDelayed(mNormalVolume, 0);
                PlayMusic_443460(MusicTypes::eNone_0, nullptr, 1, 0);
            }
        }
    }
    // Measured from the last accepted or repeated request: a type last asked for at 1000 lapses at
    // 1160. PlayMusic_443460 still refuses the change while the hold is sticky, so sticky music
    // outlives the lapse.
    if (TypeValue(mMusicType) > TypeValue(MusicTypes::eRiding_1) && MusicNow() - mLastRequestTime >= kMusicLapse)
    {
        PlayMusic_443460(MusicTypes::eNone_0, nullptr, 1, 0);
    }
    UpdateVolumeState_442A10();
    if (mEnabled)
    {
        UpdateMusic_442C20();
        UpdateAmbiance_442AC0();
    }
}

// Settles which request wins but starts no sound; an accepted change is left in mMusicType and
// mNewType for UpdateMusic_442C20 to pick up.
void MusicController::PlayMusic_443460(MusicTypes type, BaseGameObject* owner, s16 sticky, s16 newType)
{
    UpdateMusicTime();
    // Types above 1 need an owner, so an ownerless request can only lead to type 0 or 1.
    if (type != MusicTypes::eNone_0 && type != MusicTypes::eRiding_1 && !owner)
    {
        return;
    }
    // While the player controls gYarb_507680, a request for type 0 becomes the riding type,
    // including those from the lapse and from a level change.
    if (type == MusicTypes::eNone_0 && gYarb_507680 && sControlledCharacter_50767C == gYarb_507680)
    {
        type = MusicTypes::eRiding_1;
    }

    if (type == mMusicType)
    {
        if (type != MusicTypes::eNone_0)
        {
            // Objects keep their music alive by repeating the request, which restarts the
            // kMusicLapse count.
            mLastRequestTime = MusicNow();
        }
        // Only an owner sets its stickiness; an ownerless request's sticky only frees the music.
        if (owner && owner == mOwner)
        {
            mSticky = sticky;
        }
        // A pending change is never cancelled by a later request with newType 0. A nonzero newType
        // makes one-shot types play their piece again although the type is unchanged.
        if (!mNewType)
        {
            mNewType = newType;
        }
        return;
    }

    if (owner)
    {
        const bool heldByAnother = mOwner && mOwner != owner;
        // A sticky hold beats any other object. Otherwise a request that is not sticky needs at
        // least the current type's number: with type 5 held, another object's type 4 is refused
        // and its type 11 accepted, while a sticky type 4 also gets through.
        if (heldByAnother && (mSticky || (!sticky && TypeValue(type) < TypeValue(mMusicType))))
        {
            return;
        }
        mOwner = owner;
        mSticky = sticky;
    }
    else
    {
        if (mSticky)
        {
            return;
        }
        // Without sticky the type changes but the previous owner stays recorded, and its hold
        // still counts against other objects.
        if (sticky)
        {
            mOwner = nullptr;
        }
    }
    mMusicType = type;
    mLastRequestTime = MusicNow();
    // Ends the wait for the current piece, but the old mPeriod still applies, so the change lands
    // on the running music's next boundary.
    mPieceEndTime = 0;
    mNewType = 1;
}

void MusicController::Enable(s16 on)
{
    UpdateMusicTime();
    if (on == mEnabled)
    {
        return;
    }
    mEnabled = on;
    if (on)
    {
        SetMusicVolumeDelayed(mNormalVolume, 0);
        mPieceEndTime = 0;
        mNextAmbienceTime = 0;
        mLastRequestTime = MusicNow();
        // These types start over with their opening piece. One-shot types are left out, so a sting
        // that has been played is not heard again just because music was switched back on.
        if (mMusicType == MusicTypes::eNone_0 || mMusicType == MusicTypes::eVariedSting_8 ||
            mMusicType == MusicTypes::eCreatureAbout_11)
        {
            mNewType = 1;
        }
    }
    else
    {
        SetMusicVolumeDelayed(0, 0);
    }
    // Applied at once because VUpdate_443300 skips the music and ambience steps while disabled; a
    // stop request silences both sequences within this call.
    UpdateVolumeState_442A10();
}

// Records a request and returns the value the caller is to store in mTargetVolume. For an
// unchanged volume no request is made, and the 0 returned then is not a volume to apply.
s16 MusicController::SetMusicVolumeDelayed(s16 volume, s16 fadeTime)
{
    UpdateMusicTime();
    if (volume == mCurrentVolume)
    {
        return 0;
    }
    mFadeStartVolume = mCurrentVolume;
    // Ambience steps are measured from the same field, so a volume request also puts the level's
    // ambience back to its first step.
    mBaseTime = MusicNow();
    mFadeEndTime = MusicNow() + fadeTime;
    mVolumeState = volume != 0 ? eVolumeChangeRequested_3 : eStopRequested_2;
    return volume < 0 ? static_cast<s16>(0) : volume;
}

// Carries out the pending request, if there is one, and settles in the steady or idle state, so
// each request is handled once.
void MusicController::UpdateVolumeState_442A10()
{
    UpdateMusicTime();
    switch (mVolumeState)
    {
        case eIdle_0:
            // While idle the timing follows the clock.
            mNextAmbienceTime = 0;
            mBaseTime = MusicNow();
            // Keeps the requested type from lapsing while the sound is idle, so it is still
            // current when music is switched on again.
            mLastRequestTime = MusicNow();
            break;
        case eStopRequested_2:
            mVolumeState = eIdle_0;
            mCurrentVolume = 0;
            StopAndForget(mAmbienceSeq);
            StopAndForget(mMusicSeq);
            break;
        case eVolumeChangeRequested_3:
            // Sequences already playing must be told the new volume, since they were started with
            // the old one. A piece chosen while the volume goes from 70 to 100 starts at 70 and is
            // raised to 100 on the next update.
            mCurrentVolume = mTargetVolume;
            mVolumeState = eSteady_1;
            if (mAmbienceSeq >= 0)
            {
                SND_SEQ_SetVol_477970(static_cast<SeqId>(mAmbienceSeq), mCurrentVolume, mCurrentVolume);
            }
            if (mMusicSeq >= 0)
            {
                SND_SEQ_SetVol_477970(static_cast<SeqId>(mMusicSeq), mCurrentVolume, mCurrentVolume);
            }
            break;
        case eSteady_1:
        default:
            break;
    }
}

// Makes one decision: stops the old sequence, maps the type to piece, period, ambience permission
// and volume, then starts the piece. A type without a piece leaves silence or ambience.
void MusicController::UpdateMusic_442C20()
{
    UpdateMusicTime();
    // Waits for the piece to end and for a multiple of mPeriod, which keeps changes on the beat.
    // With a decision at 1000, a period of 20 and a type change at 1107, the next piece starts at
    // 1120; if no update falls on 1120 exactly, it waits for 1140. mPeriod must never be 0.
    if (MusicNow() < mPieceEndTime || (MusicNow() - mLastDecisionTime) % mPeriod != 0)
    {
        return;
    }
    StopAndForget(mMusicSeq);

    const bool newType = mNewType != 0;
    // With these defaults a type stays silent, bars ambience and is decided again at every update.
    s32 piece = -1;
    s32 period = 1;
    s16 ambience = 0;
    switch (mMusicType)
    {
        case MusicTypes::eRiding_1:
            period = mLevel == 2 ? 16 : 20;
            piece = mLevel == 2 ? 86 : mLevel == 3 ? 58 : mLevel == 8 ? 19 : -1;
            ambience = 1;
            // The ambience step runs after this one in the same update, so a fresh ambience piece
            // starts together with the riding piece.
            mRestartAmbience = 1;
            mTargetVolume = SetMusicVolumeDelayed(mNormalVolume, kSlowFade);
            break;
        case MusicTypes::eSilence_2:
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        case MusicTypes::eRandomSting_3:
            // One-shot: later decisions find newType false and leave piece at -1, so the sting is
            // followed by silence until the type changes or is asked for as new.
            if (newType)
            {
                piece = Math_RandomRange_450F20(0, 1);
            }
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        case MusicTypes::eGuardAbout_4:
        case MusicTypes::eGuardAlert_5:
        {
            const MusicLevelRow row = LevelTableRow(mMusicType, mLevel);
            piece = row.mPiece;
            period = row.mPeriod;
            ambience = row.mAmbienceAllowed;
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        }
        case MusicTypes::ePossessedGuard_6:
            if (newType)
            {
                const MusicLevelRow row = LevelTableRow(mMusicType, mLevel);
                piece = row.mPiece;
                period = row.mPeriod;
                ambience = row.mAmbienceAllowed;
                mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            }
            else
            {
                period = 20;
                ambience = 1;
                mTargetVolume = SetMusicVolumeDelayed(mNormalVolume, kSlowFade);
                // Stays set until the next decision for a new type. Returning to type 0 then lets
                // the ambience begun here play on instead of restarting it.
                mSkipAmbienceRestart = 1;
            }
            break;
        case MusicTypes::eSting_7:
            piece = 117;
            period = 22;
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, kSlowFade);
            break;
        case MusicTypes::eVariedSting_8:
            if (mLevel == 12)
            {
                piece = 102;
            }
            else
            {
                // Opens with piece 122 and goes on with random ones from 118 to 120. They last 220
                // and 176 units, both multiples of the 22-unit period, so each end is also a
                // boundary.
                if (newType)
                {
                    piece = 122;
                }
                else
                {
                    piece = Math_RandomRange_450F20(118, 120);
                }
                period = 22;
            }
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        case MusicTypes::eShortSting_9:
            piece = 121;
            period = 22;
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        case MusicTypes::eLongSting_10:
            piece = 122;
            period = 22;
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        case MusicTypes::eCreatureAbout_11:
            if (newType)
            {
                piece = mLevel == 14 ? 69 : mLevel == 15 ? 33 : 117;
                period = mLevel == 14 || mLevel == 15 ? 16 : 22;
                mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            }
            else
            {
                period = 16;
                ambience = 1;
                mTargetVolume = SetMusicVolumeDelayed(mNormalVolume, kSlowFade);
            }
            // Set on both paths, so even this type's first decision does not restart the ambience
            // timing.
            mSkipAmbienceRestart = 1;
            break;
        case MusicTypes::eCreatureChase_12:
            piece = mLevel == 14 ? 70 : mLevel == 15 ? 34 : 122;
            period = mLevel == 14 ? 16 : mLevel == 15 ? 32 : 22;
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        case MusicTypes::eStingOnce_13:
        case MusicTypes::eDeath_14:
            if (newType)
            {
                piece = mMusicType == MusicTypes::eStingOnce_13 ? 2 : 3;
            }
            mTargetVolume = SetMusicVolumeDelayed(mLoudVolume, 0);
            break;
        case MusicTypes::eLoudStingA_15:
        case MusicTypes::eLoudStingB_16:
            if (newType)
            {
                piece = mMusicType == MusicTypes::eLoudStingA_15 ? 4 : 5;
            }
            // At full volume already, SetMusicVolumeDelayed would return 0 and overwrite
            // mTargetVolume.
            if (mCurrentVolume != kMaxVolume)
            {
                mTargetVolume = SetMusicVolumeDelayed(kMaxVolume, 0);
            }
            break;
        case MusicTypes::eNone_0:
        default:
            ambience = 1;
            mTargetVolume = SetMusicVolumeDelayed(mNormalVolume, kSlowFade);
            break;
    }
    mPeriod = period;
    mAmbienceAllowed = ambience;

    if (const MusicPiece* chosen = PieceAt(piece))
    {
        mMusicSeq = chosen->mSeqId;
        mPieceEndTime = MusicNow() + chosen->mDuration;
        SND_SEQ_Play_477760(static_cast<SeqId>(mMusicSeq), kRepeatOnce, mCurrentVolume, mCurrentVolume);
    }
    else
    {
        mMusicSeq = -1;
        mPieceEndTime = 0;
    }

    mLastDecisionTime = MusicNow();
    // Cleared only after the switch has used it, so the first decision for a type sees it set and
    // later ones do not.
    if (mNewType)
    {
        mNewType = 0;
        if (mSkipAmbienceRestart)
        {
            mSkipAmbienceRestart = 0;
        }
        else
        {
            mRestartAmbience = 1;
        }
    }
}

// Runs after the music decision and starts a new ambience piece when the last one's time is up or
// a restart was asked for.
void MusicController::UpdateAmbiance_442AC0()
{
    UpdateMusicTime();
    // Returns with mRestartAmbience untouched, so a restart asked for in the same update is
    // handled by a later call.
    if (!mAmbienceAllowed && mAmbienceSeq >= 0)
    {
        StopAndForget(mAmbienceSeq);
        return;
    }
    if (mRestartAmbience)
    {
        mRestartAmbience = 0;
        mNextAmbienceTime = 0;
        mBaseTime = MusicNow();
    }
    if (MusicNow() < mNextAmbienceTime || !mAmbienceAllowed)
    {
        return;
    }
    StopAndForget(mAmbienceSeq);

    const AmbienceLevelRow* row = AmbienceRow(mLevel);
    s32 piece = -1;
    if (row && mMusicType == MusicTypes::eNone_0)
    {
        const s32 elapsed = MusicNow() - mBaseTime;
        // The first step whose limit is still ahead wins. On level 2, 300 units in gives a piece
        // from 81 to 85, 512 gives one from 76 to 80, and 1024 or more gives one from 71 to 75.
        for (const AmbienceEntry& entry : row->mEntries)
        {
            if (entry.mTimeLimit == -1 || entry.mTimeLimit > elapsed)
            {
                piece = Math_RandomRange_450F20(entry.mLowestPiece, entry.mHighestPiece);
                break;
            }
        }
    }
    else if (row)
    {
        // While another type allows ambience, the elapsed time is ignored and the level's first
        // step is used.
        piece = Math_RandomRange_450F20(row->mEntries[0].mLowestPiece, row->mEntries[0].mHighestPiece);
    }

    const MusicPiece* chosen = PieceAt(piece);
    if (!chosen)
    {
        mAmbienceSeq = -1;
        // Due again immediately, so a level without ambience is tried at each update at no cost in
        // sound.
        mNextAmbienceTime = MusicNow();
        return;
    }
    mAmbienceSeq = chosen->mSeqId;
    // row cannot be null here: without a row piece stays -1 and the function has already returned.
    SND_SEQ_Play_477760(static_cast<SeqId>(mAmbienceSeq), row->mRepeatCount, mCurrentVolume, mCurrentVolume);
    mNextAmbienceTime = MusicNow() + chosen->mDuration;
}

} // namespace Hesk
