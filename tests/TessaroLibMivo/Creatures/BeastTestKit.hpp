#pragma once

// What the creature tests that drive motions by hand share: the cameras around the small living
// world's current one (which creature sounds are placed by), an animation put on a frame or a
// facing, a place in the shared random table, and the rows of a sound table played or every sound
// heard.

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace BeastTestKit {

// The rows of a sound table played since the sounds were last cleared, in their order.
inline std::vector<s32> RowsOfTablePlayed(const Fixtures::SoundCalls& sounds, const SfxDefinition* table, s32 count)
{
    std::vector<s32> rows;
    for (const auto& d : sounds.Definitions())
    {
        if (d.def >= table && d.def < table + count)
        {
            rows.push_back(static_cast<s32>(d.def - table));
        }
    }
    return rows;
}

// The pitch a sound is asked for at when it plays at its entry's own pitch range.
inline constexpr s16 kOwnPitch = 0x7FFF;

// A sound heard, as the tables of sound values give it: whose table (the beast's own, the shared
// sound effects or the environment's), its row, the volume of its left side and its pitch range
// (an effect played at a fixed pitch has that pitch at both ends).
struct Heard
{
    enum Table : s32
    {
        eOwn,
        eEffect,
        eEnvironment,
    };
    Table table;
    s32 row;
    s16 volume;
    s16 pitchMin;
    s16 pitchMax;

    bool operator==(const Heard&) const = default;

    friend void PrintTo(const Heard& h, std::ostream* os)
    {
        static const char* const kTables[] = {"own", "effect", "environment"};
        *os << "{" << kTables[h.table] << " " << h.row << ", volume " << h.volume << ", pitch " << h.pitchMin << " to "
            << h.pitchMax << "}";
    }
};

// Everything heard since the sounds were last cleared, in its order. An environment sound's highest
// pitch is left out (its caller asks for the entry's own).
inline std::vector<Heard> SoundsHeard(const Fixtures::SoundCalls& sounds, const SfxDefinition* own, s32 ownCount)
{
    std::vector<Heard> heard;
    for (const auto& d : sounds.Definitions())
    {
        if (d.def >= own && d.def < own + ownCount)
        {
            heard.push_back({Heard::eOwn, static_cast<s32>(d.def - own), d.left, d.pitchMin, d.pitchMax});
        }
        else if (d.def >= &sSfxEntries_55C2A0[0] && d.def < &sSfxEntries_55C2A0[0] + kSoundEffectCount)
        {
            heard.push_back({Heard::eEffect, static_cast<s32>(d.def - &sSfxEntries_55C2A0[0]), d.left, d.pitchMin,
                             d.pitchMax});
        }
        else if (d.def >= &sEnvironmentSfx_table[0] && d.def < &sEnvironmentSfx_table[0] + kEnvironmentSfxCount)
        {
            heard.push_back({Heard::eEnvironment, static_cast<s32>(d.def - &sEnvironmentSfx_table[0]), d.left,
                             d.pitchMin, 0});
        }
    }
    return heard;
}

// The camera cell (1, 0) and its four neighbours in the map's camera slots while it exists.
class CamerasAroundCurrent
{
public:
    CamerasAroundCurrent()
    {
        const struct
        {
            CameraPos slot;
            s16 cellX;
            s16 cellY;
        } slots[] = {{CameraPos::eCamCurrent_0, 1, 0}, {CameraPos::eCamTop_1, 1, -1}, {CameraPos::eCamBottom_2, 1, 1},
                     {CameraPos::eCamLeft_3, 0, 0},    {CameraPos::eCamRight_4, 2, 0}};
        for (const auto& slot : slots)
        {
            auto* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraCellX = slot.cellX;
            camera->cameraCellY = slot.cellY;
            gMap_5C3030.cameras[static_cast<s32>(slot.slot)] = camera;
            mCameras.push_back(camera);
        }
    }

    ~CamerasAroundCurrent()
    {
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            camera = nullptr;
        }
        for (Camera* camera : mCameras)
        {
            camera->dtor_480E00();
            mivo_delete_free_495540(camera);
        }
    }

    CamerasAroundCurrent(const CamerasAroundCurrent&) = delete;
    CamerasAroundCurrent& operator=(const CamerasAroundCurrent&) = delete;

private:
    std::vector<Camera*> mCameras;
};

// The animation on the frame, its last-frame flag as told.
inline void AtFrame(BaseAnimatedWithPhysicsGameObject* obj, s16 frame, bool last = false)
{
    obj->mAnimation.mCurrentFrame = frame;
    if (last)
    {
        obj->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }
    else
    {
        obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
    }
}

// The beast in the motion, its animation at its last frame or not.
inline void InMotion(BaseZaduzGameObject* beast, s16 motion, bool last)
{
    beast->mCurrentMotion = motion;
    AtFrame(beast, beast->mAnimation.mCurrentFrame, last);
}

inline void Face(BaseAnimatedWithPhysicsGameObject* obj, bool left)
{
    if (left)
    {
        obj->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
}

// The first position of the shared random table from which the next bytes pass each test in turn.
template <class... Preds>
u8 PositionOf(Preds... wants)
{
    for (s32 i = 0; i < 256; ++i)
    {
        s32 at = i;
        bool fits = true;
        ((fits = fits && wants(sRandomBytes_546744[static_cast<u8>(at++)])), ...);
        if (fits)
        {
            return static_cast<u8>(i);
        }
    }
    ADD_FAILURE() << "no such bytes in the random table";
    return 0;
}

inline u8 ByteAt(u8 position, s32 ahead = 0)
{
    return sRandomBytes_546744[static_cast<u8>(position + ahead)];
}

// The small living world's standing figure with one table of the frames given, all of its one
// picture: motions are driven on it by frame number.
inline Fixtures::AnimResourceDesc ManyFrameFigure(s32 frames)
{
    Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
    desc.tables[0].frames.assign(static_cast<std::size_t>(frames), 0);
    return desc;
}

// A bare hero standing at a point on the animation of the small living world.
inline Jex* BareHero(u8** anim, s32 x, s32 y, FixedPoint scale)
{
    return LivingWorld::BareHero(anim, FP(x), FP(y), scale);
}

} // namespace BeastTestKit
