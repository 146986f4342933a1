#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// Chooses the game's music: objects ask for a kind, and the controller turns it into short pieces
// from the level's tables, with an ambient layer of further pieces on a per-level schedule. Time
// is counted in music units (30 a second) from the recorded ticks, so a recording replays it.
class MusicController : public BaseGameObject
{
public:
    // The music kinds that objects ask for.
    enum class MusicTypes : s16
    {
        eNone_0 = 0,
        eAmbientOnly_1 = 1,
        eSilence_2 = 2,
        eRandomSting_3 = 3,
        ePatrol_4 = 4,
        eCreatureIdle_5 = 5,
        eCreatureAlert_6 = 6,
        eCreatureChase_7 = 7,
        eChase_8 = 8,
        ePossessed_9 = 9,
        eSting_10 = 10,
        eDeath_11 = 11,
        eLoudSting_12 = 12,
        eSoftSting_13 = 13,
    };

    enum Flags : u16
    {
        kMusicEnabled = 0x01,
        kScreenChanged = 0x02,
        kHeld = 0x04,
        kRestartAmbient = 0x08,
        kAmbientAllowed = 0x10,
        kRequestPending = 0x20,
        kSkipAmbientRestart = 0x40,
    };

    enum VolumeState : s16
    {
        eSilent = 0,
        eSteady = 1,
        eStopPending = 2,
        eChangePending = 3,
    };

    // Creates the controller once, disabled: 1 when it did, 0 when one exists.
    static s32 Create_47FC40();
    static void Shutdown_47FD20();
    static void SetBaseTimeStamp_47FD00();
    static void UpdateMusicTime_47F8B0();
    // Forward to the controller; nothing happens without one.
    static void PlayMusic_47FD60(MusicTypes kind, const BaseGameObject* owner, s16 priority, s8 restart);
    static void EnableMusic_47FE10(s16 enable);
    // The current kind and, for each non-null out value, the rows and the remaining time; -1
    // without a controller.
    static s16 GetMusicType_47FDA0(s16* ambientRow, s16* musicRow, s32* remaining);

    void ctor_47EE80();
    ~MusicController() override;
    void vUpdate() override { Update_47F730(); }
    void vScreenChanged() override { vsub_ScreenChange_47F8F0(); }

    void Update_47F730();
    void vsub_ScreenChange_47F8F0();
    void EnableMusic_47FB80(s16 enable);
    void SetMusicVolumeDelayed_47FB00(s16 volume, s16 delay);
    void UpdateVolumeState_47EFD0();
    void PlayMusic_47F910(MusicTypes kind, const BaseGameObject* owner, s16 priority, s8 restart);
    void UpdateMusic_47F260();
    void UpdateAmbiance_47F0B0();
    s16 GetMusicType_47FA80(s16* ambientRow, s16* musicRow, s32* remaining);

    s16 mNormalVolume = 100;
    s16 mLoudVolume = 127;
    s16 mLevel = -1;
    s32 mOwnerId = -1;
    s16 mAmbientRow = -1;
    u32 mAmbientNext = 0;
    u32 mAmbientStart = 0;
    u32 mMusicStart = 0;
    s16 mMusicRow = -1;
    MusicTypes mKind = MusicTypes::eNone_0;
    u32 mMusicEnd = 0;
    u32 mRequestTime = 0;
    VolumeState mVolumeState = eSilent;
    s16 mCurrentVolume = 0;
    s16 mTargetVolume = 0;
    u16 mMusicFlags = 0;
    // Kept as the tables give them; nothing reads them.
    s16 mPreviousVolume = 0;
    u32 mVolumeDue = 0;
    s8 mPieceValue = 0;
};

// One piece: its sequence table row and how long it lasts in music units.
struct MusicEntry
{
    s16 mSeqRow;
    s16 mDuration;
};
inline constexpr s32 kMusicEntryCount = 117;
extern const MusicEntry sMusicEntries[kMusicEntryCount];

struct AmbientStep
{
    s16 mLength; // music units, -1 for ever
    s8 mLowestEntry;
    s8 mHighestEntry;
};
struct AmbientScheduleRow
{
    AmbientStep mSteps[3];
    u8 mRepeats;
    u8 mSpare;
};
inline constexpr s32 kMusicLevelCount = 17;
extern const AmbientScheduleRow sAmbientSchedule[kMusicLevelCount];

struct MusicKindRow
{
    s8 mEntry; // -1 none
    s8 mUnused;
    s8 mAmbientFlag; // 1: the ambient layer may play with this piece
    s8 mSpare;
};
// Kinds 4 to 9.
inline constexpr s32 kMusicKindTableCount = 6;
extern const MusicKindRow sMusicKindTables[kMusicKindTableCount][kMusicLevelCount];

inline constexpr u32 kMusicLapse = 160;

extern MusicController* pMusicController_5C3020;
extern u32 sMusicControllerBaseTimeStamp_5C301C;
extern u32 sMusicTime_5C3024;
