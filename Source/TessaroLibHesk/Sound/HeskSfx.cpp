/*
 * Plays sound effects by id from a constant table, choosing volume and pitch before handing over
 * to the shared engine. The SFX_Play functions look the id up, apply the far-plane or camera rule,
 * and end in one of the two SFX_SfxDefinition functions, which convert the record to the engine's
 * form on each call. One takes a single volume, the other a left and a right one. An id outside
 * the table or a null definition plays nothing and gives 0, the same answer as no voices.
 */
#include "Sound/HeskSfx.hpp"

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Logging/Logging.hpp"

namespace Hesk {

namespace {

// The general table: bank index, program, note, default volume, pitch range.
const SfxDefinition kSfxDefinitions[kSoundEffectCount] = {
    {0, 0, 36, 75, 0, 0}, // 0
    {0, 0, 66, 75, 0, 0}, // 1
    {0, 0, 67, 75, 0, 0}, // 2
    {0, 0, 72, 65, 0, 0}, // 3
    {0, 0, 73, 65, 0, 0}, // 4
    {0, 1, 57, 40, 0, 0}, // 5
    {0, 2, 60, 127, -1, 1}, // 6
    {0, 2, 64, 55, -64, 64}, // 7
    {0, 4, 36, 127, 0, 0}, // 8
    {0, 6, 53, 127, 0, 0}, // 9
    {0, 69, 47, 127, -1, 1}, // 10
    {0, 69, 60, 127, -1, 1}, // 11
    {0, 6, 60, 127, 0, 0}, // 12
    {0, 6, 48, 90, 0, 0}, // 13
    {0, 7, 59, 70, -127, 127}, // 14
    {0, 7, 60, 70, -127, 127}, // 15
    {0, 7, 64, 70, 0, 0}, // 16
    {0, 7, 64, 70, -255, -255}, // 17
    {0, 7, 64, 70, -127, -127}, // 18
    {0, 7, 64, 70, 1, 1}, // 19
    {0, 8, 62, 90, 0, 0}, // 20
    {0, 8, 60, 90, 0, 0}, // 21
    {0, 8, 60, 70, 1, 1}, // 22
    {0, 8, 60, 90, -2, -2}, // 23
    {0, 8, 57, 90, -1, 1}, // 24
    {0, 8, 58, 90, -1, 1}, // 25
    {0, 8, 61, 60, -1, 1}, // 26
    {0, 9, 36, 50, -2, -2}, // 27
    {0, 9, 37, 50, -2, -2}, // 28
    {0, 9, 38, 60, -1, 1}, // 29
    {0, 9, 39, 90, -1, 1}, // 30
    {0, 9, 40, 60, -1, 1}, // 31
    {0, 9, 41, 60, -1, 1}, // 32
    {0, 9, 60, 115, 0, 0}, // 33
    {0, 9, 61, 60, 0, 0}, // 34
    {0, 10, 60, 80, -1, 1}, // 35
    {0, 10, 61, 55, -1, 1}, // 36
    {0, 11, 60, 60, -1, 1}, // 37
    {0, 11, 63, 60, -1, 1}, // 38
    {0, 12, 44, 90, -2, 2}, // 39
    {0, 13, 60, 65, -1, 1}, // 40
    {0, 14, 61, 20, -127, 127}, // 41
    {0, 14, 62, 20, -127, 127}, // 42
    {0, 15, 60, 70, -1, 1}, // 43
    {0, 15, 36, 70, -1, 1}, // 44
    {0, 16, 48, 70, -900, -900}, // 45
    {0, 17, 36, 127, -1, 1}, // 46
    {0, 17, 37, 45, -1, 1}, // 47
    {0, 17, 59, 30, -1, 1}, // 48
    {0, 19, 48, 70, -1, 1}, // 49
    {0, 20, 48, 90, 0, 0}, // 50
    {0, 20, 43, 90, 0, 0}, // 51
    {0, 20, 36, 90, 0, 0}, // 52
    {0, 21, 72, 127, 0, 0}, // 53
    {0, 24, 60, 90, 0, 0}, // 54
    {0, 24, 61, 90, 0, 0}, // 55
    {0, 24, 62, 55, 0, 0}, // 56
    {0, 25, 36, 127, 0, 0}, // 57
    {0, 25, 37, 70, 0, 0}, // 58
    {0, 26, 40, 46, 0, 0}, // 59
    {0, 27, 60, 50, -127, 127}, // 60
    {0, 28, 53, 50, 0, 0}, // 61
    {0, 29, 48, 50, 0, 0}, // 62
    {0, 29, 49, 20, 0, 0}, // 63
    {0, 30, 60, 50, 0, 0}, // 64
    {0, 31, 60, 50, -800, -800}, // 65
    {0, 32, 61, 65, -1000, -1000}, // 66
    {0, 33, 36, 45, -1860, -1860}, // 67
    {0, 34, 60, 80, -1535, -1535}, // 68
    {0, 34, 61, 60, 0, 0}, // 69
    {0, 34, 62, 127, 0, 0}, // 70
    {0, 35, 36, 90, 0, 0}, // 71
    {0, 35, 37, 90, 0, 0}, // 72
    {0, 36, 60, 127, 0, 0}, // 73
    {0, 36, 61, 35, -1600, -1600}, // 74
    {0, 38, 60, 60, 0, 0}, // 75
    {0, 39, 36, 90, 0, 0}, // 76
    {0, 39, 56, 90, 0, 0}, // 77
    {0, 39, 65, 90, 0, 0}, // 78
    {0, 40, 60, 55, -255, 127}, // 79
    {0, 40, 61, 55, -255, 127}, // 80
    {0, 42, 60, 60, 0, 0}, // 81
    {0, 42, 64, 60, 0, 0}, // 82
    {0, 44, 60, 60, 0, 0}, // 83
    {0, 44, 61, 60, 0, 0}, // 84
    {0, 44, 62, 45, -127, 127}, // 85
    {0, 44, 63, 45, -127, 127}, // 86
    {0, 46, 60, 13, 0, 0}, // 87
    {0, 48, 36, 40, 0, 0}, // 88
    {0, 48, 42, 40, 0, 0}, // 89
    {0, 48, 62, 40, 0, 0}, // 90
    {0, 48, 60, 40, 0, 0}, // 91
    {0, 48, 61, 100, 0, 0}, // 92
    {0, 49, 60, 90, -800, -800}, // 93
    {0, 49, 60, 90, -400, -400}, // 94
    {0, 49, 60, 60, 0, 0}, // 95
    {0, 49, 61, 45, 0, 0}, // 96
    {0, 49, 62, 45, 0, 0}, // 97
    {0, 50, 60, 60, 0, 0}, // 98
    {0, 50, 36, 60, 0, 0}, // 99
    {0, 50, 48, 60, 0, 0}, // 100
    {0, 67, 60, 60, 0, 0}, // 101
    {0, 67, 61, 60, 0, 0}, // 102
    {0, 67, 62, 60, 0, 0}, // 103
    {0, 67, 63, 60, 0, 0}, // 104
    {0, 67, 64, 60, 0, 0}, // 105
    {0, 67, 65, 60, 0, 0}, // 106
    {0, 80, 36, 90, 0, 0}, // 107
    {0, 39, 60, 127, 0, 0}, // 108
    {0, 39, 68, 127, 0, 0}, // 109
    {0, 63, 38, 90, -1000, -1000}, // 110
    {0, 62, 62, 90, -1000, -1000}, // 111
    {0, 64, 39, 90, -1000, -1000}, // 112
};

// 0.5 in 16.16 fixed point. InFarPlane compares for equality, so an object at any other scale
// counts as near.
constexpr FixedPoint kFarPlaneScale = FP_FromRaw(0x8000);

const SfxDefinition* DefinitionOfId(SoundEffect id)
{
    // SoundEffect is unsigned 8-bit, so only the upper end needs a test: 113 to 255 are refused,
    // while an id of 256 has already wrapped to 0 in the caller and plays row 0.
    if (id >= kSoundEffectCount)
    {
        // Cast because a u8 would be printed as a character, not as a number.
        LOG_ERROR("Sound effect " << static_cast<s32>(id) << " has no definition (the table holds 0 to "
                                  << kSoundEffectCount - 1 << "): nothing plays");
        return nullptr;
    }
    return &kSfxDefinitions[id];
}

bool InFarPlane(const BaseAnimatedWithPhysicsGameObject* object)
{
    // No object counts as near, so callers without one may pass null.
    return object && object->mSpriteScale == kFarPlaneScale;
}

// The product is made in 32 bits, so no s16 volume can overflow it; the division drops the
// fraction, so 55 gives 36.
s16 TwoThirds(s32 volume)
{
    return static_cast<s16>(volume * 2 / 3);
}

// The single-volume rule of 43AD70 and 43AE60.
s16 ObjectVolume(const SfxDefinition& def, s16 volume, const BaseAnimatedWithPhysicsGameObject* object)
{
    // Only a volume of 0 or less is replaced here: row 0 has a default of 75, so a far object gets
    // 50. A positive volume passes through unchanged even from the far plane, so a caller that
    // wants it softer must scale it first.
    if (volume <= 0 && InFarPlane(object))
    {
        return TwoThirds(def.mDefaultVolume);
    }
    return volume;
}

} // namespace

s32 SFX_SfxDefinition_Play_4770F0(const SfxDefinition* def, s16 volume, s16 pitchMin, s16 pitchMax)
{
    if (!def)
    {
        return 0;
    }
    // The engine takes its own record type, so a narrowed copy is made on the stack; it is gone
    // once this call returns.
    const ::SfxDefinition shared = ToSharedDefinition(*def);
    return SFX_SfxDefinition_Play_4CA420(&shared, volume, pitchMin, pitchMax);
}

s32 SFX_SfxDefinition_Play_477330(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    if (!def)
    {
        return 0;
    }
    const ::SfxDefinition shared = ToSharedDefinition(*def);
    return SFX_SfxDefinition_Play_4CA700(&shared, left, right, pitchMin, pitchMax);
}

s32 SFX_Play_43AD70(SoundEffect id, s16 volume, BaseAnimatedWithPhysicsGameObject* object)
{
    const SfxDefinition* def = DefinitionOfId(id);
    if (!def)
    {
        return 0;
    }
    return SFX_SfxDefinition_Play_4770F0(def, ObjectVolume(*def, volume, object), def->mPitchMin, def->mPitchMax);
}

s32 SFX_Play_43AE60(SoundEffect id, s16 volume, s16 pitch, BaseAnimatedWithPhysicsGameObject* object)
{
    const SfxDefinition* def = DefinitionOfId(id);
    if (!def)
    {
        return 0;
    }
    // Both ends of the range are the same, which leaves one pitch and sets aside the row's own
    // range.
    return SFX_SfxDefinition_Play_4770F0(def, ObjectVolume(*def, volume, object), pitch, pitch);
}

s32 SFX_Play_43ADE0(SoundEffect id, s16 left, s16 right, BaseAnimatedWithPhysicsGameObject* object)
{
    const SfxDefinition* def = DefinitionOfId(id);
    if (!def)
    {
        return 0;
    }
    // Unlike the single-volume functions, this scales whatever volumes it is given and does not
    // look at the row's default: 90 and 60 become 60 and 40, and 0 stays 0.
    if (InFarPlane(object))
    {
        left = TwoThirds(left);
        right = TwoThirds(right);
    }
    return SFX_SfxDefinition_Play_477330(def, left, right, def->mPitchMin, def->mPitchMax);
}

s32 SFX_Play_43AED0(SoundEffect id, s16 volume, CameraPos position)
{
    const SfxDefinition* def = DefinitionOfId(id);
    if (!def)
    {
        return 0;
    }
    // For a volume of 90, near is 60 and far is 20, a third of near.
    const s16 near = TwoThirds(volume);
    const s16 far = static_cast<s16>(volume * 2 / 9);
    switch (position)
    {
        case CameraPos::eCamCurrent_0:
            return SFX_SfxDefinition_Play_4770F0(def, volume, def->mPitchMin, def->mPitchMax);
        // Above or below has no side, so both ears get the same reduced volume.
        case CameraPos::eCamTop_1:
        case CameraPos::eCamBottom_2:
            return SFX_SfxDefinition_Play_4770F0(def, near, def->mPitchMin, def->mPitchMax);
        // The left ear is the near one for a source on the left; the next case mirrors it.
        case CameraPos::eCamLeft_3:
            return SFX_SfxDefinition_Play_477330(def, near, far, def->mPitchMin, def->mPitchMax);
        case CameraPos::eCamRight_4:
            return SFX_SfxDefinition_Play_477330(def, far, near, def->mPitchMin, def->mPitchMax);
        // Other positions stay silent and report no voices.
        default:
            return 0;
    }
}

} // namespace Hesk
