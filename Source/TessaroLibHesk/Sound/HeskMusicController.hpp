#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// Chooses the first game's music: objects ask for a music type, and the controller turns it into
// short pieces from its tables, with level ambience pieces between them on a per-level timing.
// One object at a time may own the music. Time is counted in music units (30 a second) from the
// recorded tick, so a recording replays it.
class MusicController final : public BaseGameObject
{
public:
    // The types objects ask for; what most of them mean is up to the objects that ask.
    enum class MusicTypes : s16
    {
        eNone_0 = 0,
        eRiding_1 = 1,
        eSilence_2 = 2,
        eRandomSting_3 = 3,
        eGuardAbout_4 = 4,
        eGuardAlert_5 = 5,
        ePossessedGuard_6 = 6,
        eSting_7 = 7,
        eVariedSting_8 = 8,
        eShortSting_9 = 9,
        eLongSting_10 = 10,
        eCreatureAbout_11 = 11,
        eCreatureChase_12 = 12,
        eStingOnce_13 = 13,
        eDeath_14 = 14,
        eLoudStingA_15 = 15,
        eLoudStingB_16 = 16,
    };

    enum VolumeStates : s16
    {
        eIdle_0 = 0,
        eSteady_1 = 1,
        eStopRequested_2 = 2,
        eVolumeChangeRequested_3 = 3,
    };

    // Creates the controller, music off: 1, or 0 when one exists.
    static s16 Create_4436C0();
    static void Shutdown_4437E0();
    // Each forwards to the controller; nothing happens without one.
    static void PlayMusic_443810(MusicTypes type, BaseGameObject* owner, s16 sticky, s16 newType);
    static void EnableMusic_443900(s16 on);
    // The music type, and for each non-null out value the ambience sequence, the music sequence and
    // the units left of the piece (of the ambience piece for type 0); -1 without a controller.
    static s16 GetAbmientAndMusicInfo_443840(s16* ambienceSeq, s16* musicSeq, u16* timeLeft);
    // An owner's destruction: it stops owning the music, though the music stays owned.
    static void ClearObject(BaseGameObject* object);
    // The root-counter interrupt's callback; it is kept but never invoked.
    static void OnRootCounter_4437D0();

    static void UpdateMusicTime();
    static u32 GetMusicTime();

    void ctor();
    ~MusicController() override;

    void VUpdate() override { VUpdate_443300(); }
    void VScreenChanged() override { VScreenChanged_443450(); }

    void VUpdate_443300();
    void VScreenChanged_443450();
    void PlayMusic_443460(MusicTypes type, BaseGameObject* owner, s16 sticky, s16 newType);
    void Enable(s16 on);
    // 0 when the volume is already the current one; otherwise the volume (0 for a negative one).
    s16 SetMusicVolumeDelayed(s16 volume, s16 fadeTime);
    void UpdateVolumeState_442A10();
    void UpdateMusic_442C20();
    void UpdateAmbiance_442AC0();

    s16 mEnabled = 1;
    s16 mNormalVolume = 70;
    s16 mLoudVolume = 100;
    s16 mScreenChanged = 1;
    s16 mLevel = -1;
    BaseGameObject* mOwner = nullptr;
    s16 mSticky = 0;
    s16 mRestartAmbience = 1;
    s16 mAmbienceAllowed = 1;
    s16 mAmbienceSeq = -1;
    s32 mNextAmbienceTime = 0;
    // Start of the current ambience timing, also of a fade.
    s32 mBaseTime = 0;
    s32 mLastDecisionTime = 0;
    // Decisions come only at multiples of this many units after the last one.
    s32 mPeriod = 1;
    s16 mMusicSeq = -1;
    MusicTypes mMusicType = MusicTypes::eNone_0;
    s32 mPieceEndTime = 0;
    s32 mLastRequestTime = 0;
    // A type change not played yet.
    s16 mNewType = 0;
    // The next decision leaves the ambience timing alone.
    s16 mSkipAmbienceRestart = 0;
    VolumeStates mVolumeState = eIdle_0;
    s16 mFadeStartVolume = 0;
    s16 mCurrentVolume = 0;
    s16 mTargetVolume = 0;
    s32 mFadeEndTime = 0;
};

// One piece: the sequence it plays and how long it lasts in music units.
struct MusicPiece
{
    s16 mSeqId;
    s16 mDuration;
};
inline constexpr s32 kMusicPieceCount = 123;
extern const MusicPiece sMusicPieces[kMusicPieceCount];

inline constexpr s32 kMusicLevelCount = 16;

// A level's row of the tables of types 4 to 6.
struct MusicLevelRow
{
    s16 mPiece; // -1 none
    s16 mPeriod;
    s16 mAmbienceAllowed;
};
// Types 4, 5 and 6.
inline constexpr s32 kMusicLevelTableCount = 3;
extern const MusicLevelRow sMusicLevelTables[kMusicLevelTableCount][kMusicLevelCount];

// One step of a level's ambience timing: pieces lowest..highest while less than the limit has
// passed since the timing's start (-1: for ever).
struct AmbienceEntry
{
    s32 mTimeLimit;
    s16 mLowestPiece;
    s16 mHighestPiece;
};
struct AmbienceLevelRow
{
    AmbienceEntry mEntries[3];
    s16 mRepeatCount;
};
extern const AmbienceLevelRow sAmbienceLevels[kMusicLevelCount];

// A type above 1 that nobody asks for again within this many units goes back to type 0.
inline constexpr s32 kMusicLapse = 160;

extern MusicController* pMusicController_507B98;
extern u32 sMusicTime_507B9C;
// The clock's reading when the controller was made.
extern u32 sMusicClockBase;
extern s32 psx_root_event_507BA0;

// The level's background sequence, -1 when none.
extern s16 sBackgroundMusic_seq_id_4CFFF8;

} // namespace Hesk
