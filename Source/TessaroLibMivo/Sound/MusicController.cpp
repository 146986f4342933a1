/*
 * Turns requests for a kind of music into sequence pieces, with ambient pieces as a second layer.
 * PlayMusic only accepts or refuses a request and records it; a later update picks and starts the
 * piece. An update goes through clock, level change, lapse of old requests and volume state before
 * it chooses music and then ambience, and mMusicFlags carries decisions between these steps. Both
 * layers share one current volume, whose changes are recorded first and applied by
 * UpdateVolumeState. While music is disabled, requests are still recorded but no piece starts.
 */
#include "Sound/MusicController.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/MusicTime.hpp"

MusicController* pMusicController_5C3020 = nullptr;
u32 sMusicControllerBaseTimeStamp_5C301C = 0;
u32 sMusicTime_5C3024 = 0;

// Indexed by the entry numbers in the tables below. A duration of 320 units is about 10.7 seconds.
// Entries may share a sequence row: 114 and 116 both use row 141.
const MusicEntry sMusicEntries[kMusicEntryCount] = {
    {27, 320}, {28, 320}, {29, 320}, {30, 320}, {31, 320}, {32, 320}, {33, 512}, {34, 512}, {35, 256}, {36, 320},
    {38, 320}, {37, 320}, {39, 160}, {40, 640}, {41, 160}, {42, 512}, {43, 512}, {44, 512}, {45, 256}, {46, 512},
    {47, 256}, {48, 160}, {49, 640}, {50, 160}, {51, 448}, {52, 224}, {54, 112}, {53, 448}, {55, 160}, {56, 640},
    {57, 160}, {58, 512}, {59, 512}, {60, 1024}, {61, 256}, {62, 1024}, {63, 256}, {64, 160}, {65, 640}, {66, 160},
    {67, 448}, {68, 224}, {70, 112}, {69, 448}, {71, 160}, {72, 640}, {73, 160}, {74, 320}, {75, 640}, {76, 640},
    {77, 320}, {79, 320}, {78, 320}, {80, 160}, {81, 640}, {82, 160}, {83, 448}, {84, 112}, {86, 448}, {85, 224},
    {87, 640}, {88, 640}, {89, 640}, {90, 320}, {92, 320}, {91, 320}, {93, 448}, {94, 112}, {96, 448}, {95, 224},
    {97, 320}, {98, 320}, {99, 320}, {100, 320}, {102, 320}, {101, 320}, {103, 160}, {104, 640}, {105, 160},
    {106, 448}, {107, 112}, {109, 448}, {108, 224}, {110, 160}, {111, 640}, {112, 160}, {113, 320}, {114, 320},
    {115, 320}, {116, 320}, {118, 320}, {117, 320}, {119, 160}, {120, 640}, {121, 160}, {122, 512}, {123, 512},
    {124, 512}, {125, 320}, {127, 320}, {126, 320}, {128, 320}, {129, 1280}, {130, 320}, {131, 320}, {133, 320},
    {132, 320}, {134, 256}, {135, 2048}, {136, 2048}, {137, 256}, {138, 2048}, {139, 256}, {140, 160}, {141, 640},
    {142, 160}, {141, 640},
};

// On level 1, entry 103 is chosen for the first 320 units, entry 102 up to 1600 units, and entry
// 101 from then on. A negative length ends the search, so steps behind it are never reached.
const AmbientScheduleRow sAmbientSchedule[kMusicLevelCount] = {
    {{{2048, 107, 108}, {-1, 109, 109}, {-1, 0, 0}}, 1, 0},
    {{{320, 103, 103}, {1280, 102, 102}, {-1, 101, 101}}, 1, 0},
    {{{512, 8, 8}, {512, 7, 7}, {-1, 6, 6}}, 1, 0},
    {{{512, 17, 17}, {512, 16, 16}, {-1, 15, 15}}, 1, 0},
    {{{1024, 33, 33}, {512, 32, 32}, {-1, 31, 31}}, 1, 0},
    {{{640, 49, 49}, {640, 48, 48}, {-1, 47, 47}}, 1, 0},
    {{{640, 62, 62}, {640, 61, 61}, {-1, 60, 60}}, 1, 0},
    {{{-1, 40, 40}, {-1, -1, -1}, {-1, -1, -1}}, 1, 0},
    {{{320, 72, 72}, {320, 71, 71}, {-1, 70, 70}}, 1, 0},
    {{{320, 88, 88}, {320, 87, 87}, {-1, 86, 86}}, 1, 0},
    {{{512, 97, 97}, {-1, 96, 97}, {-1, -1, -1}}, 1, 0},
    {{{-1, 24, 24}, {-1, -1, -1}, {-1, -1, -1}}, 1, 0},
    {{{-1, 56, 56}, {-1, -1, -1}, {-1, -1, -1}}, 1, 0},
    {{{-1, 66, 66}, {-1, -1, -1}, {-1, -1, -1}}, 1, 0},
    {{{-1, 79, 79}, {-1, -1, -1}, {-1, -1, -1}}, 1, 0},
    {{{320, 103, 103}, {1280, 102, 102}, {-1, 101, 101}}, 1, 0},
    {{{-1, 111, 111}, {-1, 0, 0}, {-1, 0, 0}}, 1, 0},
};

// The third value is the ambient flag. MKA(-1) gives no piece but lets the ambience go on, while
// MK(-1) gives neither.
#define MK(entry) {entry, 0, 0, 0}
#define MKA(entry) {entry, 0, 1, 0}
const MusicKindRow sMusicKindTables[kMusicKindTableCount][kMusicLevelCount] = {
    // 4
    {MK(111), MK(104), MK(9), MK(18), MK(34), MK(50), MK(63), MK(41), MK(73), MK(89), MK(98), MK(25), MK(57), MK(67),
     MK(80), MK(104), MKA(-1)},
    // 5
    {MKA(-1), MK(113), MK(12), MK(21), MK(37), MK(53), MK(-1), MK(44), MK(76), MK(92), MK(-1), MK(28), MK(-1), MK(-1),
     MK(83), MK(113), MKA(-1)},
    // 6
    {MKA(-1), MK(115), MK(14), MK(23), MK(39), MK(55), MK(-1), MK(46), MK(78), MK(94), MK(-1), MK(30), MK(-1), MK(-1),
     MK(85), MK(115), MKA(-1)},
    // 7
    {MKA(-1), MK(114), MK(13), MK(22), MK(38), MK(54), MK(-1), MK(45), MK(77), MK(93), MK(-1), MK(29), MK(-1), MK(-1),
     MK(84), MK(114), MKA(-1)},
    // 8
    {MK(112), MK(105), MK(10), MK(19), MK(35), MK(51), MK(64), MK(42), MK(74), MK(90), MK(99), MK(26), MK(58), MK(68),
     MK(81), MK(105), MKA(-1)},
    // 9
    {MKA(-1), MK(106), MK(11), MK(20), MK(36), MK(52), MK(65), MK(43), MK(75), MK(91), MK(100), MK(27), MK(59), MK(69),
     MK(82), MK(106), MKA(-1)},
};
#undef MK
#undef MKA

namespace {

using MusicTypes = MusicController::MusicTypes;

constexpr u16 kRepeatOnce = 1;
// The controller's object type.
constexpr MivoTypes kMusicControllerType = static_cast<MivoTypes>(93);

s16 KindValue(MusicTypes kind)
{
    return static_cast<s16>(kind);
}

// The level's row of a kind's table, or null for a level without tables.
const MusicKindRow* KindRow(MusicTypes kind, s16 level)
{
    // Kind 4 gives table 0 and kind 9 gives table 5; kinds outside 4 to 9 give null.
    const s32 table = KindValue(kind) - 4;
    if (table < 0 || table >= kMusicKindTableCount || level < 0 || level >= kMusicLevelCount)
    {
        return nullptr;
    }
    return &sMusicKindTables[table][level];
}

const AmbientScheduleRow* ScheduleRow(s16 level)
{
    return level >= 0 && level < kMusicLevelCount ? &sAmbientSchedule[level] : nullptr;
}

const MusicEntry* Entry(s32 entry)
{
    return entry >= 0 && entry < kMusicEntryCount ? &sMusicEntries[entry] : nullptr;
}

// Leaves the caller's row at -1, so a stopped row is not stopped or adjusted again. Rows of 0 and
// below count as none, and no stop is sent for them.
void StopRow(s16& row)
{
    if (row > 0)
    {
        SND_SEQ_Stop_4CAE60(static_cast<u16>(row));
    }
    row = -1;
}

} // namespace

s32 MusicController::Create_47FC40()
{
    if (pMusicController_5C3020)
    {
        return 0;
    }
    pMusicController_5C3020 = mivo_new<MusicController>();
    pMusicController_5C3020->ctor_47EE80();
    SetBaseTimeStamp_47FD00();
    // The constructor sets kMusicEnabled, so this call really switches it off. It reads the music
    // time, which is why the base is set first.
    pMusicController_5C3020->EnableMusic_47FB80(0);
    return 1;
}

void MusicController::Shutdown_47FD20()
{
    if (pMusicController_5C3020)
    {
        // Only marks the object; it is not deleted here. Clearing the pointer at once keeps the
        // static calls away from it and lets Create make a new controller.
        pMusicController_5C3020->mFlags.Set(kDead);
        pMusicController_5C3020 = nullptr;
    }
}

void MusicController::SetBaseTimeStamp_47FD00()
{
    sMusicControllerBaseTimeStamp_5C301C = MusicTime_ClockNow(GetGameAutoPlayer());
}

void MusicController::UpdateMusicTime_47F8B0()
{
    sMusicTime_5C3024 = MusicTime_Since(MusicTime_ClockNow(GetGameAutoPlayer()), sMusicControllerBaseTimeStamp_5C301C);
}

void MusicController::PlayMusic_47FD60(MusicTypes kind, const BaseGameObject* owner, s16 priority, s8 restart)
{
    if (pMusicController_5C3020)
    {
        pMusicController_5C3020->PlayMusic_47F910(kind, owner, priority, restart);
    }
}

void MusicController::EnableMusic_47FE10(s16 enable)
{
    if (pMusicController_5C3020)
    {
        pMusicController_5C3020->EnableMusic_47FB80(enable);
    }
}

s16 MusicController::GetMusicType_47FDA0(s16* ambientRow, s16* musicRow, s32* remaining)
{
    if (!pMusicController_5C3020)
    {
        return -1;
    }
    return pMusicController_5C3020->GetMusicType_47FA80(ambientRow, musicRow, remaining);
}

void MusicController::ctor_47EE80()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kKeepOnDestroyAll);
    SetType(kMusicControllerType);
    mNormalVolume = 100;
    mLoudVolume = 127;
    mLevel = -1;
    mOwnerId = -1;
    mAmbientRow = -1;
    mMusicRow = -1;
    mKind = MusicTypes::eNone_0;
    mAmbientNext = mAmbientStart = mMusicStart = mMusicEnd = mRequestTime = 0;
    mVolumeState = eSilent;
    mCurrentVolume = mTargetVolume = 0;
    // With kScreenChanged set and a level of -1, the first update compares levels and adopts the
    // map's current one.
    mMusicFlags = kMusicEnabled | kScreenChanged | kRestartAmbient | kAmbientAllowed;
}

MusicController::~MusicController()
{
    if (mMusicRow > 0)
    {
        SND_SEQ_Stop_4CAE60(static_cast<u16>(mMusicRow));
    }
    // After Shutdown the pointer may already name a newer controller, so it is cleared only if it
    // still names this one.
    if (pMusicController_5C3020 == this)
    {
        pMusicController_5C3020 = nullptr;
    }
}

void MusicController::vsub_ScreenChange_47F8F0()
{
    // Only notes the change. The next update compares levels, so a screen change within one level
    // leaves the music alone.
    mMusicFlags |= kScreenChanged;
}

void MusicController::Update_47F730()
{
    UpdateMusicTime_47F8B0();
    const u32 now = sMusicTime_5C3024;
    if (Event_Get_422C00(kEventDeathReset))
    {
        // Locks the current kind for the hero: other objects cannot change it while the hero
        // exists, and requests without an owner are refused. Without a hero the owner is -1, so a
        // request with an owner can still take over.
        mMusicFlags |= kHeld;
        mOwnerId = sActiveHero_5C1B68 ? sActiveHero_5C1B68->mObjectId : -1;
    }
    if (mMusicFlags & kScreenChanged)
    {
        mMusicFlags &= ~kScreenChanged;
        if (gMap_5C3030.currentLevel != mLevel)
        {
            mMusicEnd = 0;
            mAmbientNext = 0;
            // The hold must go before the PlayMusic call below, which would otherwise refuse a
            // different kind without an owner. Stopping both rows sets them to -1, so the new
            // level does not wait for the old piece to end.
            mMusicFlags &= ~kHeld;
            mMusicFlags |= kRestartAmbient;
            mRequestTime = now;
            mOwnerId = -1;
            StopRow(mAmbientRow);
            StopRow(mMusicRow);
            mLevel = gMap_5C3030.currentLevel;
            if (mMusicFlags & kMusicEnabled)
            {
                SetMusicVolumeDelayed_47FB00(mNormalVolume, 0);
                PlayMusic_47F910(MusicTypes::eNone_0, nullptr, 1, 0);
            }
        }
    }
    // Kinds from 2 up must be requested again within 160 units, about 5.3 seconds, or the music
    // returns to eNone_0. A held kind does not lapse, because PlayMusic refuses this ownerless
    // call.
    if (KindValue(mKind) >= 2 && now - mRequestTime >= kMusicLapse)
    {
        PlayMusic_47F910(MusicTypes::eNone_0, nullptr, 1, 0);
    }
    UpdateVolumeState_47EFD0();
    if (mMusicFlags & kMusicEnabled)
    {
        UpdateMusic_47F260();
        UpdateAmbiance_47F0B0();
    }
}

void MusicController::EnableMusic_47FB80(s16 enable)
{
    UpdateMusicTime_47F8B0();
    // The toggle below relies on this check: enabling music that is already on would otherwise
    // turn it off.
    if ((enable != 0) == ((mMusicFlags & kMusicEnabled) != 0))
    {
        return;
    }
    mMusicFlags ^= kMusicEnabled;
    if (mMusicFlags & kMusicEnabled)
    {
        SetMusicVolumeDelayed_47FB00(mNormalVolume, 0);
        mMusicEnd = 0;
        mAmbientNext = 0;
        mRequestTime = sMusicTime_5C3024;
        // Kind 9 needs the new request, since without one UpdateMusic takes its branch that plays
        // no piece. Kinds 4 and 7 use their table either way.
        if (mKind == MusicTypes::ePatrol_4 || mKind == MusicTypes::eCreatureChase_7 || mKind == MusicTypes::ePossessed_9)
        {
            mMusicFlags |= kRequestPending;
        }
    }
    else
    {
        SetMusicVolumeDelayed_47FB00(0, 0);
    }
    // Applies the change now instead of at the next update: enabling brings mCurrentVolume to 100,
    // disabling stops both rows.
    UpdateVolumeState_47EFD0();
}

void MusicController::SetMusicVolumeDelayed_47FB00(s16 volume, s16 delay)
{
    UpdateMusicTime_47F8B0();
    if (volume == mCurrentVolume)
    {
        return;
    }
    mPreviousVolume = mCurrentVolume;
    mVolumeDue = sMusicTime_5C3024 + static_cast<u32>(delay);
    mTargetVolume = volume < 0 ? 0 : volume;
    // A real change of volume also restarts the elapsed time by which UpdateAmbiance picks its
    // schedule step.
    mAmbientStart = sMusicTime_5C3024;
    mVolumeState = mTargetVolume ? eChangePending : eStopPending;
}

void MusicController::UpdateVolumeState_47EFD0()
{
    UpdateMusicTime_47F8B0();
    switch (mVolumeState)
    {
        // While silent, these times move with the clock, so a kind requested with music off does
        // not lapse and the ambient schedule begins at its first step when sound returns.
        case eSilent:
            mAmbientNext = 0;
            mAmbientStart = sMusicTime_5C3024;
            mRequestTime = sMusicTime_5C3024;
            break;
        case eSteady:
            break;
        case eStopPending:
            mVolumeState = eSilent;
            mCurrentVolume = 0;
            StopRow(mAmbientRow);
            StopRow(mMusicRow);
            break;
        case eChangePending:
            mCurrentVolume = mTargetVolume;
            mVolumeState = eSteady;
            if (mAmbientRow > 0)
            {
                SND_SEQ_SetVol_4CAD20(mAmbientRow, mCurrentVolume, mCurrentVolume);
            }
            if (mMusicRow > 0)
            {
                SND_SEQ_SetVol_4CAD20(mMusicRow, mCurrentVolume, mCurrentVolume);
            }
            break;
    }
}

// Bit 0 of priority asks to hold the music against others, and bit 0 of restart asks for a kind
// that is already current to be started over.
void MusicController::PlayMusic_47F910(MusicTypes kind, const BaseGameObject* owner, s16 priority, s8 restart)
{
    UpdateMusicTime_47F8B0();
    const u32 now = sMusicTime_5C3024;
    if (KindValue(kind) >= 2 && !owner)
    {
        return;
    }
    if (mOwnerId != -1 && !sObjectIds_5C1B70.Find_449CF0(mOwnerId))
    {
        mOwnerId = -1;
    }
    // Repeating the current kind leaves the owner as it is and renews the lapse time, whoever
    // asks. Only the owner can set or clear the hold this way.
    if (kind == mKind)
    {
        if (KindValue(kind) != 0)
        {
            mRequestTime = now;
        }
        if (mOwnerId != -1 && owner && owner->mObjectId == mOwnerId)
        {
            mMusicFlags = (priority & 1) ? (mMusicFlags | kHeld) : (mMusicFlags & ~kHeld);
        }
        if (!(mMusicFlags & kRequestPending) && (restart & 1))
        {
            mMusicFlags |= kRequestPending;
        }
        return;
    }
    if (owner)
    {
        const bool otherHolder = mOwnerId != -1 && mOwnerId != owner->mObjectId;
        // Example: another object owns kind 8 without a hold. Kind 4 with priority 0 is refused,
        // but kind 9 with priority 0 or kind 4 with priority 1 is accepted. With a hold, all three
        // are refused. The owner itself may change to any kind.
        if (otherHolder && ((mMusicFlags & kHeld) || (priority == 0 && KindValue(kind) < KindValue(mKind))))
        {
            return;
        }
        mOwnerId = owner->mObjectId;
        mMusicFlags = (priority & 1) ? (mMusicFlags | kHeld) : (mMusicFlags & ~kHeld);
    }
    else
    {
        if (mMusicFlags & kHeld)
        {
            return;
        }
        if (priority != 0)
        {
            mOwnerId = -1;
        }
    }
    mMusicFlags |= kRequestPending;
    mRequestTime = now;
    mKind = kind;
    mMusicEnd = 0;
}

// Starts a piece when the row is free or an urgent request cuts the running one. Kinds 4 to 8 take
// their table piece again whenever it ends, so they loop until the kind changes; the others give
// at most one piece per request.
void MusicController::UpdateMusic_47F260()
{
    UpdateMusicTime_47F8B0();
    const u32 now = sMusicTime_5C3024;
    const bool pending = (mMusicFlags & kRequestPending) != 0;
    const s16 kind = KindValue(mKind);
    // A nonzero result is taken as still playing. Kinds outside the list below stay pending until
    // the running piece ends.
    if (mMusicRow >= 0 && SND_SsIsEos_DeInlined_4CACD0(static_cast<u16>(mMusicRow)))
    {
        const bool cuts = kind == 2 || kind == 3 || kind == 7 || kind == 8 || (kind >= 10 && kind <= 13);
        if (!(pending && cuts))
        {
            return;
        }
    }
    StopRow(mMusicRow);

    s32 entry = -1;
    const auto fromTable = [this](MusicTypes tableKind, s32& chosen) {
        const MusicKindRow* row = KindRow(tableKind, mLevel);
        if (!row)
        {
            // A level without tables has neither pieces nor an ambient layer.
            mMusicFlags &= ~kAmbientAllowed;
            chosen = -1;
            return;
        }
        chosen = row->mEntry;
        mMusicFlags = row->mAmbientFlag == 1 ? (mMusicFlags | kAmbientAllowed) : (mMusicFlags & ~kAmbientAllowed);
        if (const MusicEntry* piece = Entry(chosen))
        {
            SetMusicVolumeDelayed_47FB00(sMivoSeqTable[piece->mSeqRow].mVolume, 0);
        }
    };
    switch (kind)
    {
        case 2:
            mMusicFlags &= ~kAmbientAllowed;
            SetMusicVolumeDelayed_47FB00(mLoudVolume, 0);
            entry = 0;
            break;
        case 3:
            mMusicFlags &= ~kAmbientAllowed;
            SetMusicVolumeDelayed_47FB00(mLoudVolume, 0);
            // A draw of 0 plays nothing and 1 plays entry 1. Once the request is handled, -1 keeps
            // this kind quiet.
            entry = pending ? Math_RandomRange_496AB0(0, 1) : -1;
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            fromTable(mKind, entry);
            break;
        case 9:
            // The table piece plays once per request. Afterwards the ambient layer takes over, and
            // kSkipAmbientRestart keeps the next handled request from asking for an ambient
            // restart.
            if (pending)
            {
                fromTable(mKind, entry);
            }
            else
            {
                mMusicFlags |= kAmbientAllowed | kSkipAmbientRestart;
                SetMusicVolumeDelayed_47FB00(mNormalVolume, 30);
                entry = 0;
            }
            break;
        case 10:
        case 11:
        case 12:
        case 13:
            mMusicFlags &= ~kAmbientAllowed;
            // Kinds 10 to 13 give entries 2 to 5, so kind 11 plays entry 3, which is row 30.
            entry = pending ? kind - 8 : -1;
            SetMusicVolumeDelayed_47FB00(kind == 12 ? 127 : kind == 13 ? 80 : mLoudVolume, 0);
            break;
        default:
            SetMusicVolumeDelayed_47FB00(mNormalVolume, 30);
            mMusicFlags |= kAmbientAllowed;
            entry = 0;
            break;
    }

    // Entry 0 exists in the table, but here it means no piece, as -1 does.
    const MusicEntry* piece = entry > 0 ? Entry(entry) : nullptr;
    if (piece)
    {
        mMusicRow = piece->mSeqRow;
        mMusicEnd = now + static_cast<u32>(piece->mDuration);
        // A volume asked for above is not in mCurrentVolume yet; the next UpdateVolumeState call
        // sets it on the playing row.
        SND_SEQ_Play_4CAB10(static_cast<u16>(mMusicRow), kRepeatOnce, mCurrentVolume, mCurrentVolume);
    }
    else
    {
        mMusicRow = -1;
        mMusicEnd = 0;
    }
    mMusicStart = now;
    if (mMusicFlags & kRequestPending)
    {
        mMusicFlags &= ~kRequestPending;
        if (mMusicFlags & kSkipAmbientRestart)
        {
            mMusicFlags &= ~kSkipAmbientRestart;
        }
        else
        {
            mMusicFlags |= kRestartAmbient;
        }
    }
}

void MusicController::UpdateAmbiance_47F0B0()
{
    UpdateMusicTime_47F8B0();
    const u32 now = sMusicTime_5C3024;
    if (!(mMusicFlags & kAmbientAllowed) && mAmbientRow >= 0)
    {
        StopRow(mAmbientRow);
        return;
    }
    if (mMusicFlags & kRestartAmbient)
    {
        // A next time of 0 makes a piece due at once, and the new start time returns the schedule
        // to its first step.
        mAmbientNext = 0;
        mMusicFlags &= ~kRestartAmbient;
        mAmbientStart = now;
    }
    // Ambient pieces follow each other by their table duration, without asking whether the row has
    // ended.
    if (now < mAmbientNext || !(mMusicFlags & kAmbientAllowed))
    {
        return;
    }
    if (mAmbientRow > 0)
    {
        SND_SEQ_Stop_4CAE60(static_cast<u16>(mAmbientRow));
    }
    const AmbientScheduleRow* schedule = ScheduleRow(mLevel);
    if (!schedule)
    {
        mAmbientRow = -1;
        mAmbientNext = now;
        return;
    }
    s32 entry = -1;
    // With any kind but eNone_0 the elapsed time is ignored and the first step's entries are used.
    if (mKind != MusicTypes::eNone_0)
    {
        entry = Math_RandomRange_496AB0(schedule->mSteps[0].mLowestEntry, schedule->mSteps[0].mHighestEntry);
    }
    else
    {
        // sum is the end of the step being tested. On level 1, at 500 elapsed units, the first
        // step ends at 320 and fails, and the second ends at 1600 and gives entry 102. Signed
        // 64-bit values keep an elapsed time below zero from wrapping to a huge one.
        s64 sum = 0;
        const s64 elapsed = static_cast<s64>(now) - static_cast<s64>(mAmbientStart);
        for (const AmbientStep& step : schedule->mSteps)
        {
            sum += step.mLength;
            if (step.mLength < 0 || elapsed < sum)
            {
                entry = Math_RandomRange_496AB0(step.mLowestEntry, step.mHighestEntry);
                break;
            }
        }
    }
    const MusicEntry* piece = Entry(entry);
    if (!piece)
    {
        mAmbientRow = -1;
        mAmbientNext = now;
        return;
    }
    mAmbientRow = piece->mSeqRow;
    SND_SEQ_Play_4CAB10(static_cast<u16>(mAmbientRow), schedule->mRepeats, mCurrentVolume, mCurrentVolume);
    mAmbientNext = now + static_cast<u32>(piece->mDuration);
}

s16 MusicController::GetMusicType_47FA80(s16* ambientRow, s16* musicRow, s32* remaining)
{
    UpdateMusicTime_47F8B0();
    if (ambientRow)
    {
        *ambientRow = mAmbientRow;
    }
    if (musicRow)
    {
        *musicRow = mMusicRow;
    }
    // The end may have passed: an end of 1000 read at time 1030 gives -30 after the signed
    // conversion.
    if (remaining)
    {
        const u32 end = mKind != MusicTypes::eNone_0 ? mAmbientNext : mMusicEnd;
        *remaining = static_cast<s32>(end - sMusicTime_5C3024);
    }
    return KindValue(mKind);
}
