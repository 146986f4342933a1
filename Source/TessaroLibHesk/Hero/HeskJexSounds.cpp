/*
 * Turns sound ids into records of one table and plays them, choosing volume, pitch and the
 * softening for the half-size plane on the way. Body sounds go through a switch, since their ids
 * and records do not line up; voices are a plain offset into the table, with two exceptions
 * handled first. The last function is the throwing frame's callback: it scales and mirrors the
 * throw, tests for a wall between body and hand, and lets the active hero's throwable go.
 */
#include "Hero/HeskJexSounds.hpp"

#include "Animation/HeskFrameCallbacks.hpp"
#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskMath.hpp"
#include "Core/HeskStaticData.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hazards/HeskBaseThrowable.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskLevelIds.hpp"
#include "Map/HeskMap.hpp"
#include "Sound/HeskSfx.hpp"
#include "Sound/HeskSound.hpp"
#include "Sound/SfxVolume.hpp"

#include <initializer_list>

namespace Hesk {

namespace {

constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
// The walls of each plane.
constexpr u32 kFullScaleWalls = 0x06;
// Shares no bit with the full-size mask, so a throw on one plane is not turned back by the other
// plane's walls.
constexpr u32 kHalfScaleWalls = 0x60;

// Being constexpr, it lets the table be built at compile time, ready before any code that runs at
// startup could ask for a sound.
constexpr SfxDefinition Rec(s32 program, s32 note, s16 volume, s16 pitchMin, s16 pitchMax)
{
    return SfxDefinition{0, program, note, volume, pitchMin, pitchMax};
}

constexpr s16 kOwnPitch = kSfxOwnPitch;

// ---- Body sounds ----
constexpr s32 kSlideStopRecord = 11;
constexpr s32 kSlideStopVolume = 40;
constexpr s16 kWalkFirstRecord = 10;
constexpr s16 kWalkLastRecord = 12;
constexpr s16 kWalkVolumeMin = 54;
constexpr s16 kWalkVolumeMax = 58;
constexpr s16 kRunFirstRecord = 13;
constexpr s16 kRunLastRecord = 15;
constexpr s16 kRunVolumeMin = 66;
constexpr s16 kRunVolumeMax = 70;
constexpr s32 kHeavyLandingBodyRecord = 2;
constexpr s32 kHeavyLandingVoiceRecord = 48;
constexpr SoundEffect kPushSoundEffect = 37;
constexpr s16 kPushVolume = 35;
constexpr s16 kPushHalfPlaneVolume = 20;

// ---- Voices ----
constexpr s16 kHeroVoiceSwappedOnLevels12And13 = 8;
constexpr s16 kHeroVoiceOnLevels12And13 = 11;
constexpr s16 kSequenceVoice = 16;
constexpr SeqId kVoiceSequence = 23;
constexpr s16 kVoiceSequenceVolume = 110;
constexpr s16 kVoiceSequenceHalfPlaneVolume = 85;

// A null object counts as the full-size plane, so a sound without an owner is not softened.
bool OnHalfPlane(const BaseZaduzGameObject* object)
{
    return object && Sfx_OnHalfPlane(object->mSpriteScale);
}

bool CurrentLevelIs(std::initializer_list<LevelIds> levels)
{
    for (const LevelIds level : levels)
    {
        if (gMap_507BA8.mCurrentLevel == static_cast<s16>(level))
        {
            return true;
        }
    }
    return false;
}

// operator[] checks no range, so callers must pass 0 to 48 only; the switch uses constants and the
// voices are checked beforehand.
const SfxDefinition& Record(s32 index)
{
    return sEnvironment_sfx_table[static_cast<std::size_t>(index)];
}

// The caller sets only the low end of the pitch range; the high end always stays the record's own.
s32 PlayBodyRecord(s32 index, s32 volume, s16 pitch, const BaseZaduzGameObject* object)
{
    const SfxDefinition& def = Record(index);
    const s32 v = Sfx_OwnerVolume(volume, def.mDefaultVolume, OnHalfPlane(object));
    return SFX_SfxDefinition_Play_4770F0(&def, static_cast<s16>(v), pitch, kOwnPitch);
}

// Both records at the caller's volume, or each at half its own when a small object asks for its
// default (or less).
s32 PlayHeavyLanding(s32 volume, s16 pitch, const BaseZaduzGameObject* object)
{
    const SfxDefinition& body = Record(kHeavyLandingBodyRecord);
    const SfxDefinition& voice = Record(kHeavyLandingVoiceRecord);
    s16 bodyVolume = static_cast<s16>(volume);
    s16 voiceVolume = static_cast<s16>(volume);
    // On the half-size plane volume 0 gives 67 / 2 = 33 for the body and 80 / 2 = 40 for the
    // voice. A positive volume is used for both as it stands, on either plane.
    if (volume <= 0 && OnHalfPlane(object))
    {
        bodyVolume = static_cast<s16>(body.mDefaultVolume / 2);
        voiceVolume = static_cast<s16>(voice.mDefaultVolume / 2);
    }
    const s32 bodyVoices = SFX_SfxDefinition_Play_4770F0(&body, bodyVolume, pitch, kOwnPitch);
    const s32 voiceVoices = SFX_SfxDefinition_Play_4770F0(&voice, voiceVolume, pitch, kOwnPitch);
    // Joined with OR, so the result is nonzero if either of the two sounds started.
    return bodyVoices | voiceVoices;
}

} // namespace

const std::array<SfxDefinition, kEnvironmentSfxTableSize> sEnvironment_sfx_table = {{
    // Body sounds.
    Rec(3, 69, 60, -1, 1),    // 0
    Rec(3, 70, 60, -1, 1),    // 1
    Rec(3, 59, 67, -1, 1),    // 2
    Rec(3, 61, 67, -1, 1),    // 3
    Rec(3, 58, 52, -1, 1),    // 4
    Rec(3, 67, 45, -1, 1),    // 5
    Rec(3, 57, 60, -1, 1),    // 6
    Rec(3, 65, 50, -1, 1),    // 7
    Rec(3, 68, 60, -1, 1),    // 8
    Rec(3, 72, 70, -1, 1),    // 9
    Rec(4, 36, 50, -127, 0),  // 10
    Rec(4, 37, 50, -127, 0),  // 11
    Rec(4, 38, 50, -127, 0),  // 12
    Rec(4, 36, 55, 0, 127),   // 13
    Rec(4, 37, 55, 0, 127),   // 14
    Rec(4, 38, 55, 0, 127),   // 15
    Rec(4, 59, 50, -1, 1),    // 16
    Rec(4, 72, 127, -1, 1),   // 17
    Rec(4, 80, 127, -1, 1),   // 18
    Rec(11, 61, 60, -1, 0),   // 19
    Rec(11, 62, 60, -1, 1),   // 20
    Rec(11, 64, 60, -1, 1),   // 21
    Rec(11, 65, 50, -1, 1),   // 22
    Rec(11, 64, 50, -1, 1),   // 23
    Rec(11, 66, 50, -1, 1),   // 24
    Rec(23, 60, 90, 0, 0),    // 25
    Rec(23, 61, 90, 0, 0),    // 26
    Rec(23, 62, 90, 0, 0),    // 27
    Rec(23, 63, 90, 0, 0),    // 28
    Rec(23, 64, 90, 0, 0),    // 29
    // Voices, from id 0. Id 0's record is empty; id 16's is never played.
    Rec(0, 0, 0, 0, 0),       // 30
    Rec(58, 61, 97, 0, 0),    // 31
    Rec(58, 60, 97, 0, 0),    // 32
    Rec(59, 60, 127, 0, 0),   // 33
    Rec(59, 61, 127, 0, 0),   // 34
    Rec(59, 62, 127, 0, 0),   // 35
    Rec(59, 63, 110, 0, 0),   // 36
    Rec(60, 61, 127, 0, 0),   // 37
    Rec(60, 63, 127, 0, 0),   // 38
    Rec(61, 55, 127, 0, 0),   // 39
    Rec(61, 56, 127, 0, 0),   // 40
    Rec(61, 57, 127, 0, 0),   // 41
    Rec(61, 58, 127, 0, 0),   // 42
    Rec(61, 59, 127, 0, 0),   // 43
    Rec(61, 60, 127, 0, 0),   // 44
    Rec(61, 61, 127, 0, 0),   // 45
    Rec(0, 0, 0, 0, 0),       // 46
    Rec(65, 60, 127, 0, 0),   // 47
    Rec(65, 64, 80, 0, 0),    // 48
}};

namespace {

// A footstep's record is drawn before its volume, and the volume only when the caller gave none.
s32 DrawRecordThenVolume(s16 firstRecord, s16 lastRecord, s16 volumeMin, s16 volumeMax, s32& volume)
{
    // An explicit volume costs one draw and volume 0 costs two, so the order and the number of
    // draws matter to whatever shares the generator.
    const s16 drawnRecord = Math_RandomRange_450F20(firstRecord, lastRecord);
    if (volume == 0)
    {
        const s16 drawnVolume = Math_RandomRange_450F20(volumeMin, volumeMax);
        // Written through the reference, so the caller plays with it. For a footstep, volume 0
        // therefore means a drawn value from the 54 to 58 range for a walk or 66 to 70 for a run,
        // not the table's 50 or 55.
        volume = drawnVolume;
    }
    return drawnRecord;
}

} // namespace

// Most ids only pick a record and share the single play call at the end. Ids 5, 9, 11 and 15
// return from inside the switch because they play two records, another kind of sound, or nothing.
s32 Environment_SFX_42A220(EnvironmentSfx id, s32 volume, s32 pitch, BaseZaduzGameObject* object)
{
    const s16 low = static_cast<s16>(pitch);
    s32 record = 0;
    switch (static_cast<u8>(id))
    {
        case 0:
            record = kSlideStopRecord;
            // Replaces whatever volume the caller gave, and also the 50 in the record, which this
            // sound shares with the walking footsteps.
            volume = kSlideStopVolume;
            break;
        case 1:
            record = DrawRecordThenVolume(kWalkFirstRecord, kWalkLastRecord, kWalkVolumeMin, kWalkVolumeMax, volume);
            break;
        case 2:
            record = DrawRecordThenVolume(kRunFirstRecord, kRunLastRecord, kRunVolumeMin, kRunVolumeMax, volume);
            break;
        case 3:
            record = 5;
            break;
        case 4:
            record = 4;
            break;
        case 5:
            return PlayHeavyLanding(volume, low, object);
        case 6:
            record = 2;
            break;
        case 7:
            record = 16;
            break;
        case 8:
            record = 6;
            break;
        case 9:
        case 11:
            // Neither the caller's volume nor the pitch is used for these two ids; only the plane
            // chooses between 35 and 20.
            return SFX_Play_43AD70(kPushSoundEffect, OnHalfPlane(object) ? kPushHalfPlaneVolume : kPushVolume,
                                   nullptr);
        case 10:
        case 16:
            record = 19;
            break;
        case 12:
            record = 25;
            break;
        case 13:
            // Levels 1, 12 and 13 use the same record as id 6; everywhere else record 9 plays.
            record = CurrentLevelIs({LevelIds::eLevel1_1, LevelIds::eLevel12_12, LevelIds::eLevel13_13}) ? 2 : 9;
            break;
        case 14:
            record = 17;
            break;
        case 15:
            // Lets a caller pass an id that stands for silence without testing for it.
            return 0;
        case 17:
            record = 20;
            break;
        case 18:
            record = 21;
            break;
        case 19:
            record = 22;
            break;
        case 20:
            record = 23;
            break;
        case 21:
            record = 24;
            break;
        default:
            // Ids past the last play the first record.
            record = 0;
            break;
    }
    return PlayBodyRecord(record, volume, low, object);
}

// Voice n needs no switch, as its record is 30 + n. The exceptions must come first: one changes
// the number, the other leaves the table altogether.
s32 Tallek_SFX_42A4D0(QelSounds id, s32 volume, s32 pitch, BaseZaduzGameObject* object)
{
    s16 voice = static_cast<s16>(id);
    // The null test matters when there is no active hero: two null pointers would compare equal
    // and swap a voice that belongs to nobody. After the swap record 41 plays instead of 38.
    if (voice == kHeroVoiceSwappedOnLevels12And13 && object && object == sActiveHero_507678 &&
        CurrentLevelIs({LevelIds::eLevel12_12, LevelIds::eLevel13_13}))
    {
        voice = kHeroVoiceOnLevels12And13;
    }

    if (voice == kSequenceVoice)
    {
        // The sequence ignores the caller's volume and pitch. It must be caught before the table
        // lookup, where voice 16 would land on the empty record 46.
        const s16 v = OnHalfPlane(object) ? kVoiceSequenceHalfPlaneVolume : kVoiceSequenceVolume;
        SND_SEQ_Play_477760(kVoiceSequence, 1, v, v);
        return 0;
    }

    // The id is signed, so both ends are tested. Voice 18 gives record 48, the table's last; 19
    // would read past the end.
    if (voice < 0 || voice >= kVoiceSfxCount)
    {
        LOG_ERROR("Voice sound " << voice << " is outside 0 to " << kVoiceSfxCount - 1 << ": nothing plays");
        return 0;
    }
    const SfxDefinition& def = Record(kVoiceSfxFirstRecord + voice);
    const s32 v = Sfx_OwnerVolume(volume, def.mDefaultVolume, OnHalfPlane(object));
    const s16 p = static_cast<s16>(pitch);
    // The same value at both ends of the range leaves no room for variation, so the pitch is
    // fixed.
    return SFX_SfxDefinition_Play_4770F0(&def, static_cast<s16>(v), p, p);
}

const u32* Jex_OnFrame_429E30(BaseGameObject* owner, const u32* data)
{
    auto* thrower = dynamic_cast<Jex*>(owner);
    // An owner that is null or of another type still has its data word skipped, so the reader of
    // the frame data stays in step.
    if (!thrower)
    {
        return data + 1;
    }

    // Saves can hold any byte in the index.
    const s32 index = thrower->mThrowDirection;
    // Stays zero for an index outside the table; the throwable is then still released below rather
    // than left in the hero's hand.
    FP_Point velocity = {};
    if (index >= 0 && index < static_cast<s32>(kJexThrowVelocities.size()))
    {
        velocity = kJexThrowVelocities[static_cast<std::size_t>(index)];
    }
    else
    {
        LOG_ERROR("Throw index " << index << " is outside 0 to 5: thrown without speed");
    }
    const FixedPoint scale = thrower->mSpriteScale;
    FixedPoint vx = FP_Multiply(velocity.x, scale);
    const FixedPoint vy = FP_Multiply(velocity.y, scale);

    const FrameCallbackPoint point = FrameCallbackPointOf(data[0]);
    // The direction and the throwable are the active hero's, whoever's frame this is.
    Jex* hero = sActiveHero_507678;
    FixedPoint ox = FP_Multiply(point.x, scale);
    // The hand's point and the speed are given for facing right, so both change sign together.
    // Without an active hero they stay as they are.
    if (hero && (hero->mAnimation.mFlags & AnimationBase::eBit5_FlipX))
    {
        vx = -vx;
        ox = -ox;
    }
    // The wall test runs at the unscaled height of the hand.
    const FixedPoint oy = point.y;

    if (sCollisions_DArray_504C6C)
    {
        const FixedPoint rayY = thrower->mPosY + oy;
        PathLine* wall = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        // The ray runs level from the body to the hand. With the thrower at 100, the hand 20 ahead
        // and a wall at 110, the offset shrinks to 10 and a speed of 6 becomes -6, so the throw
        // starts at the wall and comes back.
        if (sCollisions_DArray_504C6C->RayCast_40C410(thrower->mPosX, rayY, thrower->mPosX + ox, rayY, &wall, &hitX,
                                                      &hitY, scale == kHalfScale ? kHalfScaleWalls : kFullScaleWalls))
        {
            ox = hitX - thrower->mPosX;
            vx = -vx;
        }
    }

    if (hero && hero->mThrowable)
    {
        BaseThrowable* throwable = hero->mThrowable;
        throwable->mPosX = hero->mPosX + ox;
        throwable->mPosY = hero->mPosY + FP_Multiply(oy, scale);
        throwable->VThrow(vx, vy);
        throwable->mSpriteScale = scale;
        // The hero lets go of the object here, so a later throwing frame finds nothing in his hand
        // and cannot throw it twice.
        hero->mThrowable = nullptr;
    }
    return data + 1;
}

} // namespace Hesk
