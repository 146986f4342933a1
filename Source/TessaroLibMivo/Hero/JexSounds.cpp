/*
 * Turns voice and body sound numbers into table entries with a volume and pitch, and releases the
 * held throwable when an animation frame commands it. Both sound functions settle an entry first,
 * then work out the volume for the owner's plane, then split or reduce it by the camera the owner
 * stands on. Some sounds leave early and skip the later steps: the two sequence voices,
 * environment sounds 5 and 15, and the ones that fall to the default case. The frame command
 * shares mThrowableId and mThrowDirection of the active hero with the hold motions, which must
 * have set the direction before the throwing frame runs.
 */
#include "Hero/JexSounds.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/StaticData.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/SfxVolume.hpp"

namespace {

constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);
constexpr s16 kPitchToOwn = kSfxOwnPitch;

// The volume is narrowed to a signed byte, so an entry can hold at most 127. The first field is
// zero for every entry, and an entry without pitch arguments gets 0 for both pitch bounds.
constexpr SfxDefinition Def(s8 program, s8 note, s32 volume, s16 pitchMin = 0, s16 pitchMax = 0)
{
    return SfxDefinition{0, program, note, static_cast<s8>(volume), pitchMin, pitchMax};
}

// ---- Worker voice ----
constexpr s16 kVoiceAngry = 8;
constexpr s16 kVoiceAngryLevel10 = 10;
constexpr s16 kVoiceSequence14 = 14;
constexpr s16 kVoiceSequence26 = 26;
constexpr u16 kSequenceOf14 = 16;
constexpr u16 kSequenceOf26 = 18;
constexpr s16 kSequence14Volume = 127;
constexpr s16 kSequence14HalfVolume = 90;
constexpr s16 kSequence26Volume = 115;
constexpr s16 kSequence26HalfVolume = 80;
constexpr s16 kLevelOfAngryVoice = 10;

// ---- Environment ----
constexpr s32 kEnvEntryOfSound5 = 2;
constexpr s32 kVoiceEntryOfSound5 = 16;
constexpr s16 kSound5HalfEnvVolume = 33;
constexpr s16 kSound5HalfVoiceVolume = 25;
constexpr s32 kOtherSoundEffect = 32;
constexpr s16 kOtherSoundVolume = 35;
constexpr s16 kOtherSoundHalfVolume = 20;
constexpr s32 kSound0Volume = 40;
constexpr s32 kInvisibleVolumeFactor = 3;

// ---- Throw ----
constexpr u32 kFullScaleWalls = 0x6;
// Wall masks for the throw's raycast: the first is used when the owner's mScale is 1, this one for
// any other value, so a throw is tested against the walls of its own plane.
constexpr u32 kHalfScaleWalls = 0x60;

// No owner counts as full size, so sounds played without an object are not reduced.
bool AtHalfScale(const BaseZaduzGameObject* pOwner)
{
    return pOwner && Sfx_OnHalfPlane(pOwner->mSpriteScale);
}

// The volume before the camera rule.
s32 OwnerVolume(s32 volume, const SfxDefinition& def, const BaseZaduzGameObject* pOwner)
{
    // The default is read back as unsigned before it is handed over along with the caller's
    // volume, where 0 asks for that default.
    return Sfx_OwnerVolume(volume, static_cast<u8>(def.mDefaultVolume), AtHalfScale(pOwner));
}

// The owner's camera relative to the current one; the hero (or no owner) is always on it.
CameraPos OwnerCamera(BaseZaduzGameObject* pOwner)
{
    if (!pOwner || pOwner == sActiveHero_5C1B68)
    {
        return CameraPos::eCamCurrent_0;
    }
    // The callers' switches handle the current camera and its four neighbours; any other answer
    // falls to their default branch, which plays nothing.
    return gMap_5C3030.GetDirection_4811A0(pOwner->mLevelId, pOwner->mPathId, pOwner->mPosX, pOwner->mPosY);
}

} // namespace

// The position in the table is the sound number, so an entry can't be inserted or removed without
// renumbering the voices after it. Environment sound 5 also borrows entry 16 from here.
const std::array<SfxDefinition, kTallekSfxCount> sTallek_sfx_table = {{
    {},           {},           {},           Def(24, 60, 115), Def(24, 61, 110), Def(24, 62, 127),
    Def(24, 63, 90), Def(24, 66, 127), Def(24, 67, 100), Def(24, 56, 127), Def(24, 57, 100), Def(23, 48, 127),
    Def(24, 59, 127), Def(24, 58, 127), {},           Def(24, 65, 127), Def(24, 64, 80),  Def(23, 60, 90),
    Def(23, 68, 127), Def(23, 69, 127), Def(23, 70, 127), Def(23, 72, 127), Def(23, 73, 127), Def(23, 58, 127),
    Def(23, 64, 127), Def(23, 66, 115), {},           Def(23, 63, 115), Def(23, 62, 90),
}};

// Entries 10 to 12 and 13 to 15 are two runs of three notes, 36 to 38, with opposite pitch ranges.
// Environment sounds 1 and 2 pick at random within them, so each run must stay contiguous.
const std::array<SfxDefinition, kEnvironmentSfxCount> sEnvironmentSfx_table = {{
    Def(3, 69, 60, -1, 1),   Def(3, 70, 60, -1, 1),   Def(3, 59, 67, -1, 1),   Def(3, 61, 67, -1, 1),
    Def(3, 58, 52, -1, 1),   Def(3, 67, 45, -1, 1),   Def(3, 57, 60, -1, 1),   Def(3, 65, 50, -1, 1),
    Def(3, 68, 60, -1, 1),   Def(3, 72, 70, -1, 1),   Def(3, 36, 50, -127, 0), Def(3, 37, 50, -127, 0),
    Def(3, 38, 50, -127, 0), Def(3, 36, 55, 0, 127),  Def(3, 37, 55, 0, 127),  Def(3, 38, 55, 0, 127),
    Def(3, 61, 50, -1, 1),   Def(3, 73, 127, -1, 1),  Def(4, 80, 127, -1, 1),  Def(65, 64, 60, -1, 0),
    Def(11, 62, 60, -1, 1),  Def(11, 64, 60, -1, 1),  Def(11, 65, 50, -1, 1),  Def(11, 64, 50, -1, 1),
    Def(11, 66, 50, -1, 1),  Def(23, 60, 90),         Def(23, 61, 90),         Def(23, 62, 90),
    Def(23, 63, 90),         Def(23, 64, 90),
}};

void Tallek_SFX_457EC0(s16 sound, s16 volume, s32 pitch, BaseZaduzGameObject* pOwner)
{
    // The swap happens before the table lookup, so on level 10 the active hero's voice 8 plays
    // entry 10, note 57, in place of note 67. Workers keep entry 8 there.
    if (sound == kVoiceAngry && pOwner && pOwner == sActiveHero_5C1B68 &&
        gMap_5C3030.currentLevel == kLevelOfAngryVoice)
    {
        sound = kVoiceAngryLevel10;
    }
    // These two voices have empty table entries and must leave before the lookup.
    if (sound == kVoiceSequence14 || sound == kVoiceSequence26)
    {
        const bool half = AtHalfScale(pOwner);
        // A sequence ignores the caller's volume and pitch as well as the owner's camera. Only the
        // plane matters: 127 or 90 for voice 14, 115 or 80 for voice 26.
        const s16 v = sound == kVoiceSequence14 ? (half ? kSequence14HalfVolume : kSequence14Volume)
                                                : (half ? kSequence26HalfVolume : kSequence26Volume);
        SND_SEQ_Play_4CAB10(sound == kVoiceSequence14 ? kSequenceOf14 : kSequenceOf26, 1, v, v);
        return;
    }

    // The mask keeps the low byte, which makes a negative sound a large index instead of a
    // negative one: -1 becomes 255 and is refused by the check below.
    const s32 index = sound & 0xFF;
    if (index >= kTallekSfxCount)
    {
        LOG_ERROR("Worker voice " << index << " is past the table of " << kTallekSfxCount);
        return;
    }
    const SfxDefinition& def = sTallek_sfx_table[static_cast<std::size_t>(index)];
    const s32 v = OwnerVolume(volume, def, pOwner);
    // The same pitch goes in as lower and upper bound, so the caller's value leaves no range to
    // vary in.
    const s16 p = static_cast<s16>(pitch);
    switch (OwnerCamera(pOwner))
    {
        case CameraPos::eCamCurrent_0:
            SFX_SfxDefinition_Play_4CA420(&def, static_cast<s16>(v), p, p);
            break;
        case CameraPos::eCamTop_1:
        case CameraPos::eCamBottom_2:
            // Multiplying before dividing keeps the integer result: 100 * 2 / 3 is 66, while 2 / 3
            // on its own would be 0.
            SFX_SfxDefinition_Play_4CA420(&def, static_cast<s16>(v * 2 / 3), p, p);
            break;
        case CameraPos::eCamLeft_3:
            // From a side camera the two channel volumes differ by a factor of three: 90 gives 60
            // and 20 here, and the same pair swapped for the camera on the right.
            SFX_SfxDefinition_Play_4CA700(&def, static_cast<s16>(v * 2 / 3), static_cast<s16>(v * 2 / 9), p, p);
            break;
        case CameraPos::eCamRight_4:
            SFX_SfxDefinition_Play_4CA700(&def, static_cast<s16>(v * 2 / 9), static_cast<s16>(v * 2 / 3), p, p);
            break;
        default:
            break;
    }
}

// Maps a sound number to a table entry, which is seldom the same number, and returns the sound
// engine's result. Only the lower pitch bound comes from the caller; table sounds pass
// kSfxOwnPitch as the upper one.
s32 Environment_SFX_457A40(s16 sound, s32 volume, s32 minPitch, BaseZaduzGameObject* pOwner)
{
    const s16 pitch = static_cast<s16>(minPitch);
    const bool invisible = pOwner && (pOwner->mLivingFlags & BaseZaduzGameObject::kInvisible);
    s32 entry = 0;
    switch (sound & 0xFF)
    {
        case 0:
            entry = 11;
            // Replaces whatever volume the caller asked for.
            volume = kSound0Volume;
            break;
        case 1:
            entry = Math_RandomRange_496AB0(10, 12);
            if (!volume)
            {
                // Applies only when the caller gave no volume. An invisible owner triples the
                // roll, so 54 becomes 162, which no table default could hold; the sum is done in
                // 32 bits.
                volume = Math_RandomRange_496AB0(54, 58) * (invisible ? kInvisibleVolumeFactor : 1);
            }
            break;
        case 2:
            entry = Math_RandomRange_496AB0(13, 15);
            if (!volume)
            {
                volume = Math_RandomRange_496AB0(66, 70) * (invisible ? kInvisibleVolumeFactor : 1);
            }
            break;
        case 3:
            entry = 5;
            break;
        case 4:
            entry = 4;
            break;
        case 5:
        {
            s16 envVolume = static_cast<s16>(volume);
            s16 voiceVolume = static_cast<s16>(volume);
            // This sound skips the shared volume and camera steps below, so the half-size plane
            // gets its own fixed volumes here. A volume of 0 at full size is passed on as it is.
            if (!volume && AtHalfScale(pOwner))
            {
                envVolume = kSound5HalfEnvVolume;
                voiceVolume = kSound5HalfVoiceVolume;
            }
            // The bitwise or runs both plays, where a logical or would drop the second once the
            // first returned non-zero. The result is non-zero if either play returned non-zero.
            return SFX_SfxDefinition_Play_4CA420(&sEnvironmentSfx_table[kEnvEntryOfSound5], envVolume, pitch,
                                                 kPitchToOwn) |
                   SFX_SfxDefinition_Play_4CA420(&sTallek_sfx_table[kVoiceEntryOfSound5], voiceVolume, pitch,
                                                 kPitchToOwn);
        }
        case 6:
            entry = 2;
            break;
        case 7:
            entry = 16;
            break;
        case 8:
            entry = 6;
            break;
        case 10:
            entry = 19;
            break;
        case 12:
            entry = 25;
            break;
        case 13:
            // On the listed levels this shares entry 2 with sound 6; elsewhere it takes entry 9.
            entry = CurrentLevelIn({1, 5, 6, 8, 9}) ? 2 : 9;
            break;
        case 14:
            entry = 17;
            break;
        case 15:
            return 0;
        default:
            // 9, 11 and everything above 15.
            return SFX_Play_46FA90(static_cast<SoundEffect>(kOtherSoundEffect),
                                   AtHalfScale(pOwner) ? kOtherSoundHalfVolume : kOtherSoundVolume, kFullScale);
    }

    // Each case that reaches this point has set an entry between 2 and 25, within the table's 30.
    const SfxDefinition& def = sEnvironmentSfx_table[static_cast<std::size_t>(entry)];
    const s32 v = OwnerVolume(volume, def, pOwner);
    switch (OwnerCamera(pOwner))
    {
        case CameraPos::eCamCurrent_0:
            return SFX_SfxDefinition_Play_4CA420(&def, static_cast<s16>(v), pitch, kPitchToOwn);
        case CameraPos::eCamTop_1:
        case CameraPos::eCamBottom_2:
            return SFX_SfxDefinition_Play_4CA420(&def, static_cast<s16>(v * 2 / 3), pitch, kPitchToOwn);
        case CameraPos::eCamLeft_3:
            return SFX_SfxDefinition_Play_4CA700(&def, static_cast<s16>(v * 2 / 9), static_cast<s16>(v * 2 / 9), pitch,
                                                 kPitchToOwn);
        case CameraPos::eCamRight_4:
            return SFX_SfxDefinition_Play_4CA700(&def, static_cast<s16>(v * 2 / 3), static_cast<s16>(v * 2 / 3), pitch,
                                                 kPitchToOwn);
        default:
            return 0;
    }
}

s32 Animation_OnFrame_Jex_455F80(BaseGameObject* pObj, s16* pData)
{
    // An object of another type, or null, ends the command without a throw. The return value is 1
    // on every path.
    auto* owner = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pObj);
    if (!owner)
    {
        return 1;
    }
    // The throwable and its direction are the active hero's, whoever's frame runs the command.
    Jex* hero = sActiveHero_5C1B68;
    auto* throwable = dynamic_cast<BaseThrowable*>(sObjectIds_5C1B70.Find_449CF0(hero->mThrowableId));

    // The direction comes from saves too, where any byte can stand.
    const s32 direction = hero->mThrowDirection;
    // Stays zero for a direction outside the table, so the throwable still leaves the hand, just
    // without speed.
    FP_Point velocity = {};
    if (direction >= 0 && direction < static_cast<s32>(sJexThrowVelocities.size()))
    {
        velocity = sJexThrowVelocities[static_cast<std::size_t>(direction)];
    }
    else
    {
        LOG_ERROR("Throw direction " << direction << " is outside 0 to 8: thrown without speed");
    }
    // One scale sizes speed and hand offset alike: at half scale an offset of 20 becomes 10 and
    // the speed is halved too.
    const FixedPoint scale = owner->mSpriteScale;
    FixedPoint vx = FP_Multiply(velocity.x, scale);
    const FixedPoint vy = FP_Multiply(velocity.y, scale);

    FixedPoint dx = FP_Multiply(scale, FP_FromInteger(pData[0]));
    if (owner->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX)
    {
        // Offset and speed are stored for an unflipped sprite, so both are mirrored together;
        // turning one alone would throw back through the thrower.
        dx = FP_Negate(dx);
        vx = FP_Negate(vx);
    }

    // The release point is tested against walls at the unscaled height.
    const FixedPoint rayY = FP_Add(owner->mPosY, FP_FromInteger(pData[1]));
    PathLine* wall = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(owner->mPosX, rayY, FP_Add(owner->mPosX, dx), rayY, &wall, &hitX,
                                                  &hitY, owner->mScale == 1 ? kFullScaleWalls : kHalfScaleWalls))
    {
        // A wall stands between the thrower and the hand. The throwable starts at the hit point,
        // not beyond it, and its horizontal speed is turned round: with the owner at 100 and a hit
        // at 110, dx becomes 10.
        dx = FP_Subtract(hitX, owner->mPosX);
        vx = FP_Negate(vx);
    }

    if (throwable)
    {
        // The position is set before vThrow, so the throw begins at the release point and not
        // where the object was before.
        throwable->mPosX = FP_Add(owner->mPosX, dx);
        throwable->mPosY = FP_Add(owner->mPosY, FP_Multiply(scale, FP_FromInteger(pData[1])));
        throwable->vThrow(vx, vy);
        throwable->mSpriteScale = scale;
        throwable->mScale = owner->mScale;
        // -1 marks the hand as empty, the same value the hold motions store when they put a
        // throwable back.
        hero->mThrowableId = -1;
    }
    return 1;
}

// Order matters: index 2 is the throw release, and moving an entry would make existing frames run
// a different command.
const TFrameCallBackType kJex_Tallek_Anim_Frame_Fns[5] = {
    Animation_OnFrame_Common_Null_455F40, Animation_OnFrame_Null_455F60, Animation_OnFrame_Jex_455F80,
    Animation_OnFrame_Common_4561B0,      Animation_OnFrame_Common_434130,
};
