/*
 * Turns an effect number or a guard's speech word into a table entry plus volumes and pitch, and
 * passes these to the shared sound engine. Effects are adjusted for half scale and, in one form,
 * for the camera the sound comes from, using fixed fractions. Speech instead fades gradually with
 * the speaker's position inside a neighbouring camera. A volume of 0 stands for the entry's
 * default, except in the form that takes left and right volumes, where it is used as given. An
 * effect number outside the table plays nothing and returns 0, while a speech word outside its
 * table is a fatal error.
 */
#include "Sound/GameSound.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Errors/Errors.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"

#include <algorithm>
#include <iterator>

// A row's position is its SoundEffect number, so inserting or moving a row changes what existing
// callers play. The declared size catches surplus rows at compile time, but a lost row would only
// leave a zeroed entry at the end.
const SfxDefinition sSfxEntries_55C2A0[kSoundEffectCount] = {
    {0, 0, 66, 75, 0, 0}, // 0
    {0, 0, 67, 75, 0, 0}, // 1
    {0, 0, 72, 55, 0, 0}, // 2
    {0, 0, 73, 55, 0, 0}, // 3
    {0, 1, 57, 40, 0, 0}, // 4
    {0, 39, 60, 127, -1, 1}, // 5
    {0, 2, 64, 55, -64, 64}, // 6
    {0, 7, 36, 127, 0, 0}, // 7
    {0, 6, 53, 127, 0, 0}, // 8
    {0, 69, 47, 127, -1, 1}, // 9
    {0, 69, 60, 127, -1, 1}, // 10
    {0, 6, 60, 127, 0, 0}, // 11
    {0, 6, 48, 90, 0, 0}, // 12
    {0, 7, 64, 70, 0, 0}, // 13
    {0, 7, 64, 70, -255, -255}, // 14
    {0, 7, 64, 70, -127, -127}, // 15
    {0, 9, 62, 90, 0, 0}, // 16
    {0, 9, 62, 90, 0, 0}, // 17
    {0, 9, 62, 70, 1, 1}, // 18
    {0, 9, 62, 90, -2, -2}, // 19
    {0, 9, 58, 90, -1, 1}, // 20
    {0, 9, 57, 90, -1, 1}, // 21
    {0, 9, 36, 45, -2, -2}, // 22
    {0, 9, 37, 50, -2, -2}, // 23
    {0, 9, 38, 60, -1, 1}, // 24
    {0, 9, 39, 90, -1, 1}, // 25
    {0, 9, 40, 60, -1, 1}, // 26
    {0, 9, 41, 60, -1, 1}, // 27
    {0, 9, 60, 115, 0, 0}, // 28
    {0, 9, 61, 60, 0, 0}, // 29
    {0, 10, 60, 80, -1, 1}, // 30
    {0, 10, 61, 55, -1, 1}, // 31
    {0, 3, 60, 60, -1, 1}, // 32
    {0, 4, 63, 60, -1, 1}, // 33
    {0, 12, 44, 90, -2, 2}, // 34
    {0, 13, 60, 65, -1, 1}, // 35
    {0, 4, 58, 70, -1, 1}, // 36
    {0, 4, 59, 70, -1, 1}, // 37
    {0, 0, 44, 70, -900, -900}, // 38
    {0, 2, 38, 127, -1, 1}, // 39
    {0, 2, 39, 45, -1, 1}, // 40
    {0, 2, 49, 30, -1, 1}, // 41
    {0, 10, 48, 70, -1, 1}, // 42
    {0, 10, 48, 70, -127, -125}, // 43
    {0, 20, 48, 90, 0, 0}, // 44
    {0, 20, 43, 90, 0, 0}, // 45
    {0, 20, 36, 90, 0, 0}, // 46
    {0, 0, 74, 127, 0, 0}, // 47
    {0, 0, 63, 55, 0, 0}, // 48
    {0, 2, 36, 127, 0, 0}, // 49
    {0, 2, 37, 70, 0, 0}, // 50
    {0, 26, 40, 46, 0, 0}, // 51
    {0, 1, 53, 25, 0, 0}, // 52
    {0, 29, 48, 50, 0, 0}, // 53
    {0, 29, 49, 20, 0, 0}, // 54
    {0, 10, 59, 90, 0, 0}, // 55
    {0, 10, 62, 50, -800, -800}, // 56
    {0, 10, 64, 65, -1000, -1000}, // 57
    {0, 10, 36, 45, -1860, -1860}, // 58
    {0, 34, 61, 60, 0, 0}, // 59
    {0, 11, 36, 90, 0, 0}, // 60
    {0, 11, 37, 90, 0, 0}, // 61
    {0, 11, 60, 127, 0, 0}, // 62
    {0, 10, 63, 60, 0, 0}, // 63
    {0, 4, 65, 90, 0, 0}, // 64
    {0, 5, 58, 55, -255, 127}, // 65
    {0, 5, 59, 55, -255, 127}, // 66
    {0, 0, 84, 127, 0, 0}, // 67
    {0, 0, 64, 60, 0, 0}, // 68
    {0, 44, 60, 60, 0, 0}, // 69
    {0, 44, 61, 60, 0, 0}, // 70
    {0, 3, 62, 45, -127, 127}, // 71
    {0, 3, 63, 45, -127, 127}, // 72
    {0, 0, 70, 6, 0, 0}, // 73
    {0, 48, 36, 40, 0, 0}, // 74
    {0, 48, 42, 40, 0, 0}, // 75
    {0, 10, 65, 90, -800, -800}, // 76
    {0, 10, 65, 90, -400, -400}, // 77
    {0, 10, 65, 60, 0, 0}, // 78
    {0, 10, 66, 45, 0, 0}, // 79
    {0, 10, 66, 45, 0, 0}, // 80
    {0, 18, 60, 60, 0, 0}, // 81
    {0, 18, 38, 60, 0, 0}, // 82
    {0, 18, 48, 60, 0, 0}, // 83
    {0, 10, 35, 90, 0, 0}, // 84
    {0, 4, 60, 127, 0, 0}, // 85
    {0, 4, 68, 127, 0, 0}, // 86
    {0, 25, 38, 90, -1000, -1000}, // 87
    {0, 25, 39, 90, -1000, -1000}, // 88
    {0, 6, 60, 80, 600, 700}, // 89
    {0, 6, 61, 20, 2667, 3175}, // 90
    {0, 3, 48, 100, -50, 50}, // 91
    {0, 10, 64, 65, -1000, -1000}, // 92
    {0, 1, 51, 127, 0, 0}, // 93
    {0, 7, 72, 40, 0, 0}, // 94
    {0, 7, 73, 40, 0, 0}, // 95
    {0, 7, 74, 40, 0, 0}, // 96
    {0, 10, 40, 80, 800, 800}, // 97
    {0, 10, 41, 127, 0, 0}, // 98
    {0, 10, 42, 90, 0, 0}, // 99
    {0, 7, 60, 75, 0, 0}, // 100
    {0, 7, 61, 100, 0, 0}, // 101
    {0, 1, 58, 127, -2500, -2800}, // 102
    {0, 5, 72, 127, -500, 500}, // 103
    {0, 5, 73, 127, -500, 500}, // 104
    {0, 6, 37, 60, -200, 200}, // 105
    {0, 6, 36, 127, 0, 0}, // 106
    {0, 19, 36, 127, 0, 0}, // 107
    {0, 19, 60, 127, 0, 0}, // 108
    {0, 9, 62, 60, 3048, 3048}, // 109
    {0, 9, 62, 60, 3048, 3048}, // 110
    {0, 9, 62, 60, 3048, 3048}, // 111
    {0, 9, 62, 60, 3048, 3048}, // 112
    {0, 9, 62, 60, 3175, 3175}, // 113
    {0, 9, 62, 60, 3302, 3302}, // 114
    {0, 9, 62, 60, 3429, 3429}, // 115
    {0, 1, 51, 100, 0, 0}, // 116
    {0, 1, 52, 100, 0, 0}, // 117
    {0, 1, 57, 60, -1800, -1800}, // 118
    {0, 1, 86, 120, 0, 0}, // 119
    {0, 6, 67, 127, 0, 0}, // 120
    {0, 6, 64, 127, 0, 0}, // 121
};

// Indexed by GroxSpeak, with the same field order as the effect table. The zeroed rows bring the
// table to its 21 entries, so words 15 to 20 still pass the range check.
const SfxDefinition sGroxVoxcallEntries_560868[kGroxSpeakCount] = {
    {0, 25, 60, 127, 0, 0}, {0, 25, 62, 127, 0, 0}, {0, 25, 61, 115, 0, 0}, {0, 25, 38, 120, 0, 0},
    {0, 25, 63, 127, 0, 0}, {0, 25, 66, 127, 0, 0}, {0, 25, 37, 127, 0, 0}, {0, 25, 67, 127, 0, 0},
    {0, 25, 57, 127, 0, 0}, {0, 25, 58, 127, 0, 0}, {0, 25, 59, 127, 0, 0}, {0, 25, 39, 127, 0, 0},
    {0, 25, 64, 127, 0, 0}, {0, 25, 65, 127, 0, 0}, {0, 25, 68, 127, 0, 0}, {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
};

namespace {

// Raw 16.16 values: 0x8000 is one half and 0x10000 is one.
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);
constexpr s32 kScreenWidth = 368;
constexpr s32 kScreenHeight = 240;
constexpr s32 kFlyingGroxLift = 20;

// The enum is unsigned, so no test for negative numbers is needed; 122 to 255 give null, which the
// callers turn into a return of 0.
const SfxDefinition* TableEntry(SoundEffect id)
{
    const s32 index = static_cast<s32>(id);
    return index < kSoundEffectCount ? &sSfxEntries_55C2A0[index] : nullptr;
}

} // namespace

// Since 0 selects the default, a caller cannot ask for silence through this form.
s32 SFX_Play_46FA90(SoundEffect id, s16 volume, FixedPoint scale)
{
    const SfxDefinition* def = TableEntry(id);
    if (!def)
    {
        return 0;
    }
    if (!volume)
    {
        volume = def->mDefaultVolume;
    }
    // Only an exact half scale is quieter here, at one third: 90 becomes 30. Other scales leave
    // the volume as it is.
    if (scale == kHalfScale)
    {
        volume = static_cast<s16>(volume / 3);
    }
    return SFX_SfxDefinition_Play_4CA420(def, volume, kSfxOwnPitch, kSfxOwnPitch);
}

s32 SFX_Play_46FBA0(SoundEffect id, s16 volume, s32 pitch, FixedPoint scale)
{
    // The observer runs before the table lookup and the default volume, so it sees the caller's
    // raw values: a volume of 0 is reported as 0, and numbers outside the table are reported too.
    if (SoundEffectObserver observer = Sound_EffectObserver())
    {
        observer(static_cast<s32>(id), volume, pitch, scale);
    }
    const SfxDefinition* def = TableEntry(id);
    if (!def)
    {
        return 0;
    }
    if (!volume)
    {
        volume = def->mDefaultVolume;
    }
    if (scale == kHalfScale)
    {
        // Half scale costs less here than in SFX_Play_46FA90: 90 becomes 60, not 30. The fraction
        // is dropped, so 55 becomes 36.
        volume = static_cast<s16>(static_cast<s32>(volume / 1.5));
    }
    // One pitch fills both pitch arguments, so it is not left to the entry. The cast keeps 16
    // bits, and pitch has to fit in them.
    return SFX_SfxDefinition_Play_4CA420(def, volume, static_cast<s16>(pitch), static_cast<s16>(pitch));
}

s32 SFX_Play_46FB10(SoundEffect id, s32 left, s32 right, FixedPoint scale)
{
    const SfxDefinition* def = TableEntry(id);
    if (!def)
    {
        return 0;
    }
    if (scale == kHalfScale)
    {
        // Multiplying before dividing loses less: 50 gives 33, where 50 / 3 * 2 would give 32.
        left = left * 2 / 3;
        right = right * 2 / 3;
    }
    // Clamping before the cast keeps an oversized volume at the 16-bit limit; the cast alone would
    // wrap it, possibly to the opposite sign.
    return SFX_SfxDefinition_Play_4CA700(def, static_cast<s16>(std::clamp<s32>(left, -32768, 32767)),
                                         static_cast<s16>(std::clamp<s32>(right, -32768, 32767)), kSfxOwnPitch,
                                         kSfxOwnPitch);
}

s32 SFX_Play_46FC20(SoundEffect id, s16 volume, CameraPos direction, FixedPoint scale)
{
    const SfxDefinition* def = TableEntry(id);
    if (!def)
    {
        return 0;
    }
    // The default is resolved here because SFX_Play_46FB10 does not do it, and because the
    // fractions need the real volume. With 90, the current camera gets 90, top and bottom get 60
    // on both sides, and a side camera gets 60 on its own side and 20 on the other. The half-scale
    // cut of the called form comes on top: 60 from above drops to 20, while 60 and 20 from the
    // left drop to 40 and 13.
    const s32 v = volume ? volume : def->mDefaultVolume;
    const s32 twoThirds = v * 2 / 3;
    const s32 twoNinths = v * 2 / 9;
    switch (direction)
    {
        case CameraPos::eCamCurrent_0:
            return SFX_Play_46FA90(id, static_cast<s16>(v), scale);
        case CameraPos::eCamTop_1:
        case CameraPos::eCamBottom_2:
            return SFX_Play_46FA90(id, static_cast<s16>(twoThirds), scale);
        case CameraPos::eCamLeft_3:
            return SFX_Play_46FB10(id, twoThirds, twoNinths, scale);
        case CameraPos::eCamRight_4:
            return SFX_Play_46FB10(id, twoNinths, twoThirds, scale);
        default:
            return 0;
    }
}

// Finds which camera the speaker is in, then fades from full volume at the edge nearest the
// current screen to a third of it, or to nothing, at the far edge. Returns 1 with both volumes
// written, or 0 with neither written when the direction is not one of the five handled. The
// definition is read only when volume is 0.
s16 Calc_Grox_Sound_Direction_4C01B0(BaseAnimatedWithPhysicsGameObject* object, s16 volume, const SfxDefinition* def,
                                     s16* left, s16* right)
{
    s32 v = volume ? volume : def->mDefaultVolume;
    // Without a speaker there is no position to fade by, so both sides get the full volume.
    if (!object)
    {
        *left = static_cast<s16>(v);
        *right = static_cast<s16>(v);
        return 1;
    }
    FixedPoint sourceY = object->mPosY;
    if (object->Type() == MivoTypes::eFlyingGrox_54)
    {
        // The lift affects only which camera is chosen; the fade below uses the object's own
        // height.
        sourceY = FP_Subtract(sourceY, FP_FromInteger(kFlyingGroxLift));
    }
    const CameraPos direction = gMap_5C3030.GetDirection_4811A0(object->mLevelId, object->mPathId, object->mPosX, sourceY);
    // Any scale other than exactly full counts as distant, and 90 becomes 60. This comes before
    // the third is taken, so the far-edge volume shrinks with it.
    if (object->mSpriteScale != kFullScale)
    {
        v = v * 2 / 3;
    }
    PSX_RECT rect = {};
    gMap_5C3030.Get_Camera_World_Rect_481410(direction, &rect);
    // The corners are brought to 16.16 to match the object's position. The 64-bit type leaves room
    // for the edge differences and for their products with a volume, which can exceed 32 bits.
    const s64 x1 = static_cast<s64>(rect.x) * 65536;
    const s64 y1 = static_cast<s64>(rect.y) * 65536;
    const s64 x2 = x1 + static_cast<s64>(kScreenWidth) * 65536;
    const s64 y2 = y1 + static_cast<s64>(kScreenHeight) * 65536;
    const s64 x = object->mPosX.fpValue;
    const s64 y = object->mPosY.fpValue;
    const s32 third = v / 3;
    // d in 16.16; each product truncated to a whole number.
    const auto scaled = [](s64 d, s32 amount) { return static_cast<s32>((d * amount) / 65536); };
    // The fraction d is not limited to the range 0 to 1. A flying speaker 10 units below the top
    // camera's lower edge is still assigned to that camera by its lift, so d is about -0.04 and a
    // volume of 90 comes out as 92. The clamp at the end only guards the 16-bit range.
    s32 l = v;
    s32 r = v;
    switch (direction)
    {
        case CameraPos::eCamCurrent_0:
            break;
        case CameraPos::eCamTop_1:
        {
            // The fraction is 0 at the lower edge and 1 at the upper. With v 90 and third 30, a
            // speaker 120 units above the lower edge has d 32768, loses 30 and is heard at 60; at
            // the upper edge 30 remains.
            const s64 d = (y2 - y) / kScreenHeight;
            l = r = v - scaled(d, v - third);
            break;
        }
        case CameraPos::eCamBottom_2:
        {
            // Measured from the upper edge here, since the current screen lies above this camera.
            const s64 d = (y - y1) / kScreenHeight;
            l = r = v - scaled(d, v - third);
            break;
        }
        case CameraPos::eCamLeft_3:
        {
            // Both sides fade with the distance from the right edge, the right side faster. With v
            // 90 and a speaker 92 units in, d is 16384, so the left is 90 - 15 = 75 and the right
            // 90 - 22 = 68. At the far edge the left still has 30 and the right has 0.
            const s64 d = (x2 - x) / kScreenWidth;
            l = v - scaled(d, v - third);
            r = v - scaled(d, v);
            break;
        }
        case CameraPos::eCamRight_4:
        {
            // Mirror image of the left camera: the distance runs from the left edge, and it is the
            // left side that fades to nothing.
            const s64 d = (x - x1) / kScreenWidth;
            l = v - scaled(d, v);
            r = v - scaled(d, v - third);
            break;
        }
        default:
            return 0;
    }
    *left = static_cast<s16>(std::clamp<s32>(l, -32768, 32767));
    *right = static_cast<s16>(std::clamp<s32>(r, -32768, 32767));
    return 1;
}

// Looks the word up, works out both volumes from the speaker's position and plays the entry with
// the same value for both pitch arguments. A null object is allowed and gives equal volumes.
s32 Grox_Voxcall_SFX_4C04F0(GroxSpeak word, s16 volume, s16 pitch, BaseAnimatedWithPhysicsGameObject* object)
{
    const s32 index = static_cast<s32>(word);
    // A negative word would read before the table as surely as 21 past it.
    if (index < 0 || index >= static_cast<s32>(std::size(sGroxVoxcallEntries_560868)))
    {
        Sys_FatalError("idx < TESSARO_COUNTOF(sGroxVoxcallEntries_560868)");
    }
    const SfxDefinition* def = &sGroxVoxcallEntries_560868[index];
    s16 left = 0;
    s16 right = 0;
    // A direction that is not handled leaves left and right at 0, so the word is dropped here and
    // not sent to the engine.
    if (!Calc_Grox_Sound_Direction_4C01B0(object, volume, def, &left, &right))
    {
        return 0;
    }
    return SFX_SfxDefinition_Play_4CA700(def, left, right, pitch, pitch);
}
